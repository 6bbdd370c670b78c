/* A conversion type id takes no declarator but pointer operators: "operator int (*)()" is no
   conversion to a function pointer, and a "(" after the type begins the parameter list. */
#include "compiler_core/parser/tqf/decls/conversion_type_ids.h"

#include "compiler_core/parser/tqf/decl_specifiers/decl_specifiers.h"
#include "compiler_core/parser/tqf/declarator/derived_types.h"
#include "compiler_core/parser/tqf/decls/decl_parse_state.h"
#include "compiler_core/parser/tqf/decls/decl_seams.h"
#include "compiler_core/parser/tqf/decls/decl_start.h"
#include "compiler_core/parser/tqf/decls/declarator_checks.h"
#include "compiler_core/parser/tqf/decls/type_names.h"
#include "compiler_core/parser/tqf/il/cached_types.h"
#include "compiler_core/parser/tqf/il/qualifiers.h"
#include "compiler_core/parser/tqf/lexical/lexer.h"
#include "compiler_core/parser/tqf/lexical/tokens.h"
#include "compiler_core/parser/tqf/scope_stk/reactivation.h"
#include "compiler_core/parser/tqf/types/type_predicates.h"

namespace {

constexpr uint32_t conversion_type_specifier_options = 0x1080002;

// Tests the current token without reading a type, so a false answer lets the caller return null. A
// qualifier alone is enough: "const" passes before it is known whether a type name follows.
bool starts_conversion_type() {
  return curr_token.code == tok_kw_const || curr_token.code == tok_kw_volatile || starts_type_specifier(false);
}

// For "operator const char *" the specifiers put "const char" in the local state, and the pointer
// operators are then applied to that type.
type_entry* read_conversion_type() {
  decl_parse_state state;
  init_decl_parse_state(&state, curr_token.start);
  state.context_flags_1 |= dc1_type_name;
  decl_positions positions{};
  decl_specifiers(with_attribute_syntaxes(conversion_type_specifier_options), &state, &positions);
  check_type_definition_not_allowed(&state);
  // Reading may have begun on a qualifier only, so a missing type is reported here and the scan
  // goes on with the type the specifiers left.
  if (!(state.specifier_flags & dsf_type_given))
    report_implicit_int(&state.start_position, state.specifier_type, false, false, false, true);
  qualifier_set pending = empty_qualifier_set;
  bool ptr_to_member_seen = false;
  type_entry* type = scan_ptr_operators(state.specifier_type, &state, true, false, &pending, &ptr_to_member_seen,
                                        nullptr);
  // Never null: the caller's null means that no type starts here, so a failed scan has to answer
  // with the error type instead.
  return type ? type : cached_error_type();
}

}  // namespace

type_entry* scan_conversion_type_id(void* qualifier, bool qualifier_is_class) {
  bool reactivate = qualifier && qualifier_is_class;
  if (reactivate) {
    // The class scope must be open before the first token is tested, or the T of "C::operator T"
    // would not be looked up as a member of C. The qualifier may be a typedef of the class, hence
    // the skip.
    push_class_and_template_reactivation_scope(f_skip_typerefs(static_cast<type_entry*>(qualifier)), false);
  }
  type_entry* type = starts_conversion_type() ? read_conversion_type() : nullptr;
  // Runs whether or not a type was found; the same flag guards push and pop, so the scope stack
  // stays balanced.
  if (reactivate) pop_class_reactivation_scope();
  return type;
}

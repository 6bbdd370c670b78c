/* The braced list of a compound literal: read like the initializer of an unnamed object of the
   literal's type, it ends as the dynamic initialization of the literal's temporary. */
#include "compiler_core/parser/tqf/decl_inits/compound_literal_initializers.h"

#include "compiler_core/parser/tqf/decl_inits/declaration_initializers.h"
#include "compiler_core/parser/tqf/decl_inits/dynamic_initialization.h"
#include "compiler_core/parser/tqf/decl_inits/initializer_parts.h"
#include "compiler_core/parser/tqf/decl_inits/initializer_scan_state.h"
#include "compiler_core/parser/tqf/decl_inits/pooled_constants.h"
#include "compiler_core/parser/tqf/decls/decl_parse_state.h"
#include "compiler_core/parser/tqf/error/diag_services.h"
#include "compiler_core/parser/tqf/exprutil/expr_stack.h"
#include "compiler_core/parser/tqf/fe_settings/fe_settings.h"
#include "compiler_core/parser/tqf/il/constants.h"
#include "compiler_core/parser/tqf/lexical/lexer.h"
#include "compiler_core/parser/tqf/lexical/tokens.h"
#include "compiler_core/parser/tqf/types/type_predicates.h"
#include "compiler_core/parser/tqf/types/type_settings.h"

namespace {

/* The record of a list with elements computed at run time. */
dynamic_init* dynamic_literal_initialization(constant_entry* constant, type_entry* type) {
  // An element list that already came back as a run-time constant carries its own record, so that
  // record is handed up directly instead of being wrapped in a second one.
  if (constant->kind == ck_dynamic_init) return constant->init;
  bool aggregate_type = type_is_array(type) || type_is_class(type) || type_is_template_param(type);
  // Everything else must be an aggregate constant for an array, class or template parameter type.
  // A scalar whose value is computed at run time has to arrive as ck_dynamic_init and leave
  // through the return above.
  if (!aggregate_type || constant->kind != ck_aggregate)
    assertion_failed("scan_compound_literal_initializer:", "bad dynamic initializer");
  return make_constant_dynamic_init(dik_nonconstant_aggregate, constant);
}

}  // namespace

dynamic_init* scan_compound_literal_initializer(type_entry** in_out_type, bool static_storage) {
  if (curr_token.code != tok_lbrace) assertion_failed("scan_compound_literal_initializer:", "no \"{\"");
  if (cplusplus_mode() && !type_language.gnu_cplusplus_mode)
    assertion_failed("scan_compound_literal_initializer:", "compound literal in C++");
  decl_parse_state state;
  init_decl_parse_state(&state, curr_token.start);
  initializer_scan_state scan_state;
  init_initializer_scan_state(&scan_state, &state, static_storage);
  scan_state.compound_literal = true;
  // Raised by hand here, so every path below must reach the matching decrement; there is no early
  // return between the two.
  ++initializer_nesting_depth;
  bool dynamic_elements = false;
  // The type is passed on by address, so an unknown array bound is completed for the caller too.
  // `dynamic_elements` reports whether any element has to be built at run time and picks the
  // branch below.
  constant_entry* constant = get_initializer(in_out_type, &scan_state, nullptr, nullptr, false, &dynamic_elements);
  if (has_position(&scan_state.end_position)) last_expr_end_position = scan_state.end_position;
  dynamic_init* record = nullptr;
  if (type_is_error(*in_out_type) || constant->kind == ck_error) {
    // On an error the constants read so far are given back and `record` stays null, which is the
    // caller's sign of failure.
    release_pooled_constants(constant);
  } else if (dynamic_elements) {
    record = dynamic_literal_initialization(finalize_pooled_constant(constant), *in_out_type);
  } else {
    // An all-constant list such as `(int[]){1, 2}` still ends as a dynamic initialization, one
    // that merely holds the constant.
    record = make_constant_dynamic_init(dik_constant, finish_initializer_constant(constant));
  }
  --initializer_nesting_depth;
  if (record) {
    // Both branches that produce a record meet here, so the mark is set once for either kind.
    record->flags[2] |= dif2_compound_literal;
    if (scan_state.more_elements || scan_state.designator_seen) record->flags[2] |= dif2_compound_literal_missing_elements;
  }
  return record;
}

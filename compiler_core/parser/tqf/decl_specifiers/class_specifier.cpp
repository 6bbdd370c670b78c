/* `struct`, `union` and `class` among the specifiers: the head finds, declares or defines the
   class's tag, and a body goes to the class definition parser. A head that fails still has its
   body parsed, so that the members are examined, and the specifier then gives the error type. */
#include "compiler_core/parser/tqf/decl_specifiers/class_specifier.h"

#include "compiler_core/parser/tqf/attribute/attributes.h"
#include "compiler_core/parser/tqf/class_decl/class_definition.h"
#include "compiler_core/parser/tqf/decl_specifiers/tag_names.h"
#include "compiler_core/parser/tqf/decls/decl_seams.h"
#include "compiler_core/parser/tqf/error/diag_services.h"
#include "compiler_core/parser/tqf/error/diagnostics.h"
#include "compiler_core/parser/tqf/fe_settings/fe_settings.h"
#include "compiler_core/parser/tqf/il/cached_types.h"
#include "compiler_core/parser/tqf/lexical/lexer.h"
#include "compiler_core/parser/tqf/lexical/lexical_settings.h"
#include "compiler_core/parser/tqf/lexical/tokens.h"
#include "compiler_core/parser/tqf/pragma/pragma.h"
#include "compiler_core/parser/tqf/scope_stk/reactivation.h"
#include "compiler_core/parser/tqf/scope_stk/scope_stack.h"
#include "compiler_core/parser/tqf/symbol_tbl/symbols.h"
#include "compiler_core/parser/tqf/types/type_predicates.h"

namespace {

struct class_key {
  uint8_t type_kind;
  uint8_t symbol_kind;
};

class_key class_key_of(uint16_t code) {
  switch (code) {
    case tok_kw_struct: return {tk_struct, sk_class_or_struct};
    case tok_kw_union: return {tk_union, sk_union};
    default: return {tk_class, sk_class_or_struct};
  }
}

/* Where the class was defined first, for message 247. */
const source_position& first_definition_position(const symbol_entry* symbol) {
  const source_position& defined = symbol->word2.class_info->definition_position;
  return defined.seq ? defined : symbol->position;
}

type_entry* new_class(const class_key& key, tag_head* head, bool named, const source_position& key_position) {
  type_entry* type = alloc_type(key.type_kind);
  type->header.position = named ? head->locator.position : key_position;
  declare_new_tag(type, head, key.symbol_kind, named, key_position);
  return type;
}

/* Attributes after the class key: on a definition they apply to the class; a declaration
   alone takes none. */
void apply_tag_head_attributes(attribute_entry* list, type_entry* type, bool definition) {
  if (!list) return;
  if (definition) {
    mark_attributes_on_definition(list);
    attach_and_apply_attributes(list, type, iek_type);
    return;
  }
  drop_tag_declaration_attributes(list, ec_attribute_ignored_on_incomplete_class_decl);
}

void define_class(specifier_scan& scan, type_entry* type, bool* defined) {
  symbol_entry* symbol = type->header.symbol;
  if (symbol) symbol->word2.class_info->definition_position = curr_token.start;
  source_position closing;
  bool local_class = function_scope_depth != -1;
  *defined = scan_class_definition(type, local_class, &closing);
  if (scan.positions) scan.positions->ranges[1].end = closing;
}

/* A class declared in another class or namespace and defined outside it (a qualified head) is
   defined in its own scope: the members see the names of that scope. */
void define_class_in_its_scope(specifier_scan& scan, type_entry* type, bool* defined) {
  symbol_entry* symbol = type->header.symbol;
  bool class_member = symbol && (symbol->flags_a & sfa_class_member);
  if (class_member) {
    push_class_and_template_reactivation_scope(static_cast<type_entry*>(symbol->parent), false);
    define_class(scan, type, defined);
    pop_class_reactivation_scope();
    return;
  }
  auto* space = symbol ? static_cast<namespace_entry*>(symbol->parent) : nullptr;
  if (!space) return define_class(scan, type, defined);
  push_namespace_reactivation_chain(space, false);
  define_class(scan, type, defined);
  pop_namespace_reactiveation_scope();
}

/* A class whose body is being read (a definition of its tag inside its own body would define it
   a second time within the first). */
bool definition_is_open(type_entry* type) {
  type_entry* class_type = f_skip_typerefs(type);
  return is_class_kind(class_type->kind) && class_type->class_type.supplement &&
         class_type->class_type.supplement->scope;
}

/* A qualified head defined among a class's members: a member of that very class is defined in
   place (427, the qualifier being redundant); any other tag cannot be defined there (551). Its
   body is never read in the scope it was declared in, which would complete a class while the
   enclosing class is still open. */
bool qualified_member_definition_allowed(symbol_entry* symbol, const source_position& position, bool* qualified) {
  const scope_stack_entry& scope = scope_stack[scope_depth];
  if (scope.kind != sk_class) return true;
  if ((symbol->flags_a & sfa_class_member) && symbol->parent == scope.assoc_type) {
    diag_at(strict_severity_or(ds_warning), ec_qualifier_in_member_declaration, &position);
    *qualified = false;
    return true;
  }
  diag_with_symbol_at(ds_error, ec_bad_scope_for_definition, &position, symbol);
  return false;
}

}  // namespace

type_entry* class_specifier(specifier_scan& scan, bool* declared_tag, bool* defined) {
  source_position key_position = curr_token.start;
  if (scan.positions) scan.positions->ranges[0] = null_source_range;
  class_key key = class_key_of(curr_token.code);
  get_token();
  attribute_entry* head_attributes = parse_attribute_list(al_class_head);
  tag_head head{};
  symbol_entry* symbol = nullptr;
  if (!read_tag_head(key.symbol_kind, scan, &head, &symbol)) {
    *declared_tag = true;
    return cached_error_type();
  }
  bool named = head.named;
  bool failed = false;
  if (symbol && head.definition && (!type_is_incomplete(symbol->value.type) || definition_is_open(symbol->value.type))) {
    diag_with_symbol_and_position_at(ds_error, ec_already_defined, &head.locator.position, symbol,
                                     &first_definition_position(symbol));
    failed = true;
    symbol = nullptr;
    named = false;
  } else if (symbol && head.definition && head.qualified &&
             !qualified_member_definition_allowed(symbol, head.locator.position, &head.qualified)) {
    failed = true;
    symbol = nullptr;
    named = false;
  }
  type_entry* type = symbol ? symbol->value.type : new_class(key, &head, named, key_position);
  // An unnamed class declares no tag: without declarator it may be an anonymous union.
  *declared_tag = head.named && (!symbol || head.definition || head.bare_declaration);
  if (failed) {
    discard_curr_construct_pragmas();
  } else if (head.definition || head.bare_declaration) {
    process_bound_pragmas(type->header.symbol, nullptr);
  }
  if (!failed) apply_tag_head_attributes(head_attributes, type, head.definition);
  if (head.definition && head.qualified && symbol) define_class_in_its_scope(scan, type, defined);
  else if (head.definition) define_class(scan, type, defined);
  if (failed) {
    *defined = false;
    return cached_error_type();
  }
  return type;
}

void scan_class_specifier(specifier_scan& scan) { scan_tag_specifier(scan, class_specifier, btk_class); }

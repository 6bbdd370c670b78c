/* C++ tag names. Tags share the ordinary name space in C++, so the tag a head refers to is the
   one name lookup finds; a typedef name found there names no tag (1201). */
#include "compiler_core/parser/tqf/decl_specifiers/cplusplus_tag_names.h"

#include "compiler_core/parser/tqf/class_decl/class_def_state.h"
#include "compiler_core/parser/tqf/decl_specifiers/decl_specifiers.h"
#include "compiler_core/parser/tqf/decls/decl_start.h"
#include "compiler_core/parser/tqf/error/diag_services.h"
#include "compiler_core/parser/tqf/fe_settings/front_end_settings.h"
#include "compiler_core/parser/tqf/folding/fold_settings.h"
#include "compiler_core/parser/tqf/il/il_list_ops.h"
#include "compiler_core/parser/tqf/il/il_scopes.h"
#include "compiler_core/parser/tqf/il_walk/lowering_types.h"
#include "compiler_core/parser/tqf/lexical/generalized_identifiers.h"
#include "compiler_core/parser/tqf/lexical/lexer.h"
#include "compiler_core/parser/tqf/lexical/lexical_settings.h"
#include "compiler_core/parser/tqf/lexical/tokens.h"
#include "compiler_core/parser/tqf/lookup/name_lookup.h"
#include "compiler_core/parser/tqf/scope_stk/local_numbering.h"
#include "compiler_core/parser/tqf/scope_stk/scope_stack.h"
#include "compiler_core/parser/tqf/symbol_tbl/access.h"
#include "compiler_core/parser/tqf/symbol_tbl/declare.h"
#include "compiler_core/parser/tqf/symbol_tbl/membership.h"
#include "compiler_core/parser/tqf/symbol_tbl/particular_symbols.h"
#include "compiler_core/parser/tqf/types/type_predicates.h"

namespace {

constexpr uint8_t access_bits = 0x03;
/* The linkage field of a tag type: a class of a namespace has external linkage (a local class
   none, a member class its class's); the compatibility modes mark the other bit. */
constexpr uint8_t external_tag_linkage = 0x20;
constexpr uint8_t cfront_tag_linkage = 0x10;

bool is_tag_kind(uint8_t kind) { return kind == sk_class_or_struct || kind == sk_union || kind == sk_enum; }

/* The scope an elaborated type specifier declares a tag it does not find in: the innermost
   file, namespace or block scope from the declaration scope outward. */
int32_t tag_declaration_depth() {
  for (int32_t depth = decl_scope_depth; depth > 0; --depth) {
    switch (scope_stack[depth].kind) {
      case sk_block:
      case sk_function_body:
      case sk_namespace:
      case sk_namespace_extension: return depth;
      default: break;
    }
  }
  return 0;
}

symbol_entry* found_tag(symbol_entry* found, tag_head* head) {
  if (!found) return nullptr;
  // Inside a class its own name names it, after a class key too.
  if (is_injected_class_name(found)) return found->value.type->header.symbol;
  if (found->kind == sk_type) {
    if (type_is_template_param(found->value.type)) {
      diag_severity severity = fold_settings.strict_mode_severity;
      diag_with_string_at(severity, ec_template_param_in_elab_type, &head->locator.position,
                          head->locator.identifier->spelling);
      // Below error severity the parameter would stand for its argument's class.
      if (severity < ds_discretionary_error) not_built_yet("scan_tag_name: a template parameter kept after a class key");
      head->locator.state_flags |= lsf_erroneous;
      return nullptr;
    }
    // A typedef name is no tag, even of the class it names.
    diag_with_string_at(ds_error, ec_typedef_in_elab_type, &head->locator.position, head->locator.identifier->spelling);
    head->locator.state_flags |= lsf_erroneous;
    return nullptr;
  }
  return is_tag_kind(found->kind) ? found : nullptr;
}

/* The classes of run-time type information (std::type_info and those of __cxxabiv1) exist
   from the unit's start: the first declaration of one in its own namespace takes the class
   the type information already refers to, declared there from now on. */
symbol_entry* predeclared_class_tag(uint8_t tag_kind, const tag_head& head) {
  if (tag_kind != sk_class_or_struct) return nullptr;
  const scope_stack_entry& entry = scope_stack[head.depth];
  if (entry.kind != sk_namespace && entry.kind != sk_namespace_extension) return nullptr;
  for (int32_t slot = 0; slot < type_info_class_count; ++slot) {
    type_entry* type = type_info_class_types[slot];
    symbol_entry* symbol = type ? type->header.symbol : nullptr;
    if (!symbol || symbol->identifier != head.locator.identifier) continue;
    symbol_entry* home = predefined_namespace_symbol(slot == 0 ? pns_std : pns_cxxabi);
    if (!home || unaliased_namespace(entry.assoc_namespace) != home->value.namespace_entry_value) return nullptr;
    symbol->position = head.locator.position;
    enter_and_link_symbol(symbol, head.depth, true);
    set_tag_membership(symbol, type, head.depth);
    add_to_types_list(type, head.depth);
    return symbol;
  }
  return nullptr;
}

/* A member tag referred to (not defined) outside its class must be accessible there. */
symbol_entry* checked_member_tag(symbol_entry* found, tag_head* head) {
  if (found && (unwrapped_symbol(found)->flags_a & sfa_class_member) && !head->definition)
    resolve_locator_with_access_check(&head->locator, false, nullptr);
  return found;
}

}  // namespace

/* `class Outer::Inner`: the tag the qualifier's class or namespace declares (135 when none);
   it is defined or referred to, never declared again. */
symbol_entry* qualified_tag_symbol(bool colon_defines, const specifier_scan& scan, tag_head* head) {
  uint16_t next = peek_next_token_code();
  head->qualified = true;
  head->definition = !(scan.options & dso_no_definition) && (next == tok_lbrace || (next == tok_colon && colon_defines));
  head->bare_declaration = false;
  if (head->locator.state_flags & lsf_erroneous) return nullptr;
  symbol_entry* found = found_tag(lookup_locator_in_scopes(&head->locator, lo_tag), head);
  if (found) return checked_member_tag(found, head);
  report_name_not_in_qualifier(head->locator);
  return nullptr;
}

void report_name_not_in_qualifier(const id_locator& locator) {
  void* qualifier = locator.qualifier;
  symbol_entry* qualifier_symbol = !qualifier ? nullptr
                                   : (locator.state_flags & lsf_class_qualified)
                                       ? f_skip_typerefs(static_cast<type_entry*>(qualifier))->header.symbol
                                       : static_cast<namespace_entry*>(qualifier)->header.symbol;
  if (qualifier_symbol)
    diag_with_string_and_symbol_at(ds_error, ec_not_a_member, &locator.position, locator.identifier->spelling,
                                   qualifier_symbol);
  else
    diag_with_string_at(ds_error, ec_undefined_identifier, &locator.position, locator.identifier->spelling);
}

symbol_entry* cplusplus_tag_symbol(uint8_t tag_kind, const specifier_scan& scan, tag_head* head) {
  bool colon_defines = tag_kind != sk_enum || enum_bases_enabled();
  if (head->locator.name_flags & (gnf_qualified | gnf_global_qualified))
    return qualified_tag_symbol(colon_defines, scan, head);
  uint16_t next = peek_next_token_code();
  bool type_required = scan.options & dso_type_required;
  head->definition = !(scan.options & dso_no_definition) &&
                     (next == tok_lbrace || (next == tok_colon && !type_required && colon_defines));
  // `friend class X;` names a class of the enclosing scopes, or declares one in the namespace.
  bool friend_declaration = scan.state->specifier_flags & dsf_friend;
  head->bare_declaration = !type_required && head->definition_allowed && next == tok_semicolon && !friend_declaration;
  bool declares = head->definition || head->bare_declaration;
  head->depth = declares ? decl_scope_depth : tag_declaration_depth();
  symbol_entry* found = declares
                            ? found_tag(curr_scope_id_lookup(&head->locator, lo_tag), head)
                            : checked_member_tag(found_tag(lookup_locator_in_scopes(&head->locator, lo_tag), head), head);
  if (found || (head->locator.state_flags & lsf_erroneous)) return found;
  return predeclared_class_tag(tag_kind, *head);
}

void set_tag_membership(symbol_entry* symbol, type_entry* type, int32_t depth) {
  scope_stack_entry& entry = scope_stack[depth];
  uint8_t linkage = external_tag_linkage;
  if (entry.kind == sk_class) {
    set_class_membership(symbol, &type->header, entry.assoc_type);
    auto* class_state = static_cast<class_def_state*>(entry.class_decl_word);
    type->header.flags_a = uint8_t((type->header.flags_a & ~access_bits) | class_state->access);
    linkage = entry.assoc_type->header.flags_a & header_linkage_bits;
  } else {
    set_namespace_membership(symbol, &type->header, entry.assoc_namespace);
    if (entry.kind == sk_block || entry.kind == sk_function_body) linkage = 0;
  }
  if (linkage && (lexical_settings.cfront_2_1 || front_end_settings.cfront_3_0)) linkage = cfront_tag_linkage;
  type->header.flags_a = uint8_t((type->header.flags_a & ~header_linkage_bits) | linkage);
  // A local tag's external name carries its ordinal among the routine's like-named locals.
  number_entity_in_scope(symbol, depth);
}

/* Typedef names and statement labels. A C typedef repeated with the same type reuses the
   earlier name with a warning; a typedef of another type is entered beside it and the symbol
   table judges the conflict. Labels live in the function body's scope (a GNU local label in
   its block) and are entered on first mention, whether a definition or a goto. */
#include "compiler_core/parser/tqf/decls/typedef_decls.h"

#include "compiler_core/parser/tqf/class_decl/class_def_state.h"
#include "compiler_core/parser/tqf/decls/decl_seams.h"
#include "compiler_core/parser/tqf/decls/decl_start.h"
#include "compiler_core/parser/tqf/decls/declarator_checks.h"
#include "compiler_core/parser/tqf/decls/variable_decl.h"
#include "compiler_core/parser/tqf/declarator/declarator_id.h"
#include "compiler_core/parser/tqf/error/diag_services.h"
#include "compiler_core/parser/tqf/error/diagnostics.h"
#include "compiler_core/parser/tqf/fe_settings/fe_settings.h"
#include "compiler_core/parser/tqf/il/cached_types.h"
#include "compiler_core/parser/tqf/il/entity_marks.h"
#include "compiler_core/parser/tqf/il/il_region.h"
#include "compiler_core/parser/tqf/il/il_scopes.h"
#include "compiler_core/parser/tqf/il/qualifiers.h"
#include "compiler_core/parser/tqf/il_alloc/il_alloc.h"
#include "compiler_core/parser/tqf/lexical/lexer.h"
#include "compiler_core/parser/tqf/lexical/lexical_settings.h"
#include "compiler_core/parser/tqf/lexical/stop_tokens.h"
#include "compiler_core/parser/tqf/lexical/tokens.h"
#include "compiler_core/parser/tqf/lookup/name_lookup.h"
#include "compiler_core/parser/tqf/pragma/pragma.h"
#include "compiler_core/parser/tqf/scope_stk/local_numbering.h"
#include "compiler_core/parser/tqf/scope_stk/scope_stack.h"
#include "compiler_core/parser/tqf/statements/vla_statements.h"
#include "compiler_core/parser/tqf/symbol_refs/symbol_refs.h"
#include "compiler_core/parser/tqf/symbol_tbl/declare.h"
#include "compiler_core/parser/tqf/symbol_tbl/membership.h"
#include "compiler_core/parser/tqf/symbol_tbl/particular_symbols.h"
#include "compiler_core/parser/tqf/target/target.h"
#include "compiler_core/parser/tqf/types/type_identity.h"
#include "compiler_core/parser/tqf/types/type_predicates.h"
#include "compiler_core/parser/tqf/types/type_queries.h"
#include "compiler_core/parser/tqf/types/type_settings.h"

#include <cstring>

namespace {

enum typedef_match : uint8_t { tm_none, tm_same, tm_similar };

/* The access of a class member in its entry's flags. */
constexpr uint8_t member_access_bits = 0x03;

/* A typedef of the name declared in the scope itself; outer ones may be hidden freely. */
symbol_entry* typedef_in_scope(const identifier_entry* identifier, int32_t depth) {
  symbol_entry* symbol = visible_c_symbol(identifier, nsk_ordinary);
  if (!symbol || symbol->scope_number != scope_stack[depth].number) return nullptr;
  return symbol;
}

/* The type an earlier type name of the scope stands for: a class's own name inside it (no
   typedef) the class itself. */
type_entry* earlier_named_type(const symbol_entry* earlier) {
  if (is_injected_class_name(earlier)) return earlier->value.type;
  return earlier->value.type->typeref.referenced_type;
}

typedef_match compare_with_earlier_typedef(symbol_entry* earlier, type_entry* new_type) {
  type_entry* old_type = earlier_named_type(earlier);
  if (old_type == new_type || f_identical_types(old_type, new_type, 0)) return tm_same;
  if (type_is_error(old_type)) return tm_similar;
  return tm_none;
}

void report_repeated_typedef(typedef_match match, const source_position* position) {
  diag_at(strict_severity_or(ds_warning), match == tm_same ? ec_duplicate_typedef : ec_similar_typedef, position);
}

/* "size_t" at file scope must be the unqualified integer type the target chose. */
void check_size_t_typedef(const identifier_entry* identifier, type_entry* type, int32_t depth,
                          const source_position* position) {
  if (depth != 0 || type_is_error(type) || std::strcmp(identifier->spelling, "size_t") != 0) return;
  type_entry* expected = cached_integer_type(target_config.size_t_int_kind);
  type_entry* skipped = f_skip_typerefs(type);
  bool unqualified = no_qualifiers(cumulative_type_qualifiers(type, false));
  bool matches = type_is_integral_non_enum(skipped) && skipped->integer.int_kind == target_config.size_t_int_kind;
  if (!matches || !unqualified) diag_warning_with_type_at(ec_unexpected_type_for_size_t, position, expected);
}

void reject_auto_placeholder(decl_parse_state* state) {
  if (!state->auto_placeholder || (state->context_flags_2 & dc2_trailing_return)) return;
  diag_at(ds_error, 1598, &state->source_ranges[2].start);
  state->context_flags_3 &= uint8_t(~dc3_auto_type_used);
  state->auto_placeholder = nullptr;
  type_entry* error = cached_error_type();
  state->specifier_type = state->declarator_type = state->declared_type = error;
}

symbol_entry* make_typedef(id_locator* locator, decl_parse_state* state, int32_t depth, const source_range* ranges) {
  type_entry* declared = state->declared_type;
  type_entry* typeref = alloc_type(tk_typeref);
  typeref->typeref.referenced_type = declared;
  symbol_entry* symbol = declare_typedef_symbol(typeref, locator, depth);
  typeref->header.name = locator->identifier->spelling;
  typeref->header.position = locator->position;
  typeref->header.symbol = symbol;
  if (ranges) typeref->typeref.supplement->range = *ranges;
  state->context_flags_5 |= dc5_no_prior_entity;
  add_to_types_list(typeref, depth);
  check_size_t_typedef(locator->identifier, declared, depth, &locator->position);
  if (type_language.vla_enabled && function_scope_depth >= 0 && type_contains_vla(declared)) {
    typeref->typeref.typeref_flags |= trf_vla;
    add_vla_typedef_statement(typeref, locator->position);
  }
  return symbol;
}

/* A class member typedef may not be redeclared, even with the same type. */
void report_repeated_member_typedef(symbol_entry* earlier, type_entry* old_type, type_entry* parent_class,
                                    const source_position* position) {
  scope_stack_entry& entry = scope_stack[decl_scope_depth];
  if (entry.kind != sk_class) diag_internal_error("decl_typedef: a member typedef outside its class scope");
  if (f_identical_types(old_type, parent_class, 0)) {
    diag_at(strict_severity_or(ds_warning), ec_class_and_member_name_conflict, position);
    return;
  }
  uint8_t access = static_cast<class_def_state*>(entry.class_decl_word)->access;
  bool access_differs = (earlier->value.type->header.flags_a & member_access_bits) != access;
  if (strict_mode)
    diag_at(ds_error, ec_duplicate_typedef_in_class, position);
  else if (access_differs)
    diag_with_symbol_at(ds_warning, ec_cannot_change_access, position, earlier);
  else
    diag_at(ds_warning, ec_duplicate_typedef_in_class, position);
}

/* The class or enumeration tag of the scope that `typedef struct S S;` names again. */
bool is_own_tag(const symbol_entry* symbol, type_entry* type) {
  return is_tag_kind(symbol->kind) && (symbol->value.type == type || f_identical_types(symbol->value.type, type, 0));
}

/* C++: a typedef of the same scope naming the same type is redeclared, silently outside
   classes; so is a tag given its own name as a typedef name, which names the same class
   already. The declaration is recorded on the earlier symbol and no new typedef is made.
   Anything else gets a new typedef beside it, and the symbol table judges the conflict. */
symbol_entry* reusable_cplusplus_typedef(const id_locator* locator, type_entry* new_type, type_entry* parent_class) {
  id_locator copy = *locator;
  copy.specific_symbol = nullptr;
  symbol_entry* earlier = curr_scope_id_lookup(&copy, lo_projection_allowed);
  if (!earlier) return nullptr;
  if (is_own_tag(earlier, new_type)) {
    record_symbol_declaration(srk_declaration, earlier, locator->position, 0, true);
    return earlier;
  }
  if (earlier->kind != sk_type || compare_with_earlier_typedef(earlier, new_type) == tm_none) return nullptr;
  type_entry* old_type = earlier_named_type(earlier);
  if (parent_class && !type_is_error(old_type))
    report_repeated_member_typedef(earlier, old_type, parent_class, &locator->position);
  record_symbol_declaration(srk_declaration, earlier, locator->position, 0, true);
  return earlier;
}

/* `typedef struct { ... } T;`: an unnamed class or enumeration declared in this scope takes
   the typedef's name, its name for linkage. */
void name_unnamed_type(type_entry* type, const id_locator* locator, int32_t depth) {
  if (!is_class_kind(type->kind) && !type_is_enum(type)) return;
  const symbol_entry* tag = type->header.symbol;
  if (type->header.name || !tag || tag->scope_number != scope_stack[depth].number) return;
  type->header.name = locator->identifier->spelling;
}

/* A member typedef belongs to its class with the access in force; any other to its namespace. */
void set_typedef_membership(symbol_entry* symbol, type_entry* parent_class, int32_t depth) {
  type_entry* typedef_type = symbol->value.type;
  if (!parent_class) {
    set_namespace_membership(symbol, &typedef_type->header, scope_stack[depth].assoc_namespace);
    return;
  }
  set_class_membership(symbol, &typedef_type->header, parent_class);
  uint8_t access = static_cast<class_def_state*>(scope_stack[depth].class_decl_word)->access;
  typedef_type->header.flags_a = uint8_t((typedef_type->header.flags_a & ~member_access_bits) | access);
}

/* The function body's scope, or for a GNU local label the declaring block's. */
int32_t label_scope_depth(bool local) {
  if (function_scope_depth < 0) assertion_failed("label_symbol_for:", "not in a function body");
  return local ? decl_scope_depth : function_scope_depth;
}

/* A GNU local label the current block has declared already. */
symbol_entry* local_label_of_block(const identifier_entry* identifier) {
  int32_t number = scope_stack[decl_scope_depth].number;
  for (symbol_entry* symbol = identifier->active; symbol; symbol = symbol->next)
    if (symbol->kind == sk_label && symbol->scope_number == number) return symbol;
  return nullptr;
}

symbol_entry* enter_label(id_locator* locator, bool local) {
  int32_t depth = label_scope_depth(local);
  locator->position = null_source_position;
  symbol_entry* symbol = declare_symbol_from_locator(sk_label, locator, depth, false);
  int32_t saved_region = curr_il_region;
  set_current_il_region(scope_stack[function_scope_depth].region);
  label_entry* label = alloc_label();
  set_current_il_region(saved_region);
  if (local) label->flags |= lf_local_label;
  label->header.name = symbol->identifier ? symbol->identifier->spelling : nullptr;
  label->header.symbol = symbol;
  symbol->value.label = label;
  add_to_labels_list(label, function_scope_depth);
  return symbol;
}

/* A label's definition, local declaration or goto, as the references record keeps them. The
   first definition places the label (a second one, already an error, leaves it there); a local
   declaration places it until then, so that a label declared and never defined is reported where
   it was declared; a goto places only a label not placed yet. */
void record_label_mention(symbol_entry* symbol, const source_position& position, bool defining, bool local) {
  if (defining) {
    record_symbol_declaration(srk_declaration | srk_definition, symbol, position, 0, true);
    check_misra_name_reuse(symbol);
    check_typedef_name_reuse(symbol);
    return;
  }
  if (local) {
    record_symbol_declaration(srk_declaration, symbol, position, 0, true);
    symbol->position = position;
    return;
  }
  record_symbol_reference(srk_reference, symbol, position, true);
  if (symbol->position.seq == 0) symbol->position = position;
}

}  // namespace

void decl_typedef(id_locator* locator, decl_parse_state* state, type_entry* parent_class, const source_range* ranges) {
  int32_t depth = decl_scope_depth;
  reject_auto_placeholder(state);
  apply_deferred_type_attributes(state->declarator_attributes.head, &state->declared_type, state);
  bool erroneous = locator->state_flags & lsf_erroneous;
  symbol_entry* symbol = nullptr;
  if (cplusplus_mode()) {
    symbol = erroneous ? nullptr : reusable_cplusplus_typedef(locator, state->declared_type, parent_class);
    if (!symbol) {
      if (!erroneous) name_unnamed_type(state->declared_type, locator, depth);
      symbol = make_typedef(locator, state, depth, ranges);
      set_typedef_membership(symbol, parent_class, depth);
      record_symbol_declaration(srk_declaration | srk_definition, symbol, locator->position, 0, true);
      // A local typedef's external name carries its ordinal among the routine's like-named locals.
      number_entity_in_scope(symbol, depth);
    }
  } else {
    symbol_entry* earlier = erroneous ? nullptr : typedef_in_scope(locator->identifier, depth);
    if (earlier && earlier->kind == sk_type) {
      typedef_match match = compare_with_earlier_typedef(earlier, state->declared_type);
      if (match != tm_none) {
        report_repeated_typedef(match, &locator->position);
        symbol = earlier;
      }
    }
    if (!symbol) symbol = make_typedef(locator, state, depth, ranges);
  }
  state->entity = symbol;
  apply_declaration_attributes(state, false);
  process_bound_pragmas(symbol, nullptr);
}

label_entry* label_symbol_for(bool defining, bool local) {
  source_position position = curr_token.start;
  id_locator locator = locator_template;
  symbol_entry* symbol = nullptr;
  bool error = false;
  if (curr_token.code == tok_identifier) {
    locator = curr_token.locator;
    locator.position = position;
    if (!local) {
      symbol = find_label_symbol(locator.identifier);
    } else if (symbol_entry* found = local_label_of_block(locator.identifier)) {
      diag_with_symbol_and_position_at(ds_error, ec_already_defined, &position, found, &found->position);
      symbol = found;
      error = true;
    }
  } else {
    expect_token_or_diag(tok_identifier, ec_exp_identifier);
    set_error_locator(&locator, position);
    error = true;
  }
  if (!symbol) symbol = enter_label(&locator, local);
  if (!error) record_label_mention(symbol, position, defining, local);
  if (curr_token.code == tok_identifier) get_token();
  return symbol->value.label;
}

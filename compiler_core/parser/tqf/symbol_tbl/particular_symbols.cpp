/* Symbols for particular declarations: typedef names, parameters, block-scope extern
   declarations, undefined names, unnamed symbols, injected class names, the predefined
   namespaces and va_list. Each is made with make_symbol and entered with the steps of
   declare.h; declaration processing and lookup decide when. */
#include "compiler_core/parser/tqf/symbol_tbl/particular_symbols.h"

#include "compiler_core/parser/tqf/error/console_hooks.h"
#include "compiler_core/parser/tqf/error/diag_services.h"
#include "compiler_core/parser/tqf/error/diagnostics.h"
#include "compiler_core/parser/tqf/fe_settings/fe_settings.h"
#include "compiler_core/parser/tqf/il/cached_types.h"
#include "compiler_core/parser/tqf/il/il_scopes.h"
#include "compiler_core/parser/tqf/il/type_constructors.h"
#include "compiler_core/parser/tqf/il_alloc/il_alloc.h"
#include "compiler_core/parser/tqf/scope_stk/scope_stack.h"
#include "compiler_core/parser/tqf/symbol_tbl/declare.h"
#include "compiler_core/parser/tqf/symbol_tbl/entity_numbers.h"
#include "compiler_core/parser/tqf/symbol_tbl/free_lists.h"
#include "compiler_core/parser/tqf/symbol_tbl/identifier_table.h"
#include "compiler_core/parser/tqf/types/type_predicates.h"
#include "compiler_core/parser/tqf/types/type_settings.h"

#include <cstring>
#include <utility>
#include <vector>

particular_symbol_settings particular_symbols;

namespace {

/* The MISRA C rule indexes about reusing typedef names (any name; tags of other types). */
constexpr int32_t misra_typedef_any_name = 11;
constexpr int32_t misra_typedef_tag_name = 12;
constexpr uint8_t injected_class_name_mark = 0x01;
constexpr uint8_t predefined_namespace_mark = 0x01;

parameter_decl_record* free_parameter_records = nullptr;
symbol_entry* unnamed_field_symbol = nullptr;
identifier_entry* positioned_unnamed_identifier = nullptr;
symbol_entry* predefined_namespaces[predefined_namespace_slot_count] = {};
bool std_entered_in_unit = false;
bool va_list_set_up_in_unit = false;
bool va_list_using_made_in_unit = false;
type_entry* va_list_type = nullptr;
/* Each template type parameter asked for and the class that stands for it, in request order. */
std::vector<std::pair<type_entry*, type_entry*>> dependent_parameter_classes;

identifier_entry* entered_identifier(const char* text) {
  identifier_entry* identifier = nullptr;
  find_or_enter_identifier(text, std::strlen(text), &identifier);
  return identifier;
}

void make_class_member(symbol_entry* symbol, type_entry* class_type) {
  symbol->flags_a |= sfa_class_member;
  symbol->parent = class_type;
}

/* The rule index in force for typedef-name reuse, or -1. */
int32_t typedef_reuse_rule() {
  if (rule_is_active(misra_typedef_any_name)) return misra_typedef_any_name;
  if (rule_is_active(misra_typedef_tag_name)) return misra_typedef_tag_name;
  return -1;
}

/* A symbol of the name declared directly in the file scope or in the namespace. */
symbol_entry* symbol_declared_in(identifier_entry* identifier, const namespace_entry* namespace_value) {
  int32_t file_number = scope_stack[0].number;
  for (symbol_entry* chain : {identifier->active, identifier->inactive}) {
    for (symbol_entry* symbol = chain; symbol; symbol = symbol->next) {
      if (symbol->flags_a & sfa_class_member) continue;
      bool found = namespace_value ? symbol->parent == namespace_value
                                   : symbol->scope_number == file_number && !symbol->parent;
      if (found) return symbol;
    }
  }
  return nullptr;
}

type_entry* type_named_by(symbol_entry* symbol) {
  if (!symbol) return nullptr;
  if (symbol->kind == sk_type) return symbol->value.type;
  if (cplusplus_mode() && is_tag_kind(symbol->kind)) return symbol->value.type;
  return nullptr;
}

namespace_entry* std_namespace() {
  symbol_entry* std_symbol = predefined_namespaces[pns_std];
  if (!std_symbol) assertion_failed("setup_va_list_type:", "namespace std not made");
  return std_symbol->value.namespace_entry_value;
}

}  // namespace

void check_typedef_name_reuse(symbol_entry* symbol) {
  symbol_entry* typedef_symbol = symbol->identifier->typedef_symbol;
  if (!typedef_symbol || typedef_symbol == symbol) return;
  int32_t rule = typedef_reuse_rule();
  if (rule != -1)
    diag_with_symbol_at_if_enabled(ds_discretionary_error, ec_misra_typedef_reuse, rule, &symbol->position,
                                   typedef_symbol);
}

symbol_entry* declare_typedef_symbol(type_entry* type, id_locator* locator, int32_t depth) {
  bool erroneous = locator->state_flags & lsf_erroneous;
  if (scope_stack[depth].kind == sk_prototype && !erroneous && !type_is_error(type))
    diag_warning_at(ec_decl_in_prototype_scope, &locator->position);
  identifier_entry* identifier = locator->identifier;
  int32_t rule = typedef_reuse_rule();
  symbol_entry* earlier = identifier->active ? identifier->active
                                             : identifier->extern_and_using ? identifier->extern_and_using
                                                                            : identifier->typedef_symbol;
  // A struct or union tag of the very type may share the typedef's name under the tag rule.
  bool same_tag = rule == misra_typedef_tag_name && earlier && (earlier->kind == sk_class_or_struct || earlier->kind == sk_union) &&
                  earlier->value.type == type;
  if (rule != -1 && earlier && !same_tag)
    diag_with_symbol_at_if_enabled(ds_discretionary_error, ec_misra_typedef_reuse, rule, &locator->position, earlier);
  symbol_entry* symbol = make_symbol(sk_type, identifier, locator->position);
  if (erroneous) symbol->flags_a |= sfa_not_entered;
  locator->name_flags &= uint8_t(~lnf_declared);
  locator->specific_symbol = symbol;
  symbol->value.type = type;
  enter_and_link_symbol(symbol, depth, false);
  identifier->typedef_symbol = symbol;
  check_declared_name(symbol);
  return symbol;
}

void predeclare_class_symbol(type_entry* class_type, const char* name) {
  if (class_type->header.symbol || (class_type->kind != tk_class && class_type->kind != tk_struct))
    assertion_failed("predeclare_class_symbol:", "bad class type");
  symbol_entry* symbol = make_symbol(sk_class_or_struct, entered_identifier(name), null_source_position);
  symbol->value.type = class_type;
  class_type->header.symbol = symbol;
  class_type->header.name = symbol->identifier->spelling;
}

symbol_entry* declare_parameter_symbol(id_locator* locator, type_entry* type, const source_position& position,
                                       intptr_t value, parameter_decl_record** list, parameter_decl_record** tail,
                                       bool pack) {
  bool erroneous = locator->state_flags & lsf_erroneous;
  bool tolerated = false;
  if (!erroneous && !particular_symbols.unentered_parameters &&
      find_parameter_record(locator->identifier, *list)) {
    tolerated = (type_language.gnu_cplusplus_mode && type_language.gnu_version < 40300) ||
                (!type && (type_language.gnu_c_mode || type_language.gnu_cplusplus_mode));
    if (!tolerated) {
      diag_error_at(ec_dupl_param_name, &locator->position);
      locator->state_flags |= lsf_erroneous;
      erroneous = true;
    }
  }
  if (!type && erroneous) return nullptr;
  parameter_decl_record* record = take_free_record(free_parameter_records);
  record->kind_word = 3;
  record->position = record->positions[0] = record->positions[1] = null_source_position;
  if (type) {
    record->type = type;
    record->position = position;
    record->value = value;
  }
  symbol_entry* symbol;
  if (type && !particular_symbols.unentered_parameters) {
    symbol = declare_symbol_from_locator(sk_parameter, locator, scope_depth, tolerated);
  } else {
    symbol = make_symbol(sk_parameter, locator->identifier, locator->position);
    symbol->flags_a |= sfa_not_entered;
    locator->name_flags &= uint8_t(~lnf_declared);
    locator->specific_symbol = symbol;
  }
  if (pack) symbol->flags_d |= sfd_declarator_parameter;
  if (particular_symbols.mark_parameters) symbol->flags_c |= sfc_kind_specific;
  if (tolerated) symbol->flags_b |= sfb_ambiguous;
  symbol->sequence_number = declaration_sequence_number++;
  record->symbol = symbol;
  symbol->value.parameter = record;
  if (*tail)
    (*tail)->next = record;
  else
    *list = record;
  *tail = record;
  if (record == *list) scope_stack[scope_depth].first_parameter_record = record;
  return symbol;
}

parameter_decl_record* find_parameter_record(const identifier_entry* identifier, parameter_decl_record* list) {
  for (parameter_decl_record* record = list; record; record = record->next)
    if (record->symbol && record->symbol->identifier == identifier) return record;
  return nullptr;
}

void free_decl_list_nodes(parameter_decl_record* first) { give_back_record_list(first, free_parameter_records); }

void retire_prototype_parameters(parameter_decl_record* first) {
  for (parameter_decl_record* record = first; record; record = record->next) {
    symbol_entry* symbol = record->symbol;
    if (!symbol || (symbol->flags_a & sfa_not_entered)) continue;
    unlink_symbol_from_symbol_table(symbol);
    symbol->flags_a |= sfa_not_entered;
  }
}

symbol_entry* make_block_extern_symbol(uint8_t kind, id_locator* locator) {
  if (kind != sk_extern_variable && kind != sk_extern_routine)
    assertion_failed("make_block_extern_symbol:", "bad symbol kind");
  identifier_entry* identifier = locator->identifier;
  symbol_entry* symbol = make_symbol(kind, identifier, locator->position);
  if (locator->state_flags & lsf_erroneous) {
    symbol->flags_a |= sfa_not_entered;
  } else {
    symbol->next = identifier->extern_and_using;
    identifier->extern_and_using = symbol;
    symbol->flags_b |= sfb_on_extern_chain;
  }
  if (cplusplus_mode()) {
    bool class_qualified = locator->state_flags & lsf_class_qualified;
    symbol->parent = locator->qualifier && !class_qualified ? locator->qualifier
                                                            : scope_stack[namespace_scope_depth].assoc_namespace;
  }
  bool quiet = true;
  add_symbol_to_scope_list(0, symbol, &quiet);
  symbol->scope_number = curr_trans_unit_number;
  return symbol;
}

symbol_entry* undefined_symbol_for_name(id_locator* locator) {
  identifier_entry* identifier = locator->identifier;
  for (symbol_entry* symbol = identifier->inactive; symbol; symbol = symbol->next)
    if (symbol->kind == sk_undefined && symbol->scope_number == -1) return symbol;
  symbol_entry* symbol = make_symbol(sk_undefined, identifier, locator->position);
  symbol->flags_a |= sfa_not_entered;
  symbol->next = identifier->inactive;
  identifier->inactive = symbol;
  return symbol;
}

symbol_entry* declare_undefined_symbol(id_locator* locator) {
  locator->state_flags |= lsf_erroneous | lsf_undefined_made;
  symbol_entry* symbol = make_symbol(sk_undefined, locator->identifier, locator->position);
  symbol->flags_a |= sfa_not_entered;
  symbol->parent = locator->qualifier;
  if (locator->state_flags & lsf_class_qualified) symbol->flags_a |= sfa_class_member;
  bool quiet = true;
  add_symbol_to_scope_list(0, symbol, &quiet);
  locator->specific_symbol = symbol;
  return symbol;
}

symbol_entry* make_unnamed_symbol(uint8_t kind, const source_position& position) {
  symbol_entry* symbol = make_symbol(kind, shared_unnamed_identifier(), position);
  symbol->scope_number = scope_stack[decl_scope_depth].number;
  return symbol;
}

symbol_entry* make_unnamed_namespace_symbol(const source_position& position) {
  symbol_entry* symbol = make_symbol(sk_namespace_symbol, unnamed_namespace_identifier(), position);
  symbol->scope_number = scope_stack[scope_depth].number;
  return symbol;
}

symbol_entry* make_symbol_with_new_identifier(uint8_t kind, const source_position& position) {
  symbol_entry* symbol = make_symbol(kind, fresh_unnamed_identifier(), position);
  symbol->scope_number = scope_stack[decl_scope_depth].number;
  return symbol;
}

symbol_entry* make_positioned_unnamed_symbol(uint8_t kind, const source_position& position, int32_t scope_number) {
  if (!positioned_unnamed_identifier) positioned_unnamed_identifier = fresh_unnamed_identifier();
  symbol_entry* symbol = make_symbol(kind, positioned_unnamed_identifier, position);
  symbol->scope_number = scope_number;
  return symbol;
}

symbol_entry* shared_unnamed_field_symbol() {
  if (!unnamed_field_symbol) unnamed_field_symbol = make_symbol(sk_field, fresh_unnamed_identifier(), null_source_position);
  return unnamed_field_symbol;
}

bool is_injected_class_name(const symbol_entry* symbol) {
  return symbol->kind == sk_type && (symbol->word3.byte & injected_class_name_mark);
}

symbol_entry* class_template_named_by(symbol_entry* symbol) {
  if (!symbol) return nullptr;
  if (symbol->kind == sk_class_template) return symbol;
  if (!is_injected_class_name(symbol) || !symbol->value.type) return nullptr;
  const symbol_entry* class_symbol = symbol->value.type->header.symbol;
  symbol_entry* templ =
      class_symbol && class_symbol->word2.class_info ? class_symbol->word2.class_info->template_class : nullptr;
  // Inside a partial specialization its name with arguments names an instance of the primary.
  return primary_template_of(templ);
}

symbol_entry* primary_template_of(symbol_entry* templ) {
  symbol_entry* primary = templ ? templ->value.template_info->primary_template : nullptr;
  return primary ? primary : templ;
}

bool symbol_names_class_template(const symbol_entry* symbol) {
  return class_template_named_by(const_cast<symbol_entry*>(symbol)) != nullptr;
}

void make_injected_class_name_symbol(symbol_entry* class_symbol) {
  if (class_symbol->identifier == shared_unnamed_identifier() || (class_symbol->flags_a & sfa_not_entered)) return;
  symbol_entry* symbol = make_symbol(sk_type, class_symbol->identifier, class_symbol->position);
  make_class_member(symbol, class_symbol->value.type);
  symbol->value.type = class_symbol->value.type;
  symbol->word3.byte |= injected_class_name_mark;
  enter_and_link_symbol(symbol, scope_depth, false);
}

symbol_entry* make_predefined_namespace(uint8_t slot, const char* name) {
  if (slot >= predefined_namespace_slot_count || predefined_namespaces[slot])
    assertion_failed("make_predefined_namespace:", "slot in use");
  if (scope_depth != 0) assertion_failed("make_predefined_namespace:", "not at file scope");
  symbol_entry* symbol = make_symbol(sk_namespace_symbol, entered_identifier(name), null_source_position);
  symbol->scope_number = 0;
  namespace_entry* namespace_value = alloc_namespace(0);
  namespace_value->header.symbol = symbol;
  namespace_value->header.name = symbol->identifier->spelling;
  symbol->value.namespace_entry_value = namespace_value;
  symbol->word2.namespace_info->flags |= predefined_namespace_mark;
  add_to_namespaces_list(namespace_value);
  // One push and pop gives the namespace its IL scope.
  push_namespace_scope(sk_namespace, namespace_value);
  pop_namespace_scope();
  predefined_namespaces[slot] = symbol;
  return symbol;
}

void enter_predefined_namespace(uint8_t slot, const source_position& position) {
  symbol_entry* symbol = predefined_namespaces[slot];
  if (!symbol) assertion_failed("enter_predefined_namespace:", "empty slot");
  if (slot == pns_std && std_entered_in_unit) return;
  id_locator locator = locator_template;
  locator.identifier = symbol->identifier;
  locator.position = position;
  locator.specific_symbol = symbol;
  enter_and_link_symbol(symbol, 0, true);
  if (slot == pns_std) std_entered_in_unit = true;
}

symbol_entry* predefined_namespace_symbol(uint8_t slot) { return predefined_namespaces[slot]; }

type_entry* existing_va_list_type() { return va_list_set_up_in_unit ? va_list_type : nullptr; }

type_entry* setup_va_list_type(bool no_using_declaration, const source_position& needed_at) {
  if (va_list_set_up_in_unit) return va_list_type;
  bool in_std = cplusplus_mode() && particular_symbols.std_namespace_in_use;
  identifier_entry* name = entered_identifier("va_list");
  va_list_type = type_named_by(symbol_declared_in(name, in_std ? std_namespace() : nullptr));
  if (!va_list_type) {
    type_entry* target = type_named_by(symbol_declared_in(entered_identifier("__tqf_va_list"), nullptr));
    if (!target) target = particular_symbols.target_va_list_type;
    if (!target) target = make_pointer_type(cached_void_type(), true, false);
    if (in_std) enter_predefined_namespace(pns_std, null_source_position);
    symbol_entry* symbol = make_symbol(sk_type, name, needed_at);
    if (in_std) symbol->parent = std_namespace();
    enter_and_link_symbol(symbol, in_std ? -1 : 0, true);
    va_list_type = alloc_type(tk_typeref);
    va_list_type->typeref.referenced_type = target;
    va_list_type->header.symbol = symbol;
    va_list_type->header.name = name->spelling;
    add_to_types_list(va_list_type, 0);
    symbol->value.type = va_list_type;
  }
  va_list_set_up_in_unit = true;
  // The file scope sees std::va_list as va_list, once per translation unit.
  if (in_std && !no_using_declaration && !va_list_using_made_in_unit) {
    symbol_entry* projection = make_symbol(sk_namespace_projection, name, null_source_position);
    projection->value.projected = va_list_type->header.symbol;
    enter_and_link_symbol(projection, 0, true);
    va_list_using_made_in_unit = true;
  }
  return va_list_type;
}

symbol_entry* dependent_member_template_symbol(type_entry* class_type, const id_locator* locator) {
  symbol_entry* symbol = make_symbol(sk_class_template, locator->identifier, locator->position);
  template_symbol_supplement* supplement = symbol->value.template_info;
  supplement->flags |= tsf_dependent_name;
  supplement->class_kind = tk_class;
  type_entry* owner = f_skip_typerefs(class_type);
  symbol->flags_a |= sfa_class_member;
  symbol->parent = owner;
  // Its instances belong to the unit of the class it is named through.
  if (owner->header.symbol) symbol->scope_number = owner->header.symbol->scope_number;
  return symbol;
}

type_entry* dependent_class_type_for(type_entry* param) {
  for (const auto& [made_for, made] : dependent_parameter_classes)
    if (made_for == param) return made;
  symbol_entry* symbol = make_symbol(sk_class_or_struct, param->header.symbol->identifier, param->header.position);
  type_entry* type = alloc_type(tk_struct);
  type->class_type.class_flags[1] |= cf2_dependent;
  type->header.name = param->header.name;
  type->header.symbol = symbol;
  type->header.position = param->header.position;
  // Like the parameter's own: a placeholder layout, for the class is never defined.
  type->size = 1;
  type->alignment = 1;
  symbol->value.type = type;
  dependent_parameter_classes.emplace_back(param, type);
  return type;
}

type_entry* template_param_of_dependent_class(const type_entry* type) {
  for (const auto& [made_for, made] : dependent_parameter_classes)
    if (made == type) return made_for;
  return nullptr;
}

void particular_symbols_reset_for_trans_unit() {
  dependent_parameter_classes.clear();
  std_entered_in_unit = false;
  va_list_set_up_in_unit = false;
  va_list_using_made_in_unit = false;
  va_list_type = nullptr;
}

void particular_symbols_one_time_init() {
  free_parameter_records = nullptr;
  unnamed_field_symbol = nullptr;
  positioned_unnamed_identifier = nullptr;
  for (symbol_entry*& slot : predefined_namespaces) slot = nullptr;
  particular_symbols = {};
  particular_symbols_reset_for_trans_unit();
}

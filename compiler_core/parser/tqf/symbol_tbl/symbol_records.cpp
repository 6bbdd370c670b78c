/* Symbol records: made from a template, kind set with the kind words and supplements of the
   kind, mapped to their IL entries; locators made from symbols; the symbol table's set-up. */
#include "compiler_core/parser/tqf/symbol_tbl/symbols.h"

#include "compiler_core/parser/tqf/error/diag_services.h"
#include "compiler_core/parser/tqf/fe_settings/fe_settings.h"
#include "compiler_core/parser/tqf/il/constants.h"
#include "compiler_core/parser/tqf/mem_manage/mem_manage.h"
#include "compiler_core/parser/tqf/symbol_tbl/access.h"
#include "compiler_core/parser/tqf/symbol_tbl/base_lookup.h"
#include "compiler_core/parser/tqf/symbol_tbl/entity_numbers.h"
#include "compiler_core/parser/tqf/symbol_tbl/identifier_table.h"
#include "compiler_core/parser/tqf/symbol_tbl/locators.h"
#include "compiler_core/parser/tqf/symbol_tbl/particular_symbols.h"
#include "compiler_core/parser/tqf/symbol_tbl/pending_work.h"
#include "compiler_core/parser/tqf/symbol_tbl/special_members.h"
#include "compiler_core/parser/tqf/types/types.h"

#include <cstring>

// Indexed by symbol_kind, so the order here must follow that enum: index 12, sk_label, gives
// "label". The extra slot after the 23 kinds holds "last", which sym_tbl_init looks for at
// start-up.
const char* const symbol_kind_names[symbol_kind_count + 1] = {
    "keyword",         "macro",           "constant",       "type",
    "class or struct", "union",           "enum",           "variable",
    "field",           "static data member", "member function", "routine",
    "label",           "undefined",       "extern variable", "extern routine",
    "projection",      "overloaded function", "parameter",  "class template",
    "function template", "namespace",     "namespace projection", "last"};

scope_language_config scope_language;
// Filled by sym_tbl_init rather than by an initializer, because the entries of the tag kinds
// depend on the language mode.
uint8_t name_space_of_kind[symbol_kind_count];
id_locator locator_template;
int32_t declaration_sequence_number = 1;

namespace {

// Starting image that make_symbol copies into each new symbol. It is set by sym_tbl_init; a symbol
// made earlier would get scope number 0 instead of -1, which means in no scope.
symbol_entry symbol_template;

// Records come from the file-scope region and are zeroed as raw bytes with no constructor run, so
// a Record type must be valid when all its bytes are zero. A field whose resting value is not zero
// has to be set by the caller.
template <class Record>
Record* alloc_cleared() {
  auto* record = static_cast<Record*>(alloc_in_region(file_scope_region_number, sizeof(Record)));
  std::memset(static_cast<void*>(record), 0, sizeof(Record));
  return record;
}

// Sets the fields for which zero would be a wrong start: scope number 0 would read as a real
// scope, so -1 marks a class whose scope has not been pushed.
class_symbol_supplement* alloc_class_symbol_supplement() {
  auto* supplement = alloc_cleared<class_symbol_supplement>();
  supplement->definition_position = null_source_position;
  supplement->class_scope_number = -1;
  if (!cplusplus_mode()) supplement->flags2 |= 0x08;
  supplement->small_field = 2;
  return supplement;
}

/* The template supplement's variant is chosen by kind; all variants share one record here. */
bool kind_takes_template_supplement(uint8_t kind) {
  switch (kind) {
    case sk_class_or_struct:
    case sk_union:
    case sk_class_template:
    case sk_static_data_member:
    case sk_member_function:
    case sk_function_template: return true;
    default: return false;
  }
}

}  // namespace

// The kind serves only as a check, since the record is the same for each accepted kind. Static
// data members and member functions are accepted here, though set_symbol_kind gives them no
// supplement by itself.
template_symbol_supplement* alloc_template_symbol_supplement(uint8_t kind) {
  if (!kind_takes_template_supplement(kind))
    diag_internal_error("alloc_template_symbol_supplement: bad symbol kind");
  return alloc_cleared<template_symbol_supplement>();
}

// Gives the symbol a fresh set of kind words. Calling it on a symbol already in use drops its
// value and its old supplement, while its identifier, position, parent, scope links and flags stay
// as they were.
void set_symbol_kind(symbol_entry* symbol, uint8_t kind) {
  if (kind >= symbol_kind_count) diag_internal_error("set_symbol_kind: bad symbol kind");
  symbol->kind = kind;
  symbol->value = {};
  symbol->word2 = {};
  symbol->word3 = {};
  symbol->word4 = 0;
  switch (kind) {
    case sk_class_or_struct:
    // The supplement of a class or enum goes in word2, because the value word is kept for the type
    // itself and stays null until the caller sets it. Extern, projection and template symbols keep
    // their supplement in the value word instead.
    case sk_union: symbol->word2.class_info = alloc_class_symbol_supplement(); break;
    case sk_enum: symbol->word2.enum_info = alloc_cleared<enum_symbol_supplement>(); break;
    case sk_extern_variable:
    case sk_extern_routine: symbol->value.extern_info = alloc_cleared<extern_supplement>(); break;
    case sk_projection: symbol->value.projection = alloc_cleared<projection_supplement>(); break;
    case sk_class_template:
    case sk_function_template: symbol->value.template_info = alloc_template_symbol_supplement(kind); break;
    case sk_namespace_symbol: {
      auto* info = alloc_cleared<namespace_info>();
      // The info points back at this very record, so a namespace symbol must not be copied to
      // another address and used from there.
      info->namespace_symbol = symbol;
      symbol->word2.namespace_info = info;
      break;
    }
    default: break;
  }
}

symbol_entry* make_symbol(uint8_t kind, identifier_entry* identifier, const source_position& position) {
  auto* symbol = static_cast<symbol_entry*>(alloc_in_region(file_scope_region_number, sizeof(symbol_entry)));
  *symbol = symbol_template;
  set_symbol_kind(symbol, kind);
  symbol->identifier = identifier ? identifier : error_identifier();
  symbol->position = position;
  return symbol;
}

// Relies on templ being a class or alias template, since the value word is read as a template
// supplement unchecked. The new symbol gets the template's scope number and parent but is not
// linked into any chain or symbol list.
symbol_entry* make_template_class_symbol(symbol_entry* templ) {
  template_symbol_supplement* supplement = templ->value.template_info;
  uint8_t kind;
  // Tested before class_kind, so an alias template never reaches the switch and its class_kind may
  // hold anything.
  if (supplement->class_flags & tscf_alias_template) {
    kind = sk_type;
  } else {
    switch (supplement->class_kind) {
      case tk_class:
      case tk_struct: kind = sk_class_or_struct; break;
      case tk_union: kind = sk_union; break;
      default: diag_internal_error("make_template_class_symbol: bad type kind");
    }
  }
  symbol_entry* symbol = make_symbol(kind, templ->identifier, templ->position);
  symbol->scope_number = templ->scope_number;
  // An instance of an alias template has kind sk_type, for which set_symbol_kind allocates no
  // class supplement; writing through class_info would then follow a null pointer.
  if (kind != sk_type) symbol->word2.class_info->template_class = templ;
  // Copies just the membership bit: template flags 0x30 (member, not entered) turn new flags 0x00
  // into 0x10. The bit must travel with parent, because it tells whether parent is a class type or
  // a namespace entry.
  symbol->flags_a = uint8_t((symbol->flags_a & ~sfa_class_member) | (templ->flags_a & sfa_class_member));
  symbol->parent = templ->parent;
  return symbol;
}

// Takes one step only: if the projected symbol is itself a projection, that projection is
// returned.
symbol_entry* unwrapped_symbol(symbol_entry* symbol) {
  if (symbol->kind == sk_projection) return symbol->value.projection->projected;
  if (symbol->kind == sk_namespace_projection) return symbol->value.projected;
  return symbol;
}

// Picks the member of the value union that the symbol's kind makes valid. When the entry is null
// the reported kind is forced to 0, so a symbol whose entry is not yet set looks the same as a
// kind that has none.
void* il_entry_and_kind_for_symbol(const symbol_entry* symbol, uint8_t* entry_kind) {
  void* entry = nullptr;
  uint8_t kind = 0;
  switch (symbol->kind) {
    case sk_macro: entry = symbol->value.macro ? symbol->value.macro->il_entry : nullptr, kind = iek_macro; break;
    case sk_constant: entry = symbol->value.constant, kind = iek_constant; break;
    case sk_type:
    case sk_class_or_struct:
    case sk_union:
    case sk_enum: entry = symbol->value.type, kind = iek_type; break;
    case sk_variable:
    case sk_static_data_member: entry = symbol->value.variable, kind = iek_variable; break;
    case sk_field: entry = symbol->value.field, kind = iek_field; break;
    case sk_member_function:
    case sk_routine: entry = symbol->value.routine, kind = iek_routine; break;
    case sk_label: entry = symbol->value.label, kind = iek_label; break;
    case sk_class_template:
    case sk_function_template:
      // The value word of a template holds its supplement, so the IL template is one step further
      // and may be missing at either step.
      entry = symbol->value.template_info ? symbol->value.template_info->il_template : nullptr, kind = iek_template;
      break;
    case sk_namespace_symbol: entry = symbol->value.namespace_entry_value, kind = iek_namespace; break;
    // Projections and overload sets end here with a null entry; a caller that wants the entity
    // behind a projection calls unwrapped_symbol first.
    default: break;
  }
  *entry_kind = entry ? kind : 0;
  return entry;
}

// For callers that know an entry must exist: a null one is an internal error here, where
// il_entry_and_kind_for_symbol would just return it.
void* il_entry_for_symbol(const symbol_entry* symbol) {
  uint8_t kind;
  void* entry = il_entry_and_kind_for_symbol(symbol, &kind);
  if (!entry) diag_internal_error("il_entry_for_symbol: NULL assoc IL entry ptr");
  return entry;
}

source_corresp* source_entry_for_symbol(const symbol_entry* symbol) {
  uint8_t kind;
  void* entry = il_entry_and_kind_for_symbol(symbol, &kind);
  /* Every kind the mapping gives but the macro entry begins with a source correspondence. */
  if (!entry || kind == iek_macro) return nullptr;
  return static_cast<source_corresp*>(entry);
}

void make_locator_for_symbol(symbol_entry* symbol, id_locator* locator) {
  *locator = locator_template;
  locator->position = symbol->position;
  locator->identifier = symbol->identifier;
  locator->specific_symbol = symbol;
  // The parent alone does not say whether the qualifier is a class or a namespace; the
  // class-qualified flag set next does.
  locator->qualifier = symbol->parent;
  if (symbol->flags_a & sfa_class_member) locator->state_flags |= lsf_class_qualified;
  if (symbol->flags_a & sfa_not_entered) locator->state_flags |= lsf_erroneous;
  // Other symbols, and routines whose entry is not set yet, keep the 255 (none) copied from
  // locator_template.
  if ((symbol->kind == sk_routine || symbol->kind == sk_member_function) && symbol->value.routine)
    locator->memory_attribute = symbol->value.routine->operator_byte;
}

void clear_locator_flags(id_locator* locator) {
  // Drops the three low bits and keeps the rest: 0x09, a declared operator function, becomes 0x08.
  // The state flags and the specific symbol are not touched.
  locator->name_flags &= uint8_t(~(0x01 | 0x02 | 0x04));
  locator->qualifier = nullptr;
}

void sym_tbl_one_time_init() {
  identifier_table_one_time_init();
  entity_numbers_one_time_init();
  pending_work_reset();
  particular_symbols_one_time_init();
  access_one_time_init();
  base_lookup_one_time_init();
  special_members_one_time_init();
  locators_one_time_init();
}

// Must run once the language mode is known and before the first symbol or locator is made, since
// it fills both templates.
void sym_tbl_init() {
  for (uint8_t kind = 0; kind < symbol_kind_count; ++kind) name_space_of_kind[kind] = nsk_ordinary;
  name_space_of_kind[sk_keyword] = nsk_keyword;
  name_space_of_kind[sk_macro] = nsk_macro;
  name_space_of_kind[sk_label] = nsk_label;
  name_space_of_kind[sk_extern_variable] = nsk_extern;
  name_space_of_kind[sk_extern_routine] = nsk_extern;
  // In C, struct s and a variable s can live side by side, so tags get their own name space; in
  // C++ they share the ordinary one.
  for (uint8_t kind : {sk_class_or_struct, sk_union, sk_enum})
    name_space_of_kind[kind] = cplusplus_mode() ? nsk_ordinary : nsk_tag;
  if (std::strcmp(symbol_kind_names[symbol_kind_count], "last") != 0)
    diag_internal_error("sym_tbl_init: incorrect initialization of symbol_kind_names");
  std::memset(static_cast<void*>(&symbol_template), 0, sizeof symbol_template);
  symbol_template.scope_number = -1;
  symbol_template.position = null_source_position;
  std::memset(static_cast<void*>(&locator_template), 0, sizeof locator_template);
  locator_template.position = null_source_position;
  locator_template.memory_attribute = 255;
}

void sym_tbl_reset_for_trans_unit() {
  symbol_table_closed = false;
  declaration_sequence_number = 1;
  entity_numbers_reset_for_trans_unit(false);
  particular_symbols_reset_for_trans_unit();
}

// Goes through the symbol of the entry: for an alias this is a projection that unwraps to the real
// namespace's symbol, whose value is the entry returned. A null space, or an entry without a
// symbol, comes back unchanged.
namespace_entry* unaliased_namespace(namespace_entry* space) {
  symbol_entry* symbol = space ? unwrapped_symbol(space->header.symbol) : nullptr;
  return symbol ? symbol->value.namespace_entry_value : space;
}

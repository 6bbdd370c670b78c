/* Locators of conversion function, destructor and constructor names. A conversion function's
   name is spelled from its type, so types that are compatible share one identifier; a
   constructor's name is the class's own spelling in a record that lookup by spelling cannot
   reach, so that the class name itself is never shadowed by its constructors. */
#include "compiler_core/parser/tqf/symbol_tbl/locators.h"

#include "compiler_core/parser/tqf/error/diag_services.h"
#include "compiler_core/parser/tqf/error/fill_in_texts.h"
#include "compiler_core/parser/tqf/il/il_region.h"
#include "compiler_core/parser/tqf/il_to_str/il_to_str.h"
#include "compiler_core/parser/tqf/mem_manage/mem_manage.h"
#include "compiler_core/parser/tqf/symbol_tbl/identifier_table.h"
#include "compiler_core/parser/tqf/symbol_tbl/symbol_predicates.h"
#include "compiler_core/parser/tqf/types/type_identity.h"
#include "compiler_core/parser/tqf/types/type_predicates.h"

#include <string>

namespace {

// Turns a type or a class locator into the locator of a conversion function, destructor or
// constructor, and recognizes the latter two afterwards. Conversion names are kept in a list of
// type and identifier pairs, most recently used first, so that a compatible type gets the
// identifier spelled for the earlier one. The functions that build a locator reset it from
// `locator_template`, so whatever they need from the old contents has to be read before that.
struct conversion_name {
  conversion_name* next;
  type_entry* type;
  identifier_entry* identifier;
};
conversion_name* conversion_names = nullptr;

// An error type does not match even its own entry by address.
bool names_same_conversion(const conversion_name* entry, type_entry* type) {
  if (entry->type == type) return !type_is_error(type);
  return types_are_compatible(entry->type, type, 0) != 0;
}

// The identifier table copies the text, so the local string may go away. Types that are not
// compatible but print alike still end up with one identifier.
identifier_entry* spell_conversion_name(type_entry* type) {
  std::string text = "operator ";
  output_control_block control;
  init_diag_text_control(&control, &text);
  form_type(type, &control);
  identifier_entry* identifier = nullptr;
  find_or_enter_identifier(text.data(), text.size(), &identifier);
  return identifier;
}

}  // namespace

identifier_entry* conversion_function_identifier(type_entry* type) {
  // `link` addresses the pointer that leads to the current entry, so a hit on the first entry and
  // one further down are unlinked in the same way.
  conversion_name** link = &conversion_names;
  for (conversion_name* entry = conversion_names; entry; link = &entry->next, entry = entry->next) {
    if (!names_same_conversion(entry, type)) continue;
    *link = entry->next;
    entry->next = conversion_names;
    conversion_names = entry;
    return entry->identifier;
  }
  auto* entry = static_cast<conversion_name*>(alloc_in_region(file_scope_region_number, sizeof(conversion_name)));
  *entry = {conversion_names, type, spell_conversion_name(type)};
  conversion_names = entry;
  return entry->identifier;
}

void make_conversion_function_locator(type_entry* type, id_locator* locator, const source_position& position) {
  *locator = locator_template;
  locator->position = position;
  // An error type gets the shared error identifier and stays out of the conversion list, but the
  // locator is still marked as a conversion function and still carries the type.
  if (type_is_error(type)) {
    locator->identifier = error_identifier();
    locator->state_flags |= lsf_erroneous;
  } else {
    locator->identifier = conversion_function_identifier(type);
  }
  locator->name_flags |= lnf_conversion_function;
  locator->operator_or_conversion = reinterpret_cast<uintptr_t>(type);
}

// On entry the locator must hold the class's identifier: from "Foo" it becomes "~Foo", or "!Foo"
// for a finalizer. The new name is interned as an ordinary spelling, so lookup by spelling can
// find it.
void make_destructor_locator(id_locator* locator, bool finalizer) {
  std::string name(1, finalizer ? '!' : '~');
  name.append(locator->identifier->spelling, locator->identifier->length);
  source_position position = locator->position;
  *locator = locator_template;
  locator->position = position;
  find_or_enter_identifier(name.data(), name.size(), &locator->identifier);
  locator->name_flags |= lnf_destructor;
}

// Requires a locator whose specific symbol is a class, struct or union, and a zero `flag`. A
// locator with the error identifier is left exactly as it was.
void change_class_locator_into_constructor_locator(id_locator* locator, const source_position& position, int flag) {
  symbol_entry* class_symbol = locator->specific_symbol;
  if (!class_symbol) diag_internal_error("change_class_locator_into_constructor_locator: NULL specific symbol");
  if (class_symbol->kind != sk_class_or_struct && class_symbol->kind != sk_union)
    diag_internal_error("change_class_locator_into_constructor_locator: locator not for class");
  if (flag) assertion_failed("change_class_locator_into_constructor_locator:", "unexpected flag");
  if (locator->identifier == error_identifier()) return;
  class_symbol_supplement* info = class_symbol->word2.class_info;
  // Taking the identifier of an existing constructor gives all later ones the same record. While
  // the class has none, each call makes a new record, and two such locators do not compare equal.
  identifier_entry* identifier = info && info->constructor ? info->constructor->identifier
                                                           : unlisted_identifier_like(locator->identifier);
  *locator = locator_template;
  locator->position = position;
  locator->identifier = identifier;
}

// Tries the destructor flag first, then the symbol already found, and last, for a name qualified
// by a class, the identifier of that class's constructor.
bool locator_is_ctor_or_dtor_name(const id_locator* locator) {
  if (locator->name_flags & lnf_destructor) return true;
  if (locator->specific_symbol && routine_special_kind_of_symbol(locator->specific_symbol) == rsk_constructor)
    return true;
  // The qualifier is read as a type only under this flag, which the cast below depends on.
  if (!(locator->state_flags & lsf_class_qualified) || !locator->qualifier) return false;
  symbol_entry* class_symbol = static_cast<type_entry*>(locator->qualifier)->header.symbol;
  class_symbol_supplement* info = class_symbol ? class_symbol->word2.class_info : nullptr;
  // Compared by address, since a constructor's record can have the same spelling as the class
  // name. A class without a constructor yields false.
  return info && info->constructor && info->constructor->identifier == locator->identifier;
}

// The entries point to identifier records, so the list has to start empty whenever the identifier
// table does.
void locators_one_time_init() { conversion_names = nullptr; }

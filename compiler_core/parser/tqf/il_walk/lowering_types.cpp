/* The type-information class table and the array types the lowering builds. The slot order is
   the one the lowering's tables and the back end's descriptors use. */
#include "compiler_core/parser/tqf/il_walk/lowering_types.h"

#include <algorithm>
#include <iterator>

const char* const type_info_class_names[type_info_class_count] = {
    "type_info",           "__fundamental_type_info", "__enum_type_info",   "__array_type_info",
    "__function_type_info", "__class_type_info",      "__si_class_type_info", "__vmi_class_type_info",
    "__pbase_type_info",   "__pointer_type_info",     "__pointer_to_member_type_info"};

type_entry* type_info_class_types[type_info_class_count] = {};
variable_entry* lowered_type_info_variables[type_info_class_count] = {};

namespace {

template <class Entry>
int32_t slot_of(Entry* const (&table)[type_info_class_count], const Entry* entry) {
  if (!entry) return type_info_class_count;
  return int32_t(std::find(std::begin(table), std::end(table), entry) - std::begin(table));
}

}  // namespace

type_entry* make_unbounded_array_type(type_entry* element_type) {
  type_entry* array = alloc_type(tk_array);
  array->array.element_type = element_type;
  array->array.element_count = 0;
  return array;
}

int32_t cached_type_index(const type_entry* type) { return slot_of(type_info_class_types, type); }

int32_t lowered_type_index(const variable_entry* variable) { return slot_of(lowered_type_info_variables, variable); }

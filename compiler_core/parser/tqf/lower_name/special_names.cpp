/* Special names of class-related objects: each is a fresh mangling of its own, so the
   substitutions of the type inside start afresh. */
#include "compiler_core/parser/tqf/lower_name/special_names.h"

#include "compiler_core/parser/tqf/error/diag_services.h"
#include "compiler_core/parser/tqf/lower_name/external_names.h"
#include "compiler_core/parser/tqf/lower_name/mangling_buffer.h"
#include "compiler_core/parser/tqf/lower_name/name_encoding.h"

#include <string>

namespace {

void require_class(type_entry* type, const char* routine) {
  if (!is_class_kind(type->kind)) assertion_failed(routine, "not a class");
}

}  // namespace

const char* mangled_special_name(const char* prefix, type_entry* type) {
  mangling_state state;
  start_mangling(state);
  add_mangled_text(state, "_Z");
  add_mangled_text(state, prefix);
  mangled_encoding_for_type(state, type);
  return end_mangling_full(nullptr, state);
}

const char* mangled_type_encoding_text(type_entry* type) {
  mangling_state state;
  start_mangling(state);
  mangled_encoding_for_type(state, type);
  return end_mangling_full(nullptr, state);
}

const char* mangled_class_type_text(type_entry* class_type) {
  require_class(class_type, "mangled_class_type_text:");
  mangling_state state;
  start_mangling(state);
  mangled_type_name(state, class_type);
  return end_mangling_full(nullptr, state);
}

const char* mangled_vtable_name(type_entry* class_type) {
  require_class(class_type, "mangled_vtable_name:");
  mangling_state state;
  start_mangling(state);
  add_mangled_text(state, "_ZTV");
  mangled_type_name(state, class_type);
  return end_mangling_full(nullptr, state);
}

const char* mangled_construction_vtable_name(type_entry* complete, uint64_t offset, type_entry* base_class) {
  require_class(complete, "mangled_construction_vtable_name:");
  require_class(base_class, "mangled_construction_vtable_name:");
  mangling_state state;
  start_mangling(state);
  add_mangled_text(state, "_ZTC");
  mangled_type_name(state, complete);
  add_mangled_text(state, (std::to_string(offset) + "_").c_str());
  mangled_type_name(state, base_class);
  return end_mangling_full(nullptr, state);
}

void name_subobject_type(type_entry* class_type, type_entry* subobject_type) {
  std::string text = std::string("__SO__") + mangled_class_type_text(class_type);
  set_external_name(&subobject_type->header, text.c_str());
}

const char* mangled_symbol_based_label(void* entity, uint8_t entity_kind, const char* label) {
  if (entity_kind != iek_routine && entity_kind != iek_variable)
    assertion_failed("mangled_symbol_based_label:", "neither a routine nor a variable");
  // The routine's name is made first: it is a mangling of its own.
  std::string routine_name;
  if (entity_kind == iek_routine) {
    auto* routine = static_cast<routine_entry*>(entity);
    assign_routine_external_name(routine);
    routine_name = routine->header.name;
  }
  mangling_state state;
  start_mangling(state);
  add_mangled_text(state, "_ZZ");
  if (entity_kind == iek_variable)
    mangled_nested_name(state, static_cast<variable_entry*>(entity));
  else if (routine_name.rfind("_Z", 0) == 0)
    add_mangled_text(state, routine_name.c_str() + 2);
  else
    add_mangled_source_name(state, routine_name.c_str());
  add_mangled_char(state, 'E');
  add_mangled_source_name(state, label);
  return end_mangling_full(nullptr, state);
}

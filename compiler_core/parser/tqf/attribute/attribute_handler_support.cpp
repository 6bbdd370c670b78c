/* Helpers of the attribute handlers. */
#include "compiler_core/parser/tqf/attribute/attribute_handler_support.h"

#include "compiler_core/parser/tqf/attribute/attributes.h"
#include "compiler_core/parser/tqf/const_ints/const_ints.h"
#include "compiler_core/parser/tqf/decls/decl_marks.h"
#include "compiler_core/parser/tqf/error/diag_services.h"
#include "compiler_core/parser/tqf/il/constants.h"
#include "compiler_core/parser/tqf/il/type_constructors.h"
#include "compiler_core/parser/tqf/il_alloc/il_alloc.h"
#include "compiler_core/parser/tqf/mem_manage/mem_manage.h"
#include "compiler_core/parser/tqf/types/type_predicates.h"
#include "compiler_core/parser/tqf/types/type_settings.h"
#include "compiler_core/parser/tqf/types/types.h"

#include <cstring>
#include <limits>
#include <string>

// Gives attribute handlers a common way to check arguments, reach the function type behind an
// entity and cancel a misused attribute. Cancelling sets the entry's kind to `ak_disabled` and
// leaves the entry where it is, so code that goes on using it has to test the kind. The integer
// argument reader and the function type lookup cancel the attribute themselves when they fail, and
// a caller need only stop on false or null. The lookup puts a private copy in place before
// returning it, so a handler can write to the result directly.
void disable_attribute(attribute_entry* attribute) { attribute->kind = ak_disabled; }

bool attribute_at_tag_head(const attribute_entry* attribute) {
  return attribute->location == al_class_head || attribute->location == al_after_class_body;
}

void reject_attribute_here(attribute_entry* attribute, diag_severity severity) {
  diag_with_string_at(severity, ec_wrong_entity_for_attribute, &attribute->position, attribute->name);
  disable_attribute(attribute);
}

decl_parse_state* attribute_declaration_state(const attribute_entry* attribute) {
  return static_cast<decl_parse_state*>(attribute->entity_context);
}

bool attr_integer_arg_value(const attribute_arg_entry* argument, attribute_entry* attribute, int64_t low, int64_t high,
                            int64_t* value) {
  constant_entry* constant = argument ? argument->constant : nullptr;
  // An absent, erroneous or still template-dependent argument has no value to judge, so the
  // attribute is dropped without a diagnostic. `*value` stays unwritten on this and the other
  // failing paths.
  if (!constant || constant->kind == ck_error || constant->kind == ck_template_param) {
    disable_attribute(attribute);
    return false;
  }
  if (argument->kind != 3 || constant->kind != ck_integer) {
    diag_at(ds_error, ec_exp_int_constant, &argument->start);
    disable_attribute(attribute);
    return false;
  }
  bool negative = false;
  uint64_t magnitude = unsigned_value_of_integer_constant(constant, &negative);
  bool overflow = false;
  int64_t signed_value = signed_value_of_integer_constant(constant, &overflow);
  // The magnitude is tested apart from the signed value because a positive constant may not fit in
  // `int64_t`: 9223372036854775808 is one above the maximum and is refused here, whatever the
  // signed conversion made of it.
  bool too_large = !negative && magnitude > uint64_t(std::numeric_limits<int64_t>::max());
  if (too_large || signed_value < low || signed_value > high) {
    diag_with_string_at(ds_error, ec_invalid_argument_to_attribute, &argument->start, attribute->name);
    disable_attribute(attribute);
    return false;
  }
  *value = signed_value;
  return true;
}

// Expects an argument that carries a string constant; neither pointer is tested. The copy ends at
// the first zero byte or at `length`, whichever comes first, so "ab\0cd" yields "ab".
const char* attr_string_arg_copy(const attribute_arg_entry* argument) {
  const constant_entry* constant = argument->constant;
  // A string literal the scanner could not finish leaves no bytes behind its error.
  const char* bytes = constant->string.bytes;
  std::string text = bytes ? std::string(bytes, strnlen(bytes, constant->string.length)) : std::string();
  return alloc_il_string(file_scope_region_number, text.c_str());
}

namespace {

/* The slot holding the type an attribute on the entity modifies. */
type_entry** function_type_slot(uint8_t entity_kind, void* entity) {
  switch (entity_kind) {
    case iek_param_type: return &static_cast<param_type_entry*>(entity)->type;
    case iek_variable: return &static_cast<variable_entry*>(entity)->type;
    case iek_field: return &static_cast<field_entry*>(entity)->type;
    case iek_routine: return &static_cast<routine_entry*>(entity)->type;
    default: diag_internal_error("attr_function_type_of_entity: bad entity kind");
  }
}

/* A pointer to a routine type gets a copy of its own that points to a copy of the routine. */
type_entry* private_function_type_behind(type_entry** slot) {
  type_entry* type = f_skip_typerefs(*slot);
  if (type->kind == tk_routine) {
    type_entry* copy = copy_routine_type(*slot, true);
    *slot = copy;
    return f_skip_typerefs(copy);
  }
  // Just one pointer level is followed: a pointer to a function qualifies, a pointer to such a
  // pointer gives null. The slot is still unchanged at this point.
  if (type->kind != tk_pointer || f_skip_typerefs(type->pointer.pointed_to_type)->kind != tk_routine) return nullptr;
  // Both levels are copied, since changing the pointed-to type in the original pointer record
  // would alter every declaration that uses it. The caller gets the routine type, not the pointer.
  type_entry* pointer = copy_type_contents_full(type);
  type_entry* routine = copy_routine_type(type->pointer.pointed_to_type, true);
  pointer->pointer.pointed_to_type = routine;
  *slot = pointer;
  return f_skip_typerefs(routine);
}

}  // namespace

type_entry* attr_function_type_of_entity(uint8_t entity_kind, void** entity, attribute_entry* attribute) {
  type_entry* holder = nullptr;
  type_entry** slot = &holder;
  if (entity_kind == iek_type) {
    auto* type = static_cast<type_entry*>(*entity);
    // For `typedef int F(int);` the slot lies inside F's own record, so `*entity` remains F. An
    // unnamed typeref, or an attribute with the deferred flag, goes through the local `holder`
    // instead.
    bool typedef_name = type->kind == tk_typeref && type->header.name && !(attribute->flags & atf_deferred_type);
    // A typedef changes the type it names; any other type is replaced by its changed copy.
    if (typedef_name) slot = &type->typeref.referenced_type;
    else holder = type;
  } else {
    slot = function_type_slot(entity_kind, *entity);
  }
  type_entry* written = *slot;
  if (type_entry* routine = private_function_type_behind(slot)) {
    if (slot == &holder) *entity = holder;
    return routine;
  }
  // An error type gets no further warning, but the attribute is disabled all the same.
  if (!type_is_error(written)) {
    clear_diag_fill_ins();
    diag_fill_ins.strings[0] = attribute->name;
    diag_fill_ins.types[0] = written;
    issue_diagnostic(ec_attr_requires_func_type, &attribute->position, ds_warning, dk_plain, -1);
  }
  disable_attribute(attribute);
  return nullptr;
}

void set_weak_flag(void* entity, uint8_t entity_kind, bool weak) {
  // Any kind other than `iek_variable` is taken to be a routine, so callers must pass no third
  // kind. The bit sits in a different flag byte for each of the two.
  uint8_t& flags = entity_kind == iek_variable ? static_cast<variable_entry*>(entity)->flags[0]
                                               : static_cast<routine_entry*>(entity)->flags[1];
  uint8_t bit = entity_kind == iek_variable ? vf0_weak : rf1_weak;
  flags = weak ? uint8_t(flags | bit) : uint8_t(flags & ~bit);
}

param_type_entry* routine_parameter(type_entry* routine_type, uint32_t number) {
  param_type_entry* param = routine_type->routine.supplement->param_types;
  // Counting starts at 1, so number 3 takes two steps along the list. The walk ends with null if
  // the list runs out first, and number 0 is turned into null below.
  for (uint32_t i = 1; param && i < number; ++i) param = param->next;
  return number == 0 ? nullptr : param;
}

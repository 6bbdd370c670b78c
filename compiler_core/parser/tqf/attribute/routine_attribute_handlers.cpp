/* Handlers of the attributes that describe a routine or its function type: what it returns,
   how it is inlined, which of its parameters must not be null, its format string and its
   sentinel. Function-type attributes change a private copy of the entity's function type
   (attr_function_type_of_entity), so that only this declaration's type carries them. */
#include "compiler_core/parser/tqf/attribute/attribute_handler_support.h"
#include "compiler_core/parser/tqf/attribute/attribute_handlers.h"
#include "compiler_core/parser/tqf/attribute/attributes.h"
#include "compiler_core/parser/tqf/decls/decl_marks.h"
#include "compiler_core/parser/tqf/decls/decl_parse_state.h"
#include "compiler_core/parser/tqf/error/diag_services.h"
#include "compiler_core/parser/tqf/il/entity_marks.h"
#include "compiler_core/parser/tqf/il/routine_utilities.h"
#include "compiler_core/parser/tqf/scope_stk/scope_wrapup.h"
#include "compiler_core/parser/tqf/types/type_predicates.h"
#include "compiler_core/parser/tqf/types/type_settings.h"
#include "compiler_core/parser/tqf/types/types.h"

#include <cstdint>
#include <cstring>
#include <limits>

namespace {

// The upper limit for index arguments. Values are read into 64 bits and checked against it;
// handlers that need room to add one pass this limit less one.
constexpr int64_t largest_index = std::numeric_limits<int32_t>::max();

// For handlers whose attribute can only reach routines: another entity here is an error in the
// front end, not in the source, and so is an internal error.
routine_entry* as_routine(void* entity, uint8_t entity_kind) {
  if (entity_kind != iek_routine) diag_internal_error("attribute handler: a routine was expected");
  return static_cast<routine_entry*>(entity);
}

/* Sets a routine flag; on another entity (an applicability text's "W" alternative already
   warned) nothing. */
void* set_routine_flag(void* entity, uint8_t entity_kind, uint16_t flag) {
  if (entity_kind == iek_routine) static_cast<routine_entry*>(entity)->attribute_flags |= flag;
  return entity;
}

// The entity is passed by address, so the helper can replace it along with its function type.
// Callers must return the result of this function and not their own copy. Where there is no
// function type, nothing is set.
void* set_function_type_flag(attribute_entry* attribute, void* entity, uint8_t entity_kind, uint8_t flag) {
  if (type_entry* routine = attr_function_type_of_entity(entity_kind, &entity, attribute))
    routine->routine.supplement->attribute_flags |= flag;
  return entity;
}

// Typerefs are skipped on the pointer and again on what it points to, so a typedef of `char *` and
// a pointer to a typedef of `char` both count. A reference does not.
bool points_to_character(type_entry* type) {
  type = f_skip_typerefs(type);
  return type_is_pointer_not_reference(type) && type_is_character(f_skip_typerefs(type->pointer.pointed_to_type));
}

bool is_prototyped(type_entry* routine_type) {
  return routine_type->routine.supplement->routine_flags & rf_prototyped;
}

bool is_variadic(type_entry* routine_type) { return routine_type->routine.supplement->routine_flags & rf_ellipsis; }

/* "printf", "scanf" or "strftime", also written "__printf__" and so on; -1 for none. */
int format_kind_of(const char* name) {
  static const struct {
    // The kind for "strftime" is rfk_none, which still differs from the -1 of an unknown name: it
    // is recognized and draws no warning.
    const char* name;
    uint8_t kind;
  } format_kind_table[] = {{"printf", rfk_printf}, {"scanf", rfk_scanf}, {"strftime", rfk_none}};
  size_t length = std::strlen(name);
  for (const auto& row : format_kind_table) {
    if (std::strcmp(name, row.name) == 0) return row.kind;
    size_t row_length = std::strlen(row.name);
    // The length is tested first, so the later comparisons stay inside the name: "__printf__" has
    // 10 characters, 6 for "printf" and 4 underscores. "__printf" has 8 and is no match.
    bool underscored = length == row_length + 4 && std::strncmp(name, "__", 2) == 0 &&
                       std::strncmp(name + 2, row.name, row_length) == 0 && std::strcmp(name + 2 + row_length, "__") == 0;
    if (underscored) return row.kind;
  }
  return -1;
}

/* The format parameter must be a string; messages at `position`. */
bool format_parameter_is_string(type_entry* routine, int64_t index, const source_position* position,
                                attribute_entry* attribute) {
  // A missing parameter and one of the wrong type get different errors; both disable the
  // attribute, and the caller then stops.
  param_type_entry* param = routine_parameter(routine, uint32_t(index));
  if (!param) {
    diag_at(ds_error, ec_fmt_arg_does_not_exist, position);
    disable_attribute(attribute);
    return false;
  }
  if (!points_to_character(param->type)) {
    diag_at(ds_error, ec_fmt_arg_is_not_string, position);
    disable_attribute(attribute);
    return false;
  }
  return true;
}

}  // namespace

// The standard form is limited to routines and checked against earlier declarations. The other
// forms go straight to the function type, so they can also apply to entities that are not
// routines.
void* apply_noreturn_attribute(attribute_entry* attribute, void* entity, uint8_t entity_kind) {
  if (attribute->syntax == as_standard) {
    if (entity_kind != iek_routine) {
      reject_attribute_here(attribute, ds_error);
      return entity;
    }
    // A redeclaration may say it only when the routine's earlier declarations did: its one
    // routine entry (a block's extern joins it too) carries their type.
    decl_parse_state* state = attribute_declaration_state(attribute);
    auto* routine = static_cast<routine_entry*>(entity);
    bool redeclaration = state && !(state->context_flags_5 & dc5_no_prior_entity);
    // The flag is read before this declaration sets it, so it shows what earlier declarations
    // said. Setting it first would make the test pass every time.
    if (redeclaration && !(f_skip_typerefs(routine->type)->routine.supplement->attribute_flags & rtaf_noreturn)) {
      diag_with_string_at(ds_error, ec_attr_must_also_appear_in_first_declaration, &attribute->position,
                          attribute->name);
      disable_attribute(attribute);
      return entity;
    }
  }
  return set_function_type_flag(attribute, entity, entity_kind, rtaf_noreturn);
}

/* A parameter's attribute is checked when its declaration is complete (whose parameter it is,
   and whether the routine's earlier declaration had it). A routine's redeclaration may add the
   attribute only when an earlier declaration had it already. */
void* apply_carries_dependency_attribute(attribute_entry* attribute, void* entity, uint8_t entity_kind) {
  if (entity_kind != iek_routine) return entity;
  decl_parse_state* state = attribute_declaration_state(attribute);
  // On a first declaration, or with no declaration state to consult, there is nothing to compare
  // with and the attribute stands.
  if (!state || (state->context_flags_5 & dc5_no_prior_entity)) return entity;
  auto* routine = static_cast<routine_entry*>(entity);
  // The search returns one attribute of this kind from the routine's list. If it is the very one
  // being applied, no earlier declaration supplied one and the error follows; if it is another,
  // that one came first and this one is accepted.
  if (find_attribute_of_kind(ak_carries_dependency, routine->header.attributes) == attribute) {
    diag_with_symbol_at(ds_error, ec_carries_dependency_not_on_first_decl, &attribute->position,
                        routine->header.symbol);
    disable_attribute(attribute);
  }
  return entity;
}

void* apply_noinline_attribute(attribute_entry* attribute, void* entity, uint8_t entity_kind) {
  if (entity_kind != iek_routine) {
    reject_attribute_here(attribute, any_gnu_mode() ? ds_warning : ds_error);
    return entity;
  }
  auto* routine = static_cast<routine_entry*>(entity);
  // The flag is set for every syntax. With the GNU form on an inline routine, the inline flag is
  // also cleared after a warning; the other forms leave both flags set.
  routine->flags[0] |= rf0_noinline;
  if ((routine->flags[0] & rf0_inline) && attribute->syntax == as_gnu) {
    diag_at(ds_warning, ec_inline_gnu_noinline_conflict, &attribute->position);
    set_routine_inline_flag(routine, false);
  }
  return entity;
}

// The GNU form on something other than a routine is only a warning; the other forms make it an
// error.
void* apply_nothrow_attribute(attribute_entry* attribute, void* entity, uint8_t entity_kind) {
  if (entity_kind != iek_routine) {
    reject_attribute_here(attribute, attribute->syntax == as_gnu ? ds_warning : ds_error);
    return entity;
  }
  return set_routine_flag(entity, entity_kind, gaf_nothrow);
}

// The routine is made inline as well, even when `inline` was not written. Other entities pass
// through unchanged.
void* apply_always_inline_attribute(attribute_entry*, void* entity, uint8_t entity_kind) {
  if (entity_kind == iek_routine) set_routine_inline_flag(static_cast<routine_entry*>(entity), true);
  return set_routine_flag(entity, entity_kind, gaf_always_inline);
}

void* apply_structor_attribute(attribute_entry* attribute, void* entity, uint8_t entity_kind) {
  routine_entry* routine = as_routine(entity, entity_kind);
  // Only C routines reach here: none is a nonstatic member function.
  routine->attribute_flags |= attribute->kind == ak_constructor ? gaf_constructor : gaf_destructor;
  // Such a routine runs at program start or exit without a call in the source, so it is marked as
  // referenced here.
  routine_use_marks(routine) |= rum_referenced;
  return entity;
}

void* apply_gnu_inline_attribute(attribute_entry* attribute, void* entity, uint8_t entity_kind) {
  routine_entry* routine = as_routine(entity, entity_kind);
  // Tests the inline flag as it stands now, so `inline` must have been recorded before this
  // handler runs. Without it the attribute is disabled with a warning.
  if (routine->flags[0] & rf0_inline) {
    routine->flags[1] |= rf1_gnu_inline;
  } else {
    diag_at(ds_warning, ec_gnu_inline_requires_inline, &attribute->position);
    disable_attribute(attribute);
  }
  return entity;
}

// One handler for the attributes that do no more than set a bit in the routine's flags. A new
// attribute of this sort needs a case here, or it ends in the internal error.
void* apply_routine_flag_attribute(attribute_entry* attribute, void* entity, uint8_t entity_kind) {
  switch (attribute->kind) {
    case ak_malloc: return set_routine_flag(entity, entity_kind, gaf_malloc);
    case ak_no_instrument_function: return set_routine_flag(entity, entity_kind, gaf_no_instrument);
    case ak_no_check_memory_usage: return set_routine_flag(entity, entity_kind, gaf_no_memory_check);
    case ak_pure: return set_routine_flag(entity, entity_kind, gaf_pure);
    default: diag_internal_error("apply_routine_flag_attribute: bad attribute kind");
  }
}

// Kept in the function type, unlike `pure`, which is a flag of the routine. On a bare type it is
// refused with a warning.
void* apply_const_attribute(attribute_entry* attribute, void* entity, uint8_t entity_kind) {
  if (entity_kind == iek_type) {
    reject_attribute_here(attribute, ds_warning);
    return entity;
  }
  return set_function_type_flag(attribute, entity, entity_kind, rtaf_const);
}

void* apply_warn_unused_result_attribute(attribute_entry* attribute, void* entity, uint8_t entity_kind) {
  type_entry* routine = attr_function_type_of_entity(entity_kind, &entity, attribute);
  if (!routine) return entity;
  // Typerefs are skipped, so a typedef of `void` as the return type is caught too. There would be
  // no result to use, and the flag is not set.
  if (type_is_void(f_skip_typerefs(routine->routine.return_type))) {
    diag_at(ds_warning, ec_warn_unused_result_with_void_return, &attribute->position);
    disable_attribute(attribute);
    return entity;
  }
  routine->routine.supplement->attribute_flags |= rtaf_warn_unused_result;
  return entity;
}

// Takes the format kind, the position of the format string and the position of the first argument
// to check. The kind and position are stored only for a prototyped variadic function with a
// nonzero third argument; otherwise the handler just checks what it can.
void* apply_format_attribute(attribute_entry* attribute, void* entity, uint8_t entity_kind) {
  const attribute_arg_entry* kind_argument = attribute->arguments;
  // The three arguments are followed without null tests, so the list must already be known to hold
  // all three.
  const attribute_arg_entry* index_argument = kind_argument->next;
  const attribute_arg_entry* first_argument = index_argument->next;
  int format_kind = format_kind_of(kind_argument->text);
  if (format_kind < 0) {
    diag_with_string_at(ds_warning, ec_unrecognized_format_function_type, &kind_argument->start, kind_argument->text);
    // The handler goes on, so that the other arguments are still checked; the test of the kind
    // near the end keeps the -1 from being stored.
    disable_attribute(attribute);
  }
  int64_t index = 0;
  int64_t first = 0;
  if (!attr_integer_arg_value(index_argument, attribute, 0, largest_index, &index) ||
      !attr_integer_arg_value(first_argument, attribute, 0, largest_index, &first))
    return entity;
  type_entry* routine = attr_function_type_of_entity(entity_kind, &entity, attribute);
  if (!routine || !is_prototyped(routine)) return entity;
  // Without an ellipsis there are no variable arguments, so the third argument must be 0, as for a
  // function that takes a `va_list`. The function is then accepted with nothing recorded.
  if (!is_variadic(routine)) {
    if (first != 0) {
      diag_at(ds_error, ec_format_rout_not_varargs, &attribute->position);
      disable_attribute(attribute);
    }
    return entity;
  }
  if (!format_parameter_is_string(routine, index, &index_argument->start, attribute) || first == 0) return entity;
  // Parameters count from 1, so the variable arguments begin just after the last named one. For
  // `f(int, const char *, ...)` the count is 2 and the third argument must be 3; 2 or 4 is an
  // error.
  if (first != int64_t(routine_parameter_count(routine)) + 1) {
    diag_at(ds_error, ec_subst_arg_is_not_variable, &first_argument->start);
    disable_attribute(attribute);
    return entity;
  }
  if (attribute->kind == ak_disabled) return entity;
  routine->routine.supplement->format_kind = uint8_t(format_kind);
  routine->routine.supplement->format_param_index = int16_t(index);
  return entity;
}

void* apply_format_arg_attribute(attribute_entry* attribute, void* entity, uint8_t entity_kind) {
  routine_entry* declared = as_routine(entity, entity_kind);
  int64_t index = 0;
  if (!attr_integer_arg_value(attribute->arguments, attribute, 0, largest_index, &index)) return entity;
  type_entry* routine_type = f_skip_typerefs(declared->type);
  // Checked on the declared type, before a private copy is asked for, so a bad index leaves the
  // entity's type alone. A function without a prototype has no parameters to check, and its index
  // is taken as given.
  if (is_prototyped(routine_type) && !format_parameter_is_string(routine_type, index, &attribute->position, attribute))
    return entity;
  type_entry* routine = attr_function_type_of_entity(entity_kind, &entity, attribute);
  if (routine) routine->routine.supplement->format_param_index = int16_t(index);
  return entity;
}

// Without arguments, every pointer parameter is marked; with arguments, just the ones numbered.
// The marks go on the parameter records of the function type, which is why the private copy is
// obtained first.
void* apply_nonnull_attribute(attribute_entry* attribute, void* entity, uint8_t entity_kind) {
  type_entry* routine = attr_function_type_of_entity(entity_kind, &entity, attribute);
  if (!routine) return entity;
  const attribute_arg_entry* argument = attribute->arguments;
  if (!argument) {
    bool any_pointer = false;
    for (param_type_entry* param = routine->routine.supplement->param_types; param; param = param->next) {
      // References and other types are passed over without a message; only a function with no
      // pointer parameter at all draws the warning.
      if (!type_is_pointer_not_reference(f_skip_typerefs(param->type))) continue;
      param->flags_b |= ptf2_nonnull;
      any_pointer = true;
    }
    if (!any_pointer) diag_at(ds_warning, ec_no_pointer_parameters, &attribute->position);
    return entity;
  }
  // An argument of kind 0 ends the list just as a null does, so an empty argument list does
  // nothing here.
  for (; argument && argument->kind != 0; argument = argument->next) {
    int64_t number = 0;
    // Numbers start at 1. For `f(char *, int)`, 1 is marked, 2 is an error because it is no
    // pointer, and 3 is an error because there is no such parameter.
    if (!attr_integer_arg_value(argument, attribute, 1, largest_index - 1, &number)) return entity;
    param_type_entry* param = routine_parameter(routine, uint32_t(number));
    if (!param) {
      diag_at(ds_error, ec_nonnull_parameter_number_too_large, &attribute->position);
      disable_attribute(attribute);
      return entity;
    }
    if (!type_is_pointer_not_reference(f_skip_typerefs(param->type))) {
      diag_at(ds_error, ec_nonnull_on_nonpointer, &attribute->position);
      disable_attribute(attribute);
      return entity;
    }
    param->flags_b |= ptf2_nonnull;
  }
  return entity;
}

void* apply_sentinel_attribute(attribute_entry* attribute, void* entity, uint8_t entity_kind) {
  type_entry* routine = attr_function_type_of_entity(entity_kind, &entity, attribute);
  if (!routine) return entity;
  // The sentinel is looked for among the variable arguments, so the function must have an
  // ellipsis.
  if (!is_variadic(routine)) {
    diag_at(ds_error, ec_gnu_sentinel_attribute_requires_ellipsis, &attribute->position);
    disable_attribute(attribute);
    return entity;
  }
  int64_t position = 0;
  if (attribute->arguments && attribute->arguments->kind != 0 &&
      !attr_integer_arg_value(attribute->arguments, attribute, 0, largest_index - 1, &position))
    return entity;
  // The position is stored plus one: no argument or 0 gives 1, and 2 gives 3. The limit of
  // largest_index less one keeps the sum within 32 bits.
  routine->routine.supplement->sentinel_position = int32_t(position + 1);
  return entity;
}

void* apply_alloc_size_attribute(attribute_entry* attribute, void* entity, uint8_t entity_kind) {
  bool typed_entity = entity_kind == iek_param_type || entity_kind == iek_type || entity_kind == iek_variable ||
                      entity_kind == iek_field || entity_kind == iek_routine;
  if (!typed_entity) {
    reject_attribute_here(attribute, ds_warning);
    return entity;
  }
  type_entry* routine = attr_function_type_of_entity(entity_kind, &entity, attribute);
  if (!routine) return entity;
  // The count is the upper limit for each argument: with two parameters, 1 and 2 pass and 3 does
  // not. With none, the range from 1 to 0 is empty and no number fits.
  int64_t count = routine_parameter_count(routine);
  for (const attribute_arg_entry* argument = attribute->arguments; argument && argument->kind != 0;
       argument = argument->next) {
    int64_t number = 0;
    if (!attr_integer_arg_value(argument, attribute, 1, count, &number)) return entity;
  }
  return entity;
}

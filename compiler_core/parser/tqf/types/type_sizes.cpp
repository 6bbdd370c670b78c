/* Sizing of type records as they are made. Array sizes are checked against 64-bit overflow
   and against the size limit of the memory the elements live in. */
#include "compiler_core/parser/tqf/types/type_sizes.h"

#include "compiler_core/parser/tqf/const_ints/const_ints.h"
#include "compiler_core/parser/tqf/error/diag_services.h"
#include "compiler_core/parser/tqf/error/diagnostics.h"
#include "compiler_core/parser/tqf/error/pending_services.h"
#include "compiler_core/parser/tqf/il/cached_types.h"
#include "compiler_core/parser/tqf/il/qualifiers.h"
#include "compiler_core/parser/tqf/il/type_constructors.h"
#include "compiler_core/parser/tqf/symbol_tbl/pending_work.h"
#include "compiler_core/parser/tqf/types/adapter_hooks.h"
#include "compiler_core/parser/tqf/types/type_predicates.h"
#include "compiler_core/parser/tqf/types/type_settings.h"

#include <limits>

type_size_hook_table type_size_hooks;

namespace {

constexpr int32_t array_size_too_large = 95;

void set_size(type_entry* type, uint64_t size, uint8_t alignment) {
  type->size = size;
  type->alignment = alignment;
}

const size_and_alignment& float_size(uint8_t float_kind) {
  if (float_kind >= float_kind_count) diag_internal_error("set_type_size: bad float kind");
  return target_types.float_types[float_kind];
}

bool gnu_mode() { return type_language.gnu_c_mode || type_language.gnu_cplusplus_mode; }

}  // namespace

uint64_t set_type_size(type_entry* type) {
  if (type->size != 0) return type->size;
  switch (type->kind) {
    case tk_error:
    case tk_template_param:
    case tk_unknown: set_size(type, 1, 1); break;
    case tk_void:
    case tk_routine:
    case tk_typeref: set_size(type, 0, 1); break;
    case tk_integer: {
      uint64_t size;
      uint8_t alignment;
      get_integer_size_and_alignment(type->integer.int_kind, &size, &alignment);
      set_size(type, size, alignment);
      break;
    }
    case tk_float:
    case tk_imaginary: {
      const size_and_alignment& entry = float_size(type->floating.float_kind);
      set_size(type, entry.size, entry.alignment);
      break;
    }
    case tk_complex: {
      const size_and_alignment& entry = float_size(type->floating.float_kind);
      set_size(type, 2 * entry.size, entry.alignment);
      break;
    }
    case tk_pointer: {
      uint8_t alignment = 1;
      uint64_t size = pa_pointer_size_and_alignment(type->pointer.pointed_to_type, &alignment);
      set_size(type, size, alignment);
      break;
    }
    case tk_nullptr: {
      type_entry* void_pointer = pointer_type_to(cached_void_type());
      set_size(type, set_type_size(void_pointer), void_pointer->alignment);
      break;
    }
    case tk_ptr_to_member: {
      type_entry* member = type->ptr_to_member.member_type;
      bool routine_member = member && type_is_routine(member);
      const size_and_alignment& entry =
          routine_member ? target_types.ptr_to_member_function : target_types.ptr_to_data_member;
      set_size(type, entry.size, entry.alignment);
      break;
    }
    case tk_array: set_array_type_size(type, false); break;
    case tk_class:
    case tk_struct:
    case tk_union:
      if (!(type->type_flags & tf_incomplete)) {
        if (!type_size_hooks.layout_class_type) hook_not_installed("layout_class_type");
        type_size_hooks.layout_class_type(type);
        break;
      }
      if (gnu_mode()) break;
      diag_internal_error("set_type_size: bad type kind");
    default: diag_internal_error("set_type_size: bad type kind");
  }
  return type->size;
}

namespace {

/* An array type made by a declarator has no position of its own: the message goes to the
   token being read (the declaration's). */
void report_array_too_large(const type_entry* array) {
  const source_position* position = &array->header.position;
  if (!has_position(position) && diag_token_position()) position = diag_token_position();
  diag_at(ds_error, array_size_too_large, position);
}

}  // namespace

int set_array_type_size(type_entry* array, bool quiet) {
  type_entry* element = array->array.element_type;
  if (!element) diag_internal_error("set_array_type_size: NULL element type");
  type_entry* innermost = type_or_innermost_element_type(array);
  uint8_t alignment = type_alignment(innermost);
  type_entry* skipped_innermost = f_skip_typerefs(innermost);
  bool waits_for_completion = (skipped_innermost->type_flags & tf_incomplete) &&
                              (is_class_kind(skipped_innermost->kind) ||
                               (skipped_innermost->kind == tk_integer && (skipped_innermost->integer.int_flags & if_enum)));
  if (waits_for_completion) {
    // Sized again through the fix-up list when the element's class or enumeration is completed.
    add_to_dependent_type_fixup_list(skipped_innermost, dfk_array_size, array, iek_type, diag_token_position());
    array->type_flags |= tf_incomplete;
    set_size(array, 0, 1);
    return 1;
  }
  uint8_t bound_flags = array->array.array_flags;
  bool dependent = bound_flags & (af_dependent_constant_bound | af_dependent_expression_bound);
  uint64_t count = dependent ? 1 : array->array.element_count;
  type_entry* skipped_element = f_skip_typerefs(element);
  if (skipped_element->kind == tk_array) set_type_size(skipped_element);
  bool incomplete = (skipped_element->type_flags & tf_incomplete) || (count == 0 && !(bound_flags & af_bound_given));
  array->type_flags = incomplete ? array->type_flags | tf_incomplete : array->type_flags & uint8_t(~tf_incomplete);
  uint64_t element_size = skipped_element->size;
  if (element_size == 0) {
    bool gnu_zero_size = !(skipped_element->type_flags & tf_incomplete) || skipped_element->kind == tk_array;
    if (!gnu_mode() || !gnu_zero_size) assertion_failed("set_array_type_size:", "bad element type");
    set_size(array, 0, alignment);
    return 1;
  }
  if (count > std::numeric_limits<uint64_t>::max() / element_size) {
    if (!quiet) report_array_too_large(array);
    set_type_kind(array, tk_error);
    array->size = 0;
    set_type_size(array);
    return 0;
  }
  set_size(array, element_size * count, alignment);
  if (array->array.array_flags & af_memory_size_checked) return 1;
  qualifier_set qualifiers = cumulative_type_qualifiers(innermost, false);
  if (!(qualifiers.qualifiers & tq_memory)) return 1;
  array->array.array_flags |= af_memory_size_checked;
  uint64_t limit = pa_max_object_size(innermost);
  if (array->size > limit) {
    if (!quiet) report_array_too_large(array);
    array->size = limit;
  }
  return 1;
}

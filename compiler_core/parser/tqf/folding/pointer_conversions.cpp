/* Conversions of integers to pointers and of pointers (addresses and null pointers) to other
   types. The target decides through its memory attributes whether a pointer's representation
   changes; a value whose representation already changed once is not converted across memory
   attributes again at translation time. */
#include "compiler_core/parser/tqf/error/diag_services.h"
#include "compiler_core/parser/tqf/fe_settings/fe_settings.h"
#include "compiler_core/parser/tqf/folding/address_constants.h"
#include "compiler_core/parser/tqf/folding/class_hierarchy_folding.h"
#include "compiler_core/parser/tqf/folding/const_conversions.h"
#include "compiler_core/parser/tqf/folding/fold_settings.h"
#include "compiler_core/parser/tqf/folding/fold_steps.h"
#include "compiler_core/parser/tqf/types/type_identity.h"
#include "compiler_core/parser/tqf/types/type_predicates.h"
#include "compiler_core/parser/tqf/types/type_settings.h"

namespace {

// The size is read from the type behind any typedefs and counts bytes, so callers multiply by
// bits_per_byte to get a width.
uint64_t size_of(type_entry* type) { return f_skip_typerefs(type)->size; }

/* A pointer between related classes moves to the base subobject or back to the derived
   object; the base's messages name classes and go through the caller's message slot. */
void convert_along_class_hierarchy(constant_entry* source, constant_entry* result, bool derived_to_base,
                                   base_class_entry* base, const conversion_options& options,
                                   const fold_request& request, fold_outcome* outcome, fold_diagnostic* diagnostic) {
  // Kept aside because the hierarchy folds may leave another type on the result, which is compared
  // with this one at the end.
  type_entry* new_type = result->type;
  int32_t handed_back = 0;
  // A local slot stands in for the caller's, so an error comes back here and is raised in the
  // diagnostic triple like that of any other step.
  int32_t* slot = request.message_or_null ? &handed_back : nullptr;
  bool failed = false;
  if (derived_to_base) {
    fold_base_class_conversion(source, base, type_pointed_to(new_type), result, options.check_access, true,
                               options.implicit, false, &failed, request.position, slot);
  } else {
    fold_derived_class_cast(source, base, result, request.position, options.implicit, slot);
  }
  if (handed_back) {
    diagnostic->raise(handed_back, ds_error);
    return;
  }
  if (failed) {
    outcome->not_folded = true;
    return;
  }
  if (result->kind == ck_error || f_identical_types(result->type, new_type, 0)) return;
  // This must run before the type change below, which would overwrite the type the fold produced
  // and so hide the difference in attributes.
  if (!fold_memory_attributes_compatible(result->type, new_type)) result->flags_b |= cfb_representation_changed;
  change_constant_type(options.implicit, result, new_type);
}

}  // namespace

// The caller sets the target type on the result beforehand. The source is an integer or an address
// difference; any other kind is an internal error.
void conv_integer_to_pointer(constant_entry* source, constant_entry* result, bool implicit,
                             fold_diagnostic* diagnostic) {
  bool difference = source->kind == ck_address_difference;
  if (!difference && source->kind != ck_integer) diag_internal_error("conv_integer_to_pointer: not integer constant");
  // A difference is warned about whatever it amounts to, and testing it first keeps its integer
  // field from being read. A literal 0 converts silently.
  if (implicit && (difference || source->integer.value != 0))
    diagnostic->raise(ec_non_zero_int_conv_to_pointer, ds_warning);
  type_entry* new_type = result->type;
  copy_constant_record(source, result);
  change_constant_type(implicit, result, new_type);
  if (!is_null_pointer_constant(source) && fold_memory_attribute_conversion(source->type, new_type) == mca_refused)
    result->flags_b |= cfb_representation_changed;
  if (result->kind != ck_integer) return;
  // With 4-byte pointers and 8-bit bytes the width is 32, so 0x100000005 becomes 5. A width of 64
  // needs no mask, and shifting by 64 would be undefined; a width of 0 would clear the value.
  uint64_t width = size_of(new_type) * target_types.bits_per_byte;
  if (width > 0 && width < 64) result->integer.value &= (uint64_t(1) << width) - 1;
}

// Picks a path by the target type: integral, floating, or the rest. Paths that set not_folded
// return before the common tail that copies and retypes the source.
void conv_pointer_to_whatever(constant_entry* source, constant_entry* result, const conversion_options& options,
                              const fold_request& request, fold_outcome* outcome, fold_diagnostic* diagnostic) {
  if (source->kind != ck_address && source->kind != ck_integer)
    diag_internal_error("conv_pointer_to_whatever: not ck_address or ck_integer");
  type_entry* new_type = result->type;
  type_entry* old_type = source->type;
  bool changes_representation = false;
  if (type_is_integral(new_type)) {
    if (source->kind == ck_integer && fold_memory_attribute_conversion(old_type, new_type) == mca_as_is) {
      conv_integer_to_integer(source, result, options.implicit, diagnostic);
      return;
    }
    if (is_segment_address_constant(source) && !is_segment_size_constant(source)) {
      outcome->not_folded = true;
      return;
    }
    // Going from an 8-byte pointer to a 4-byte integer raises this error, yet the tail still
    // writes a result for it.
    if (size_of(new_type) < size_of(old_type)) diagnostic->raise(ec_integer_truncated, ds_error);
  } else if (type_is_floating(new_type)) {
    outcome->not_folded = true;
    return;
  } else {
    // Both variables are uninitialized until the derivation test, last in the condition, runs, so
    // they may be read only inside this branch.
    bool derived_to_base;
    base_class_entry* base;
    if (!options.reinterpret && cplusplus_mode() && type_is_pointer_not_reference(old_type) &&
        type_is_pointer_not_reference(new_type) &&
        pointed_to_classes_derivation(old_type, new_type, &derived_to_base, &base)) {
      if (!options.allow_class_hierarchy) {
        outcome->not_folded = true;
        return;
      }
      convert_along_class_hierarchy(source, result, derived_to_base, base, options, request, outcome, diagnostic);
      return;
    }
    if (options.reinterpret && !options.allow_class_hierarchy) {
      outcome->not_folded = true;
      return;
    }
    // A null pointer skips the segment, size and attribute checks and is simply retyped.
    if (type_is_pointer_not_reference(new_type) && !is_null_pointer_constant(source)) {
      if (is_segment_address_constant(source)) {
        outcome->not_folded = true;
        return;
      }
      if (size_of(new_type) >= size_of(old_type)) {
        /* An integer, or an address held in an integer type, has no memory of its own. */
        if (source->kind == ck_integer || !type_is_pointer_not_reference(old_type)) {
          changes_representation = fold_memory_attribute_conversion(old_type, new_type) != mca_as_is;
        } else {
          changes_representation = !fold_memory_attributes_compatible(old_type, new_type);
        }
      } else {
        diagnostic->raise(ec_zrn_truncating_cast_in_constant_expression, ds_discretionary_error);
      }
    }
  }
  // A source already flagged still folds when this step leaves the representation alone; only a
  // second change is left to run time.
  if (changes_representation && (source->flags_b & cfb_representation_changed)) {
    outcome->not_folded = true;
    return;
  }
  // The message is tested as well as the severity because an earlier step may have filled the
  // triple. Truncation is exempt.
  if (diagnostic->severity >= ds_error && diagnostic->message && diagnostic->message != ec_integer_truncated) return;
  copy_constant_record(source, result);
  if (changes_representation) result->flags_b |= cfb_representation_changed;
  change_constant_type(options.implicit, result, new_type);
}

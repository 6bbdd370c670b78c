/*
 * Gives the hook pointers initial functions, so a call made before the adapter assigns its own
 * does not go through a null pointer. Most pass their own name to hook_not_installed, while the
 * call check answers true.
 */
#include "compiler_core/parser/tqf/types/expression_hooks.h"

#include "compiler_core/parser/tqf/error/diag_services.h"

// Nothing is returned after hook_not_installed, so this relies on that call not coming back.
type_entry* (*pa_segment_type)(const char*) = [](const char*) -> type_entry* { hook_not_installed("pa_segment_type"); };
void (*pa_check_segment_operand)(constant_entry*) = [](constant_entry*) { hook_not_installed("pa_check_segment_operand"); };
const char* (*pa_generic_intrinsic_name)(type_entry*) = [](type_entry*) -> const char* {
  hook_not_installed("pa_generic_intrinsic_name");
};

// Without a target every call is allowed.
bool (*pa_check_call)(routine_entry*, type_entry*, const source_position*, routine_entry*) =
    [](routine_entry*, type_entry*, const source_position*, routine_entry*) { return true; };

void (*pa_report_range_error)(const constant_entry*, const constant_entry*, const source_position*) =
    [](const constant_entry*, const constant_entry*, const source_position*) { hook_not_installed("pa_report_range_error"); };

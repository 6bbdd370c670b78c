/* Initializers of variables lowered for the back end: a constant initializer is put in the
   positional form the back end reads and lowered with what it holds; what a static initializer
   of zero means must be spelled out where the zero of the type is not all bits zero. */
#include "compiler_core/parser/tqf/error/diag_services.h"
#include "compiler_core/parser/tqf/exprutil/operand_makers.h"
#include "compiler_core/parser/tqf/il/il_list_ops.h"
#include "compiler_core/parser/tqf/il/il_region.h"
#include "compiler_core/parser/tqf/il_alloc/il_alloc.h"
#include "compiler_core/parser/tqf/lower_il/aggregate_inits.h"
#include "compiler_core/parser/tqf/lower_il/constant_lowering.h"
#include "compiler_core/parser/tqf/lower_il/type_lowering.h"
#include "compiler_core/parser/tqf/types/adapter_hooks.h"
#include "compiler_core/parser/tqf/types/type_predicates.h"

namespace {

constexpr int static_object_initializer = 0;

void lower_constant_initializer(variable_entry* variable, void* initializer) {
  auto constant = static_cast<constant_entry*>(initializer);
  if (!constant) return;
  normalize_aggregate_for_variable(constant, variable);
  lower_constant(constant);
}

/* The zero is made where the variable lives, so that a file-scope variable does not refer to
   a routine's memory. */
constant_entry* zero_value_for(variable_entry* variable) {
  if (!in_file_scope_memory(variable)) return make_zero_value(variable->type);
  int32_t saved_region = 0;
  switch_to_file_scope_region(&saved_region);
  constant_entry* zero = make_zero_value(variable->type);
  restore_il_region(saved_region);
  return zero;
}

void spell_out_zero(variable_entry* variable) {
  // Only statics and externals are given the zero kind (lower_variable, the C lowering).
  if (!static_storage_kind(variable->storage_kind))
    assertion_failed("lower_initializer:", "zero kind on an automatic object");
  constant_entry* zero = zero_value_for(variable);
  if (is_class_kind(f_skip_typerefs(variable->type)->kind))
    installed_hook(operand_adapter_hooks.check_static_object, "pa_check_static_object")(zero, static_object_initializer);
  variable->init_kind = vik_constant;
  variable->initializer = zero;
  lower_constant(zero);
}

}  // namespace

void lower_initializer(variable_entry* variable) {
  switch (variable->init_kind) {
    case vik_none:
    case vik_dynamic:
    case vik_local_static: return;
    case vik_constant: lower_constant_initializer(variable, variable->initializer); return;
    case vik_zero:
      if (type_needs_explicit_zero(variable->type)) spell_out_zero(variable);
      return;
    default: assertion_failed("lower_initializer:", "bad kind");
  }
}

/* A local static's constant initializer is lowered as a variable's; a dynamic one is run by the
   statement that declares the static. */
void lower_local_static_init(local_static_init_entry* init) {
  switch (init->init_kind) {
    case vik_constant: lower_constant_initializer(init->variable, init->initializer); return;
    case vik_dynamic: return;
    default: assertion_failed("lower_initializer:", "bad kind");
  }
}

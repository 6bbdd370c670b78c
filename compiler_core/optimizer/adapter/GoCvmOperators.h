// The operator numbers through which the target and the code generator's trees name node
// kinds, and the way back for the few operators a target registers tables under.
#pragma once

#include <cstdint>

class GoCvm;

// Kinds without an operator stop the compiler with "Illegal CVM (kind)".
int32_t GoKindToCvmOperator(int32_t kind);
// A variable address answers 43 when its automatic-storage flag is set and 40 otherwise.
int32_t GoCvmOperatorOf(const GoCvm& node);
// Only the operators a target can register operation tables or features under are known.
int32_t GoCvmOperatorToKind(int32_t op);

// Operator numbers the target-control defaults and controllers ask about.
enum GoCvmOperator : int32_t {
  go_op_mul = 16, go_op_div = 17, go_op_rem = 18, go_op_shl = 25, go_op_convert = 34, go_op_ge = 36, go_op_eq = 37,
  go_op_ne = 38, go_op_const = 39, go_op_var_addr = 40, go_op_bit_load = 42, go_op_auto_addr = 43,
  go_op_load = 48, go_op_store = 49, go_op_addr_add = 57, go_op_dependent_load = 63, go_op_dependent_load_paired = 65,
};

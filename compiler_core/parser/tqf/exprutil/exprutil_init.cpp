/* The expression utilities' one-time set-up: the variables each translation unit keeps for
   itself (the expression stack, the pending references, the operand and reference free lists
   and the cached constants) are registered before the first unit exists. */
#include "compiler_core/parser/tqf/exprutil/exprutil_init.h"
#include "compiler_core/parser/tqf/exprutil/expr_stack.h"
#include "compiler_core/parser/tqf/exprutil/operand_makers.h"
#include "compiler_core/parser/tqf/exprutil/pending_refs.h"

void exprutil_one_time_init() {
  register_expr_stack_variables();
  register_pending_ref_variables();
  register_operand_list_variables();
  register_operand_maker_variables();
}

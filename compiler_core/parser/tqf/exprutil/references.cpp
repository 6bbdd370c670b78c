#include "compiler_core/parser/tqf/exprutil/references.h"

#include "compiler_core/parser/tqf/error/diag_services.h"
#include "compiler_core/parser/tqf/error/diagnostics.h"
#include "compiler_core/parser/tqf/exprutil/expr_stack.h"
#include "compiler_core/parser/tqf/exprutil/node_values.h"
#include "compiler_core/parser/tqf/exprutil/operand_makers.h"
#include "compiler_core/parser/tqf/exprutil/operation_operands.h"
#include "compiler_core/parser/tqf/exprutil/pending_refs.h"
#include "compiler_core/parser/tqf/il/expr_builders.h"
#include "compiler_core/parser/tqf/types/type_predicates.h"

void add_reference_indirection(operand* value) {
  if (!is_reference_type(value->type)) assertion_failed("add_reference_indirection:", "not reference type");
  if (in_constant_context()) {
    report_error_operand(ec_expr_not_constant, value);
    set_operand_flags(nc_not_constant, value);
    return;
  }
  operand copy = *value;
  expr_node* node = extract_node_from_operand(value);
  /* The reference itself is read to reach the object. */
  if (is_lvalue(node)) {
    node = conv_lvalue_expr_to_rvalue(node, nullptr, nullptr, &value->start_position);
    replace_unset_pending_refs_kind(value->pending_refs, prk_plain, prk_read);
  }
  make_lvalue_operand_from_expr(make_indirection_expr(node), value);
  copy_operand_context(value, &copy);
  set_operand_flags(nc_not_constant, value);
  value->pending_refs = value->pending_refs_tail = nullptr;
}

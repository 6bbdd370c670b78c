#include "compiler_core/parser/tqf/lower_name/dependent_expressions.h"

#include "compiler_core/parser/tqf/error/diag_services.h"
#include "compiler_core/parser/tqf/il/constants.h"
#include "compiler_core/parser/tqf/il/expr_nodes.h"
#include "compiler_core/parser/tqf/lower_name/name_encoding.h"

#include <vector>

namespace {

/* The two-letter code of an operator the names write; null for one they do not. */
const char* operator_code(uint8_t op) {
  switch (op) {
    case eok_negate: return "ng";
    case eok_unary_plus: return "ps";
    case eok_complement: return "co";
    case eok_not: return "nt";
    case eok_add: return "pl";
    case eok_subtract: return "mi";
    case eok_multiply: return "ml";
    case eok_divide: return "dv";
    case eok_remainder: return "rm";
    case eok_shift_left: return "ls";
    case eok_shift_right: return "rs";
    case eok_and: return "an";
    case eok_or: return "or";
    case eok_xor: return "eo";
    case eok_eq: return "eq";
    case eok_ne: return "ne";
    case eok_gt: return "gt";
    case eok_lt: return "lt";
    case eok_ge: return "ge";
    case eok_le: return "le";
    default: return nullptr;
  }
}

/* One operand of an operation: a constant, or an operation of its own. */
struct pending_operand {
  constant_entry* constant;
  const expr_node* node;
};

void write_constant(mangling_state& state, constant_entry* constant, std::vector<pending_operand>& pending) {
  if (constant->kind == ck_integer) return mangled_integer_literal(state, constant);
  if (constant->kind != ck_template_param) not_built_yet("mangled names of dependent values other than integers");
  switch (constant->template_param.kind) {
    case tpc_parameter:
      return mangled_template_param_reference(state, int32_t(reinterpret_cast<intptr_t>(constant->template_param.w2)),
                                              reinterpret_cast<intptr_t>(constant->template_param.w1));
    case tpc_sizeof:
    case tpc_alignof:
      add_mangled_text(state, constant->template_param.kind == tpc_sizeof ? "st" : "at");
      return mangled_encoding_for_type(state, static_cast<type_entry*>(constant->template_param.w1));
    case tpc_conversion:
      // The conversion to the parameter's type is implied by the template: the names leave it out.
      pending.push_back({static_cast<constant_entry*>(constant->template_param.w1), nullptr});
      return;
    case tpc_expression:
      pending.push_back({nullptr, static_cast<const expr_node*>(constant->template_param.w1)});
      return;
    default: not_built_yet("mangled names of dependent values of this form");
  }
}

/* An operation node: its code now, its operands (pushed last first) after it. */
void write_node(mangling_state& state, const expr_node* node, std::vector<pending_operand>& pending) {
  if (node->kind == enk_constant) return write_constant(state, node->constant, pending);
  const char* code = node->kind == enk_operation ? operator_code(node->operation.op) : nullptr;
  if (!code) not_built_yet("mangled names of dependent expressions of this form");
  add_mangled_text(state, code);
  std::vector<const expr_node*> operands;
  for (const expr_node* operand = node->operation.operands; operand; operand = operand->next) operands.push_back(operand);
  for (auto operand = operands.rbegin(); operand != operands.rend(); ++operand) pending.push_back({nullptr, *operand});
}

}  // namespace

void mangled_dependent_expression(mangling_state& state, constant_entry* constant) {
  // Prefix order, by an explicit stack: an expression may nest deeply.
  std::vector<pending_operand> pending{{constant, nullptr}};
  while (!pending.empty()) {
    pending_operand next = pending.back();
    pending.pop_back();
    if (next.constant) write_constant(state, next.constant, pending);
    else write_node(state, next.node, pending);
  }
}

/* Builtin-query nodes answered by folding. */
#include "compiler_core/parser/tqf/folding/builtin_queries.h"

#include "compiler_core/parser/tqf/error/diag_services.h"
#include "compiler_core/parser/tqf/types/type_identity.h"
#include "compiler_core/parser/tqf/types/type_predicates.h"

namespace {

/* The compatibility test of declarations, with qualifiers at the top left out. */
constexpr uint32_t compatible_ignoring_top_qualifiers = 3;

type_entry* type_of_argument(const expr_node* argument) {
  if (argument->kind != enk_entity_construct) assertion_failed("fold_builtin_query:", "operand is not a type");
  return static_cast<type_entry*>(argument->entity_construct.entity);
}

bool types_compatible(const expr_node* first, const expr_node* second) {
  if (!second) assertion_failed("fold_types_compatible:", "second operand missing");
  type_entry* a = type_of_argument(first);
  type_entry* b = type_of_argument(second);
  if (type_is_template_dependent(a) || type_is_template_dependent(b))
    not_built_yet("fold_types_compatible: template-dependent types");
  return a == b || types_are_compatible(a, b, compatible_ignoring_top_qualifiers);
}

}  // namespace

expr_node* make_type_argument_node(type_entry* type) {
  expr_node* node = alloc_expr_node(enk_entity_construct);
  node->type = type;
  node->entity_construct.entity = type;
  return node;
}

void fold_builtin_query(expr_node* node, constant_entry* result, bool keep_expression) {
  if (node->kind != enk_builtin_query) assertion_failed("fold_builtin_query:", "not a query node");
  for (expr_node* argument = node->builtin.operands; argument; argument = argument->next) {
    if (argument->kind == enk_error) {
      make_error_constant(result);
      return;
    }
  }
  bool answer;
  switch (node->builtin.code) {
    case bqc_types_compatible:
      answer = types_compatible(node->builtin.operands, node->builtin.operands->next);
      break;
    case bqc_offsetof:
      not_built_yet("fold_offsetof");
    case bqc_intaddr:
      assertion_failed("fold_builtin_query:", "__INTADDR__ is no query");
    default:
      if (node->builtin.code > 24) assertion_failed("fold_builtin_query:", "bad query code");
      not_built_yet("fold_type_trait");
  }
  integer_constant_of_kind(result, answer ? 1 : 0, f_skip_typerefs(node->type)->integer.int_kind);
  if (keep_expression) result->expr = node;
}

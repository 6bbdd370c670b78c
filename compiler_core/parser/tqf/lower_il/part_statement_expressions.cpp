#include "compiler_core/parser/tqf/lower_il/part_statement_expressions.h"

#include "compiler_core/parser/tqf/lower_il/class_results.h"
#include "compiler_core/parser/tqf/lower_il/condition_declarations.h"
#include "compiler_core/parser/tqf/lower_il/full_expression_temporaries.h"
#include "compiler_core/parser/tqf/lower_il/local_destructions.h"
#include "compiler_core/parser/tqf/lower_il/statement_expression_values.h"

#include <vector>

void prepare_initializer_statement_expressions(ctor_init* initializers) {
  for (ctor_init* initializer = initializers; initializer; initializer = initializer->next) {
    dynamic_init* record = initializer->init;
    if (!record || initializer->kind == cik_virtual_base) continue;
    std::vector<expr_node*> expressions = statement_expressions_met(walk_initialization_root, record);
    if (expressions.empty()) continue;
    for (expr_node* expression : expressions) {
      if (!expression->statement) continue;
      move_declaring_for_initializations(expression->statement);
      lower_condition_declarations(expression->statement);
    }
    build_call_results_in_initialization(record);
    end_statement_expressions_in_initialization(record);
  }
}

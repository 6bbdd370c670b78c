/* The expression of an old GNU C `typedef name = expression;` is read only for its type, as the
   operand of __typeof__ is: on an expression stack of its own, unevaluated, ending at the "," or
   ";" that ends the declarator. */
#include "compiler_core/parser/tqf/expr/typedef_from_expression.h"

#include "compiler_core/parser/tqf/error/diag_services.h"
#include "compiler_core/parser/tqf/expr/keyword_operators.h"
#include "compiler_core/parser/tqf/expr/precedence.h"
#include "compiler_core/parser/tqf/expr/scan_expr.h"
#include "compiler_core/parser/tqf/exprutil/operand_conversions.h"
#include "compiler_core/parser/tqf/il/cached_types.h"
#include "compiler_core/parser/tqf/symbol_tbl/symbols.h"
#include "compiler_core/parser/tqf/types/type_predicates.h"
#include "compiler_core/parser/tqf/types/typeref_chains.h"

void set_typedef_type_from_expression(symbol_entry* symbol) {
  if (symbol->kind != sk_type) diag_internal_error("set_typedef_type_from_expression: not a type");
  type_entry* type = nullptr;
  {
    type_query_operand_scope scope;
    operand value{};
    scan_expr_full(&value, nullptr, 0, sef_comma_ends);
    prepare_operand_value_keeping_lvalues(&value);
    bool failed = value.kind == opk_error || type_is_error(value.type);
    type = failed ? cached_error_type() : value.type;
  }
  typeref_chain_changed(symbol->value.type);
  symbol->value.type->typeref.referenced_type = type;
}

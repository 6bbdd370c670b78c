/* Stops for the expression scanner's constant-expression entries until that scanner exists. */
#include "compiler_core/parser/tqf/decl_spec/pending_expression_entries.h"

#include "compiler_core/parser/tqf/error/diag_services.h"

void scan_integral_constant_expression(constant_entry*) { not_built_yet("scan_integral_constant_expression"); }

void scan_integral_constant_expression_isolated(constant_entry*) {
  not_built_yet("scan_integral_constant_expression_isolated");
}

/* The expression scanner core: one primary or prefix expression, then the operators whose
   precedence is high enough, each handed to its own scanner; and the entries through which
   declarations, statements and the preprocessor scan constant expressions. */
#pragma once

#include "compiler_core/parser/tqf/expr/precedence.h"
#include "compiler_core/parser/tqf/exprutil/operands.h"

#include <cstdint>

/* Settings of the scanner that no other record keeps. */
struct expr_scan_settings_record {
  /* Extensions are allowed in #if expressions (floating constants among them). */
  bool pp_extensions;
  /* Floating constants may appear in template argument expressions. */
  bool float_template_arguments;
};
extern expr_scan_settings_record expr_scan_settings;

/* Scans from the current token; on return the current token is the first one not part of the
   expression. `bound_function_selector` receives a member function selected through an object
   and not yet called, when the options allow it. */
void scan_expr_full(operand* result, operand* bound_function_selector, int32_t minimum_precedence, uint32_t options);
/* A member function selected through an object and not called: 300, an error operand. */
void resolve_or_report_bound_function(operand* result);

/* The expression of #if and #elif, on an empty expression stack: its value, or the error
   constant after a reported error. */
void scan_preprocessing_expression(constant_entry* constant);
/* Array bounds, bit-field widths, case labels, enumerator values. */
void scan_integral_constant_expression(constant_entry* constant);
/* A constant expression whose value need not be integral; "=" ends it. */
void scan_constant_expression(constant_entry* constant);
/* The integral form, with its constants made in the file-scope region. */
void scan_integral_constant_expression_isolated(constant_entry* constant);
/* A nontype template argument, converted to the parameter's type when one is given: a new
   constant of the file-scope region (the error constant after an error). */
constant_entry* scan_template_argument_expression(type_entry* parameter_type);

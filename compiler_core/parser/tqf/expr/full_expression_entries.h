/* The entries through which statements scan their expressions: an expression statement, the
   controlling expression of a selection or iteration statement, the selector of a switch, the
   operand of a computed goto and the value of a return. Each scans one full expression on a
   fresh expression stack and hands back its node. */
#pragma once

#include "compiler_core/parser/tqf/il/expr_nodes.h"

#include <cstdint>

struct operand;
struct param_type_entry;
struct type_entry;

/* `force_lifetime`: the full expression gets its own temporaries lifetime;
   `keep_extension_keyword`: a leading __extension__ is left to the scanner's caller;
   `no_comma_rule_33`: the comma operator's MISRA C:1998 check is not made (the for statement's
   expressions); `may_end_statement_expression`: the value is kept when the expression closes
   a GNU statement expression. */
expr_node* scan_expression_statement(bool force_lifetime, bool keep_extension_keyword, bool no_comma_rule_33,
                                     bool may_end_statement_expression);
/* The controlling expression of if, while, do and for, converted as a condition. */
expr_node* scan_condition_expression();
/* The selector of a switch (promoted). */
expr_node* scan_switch_condition();
/* The switch rules for a selector: the integral promotions (old C converts to int). A C++
   class value first goes through its conversion function. */
void convert_switch_condition_operand(operand* value);
/* The operand of "goto *", converted to `target` (`message` when it cannot be). */
expr_node* scan_computed_goto_operand(type_entry* target, int32_t message);

/* What return_statement tells the scanner of its value: the message for a value that does not
   fit the return type, and where a dynamic initialization of the returned object goes. */
struct return_descriptor {
  type_entry* return_type;
  int32_t message;
};
/* The value of a return statement converted to the routine's return type. */
expr_node* scan_return_expression(return_descriptor* descriptor);

/* A default argument of a function declarator (the current scope is its prototype scope),
   converted to the parameter's type (310 when it cannot be) and stored as the parameter's
   default; without a parameter the value is only prepared. Answers the node. */
expr_node* scan_default_argument(param_type_entry* parameter);

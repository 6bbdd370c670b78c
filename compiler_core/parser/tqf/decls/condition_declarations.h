/* The declaration in a C++ condition: `if (T* p = next())`, `while (int n = count())`. */
#pragma once

#include "compiler_core/parser/tqf/il/expr_nodes.h"

/* Declares the condition's variable (one declarator and its "=" initializer) in the current
   scope, which the caller opened for it, and answers the condition: a node of kind
   enk_condition holding the variable's initialization and its value converted as a
   condition, or as a switch's selector. 703 without a declarator, 702 without "=", 168 and
   701 for function and array types. */
expr_node* condition_declaration(bool switch_selector);

/* The order in which a full expression's temporaries are destroyed: the reverse of the order
   in which their initializations complete, and the unordered mark of temporaries made in
   operands whose evaluation order against each other is not fixed. */
#pragma once

#include "compiler_core/parser/tqf/il/expr_nodes.h"

/* Puts the current lifetime's destruction list in the order the expression (or the
   initialization) completes its temporaries, the newest first. */
void order_temporaries_of_expr(expr_node* node);
void order_temporaries_of_dynamic_init(dynamic_init* record);

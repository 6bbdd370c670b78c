/* `typeid`: of a polymorphic object the run-time library reads the type information from the
   object's table ("__zrn_get_typeid"); of anything else it is the type's own type information
   object. Either is reached as an lvalue of the std::type_info the source named. */
#pragma once

#include "compiler_core/parser/tqf/il/expr_nodes.h"
#include "compiler_core/parser/tqf/il_alloc/statements.h"

/* Rewrites a typeid node in place, its operand lowered first. */
void lower_typeid(expr_node* node, statement_entry* statement);

/* Each unit declares the run-time routine afresh. */
void typeid_lowering_reset_unit();

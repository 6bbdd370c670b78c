/* Constants that must be objects: an aggregate constant, or a constant pointer to a member
   function, used where an object is needed lives in an unnamed static variable made once per
   constant. */
#pragma once

#include "compiler_core/parser/tqf/il/constants.h"
#include "compiler_core/parser/tqf/il/expr_nodes.h"

/* The static variable holding the constant, made on first use: at file scope a const static
   temporary of the unit initialized with the constant, inside a routine an unnamed local
   static initialized with it. False (and no variable) for other constants. */
bool variable_for_literal(constant_entry* constant, variable_entry** variable);
/* A reference to the literal's variable when the constant has one, else the constant. */
expr_node* constant_node_or_literal_variable(constant_entry* constant);

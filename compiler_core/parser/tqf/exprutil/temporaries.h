/* Temporaries of full expressions: the dynamic-initialization records an expression makes
   for the values it must keep, their binding to the full expression's lifetime, and the end of
   a full expression, which wraps the result in that lifetime or drops a lifetime nothing
   needed. */
#pragma once

#include "compiler_core/parser/tqf/il/expr_nodes.h"

#include <cstdint>

/* Dynamic-initialization flag byte 0 bits read and set here; with them the lifetimes'
   dif0_destruction_wanted. */
enum temporary_init_flag : uint8_t {
  tif_bound_to_statement_lifetime = 0x01,
  tif_conditional = 0x04,
  tif_unordered = 0x08,
};
/* Flag byte 1: the temporary is value-initialized (empty functional notation). */
inline constexpr uint8_t dif1_value_initialization = 0x20;

/* A record of `kind`, conditional when made in an operand that may not be evaluated. */
dynamic_init* alloc_temp_dynamic_init(uint8_t kind);

/* A temporary of a class type gets the class's destructor, run when its full expression ends. */
void lookup_temporary_destructor(dynamic_init* record, type_entry* type, const source_position& position);

/* The temporaries of a copied expression (a default argument copied for a call) are bound to
   the current full expression as if it had made them: conditional when made in an operand
   that may not be evaluated, destroyed only where uses are marked. */
void bind_copied_temporaries(expr_node* copy);

/* A node of the object `record` initializes, of `type` in the memory the target gives such an
   object; the record is bound to the current lifetime when the expression marks uses. */
expr_node* make_temporary_reference_node(type_entry* type, dynamic_init* record, bool lvalue,
                                         bool value_initialization);

/* The end of a full expression (only the outermost entry, only in C++): the result wrapped in
   the expression's lifetime when it has one that is needed. */
expr_node* finish_expr_lifetime(expr_node* node);
void finish_dynamic_init_lifetime(dynamic_init* record);
void discard_expr_lifetime();
/* For a result that turned out constant or erroneous: its lifetime must hold nothing. */
void discard_constant_expr_lifetime();
bool expr_made_several_temporaries();

/* The expression a record initializes with; null for none. */
expr_node* expr_of_dynamic_init(dynamic_init* record);

/* Flag byte 2: the record holds a value saved so that an expression is evaluated once. */
inline constexpr uint8_t dif2_reusable_saved_value = 0x40;

/* What copies an expression for a second use: the copy, and whether a saved temporary
   serves it. */
using reusable_copier = expr_node* (*)(expr_node* node, bool strict, bool* made_temporary);

/* A node that yields the node's value again without evaluating it twice: a copy of a tree
   free of side effects (`strict`: also of reads that other side effects may change), else a
   reference to the value saved where the node, rewritten in place, is first evaluated. */
expr_node* reusable_copy_of_expr(expr_node* node, bool strict, bool* made_temporary);
/* The same for an lvalue; a selected bit field is selected again from a copy of its object. */
expr_node* lvalue_expr_reusable_copy(expr_node* node, bool strict, reusable_copier copier, bool* made_temporary);

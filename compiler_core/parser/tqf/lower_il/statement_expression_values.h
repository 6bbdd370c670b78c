/* GNU statement expressions met by the lowering: collecting them from a tree, and a class value
   built where it is received: the call that ends the statement expression builds it in the
   receiving object through its hidden result pointer, before the statement expression's own
   temporaries are destroyed (a copy taken after them would read a destroyed object, one taken
   before them has nowhere to live). */
#pragma once

#include "compiler_core/parser/tqf/il/expr_nodes.h"
#include "compiler_core/parser/tqf/il_alloc/statements.h"
#include "compiler_core/parser/tqf/il_walk/expr_traversal.h"

#include <vector>

/* When `value` is a statement expression whose class value is its last statement's call
   returning through the hidden pointer (alone, or building a temporary that only carries the
   value), the call, which then builds the value itself (that temporary is dropped); null for
   any other value. */
expr_node* call_ending_statement_expression(expr_node* value);
/* When `value` is a statement expression whose last statement is an object of its class (no
   temporary of its own, or a member of a temporary of that statement), that statement becomes
   the object's copy by `copy`'s constructor (a copy constructor taking the value), which the
   receiving object is then built by, before the block's objects and the statement's
   temporaries die; a copy after them would read a destroyed one. */
void copy_object_ending_statement_expression(expr_node* value, const dynamic_init* copy);
/* Notes that the call ending `value` builds the value in the object of `record` (a declared
   object, a temporary of the enclosing full expression), for the statement expressions it ends
   in too. */
void receive_statement_expression_value(const expr_node* value, dynamic_init* record);
/* Once the call ending `value` is known to build its value, the statement expressions it ends
   in (and those they end in) give none of their own: they are void. */
void give_up_values_of_nested_statement_expressions(expr_node* value);
/* The record whose object the call ending `value` builds, or null: that object lives from the
   call on, while the statement expression's temporaries and objects are destroyed. */
dynamic_init* statement_expression_receiver(const expr_node* value);
/* A traversal's expression callback that collects the statement expressions it meets, outer
   ones first, into the `std::vector<expr_node*>` the block's caller word points to. */
void collect_statement_expression(expr_node* node, traversal_block* block);
/* The walks from a statement and from an initialization record, for the passes that take a root
   and the walk that goes through it. */
void walk_statement_root(traversal_block* block, void* root);
void walk_initialization_root(traversal_block* block, void* root);
/* The statement expressions `walk` meets from `root`, outer ones first. */
std::vector<expr_node*> statement_expressions_met(void (*walk)(traversal_block*, void*), void* root);
/* Forgets the statement expressions seen; at each body's end. */
void forget_statement_expression_values();

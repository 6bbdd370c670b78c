/* Copying of expressions, constants and dynamic initializations, for IL that must appear in
   a second place: an initializer the lowering re-uses, an expression moved into file-scope
   memory. What is copied deeply and what is shared is steered by option bits; one map per
   top-level copy keeps the references inside the copied tree pointing at the copies. */
#pragma once

#include "compiler_core/parser/tqf/il/constants.h"
#include "compiler_core/parser/tqf/il/expr_nodes.h"
#include "compiler_core/parser/tqf/il_alloc/statements.h"

#include <cstdint>

enum il_copy_option : uint32_t {
  /* The copied constant loses the expression it came from. */
  cpo_drop_constant_expression = 0x001,
  /* A copied dynamic initialization takes over the source's destruction link. */
  cpo_take_destruction_link = 0x002,
  /* A copied dynamic initialization carries the copied mark. */
  cpo_mark_copied_init = 0x004,
  /* Constants are copied as shareable constants. */
  cpo_shareable_constants = 0x020,
  /* A copied dynamic initialization is bound to no object lifetime. */
  cpo_unbound_inits = 0x080,
  /* A constant copied into a given record stays out of the constant lists. */
  cpo_not_in_constant_lists = 0x100,
  /* A copied constant without an expression gets a copy of the source's; constant operands
     are copied with the options unchanged. */
  cpo_copy_constant_expressions = 0x200,
  /* As cpo_drop_constant_expression; constant operands are always copied. */
  cpo_copy_constants_without_expressions = 0x400,
  /* The copy of a constant keeps its own lowering mark. */
  cpo_keep_own_lowering_mark = 0x800,
};

/* The options nested constant copies do not inherit. */
inline constexpr uint32_t cpo_top_level_constant_options = cpo_not_in_constant_lists | cpo_keep_own_lowering_mark;

expr_node* copy_expr_tree(expr_node* expression, uint32_t options);
/* The default argument of a copied routine type, made in file-scope memory; temporaries it
   makes live in a lifetime of the copy's own under the current one. */
expr_node* copy_default_arg_with_lifetime(expr_node* expression);
expr_node* i_copy_expr_tree(expr_node* expression, uint32_t options, constant_copy_assoc** map);
/* A copy of each expression of a list, linked in order. */
expr_node* i_copy_expr_list(expr_node* first, uint32_t options, constant_copy_assoc** map);

/* Into `destination` when given, else into a new record (or, with cpo_shareable_constants, the
   shared record equal to the copy). */
constant_entry* copy_constant(constant_entry* constant, constant_entry* destination, uint32_t options);
constant_entry* i_copy_constant_full(constant_entry* constant, constant_entry* destination, uint32_t options,
                                     constant_copy_assoc** map);

dynamic_init* copy_dynamic_init(dynamic_init* init, uint32_t options);
dynamic_init* i_copy_dynamic_init(dynamic_init* init, uint32_t options, constant_copy_assoc** map);

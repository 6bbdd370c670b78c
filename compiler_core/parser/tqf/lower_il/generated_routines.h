/* Routines the compiler writes itself (static-initialization routines, cleanup routines):
   their declaration and naming, the frame that saves the lowering state while such a body is
   built inside the lowering of something else, and the guard constructs built around code: a
   conditional at an expression, an `if` at a statement, a whole body enclosed in an `if`. */
#pragma once

#include "compiler_core/parser/tqf/il/il_scopes.h"
#include "compiler_core/parser/tqf/lower_il/lowering_context.h"

#include <cstdint>

struct insert_location;

/* Set while the body of a static-initialization routine is built. */
extern bool building_static_init_routine;

/* What the caller keeps while a generated body is built. */
struct generated_routine_frame {
  int32_t saved_region;
  il_scope* saved_routine_scope;
  bool saved_static_init_flag;
  return_memo_node* saved_return_memos;
  /* C++: the lifetime current before the routine's own was pushed; whether one was. */
  object_lifetime* saved_lifetime;
  bool pushed_lifetime;
  lowering_context context;
};

/* The routine's body scope in a region of its own, with a top block (holding a return
   statement when asked); `*region` receives the body's region, the current one is kept. */
il_scope* begin_generated_routine_body(routine_entry* routine, bool with_return, int32_t* region);
void enter_generated_routine(int32_t region, generated_routine_frame* frame, il_scope* scope);
void finish_generated_routine(generated_routine_frame* frame, il_scope* scope);
/* Ends a generated routine whose body's last work is the compiler's own call of `routine`. */
void finish_generated_routine_with_call(routine_entry* routine, expr_node* arguments, insert_location* body,
                                        generated_routine_frame* frame);
/* A routine of internal linkage returning void, named `prefix` "routine" (then "2", "3", ...
   counted over the whole compilation) or unnamed without a prefix, with a parameter of
   `parameter_type` when given, and a second of `second_parameter_type` when given. The frame is
   entered; `location` is the start of the body. */
routine_entry* make_generated_routine(type_entry* parameter_type, const char* name_prefix, insert_location* location,
                                      generated_routine_frame* frame, type_entry* second_parameter_type = nullptr);
routine_entry* make_static_init_routine(generated_routine_frame* frame, insert_location* location);
routine_entry* make_cleanup_routine(generated_routine_frame* frame, insert_location* location);

/* `condition ? 0 : 0` at an expression location, else `if (condition) {} [else {}]`; the arms
   get insert locations. Returns the then block of an `if`, null at an expression. */
statement_entry* insert_conditional(expr_node* condition, bool is_guard, insert_location* location,
                                    insert_location* then_location, insert_location* else_location);
/* The routine's body goes into the then block of `if (condition)`; a trailing return moves
   behind the `if`, and a body that ended without one gets one (returning `result` if given). */
void enclose_routine_in_if(il_scope* scope, expr_node* condition, variable_entry* result);
void enclose_routine_in_this_test(il_scope* scope);
/* Moves the return that ends `block` (through nested last blocks) behind `if_statement`. */
bool move_trailing_return(statement_entry* if_statement, statement_entry* block);
void name_routine_variant(routine_entry* underlying, const char* prefix, routine_entry* variant);

/* The count in generated names, and the flag, start afresh for a new compilation. */
void generated_routines_reset_for_compilation();

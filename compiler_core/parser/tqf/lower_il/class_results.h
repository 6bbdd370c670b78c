/* Class values that come back through a hidden result pointer: the caller passes the address
   of the object that receives the value (the declared object, or a temporary), and the callee
   builds the value there. */
#pragma once

#include "compiler_core/parser/tqf/il/expr_nodes.h"
#include "compiler_core/parser/tqf/il_alloc/statements.h"

struct insert_location;

/* The call's routine returns its class value through a hidden pointer (its type settled). */
bool returns_through_hidden_pointer(const expr_node* call);
/* `T x = f();`, `T x = T(...)` copied through a temporary, a temporary given a call's value
   or the value of another temporary (a reference bound to a class rvalue), or a copy of the
   temporary a call builds: the record builds the value in its own object, by the call or the
   constructor (the copy from the temporary that carries the value is elided). */
void build_call_result_in_place(dynamic_init* record);
/* Every temporary of the statement's expressions that receives a call's result, alone or as
   a copy of the call's own temporary, is built by the call; before the temporaries are given
   their variables. */
void build_call_results_in_place(statement_entry* statement);
/* The same for an initialization lowered apart from the statements (a base's or member's). */
void build_call_results_in_initialization(dynamic_init* record);
/* `selection` selects a member (or a member of one) of a class temporary or of a call's result
   built through the hidden pointer: `make().member`. */
bool selects_member_of_temporary(expr_node* selection);
/* Such a selection designates the temporary's subobject (an lvalue); a call's result (its class
   destroys nothing, or the call would have its temporary already) gets a temporary to be built
   in. */
void select_member_as_object(expr_node* selection);
/* The call builds its result in the object the record initializes. */
bool call_has_destination(const expr_node* call);
/* Inserts the call with `destination` (the object's address) as its hidden argument. */
void add_class_returning_call(expr_node* call, expr_node* destination, insert_location* location);
/* The address of the object a constructed temporary ending a statement expression builds in place
   of its own, when it is the one being lowered; null otherwise. */
expr_node* take_destination_of(const expr_node* construction);
/* A lowered call of such a routine without a destination: the result goes to a temporary and
   the call becomes the comma of the call and the temporary. */
void pass_hidden_result(expr_node* call);
/* The same for a call through a pointer to member, lowered into the comma that computes the
   function and the object before the plain call. */
void pass_hidden_result_of_lowered_call(expr_node* lowered);
/* A return of a class value builds it in `*result` in front of the return, which then
   returns nothing: an initialization that keeps the return's full-expression temporaries (a
   temporary the value copies is built in the result instead); before those temporaries and the
   body's local objects are destroyed. */
void build_returned_class_values(statement_entry* body);
/* Forgets the calls whose destination is known; at each body's end. */
void forget_call_destinations();

/* Temporaries with destructors end with the full expression that made them. Before a body is
   lowered, each such temporary of an expression statement, a declaration's initializer, a
   returned scalar value, a controlling expression or a for loop's step gets a variable of its
   own (built where the expression builds it), and after the statement (before the return, or
   inside the controlling expression once its value is kept) the temporaries are destroyed, the
   newest first; one built only in an operand that may not be evaluated (of "&&", "||" or "?:")
   is destroyed only when a flag its construction sets says it was built. Those of a local
   static's initializer are destroyed inside its guard, those of a namespace-scope object's in
   the static-initialization routine that builds it; the statements of a statement expression
   end their own; one a local reference is bound to lives as long as the reference. With
   exceptions on, an exception passing while temporaries live destroys them too (see
   temporary_cleanup_marks). */
#pragma once

#include "compiler_core/parser/tqf/il_alloc/statements.h"

#include <vector>

struct insert_location;

/* Makes the destruction of the temporaries of the statement's full expressions (a routine
   body's, nested statements included) explicit. Full expressions elsewhere (returned class
   values) are left for the checks to stop. */
void destroy_full_expression_temporaries(statement_entry* statement);
/* The same for the statement expressions of an initialization lowered apart from the statements
   (a base's or member's), their values' receivers known. */
void end_statement_expressions_in_initialization(dynamic_init* record);
/* A class temporary whose destruction was made explicit: built like a plain temporary. */
bool temporary_destruction_is_explicit(const dynamic_init* record);

/* What an initialization lowered apart from the body's statements (a static's, a
   constructor's base or member) has around it for its temporaries: the statements that clear
   the flags of the conditional ones (before it) and those that follow it, the destructions of
   its temporaries, then, for a local reference bound to one of them, the statement that makes
   that one a local object of the reference's block (destroyed at its exits); those of a local
   aggregate's reference members come before it (after it with exceptions on). */
struct initializer_temporaries {
  std::vector<statement_entry*> clears;
  std::vector<statement_entry*> after;
};
/* Makes them, the copy of a temporary the object is built in place of elided first. False,
   changing nothing, when the initializer has no temporaries or they cannot be so destroyed. */
bool end_initializer_temporaries(dynamic_init* record, const source_position& end, initializer_temporaries* ends);
/* The temporaries of each base and member initializer of a constructor, set aside until the
   initialization is lowered; one a reference member is bound to lives until the constructor
   ends, held for its body. A virtual base's initializer is only taken when asked: the body that
   builds it is the complete-object variant, which lowers a copy of it. */
void set_aside_constructor_initializer_temporaries(ctor_init* initializers, bool virtual_bases = false);
/* The constructor's body, not lowered yet, starts with those held: they are destroyed at its
   exits as its local objects are, after the initializations put in front of them. */
void hold_reference_member_temporaries(statement_entry* body);
/* The local object of the constructor's body that the temporary the reference member of
   `initializer` is bound to becomes; null when it keeps none. */
dynamic_init* temporary_held_by(const ctor_init* initializer);
/* Those set aside for the initialization (a constructor's initializer, or a local static's,
   whose were set aside when the body's were made explicit, for its guard); none when it had
   none. */
initializer_temporaries take_initializer_temporaries(const dynamic_init* record);
/* For a static's initialization: a temporary its reference, or a reference member of its
   aggregate, is bound to and that no destructor ends is given a static variable. */
void keep_bound_temporaries_static(dynamic_init* record);
/* Statements made in C++ form where the C rules lower what they insert, lowered by them and
   inserted at the location in order. */
void insert_lowered_statements(const std::vector<statement_entry*>& statements, insert_location* location);
/* Every translation unit starts with none kept. */
void full_expression_temporaries_reset_unit();

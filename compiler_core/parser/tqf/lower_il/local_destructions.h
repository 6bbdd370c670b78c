/* The destruction of a C++ routine's local objects, made explicit before its statements are
   lowered: at the end of each block that constructed objects, and in front of every return and
   jump that leaves their lifetimes, in the reverse order of their construction. */
#pragma once

#include "compiler_core/parser/tqf/il_alloc/statements.h"

#include <vector>

/* Inserts the destructor calls for the objects `statement` (a routine body or a block in it)
   constructs; what is not handled yet stops by name. */
void insert_local_destructions(statement_entry* statement);
/* While it lives, the walk takes `built` (in the order of construction) as built before the
   statements it walks and destroyed by their code only when an exception passes: a
   constructor's or destructor's bases and members. */
class subobjects_built_before {
public:
  explicit subobjects_built_before(std::vector<dynamic_init*> built);
  ~subobjects_built_before();
  subobjects_built_before(const subobjects_built_before&) = delete;
  subobjects_built_before& operator=(const subobjects_built_before&) = delete;

private:
  std::vector<dynamic_init*> saved;
};
/* With exceptions on, the temporaries of one full expression, destroyed by `destructions` (the
   newest first, as `records` has them): each gets a handler list (a copy of its destruction,
   then the list of the one built before it; the oldest goes on to what is in effect at the
   statement, which the local-destruction walk supplies, or for an initialization lowered apart
   from the walked statements (`linked_by_walk` false) link_temporaries_lowered_apart), and each
   destruction is preceded by the cleanup state of the ones still to destroy. */
void add_temporary_cleanup_states(const std::vector<dynamic_init*>& records, std::vector<statement_entry*>* destructions,
                                  bool linked_by_walk = true);
/* The same for destructions made inside an expression (a controlling expression), which
   `destructions` render as statements: the marks to put in front of each destruction. */
std::vector<expr_node*> temporary_cleanup_state_expressions(const std::vector<dynamic_init*>& records,
                                                            const std::vector<statement_entry*>& destructions);
/* The temporaries whose destructions are among `statements` (made with `linked_by_walk` false)
   go on to `innermost` (null: the routine level; `first_in_region`: the try block's handlers). */
void link_temporaries_lowered_apart(const std::vector<statement_entry*>& statements, dynamic_init* innermost,
                                    bool first_in_region);
/* The statement that computes the value `statement` (a return) returns into a temporary,
   which the return then returns; null, changing nothing, when it returns no value. */
statement_entry* save_returned_value(statement_entry* statement);
/* A destruction that happens only when its object was constructed on the path taken, whose
   state variable does not exist yet. */
bool destruction_is_conditional_without_state(dynamic_init* entry);

/* The destruction of a C++ routine's local objects, made explicit before its statements are
   lowered: at the end of each block that constructed objects, and in front of every return and
   jump that leaves their lifetimes, in the reverse order of their construction. */
#pragma once

#include "compiler_core/parser/tqf/il_alloc/statements.h"
#include "compiler_core/parser/tqf/lower_il/insert_location.h"

#include <vector>

/* Inserts the destructor calls for the objects `statement` (a routine body or a block in it)
   constructs; what is not handled yet stops by name. */
void insert_local_destructions(statement_entry* statement);
/* Each for loop in `statement` whose initialization declares something (objects to destroy,
   a local static) becomes a block that takes over its scope and holds the declarations, then
   the loop: they are built once, and live until the loop is left. */
void move_declaring_for_initializations(statement_entry* statement);
/* `held`, a local object whose statement follows the one that builds `object`, was built
   before it and is destroyed after it (at the exits and by an exception). */
void note_built_before(const dynamic_init* held, const dynamic_init* object);
/* `held`, a local object a reference declared in `lifetime` keeps, is destroyed by a jump out
   of that lifetime (it is on no destructions list, which jumps go by). */
void note_held_in(const dynamic_init* held, const object_lifetime* lifetime);
/* An entry that destroys by `cleanup` (a copy of it), then goes on to `older` (first in its try
   region when `first_in_region`). */
dynamic_init* destroying_then(const statement_entry* cleanup, dynamic_init* older, bool first_in_region = false);
/* The destruction of the local object `record` builds. */
statement_entry* local_object_destruction(dynamic_init* record);
/* Forgets the temporaries a stopped unit left unlinked. */
void local_destructions_reset_unit();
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
/* With exceptions on, the temporaries of one full expression, `records` (the newest first, the
   order they are destroyed in), each with what an exception destroys of it in `cleanups`: each
   gets a handler list (its cleanup, then the list of the one built before it; the oldest goes
   on to what is in effect where the full expression starts, which the local-destruction walk
   supplies, or, for a static's or a base's or member's `initialization`, lowered apart from
   the walked statements, link_initializer_temporaries). Answers the marks to put in front of
   each destruction: the cleanup state of the ones still to destroy. A local object's
   `initialization` builds the object before its temporaries are destroyed, but not before they
   are built. A record `lives_on` marks (in the order of `records`) is not destroyed among them:
   it goes on as a local object, and an exception while a temporary older than it is destroyed
   destroys it too. */
std::vector<expr_node*> temporary_cleanup_marks(const std::vector<dynamic_init*>& records,
                                                const std::vector<statement_entry*>& cleanups,
                                                const dynamic_init* initialization = nullptr,
                                                const std::vector<bool>& lives_on = {});
/* The temporaries of `initialization` (if it has any) go on to `innermost` (null: the routine
   level; `first_in_region`: the handlers of the try block it starts); `restored` is in effect
   once they are destroyed. A local static's are linked by the walk, which meets its statement. */
void link_initializer_temporaries(const dynamic_init* initialization, dynamic_init* innermost, bool first_in_region,
                                  dynamic_init* restored);
/* A constructor's initializer of a base or member, the parts in `built` (oldest first) built
   before it: with exceptions on its temporaries go on to the newest of them (inside a function
   try block the first goes on to its handlers) and the part is in effect once they are
   destroyed; the statement expressions in it are walked as the body's are, their own objects
   destroyed at their ends, an exception there destroying the temporaries built before them. */
void walk_part_initializer(dynamic_init* initialization, std::vector<dynamic_init*> built, bool in_function_try);
/* The statement that computes the value `statement` (a return) returns into a temporary,
   which the return then returns; null, changing nothing, when it returns no value. */
statement_entry* save_returned_value(statement_entry* statement);
/* Whether control never falls off the end of `statement`: it is (or a block ending in) a
   return or goto. */
bool ends_in_jump(statement_entry* statement);
/* Each statement of `block` in order given to `visit` by its slot (which it may replace);
   answers the link at the block's end, and the last statement in `last`. */
template <typename Visit>
statement_entry** visit_block_statements(statement_entry* block, statement_entry** last, Visit visit) {
  statement_entry** link = &first_in_block(block);
  *last = nullptr;
  for (; *link; link = &(*link)->next) {
    visit(*link);
    *last = *link;
  }
  return link;
}
/* A destruction that happens only when its object was constructed on the path taken, whose
   state variable does not exist yet. */
bool destruction_is_conditional_without_state(dynamic_init* entry);

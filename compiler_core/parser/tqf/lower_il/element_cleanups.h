/* The elements of an aggregate a declaration builds one by one (a structure's members, the
   listed elements of an array) that an exception thrown while later ones are built destroys.
   With exceptions on the local-destruction walk prepares them: each element with a destructor
   gets a handler list (a cleanup block still empty, then the element built before it, the
   first one going on to what is in effect at the declaration). The lowering fills the block
   once it knows where the element is, marks the state after each construction and, once the
   aggregate is built, gives the declaration's state back. */
#pragma once

#include "compiler_core/parser/tqf/il_alloc/statements.h"
#include "compiler_core/parser/tqf/lower_il/init_targets.h"

struct insert_location;

/* Prepares the elements of `record`'s aggregate (nothing for other kinds): the first goes on
   to the record's own list when it has one (a thread-safe guard's abort), else to `innermost`
   (null: nothing), a handler region's first when `first_in_region`. */
void prepare_element_cleanups(dynamic_init* record, dynamic_init* innermost, bool first_in_region);
/* Whether `element` is a prepared element. */
bool element_cleanup_prepared(const dynamic_init* element);
/* After a prepared element's construction into `target` at the location: an exception now
   destroys it too. */
void note_element_built(dynamic_init* element, init_target* target, insert_location* location);
/* After the last element of `record`'s aggregate: the state at the declaration again. */
void end_element_cleanups(const dynamic_init* record, insert_location* location);
/* Forgets what a stopped unit left prepared. */
void element_cleanups_reset_unit();

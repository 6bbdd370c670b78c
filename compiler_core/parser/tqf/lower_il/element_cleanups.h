/* The elements of an aggregate a declaration builds one by one (a structure's members, the
   listed elements of an array) that an exception thrown while later ones are built destroys.
   With exceptions on the local-destruction walk notes what is in effect where the aggregate is
   built; when its lowering starts (every handler list of the routine made), each element with
   a destructor gets a handler list (a cleanup block still empty, then what was built before
   it). The lowering fills the block once it knows where the element is, marks the state after
   each construction and, once the aggregate is built, gives the declaration's state back. The
   temporaries of an element's initializer, which live until the whole aggregate is built, take
   their places in that order. */
#pragma once

#include "compiler_core/parser/tqf/il_alloc/statements.h"
#include "compiler_core/parser/tqf/lower_il/init_targets.h"

#include <vector>

struct insert_location;

/* Notes where `record`'s aggregate is built (nothing for other kinds): what is built first
   goes on to the record's own list when it has one (a thread-safe guard's abort), else to
   `innermost` (null: nothing), a handler region's first when `first_in_region`. */
void prepare_element_cleanups(dynamic_init* record, dynamic_init* innermost, bool first_in_region);
/* Before the elements of an aggregate the walk met are lowered: their lists. */
void start_element_cleanups(const dynamic_init* record);
/* The temporaries (oldest first) the initializer of `element` made, destroyed once the whole
   aggregate is built: while later elements are built an exception destroys them, in the order
   of construction with the elements. */
void note_element_temporaries(const dynamic_init* element, std::vector<dynamic_init*> temporaries);
/* Whether `element` is a prepared element. */
bool element_cleanup_prepared(const dynamic_init* element);
/* After a prepared element's construction into `target` at the location: an exception now
   destroys it too. */
void note_element_built(dynamic_init* element, init_target* target, insert_location* location);
/* After a brace-built class element's last member, built into `target` at the location: an
   exception now destroys it whole. */
void note_aggregate_element_built(const constant_entry* element, init_target* target, insert_location* location);
/* After the last element of `record`'s aggregate: the state at the declaration again. */
void end_element_cleanups(const dynamic_init* record, insert_location* location);
/* Forgets what a stopped unit left prepared. */
void element_cleanups_reset_unit();

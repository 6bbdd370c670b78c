#pragma once
/* Routine bodies whose completion (lowering for the back end, needed marking) waits for the end
   of the unit. The lowering rewrites shared type records (a pointer-to-member type becomes a
   typedef of its representation), so a body lowered while the unit is still parsed would change
   the types the rest of the parse compares and converts. */

#include "compiler_core/parser/tqf/il_alloc/il_entries.h"

/* Asked at the pop of a routine's body scope: true when its completion is queued instead of done
   now (C++, a single translation unit, outside template definitions). */
bool deferral_test(routine_entry* routine);
/* At the end of the unit's parse: completes every queued body in the order the bodies ended.
   Bodies ending later are completed as they end. */
void complete_deferred_functions();
void deferred_completion_one_time_init();

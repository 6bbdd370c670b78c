/* Designators inside braced initializer lists: "[index]" and ".field" (with "=") chosen by
   the designators switch, and the GNU forms "[first ... last]", "field:" and "[index]"
   without "=" chosen by the extended-designators switch. Each link is read by the aggregate
   level it designates into and recorded as a designator element of that level. */
#pragma once

#include "compiler_core/parser/tqf/decl_inits/initializer_scan_state.h"

/* The switches as the language mode sets them. */
bool designators_enabled();
bool extended_designators_enabled();

bool designator_starts_here(initializer_scan_state* scan_state);
/* Reads one designator for the cursor's level; answers whether it read one. The cursor's
   position (index or field) is the designated one afterwards. */
bool scan_designator(initializer_scan_state* scan_state, initializer_cursor* cursor);

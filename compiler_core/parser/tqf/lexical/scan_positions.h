/* Source positions of places in the scanned text: the line buffer holds the current logical
   line rewritten (splices joined, trigraphs replaced, NUL characters escaped, multibyte
   characters taking several bytes), and each place maps back to the physical line and column
   it came from. */
#pragma once

#include "compiler_core/parser/tqf/error/diagnostics.h"
#include "compiler_core/parser/tqf/il/source_position.h"

#include <cstdint>

void line_loc_to_source_pos(const char* place, source_position* position);
/* Issues a message at a place of the scanned text; the second form only while the MISRA C
   rule of `rule_index` is active. */
void diag_at_line_loc(diag_severity severity, int32_t number, const char* place);
void diag_at_line_loc_if_enabled(diag_severity severity, int32_t number, int32_t rule_index, const char* place);

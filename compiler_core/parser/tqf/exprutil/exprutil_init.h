/* The expression utilities' one-time set-up, run before the first translation unit. */
#pragma once

void exprutil_one_time_init();
/* A translation unit starts with empty free lists of operand nodes and pending references: the
   nodes freed before lie in an earlier unit's memory, and the unit keeps its lists apart from
   the other units' when it is switched away from and back. */
void exprutil_init_for_translation_unit();

/* The `hiding` rules of a class marked base_check. */
#pragma once

struct class_def_state;

/* In a base_check class a member that hides a member of a base must say `hiding` (1895),
   unless it overrides it or a using-declaration keeps the base member visible; `hiding` on a
   member that hides nothing is 1893, and on one whose hidden member a using-declaration names,
   1894. Other classes are not checked. */
void check_hiding_attributes(class_def_state* state);

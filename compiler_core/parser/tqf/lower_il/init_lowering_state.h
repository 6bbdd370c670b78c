/* The state of the initialization lowering that each translation unit keeps (run-time routine
   caches, variable-length array types, free lists, queued statements), its registration with
   the unit driver and its reset when a compilation starts. */
#pragma once

void init_lowering_register_unit_variables();
void init_lowering_reset_for_compilation();

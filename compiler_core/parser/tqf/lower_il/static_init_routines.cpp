/* Static-initialization routines: each takes a batch of the file scope's pending dynamic
   initializations, in declaration order, until none is left. */
#include "compiler_core/parser/tqf/lower_il/static_init_routines.h"

#include "compiler_core/parser/tqf/il_alloc/il_header.h"
#include "compiler_core/parser/tqf/lower_il/lowering_stops.h"

void lower_static_init_routines() {
  while (il_header.file_scope->dynamic_inits) make_next_static_init_routine();
}

/* Interim bodies of the services of front-end modules that are not built yet. */
#include "compiler_core/parser/tqf/error/pending_services.h"

#include "compiler_core/parser/tqf/error/diag_services.h"
#include "compiler_core/parser/tqf/trans_unit/trans_unit.h"

// The routine's own name is turned into the string, so the message names the service that was
// called.
#define PENDING_SERVICE(name, provider) \
  void name() { not_built_yet(#name); }
// An initializer gets an empty body rather than a stop, so a start-up sequence can call it and
// carry on.
#define PENDING_INIT(name, provider) \
  void name() {}
#include "compiler_core/parser/tqf/error/pending_services.def"
#undef PENDING_INIT
#undef PENDING_SERVICE

bool cross_unit_correspondence_active = false;
bool translation_units_being_compared = false;

translation_unit* translation_unit_for_placement(const void*) { not_built_yet("translation_unit_for_placement"); }
void (*skip_to_stop_tokens_after_error)() = [] { hook_not_installed("skip_to_stop_tokens_after_error"); };

// The consistency check after a target's Failure.
#include "compiler_core/parser/tqf_specific/hooks/PaTargetFailure.h"

#include "compiler_core/util/FatalGeneralError.h"
#include "compiler_core/parser/tqf/error/error.h"

void pa_check_target_failure() {
  if (front_end_error_count == 0) FatalGeneralError("PaTargetControl inconsistency: Failure thrown, but no errors issued.");
}

// What a hook does when the target rejected a request by throwing PaTargetControl::Failure:
// the target must have issued its diagnostic first, so a Failure with no error counted yet
// is an inconsistency that ends the run. Otherwise the hook gives its "rejected" answer.
#pragma once

void pa_check_target_failure();

/* The one place where folding messages are issued. The same computation serves a constant
   expression (an error makes the result an error constant), an optional fold (an error leaves
   the operation to run time with a warning) and a silent trial (nothing is issued and the
   operation stays unfolded). */
#include "compiler_core/parser/tqf/folding/folding.h"

#include "compiler_core/parser/tqf/error/fe_message_delivery.h"

namespace {

void issue(diag_severity severity, int32_t message, int32_t rule, const fold_request& request) {
  diag_at_if_enabled(severity, message, rule, request.position);
}

}  // namespace

void report_fold_diagnostic(const fold_diagnostic& diagnostic, const fold_request& request, fold_outcome* outcome,
                            constant_entry* result) {
  if (!diagnostic.message) return;
  if (!request.diagnostics_wanted) {
    outcome->not_folded = true;
    return;
  }
  if (!request.in_constant_expression) {
    diag_severity severity = diagnostic.severity;
    if (severity >= ds_error) {
      severity = ds_warning;
      outcome->not_folded = true;
    }
    if (diagnostic.message == ec_zrn_truncating_cast_in_constant_expression || request.message_or_null) return;
    issue(severity, diagnostic.message, diagnostic.rule, request);
    return;
  }
  bool raised_by_console = false;
  if (diagnostic.severity < ds_error) {
    if (!forward_fe_message(uint32_t(diagnostic.message), diagnostic.severity, request.position)) {
      issue(diagnostic.severity, diagnostic.message, diagnostic.rule, request);
      return;
    }
    raised_by_console = true;
  }
  outcome->not_folded = false;
  if (request.message_or_null) {
    *request.message_or_null = diagnostic.message;
    make_error_constant(result);
    return;
  }
  if (diagnostic.message == ec_integer_truncated) {
    issue(ds_discretionary_error, ec_zrn_truncating_cast_in_constant_expression, diagnostic.rule, request);
    return;
  }
  if (raised_by_console) {
    issue(ds_discretionary_error, diagnostic.message, diagnostic.rule, request);
    return;
  }
  issue(ds_error, diagnostic.message, diagnostic.rule, request);
  make_error_constant(result);
}

// The message-level pragmas (diag_suppress, diag_remark, diag_warning, diag_error and
// diag_default): each names message tags whose level changes from the pragma's position on.
#pragma once

struct pending_pragma;
struct statement_entry;

void pa_pragma_diag(pending_pragma* pragma, void* entity, statement_entry* statement);

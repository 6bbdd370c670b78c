// Flushes the C runtime's standard output, for reports written just before the process
// may end abruptly.
#pragma once

void GeFlushStdout();

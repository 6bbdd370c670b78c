// Flushing the C runtime's standard output.
#include "compiler_core/util/GeFlushStdout.h"

#include <cstdio>

void GeFlushStdout() { std::fflush(stdout); }

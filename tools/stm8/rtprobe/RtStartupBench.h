// The start-up's and memcpy's benchmark beside the peer compiler's, printed after the
// routines' table of rtprobe --bench.
#pragma once

#include <ostream>

// Prints the table; answers the exit status.
int RtStartupBench(std::ostream& out);

// The floating-point part of rtprobe --bench: our float routines on our core beside the peer
// compiler's float library for the same operations, printed after the integer table.
#pragma once

#include <ostream>

void RtFloatPeerBench(std::ostream& out);

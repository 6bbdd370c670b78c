// The benchmark of the library: bytes and mean cycles per operation of our routines on our
// core beside the peer compiler's library routines for the same operation.
#pragma once

#include <ostream>

// Prints the table; answers the exit status.
int RtPeerBench(std::ostream& out);

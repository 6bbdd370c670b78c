// cgscript's allocator benchmark: a generated straight-line T8 function of a given number of
// instructions (byte and word loads, sums and copies under rising and falling pressure) fed to
// the register allocator as the rules would, timed from the iteration's start to the last
// register taken back; or the same function written as C, for a peer compiler. With `across`
// words loaded first and live to the end, every later vertex meets them all: the graph of a
// large function with a few long-lived values.
#pragma once

#include <cstdint>
#include <iosfwd>

// Prints "regal N instructions, V vertices, S without register: T ms"; status 0.
int RunRegalBench(int32_t instructions, int32_t across, std::ostream& out);
// Prints the function as C.
int PrintRegalBenchSource(int32_t instructions, int32_t across, std::ostream& out);

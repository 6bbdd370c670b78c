// stm8trace's --end mode: a run from reset to the first instruction the core does not know
// (the BREAK that ends a program), reported by its instruction and cycle counts, the final
// registers, the stack's deepest use and RAM ranges named through the program's link map.
#pragma once

#include "driver/sim/core/TdStandaloneCore.h"

#include <cstdint>
#include <iosfwd>
#include <string>
#include <vector>

struct Stm8EndRange {
  std::string name;     // the symbol the range starts at
  uint32_t length = 0;  // bytes, when `counter` is empty
  std::string counter;  // a 16-bit variable holding the length: the range is shown as text
};

struct Stm8EndRequest {
  std::string mapPath;
  std::vector<Stm8EndRange> ranges;
  uint64_t maxSteps = 0;
};

// Reads "NAME:LENGTH" (a hexadecimal dump) or "NAME:COUNTER" (text); false for neither.
bool ParseEndRange(const std::string& text, Stm8EndRange& range);

// Runs the loaded core and prints the report to `out`; 0, 1 when the run did not end within
// the step limit, 2 for a map or symbol that cannot be read, 3 when the stack grew out of the
// map's stack block CSTACK into the data below it (the message goes to `err`).
int RunToEnd(TdStandaloneCore& core, const Stm8EndRequest& request, std::ostream& out, std::ostream& err);

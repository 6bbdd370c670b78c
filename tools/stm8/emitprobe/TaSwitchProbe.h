// emitprobe's switch mode: a switch of the given width on the given case values, each case to
// a label of its own ("L<value>"), weighed by every registered generator; the candidates with
// their estimates, the one the function's goal chooses, its code and its table.
#pragma once

#include <cstdint>
#include <iosfwd>
#include <vector>

class OgOutput;

// `bits` 8, 16 or 32; goal 0 size, 2 speed. Answers the exit status: 0, or 2 for a width no
// generator takes.
int TaProbeSwitch(uint32_t bits, bool isSigned, const std::vector<uint64_t>& values, int32_t goal, OgOutput& output,
                  std::ostream& out);

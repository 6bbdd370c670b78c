// The names of the segment types that call-frame frames carry as numbers.
#pragma once

#include <cstdint>
#include <ostream>

namespace OgSegmentConstants {

// Stops the run for a number outside the known types.
const char* AsmName(std::int32_t segmentType);
void PrintAsmName(std::ostream& out, std::int32_t segmentType);

}  // namespace OgSegmentConstants

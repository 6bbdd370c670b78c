// Segment type names, indexed by the type number.
#include "compiler_core/output/cfi/OgSegmentConstants.h"

#include <array>

#include "compiler_core/diag/FatalGeneralError.h"

namespace {
constexpr std::array<const char*, 17> kNames = {
    "UNTYPED",   "CODE",     "CONST",    "DATA",     "NEARCODE",  "NEARCONST", "NEARDATA", "FARCODE", "FARCONST",
    "FARDATA",   "HUGECODE", "HUGECONST", "HUGEDATA", "XDATA",    "IDATA",     "BIT",      "REGISTER"};
}

const char* OgSegmentConstants::AsmName(std::int32_t segmentType) {
  if (segmentType < 0 || segmentType >= static_cast<std::int32_t>(kNames.size()))
    FatalGeneralErrorF("OgSegmentConstants::AsmName - Unknown segment type: %d", segmentType);
  return kNames[segmentType];
}

void OgSegmentConstants::PrintAsmName(std::ostream& out, std::int32_t segmentType) { out << AsmName(segmentType); }

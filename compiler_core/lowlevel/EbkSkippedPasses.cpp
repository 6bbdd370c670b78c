// The table of the low-level passes not built yet and their trace lines.
#include "compiler_core/lowlevel/EbkSkippedPasses.h"

#include "compiler_core/util/GePhaseTimer.h"

namespace {

// In the order of the enumeration.
constexpr const char* kTraceLines[] = {
    "skipped EbkCrossCallGroupAnalysis: not built yet",
};

}  // namespace

bool EbkSkip(EbkSkippedPass pass) {
  GePhaseTimer trace(kTraceLines[static_cast<int>(pass)]);
  return false;
}

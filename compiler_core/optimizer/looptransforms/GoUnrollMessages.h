// The unrolling messages, each given at most once per #pragma unroll position in a
// compilation: a factor truncated (from a constant or from a run-time trip count) and a loop
// that could not be unrolled.
#pragma once

#include <cstdint>

class DiSourceRange;

void GoReportUnrollTruncated(const DiSourceRange& position, uint32_t requested, uint32_t used, bool runtime);
void GoReportCouldNotUnroll(const DiSourceRange& position);

// What every routine test of the bench shares: the libraries and flavours a routine runs
// in, one bench per library for the whole test binary, and the count of random cases
// (RT_RANDOM_CASES, 100,000 unless set).
#pragma once

#include "tools/stm8/rtprobe/RtBench.h"

#include <cstdint>
#include <cstdlib>
#include <memory>

struct RtFlavour {
  const char* name;
  RtBench::Library library;
  bool far;
};

inline constexpr RtFlavour kRtFlavours[] = {
    {"small near", RtBench::Library::kSmall, false},
    {"small far", RtBench::Library::kSmall, true},
    {"large", RtBench::Library::kLarge, true},
};

inline uint64_t RtRandomCases() {
  const char* text = std::getenv("RT_RANDOM_CASES");
  return text ? std::strtoull(text, nullptr, 10) : 100'000;
}

inline RtBench& RtSharedBench(RtBench::Library library) {
  static std::unique_ptr<RtBench> benches[3];
  std::unique_ptr<RtBench>& bench = benches[int(library)];
  if (!bench) bench = std::make_unique<RtBench>(library);
  return *bench;
}

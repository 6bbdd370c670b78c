// What the routine expansion tests ask of an expansion: that a request stops with a text,
// and the registers of a set in order; and the wide registers they name.
#pragma once

#include "compiler_core/util/SmallBitSet.h"
#include "compiler_core/stm8/model/TaReg.h"
#include "tests/support/ConsoleStop.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

// The numbered wide virtual registers the expansion tests name.
inline constexpr uint32_t kW0 = TaReg::kW0, kW1 = TaReg::kW0 + 1, kW2 = TaReg::kW0 + 2, kW3 = TaReg::kW0 + 3,
                          kW4 = TaReg::kW0 + 4, kW6 = TaReg::kW0 + 6;
inline constexpr uint32_t kE0 = TaReg::kE0, kE1 = TaReg::kE0 + 1, kE2 = TaReg::kE0 + 2;
inline constexpr uint32_t kL0 = TaReg::kL0, kL1 = TaReg::kL0 + 1, kL2 = TaReg::kL0 + 2, kL3 = TaReg::kL0 + 3;

// The request stops the compiler with a report that holds the text.
inline void ExpectStop(const std::function<void()>& request, const std::string& text) {
  const std::string report = StopReport(request);
  EXPECT_NE(report.find(text), std::string::npos) << report;
}

inline std::vector<uint32_t> Members(const SmallBitSet& set) {
  std::vector<uint32_t> members;
  for (uint32_t reg = 0; reg < TaReg::kCount; ++reg)
    if (set.Contains(reg)) members.push_back(reg);
  return members;
}

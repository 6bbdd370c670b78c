// What the routine expansion tests ask of an expansion: that a request stops with a text,
// and the registers of a set in order.
#pragma once

#include "compiler_core/util/SmallBitSet.h"
#include "compiler_core/stm8/model/TaReg.h"
#include "tests/support/ConsoleStop.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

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

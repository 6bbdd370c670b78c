// A made-up program for the profiling tests: main, f and g at known addresses (h has
// no location), each test starting with a fresh function table and no profilers.
#pragma once

#include "driver/ui/profiling/DbuProfiling.h"

#include <gtest/gtest.h>

namespace profiling_test {

constexpr uint32_t kMain = 0x8000;
constexpr uint32_t kF = 0x8010;
constexpr uint32_t kG = 0x8020;

inline std::vector<ProfiledFunction> Program() {
  std::vector<ProfiledFunction> functions;
  const auto add = [&](int32_t handle, const char* name, bool located, uint32_t address) {
    ProfiledFunction function;
    function.handle = handle;
    function.keyName = function.name = name;
    function.hasLocation = located;
    function.address = address;
    functions.push_back(function);
  };
  add(1, "main", true, kMain);
  add(2, "f", true, kF);
  add(3, "g", true, kG);
  add(4, "h", false, 0);
  return functions;
}

struct ProfilingTest : testing::Test {
  void SetUp() override {
    ForgetFunctionTableForTest();
    SetProfiledFunctionLister(Program);
    BuildFunctionTable();
    ResetProfilingTotal();
    SetProfilingLast(0);
  }
  void TearDown() override { ForgetFunctionTableForTest(); }

  static ProfiledFunction& Function(uint32_t address) { return *FindFunctionAtAddress(address); }
};

}  // namespace profiling_test

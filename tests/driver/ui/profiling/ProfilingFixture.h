// A made-up program for the profiling tests: main, f and g at known addresses (h has
// no location), each test starting with a fresh function table and no profilers; and,
// for the tests of a driver's profiling session, the kernel stand-in bound as well.
#pragma once

#include "driver/ui/profiling/DbuProfiling.h"
#include "driver/ui/profiling/DbuProfilingManager.h"
#include "driver/ui/profiling/DbuSamplingRanges.h"
#include "tests/driver/framework/FrameworkTestKernel.h"

#include <gtest/gtest.h>

#include <initializer_list>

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

// The kernel stand-in bound, the made-up program's function table fresh and the clock at
// 0; the flat sources' range lister a test sets goes back to the kernel at the end.
struct ProfilingSessionTest : FrameworkTest {
  void SetUp() override {
    FrameworkTest::SetUp();
    Bind();
    ForgetFunctionTableForTest();
    SetProfiledFunctionLister(Program);
    ResetProfilingTotal();
    SetProfilingLast(0);
  }
  void TearDown() override {
    SetProgramRangeLister(nullptr);
    ForgetFunctionTableForTest();
    FrameworkTest::TearDown();
  }
  // The manager told what a driver tells it before its session starts: code in zone 0,
  // the source kinds it offers, its default source.
  static DbuProfilingManager& PrepareSession(DbuProfilingManager& manager, std::initializer_list<int32_t> kinds,
                                             int32_t defaultSource) {
    manager.InitProfiling(0);
    for (int32_t kind : kinds)
      manager.RegisterSourceKind(kind);
    manager.SetDefaultSource(defaultSource);
    return manager;
  }
};

}  // namespace profiling_test

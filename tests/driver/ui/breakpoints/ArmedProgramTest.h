// The fixture of the breakpoint tests that place requests: the kernel with the test
// program, the request registry placing into a recording target, the breakpoints armed.
#pragma once

#include "driver/ui/breakpoints/DbpBreakpointBase.h"
#include "driver/ui/breakpoints/DbpRequestRegistry.h"
#include "tests/driver/framework/FrameworkTestKernel.h"
#include "tests/driver/ui/breakpoints/BreakTargetFake.h"

class ArmedProgramTest : public FrameworkTest {
protected:
  void SetUp() override {
    FrameworkTest::SetUp();
    BindWithProgram();
    RequestRegistry().SetTarget(&target);
    Dbp::SetBreakpointsActive(true);
  }
  void TearDown() override {
    Dbp::SetBreakpointsActive(false);
    RequestRegistry().Clear();
    RequestRegistry().SetTarget(nullptr);
    FrameworkTest::TearDown();
  }

  BreakTargetFake target;
};

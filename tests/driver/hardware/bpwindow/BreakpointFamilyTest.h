// The hardware family's code and data categories over the framework's test kernel and
// places.elf, with the recording target: the fixture of the Breakpoints window's tests.
#pragma once

#include "driver/ui/breakpoints/DbuBreakFamily.h"
#include "driver/ui/breakpoints/DbuBreakpoints.h"
#include "driver/ui/breakpoints/DbuCategories.h"
#include "driver/ui/breakpoints/DbuDescriptors.h"
#include "driver/ui/breakpoints/DbuLowLevelBreakRegistry.h"
#include "tests/driver/framework/FrameworkTestKernel.h"
#include "tests/driver/ui/breakpoints/BreakTargetFake.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>

class BreakpointFamilyTest : public FrameworkTest {
protected:
  void SetUp() override {
    FrameworkTest::SetUp();
    BindWithProgram();
    LowLevelBreakRegistry().SetTarget(&fake);
    CreateDbuCategory(0, 0, 0);
    CreateDbuCategory(2, 0, 0);
    kernel.Notify(7);
  }
  void TearDown() override {
    // A run clears the last stop's hit ids, which would otherwise mark the next test's rows.
    kernel.Notify(1);
    DestroyAllDbuCategories();
    kernel.Notify(12);
    LowLevelBreakRegistry().SetTarget(nullptr);
    FrameworkTest::TearDown();
  }
  void AddCode(const std::string& location, bool enabled = true) {
    Dbu::CodeBreakpointDescr code;
    code.location = location;
    code.enabled = enabled;
    ASSERT_TRUE(code.Apply());
  }
  // The first breakpoint's condition changes behind the window's back.
  void SetFirstCondition(const std::string& expression) {
    auto* code = dynamic_cast<Dbu::CodeBreakpoint*>(ListAllBreakpoints().at(0));
    ASSERT_NE(code, nullptr);
    DbuBpStdConditionData condition;
    condition.SetExpression(expression, 0);
    code->SetCondition(condition);
  }
  void AddData(const std::string& location) {
    Dbu::DataBreakpointDescr data;
    data.location = location;
    data.access = 2;
    ASSERT_TRUE(data.Apply());
  }

  BreakTargetFake fake;
  int64_t now = 100;
  std::function<int64_t()> clock = [this] { return now; };
};

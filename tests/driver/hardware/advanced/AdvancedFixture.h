// The hardware family's fixture with the advanced category made after the others.
#pragma once

#include "driver/hardware/advanced/TdAdvancedBreakpoint.h"
#include "tests/driver/hardware/bpwindow/PageTest.h"

#include <string>

// Adds the advanced category to PageTest's set-up and removes it again in reverse order, so that
// it exists only while the base fixture's state does. Made fills a descriptor and leaves its other
// members at their defaults, and Objects lists what the category holds.
class AdvancedTest : public PageTest {
protected:
  void SetUp() override {
    PageTest::SetUp();
    TdAdvancedBreakpoint::CreateCategory();
  }
  void TearDown() override {
    TdAdvancedBreakpoint::DestroyCategory();
    PageTest::TearDown();
  }
  static TdAdvancedBreakpoint::Descriptor Made(const std::string& first, const std::string& second, uint32_t type,
                                               uint32_t access) {
    TdAdvancedBreakpoint::Descriptor made;
    made.first = first;
    made.second = second;
    made.type = type;
    made.access = access;
    return made;
  }
  // The category's breakpoints in the kernel's order.
  static std::vector<TdAdvancedBreakpoint::Object*> Objects() {
    std::vector<TdAdvancedBreakpoint::Object*> objects;
    // The cast yields null for a breakpoint of another class, which keeps its place in the list.
    for (DkUserBreakpointBase* breakpoint : ListCategoryBreakpoints(TdAdvancedBreakpoint::CurrentCategory()))
      objects.push_back(dynamic_cast<TdAdvancedBreakpoint::Object*>(breakpoint));
    return objects;
  }
};

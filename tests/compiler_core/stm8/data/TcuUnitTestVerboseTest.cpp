// The self-check harness in a verbose run: TCU_UNIT_VERBOSE is read once, so this program
// sets it (to the empty text, which counts as set) before anything asks.
#include "tests/compiler_core/stm8/data/SelfCheckCase.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

const bool verbose = setenv("TCU_UNIT_VERBOSE", "", 1) == 0;

std::string Printed(const std::function<void()>& action) {
  testing::internal::CaptureStdout();
  action();
  return testing::internal::GetCapturedStdout();
}

TEST(TcuUnitTestVerbose, EveryCaseHasAHeadingAndLinesOfDotsBreakAfterSeventyTwoColumns) {
  ASSERT_TRUE(verbose);
  SelfCheckCase dots("dots", [](TcuUnitTestCase& test) {
    for (int i = 0; i < 80; ++i) test.Check(true, "");
  });
  EXPECT_EQ(Printed(RunAllSelfChecks), "Testing dots:\n [" + std::string(70, '.') + "\n" + std::string(10, '.') + "]\n");
}

TEST(TcuUnitTestVerbose, TheIndentAfterAnErrorCountsOnTheColumnBeforeIt) {
  setenv("TCU_UNIT_IGNORE_ERRORS", "1", 1);
  SelfCheckCase late("late", [](TcuUnitTestCase& test) {
    for (int i = 0; i < 65; ++i) test.Progress();
    test.Error("e");
    test.Progress();
  });
  std::string report = Printed(RunAllSelfChecks);
  unsetenv("TCU_UNIT_IGNORE_ERRORS");
  // Column 67 before the error: the eight blanks would pass 72, so they start a new line.
  EXPECT_EQ(report.substr(0, report.find('*')),
            "Testing late:\n [" + std::string(65, '.') + "\n  Unit Test Error: e\n\n        .]\n");
}

}  // namespace

// The self-check harness in a quiet run: what passing and failing cases print, the texts of
// failed checks, and the verdict that ends the run unless TCU_UNIT_IGNORE_ERRORS is set.
#include "tests/compiler_core/stm8/data/SelfCheckCase.h"
#include "tests/support/ConsoleStop.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

// The counts are fixed, so a test that expects this text needs exactly one failing case with three
// failed checks.
const char kVerdict[] =
    "**************************************************\n"
    "*** Failed modules: 1\n"
    "*** Failed tests:   3\n"
    "***\n"
    "*** Set the trace variable TCU_UNIT_IGNORE_ERRORS to ignore errors\n"
    "**************************************************\n";

// An action that throws would leave the capture open, which is why the test that expects a stop
// captures by hand.
std::string Printed(const std::function<void()>& action) {
  testing::internal::CaptureStdout();
  action();
  return testing::internal::GetCapturedStdout();
}

class TcuUnitTestCaseTest : public testing::Test {
protected:
  // The environment belongs to the whole process: a variable left over from another test would
  // turn the expected stop into a run that goes on.
  TcuUnitTestCaseTest() { unsetenv("TCU_UNIT_IGNORE_ERRORS"); }
  ~TcuUnitTestCaseTest() override { unsetenv("TCU_UNIT_IGNORE_ERRORS"); }
};

TEST_F(TcuUnitTestCaseTest, PassingCasesPrintNothing) {
  EXPECT_EQ(Printed(RunAllSelfChecks), "");
  bool ran = false;
  // The case is never passed to the run; constructing it is enough for RunAllSelfChecks to find
  // it.
  SelfCheckCase passing("quiet", [&](TcuUnitTestCase& test) {
    ran = true;
    test.Check(true, "never shown");
    // Equal operands are the limit at which all three comparisons still pass.
    test.CheckEqual(4, 4, "");
    test.CheckGreaterOrEqual(4, 4, "");
    test.CheckLessOrEqual(4, 4, "");
    test.Progress();
  });
  EXPECT_EQ(Printed(RunAllSelfChecks), "");
  EXPECT_TRUE(ran);
}

TEST_F(TcuUnitTestCaseTest, FailedChecksAreReportedAndTheRunEnds) {
  // The passing case must leave no trace, neither a heading nor a count among the failed modules.
  SelfCheckCase passing("fine", [](TcuUnitTestCase& test) { test.Check(true, ""); });
  SelfCheckCase failing("sums", [](TcuUnitTestCase& test) {
    test.CheckEqual(3, 4, "x");
    test.CheckGreaterOrEqual(3, 4, "y");
    test.Check(true, "");
    // Reported as "3 >= 4": the operands are swapped and the check is worded as greater-or-equal.
    test.CheckLessOrEqual(4, 3, "y");
  });
  testing::internal::CaptureStdout();
  testing::internal::CaptureStderr();
  bool stopped = false;
  try {
    // The stop arrives as an exception. It is only noted here, so that both captures are closed
    // before anything is checked.
    RunAllSelfChecks();
  } catch (const MsConsoleException&) {
    stopped = true;
  }
  std::string report = testing::internal::GetCapturedStdout();
  std::string stop = FoldedText(testing::internal::GetCapturedStderr());
  EXPECT_TRUE(stopped);
  EXPECT_EQ(report,
            std::string("Testing sums:\n [\n  Unit Test Error: 3 != 4 -- x\n        \n  Unit Test Error: 3 >= 4 -- y\n"
                        "        \n  Unit Test Error: 3 >= 4 -- y\n        ]\n") +
                kVerdict);
  EXPECT_EQ(stop, InternalErrorReport("Unit test failed.") + " Fatal error detected, aborting.");
}

TEST_F(TcuUnitTestCaseTest, IgnoringErrorsKeepsTheReportAndGoesOn) {
  setenv("TCU_UNIT_IGNORE_ERRORS", "", 1);
  SelfCheckCase failing("errors", [](TcuUnitTestCase& test) {
    test.Error("one");
    test.Error("two");
    test.Error("three");
  });
  std::string report = Printed(RunAllSelfChecks);
  // Searching backwards from position 0 can match only at the start, so this tests the beginning
  // of the report.
  EXPECT_EQ(report.rfind("Testing errors:\n [\n  Unit Test Error: one\n", 0), 0u) << report;
  EXPECT_NE(report.find(kVerdict), std::string::npos) << report;
}

}  // namespace

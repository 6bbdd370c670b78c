// Consistency failures are internal errors under "CoreUtil/General" that stop the run.
#include "compiler_core/diag/FatalGeneralError.h"
#include "compiler_core/diag/MsConsoleException.h"
#include "tests/support/FoldedText.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(FatalGeneralError, ReportsUnderTheGeneralCategoryAndStops) {
  testing::internal::CaptureStderr();
  EXPECT_THROW(FatalGeneralErrorF("bad %s %d", "thing", 7), MsConsoleException);
  EXPECT_EQ(FoldedText(testing::internal::GetCapturedStderr()),
            "Internal error: [CoreUtil/General]: bad thing 7 Fatal error detected, aborting. ");
}

TEST(FatalGeneralError, OverlongTextsAreCutNotLost) {
  std::string text(3000, 'x');
  testing::internal::CaptureStderr();
  EXPECT_THROW(FatalGeneralErrorF("%s", text.c_str()), MsConsoleException);
  std::string report = FoldedText(testing::internal::GetCapturedStderr());
  EXPECT_NE(report.find("[CoreUtil/General]: " + std::string(2000, 'x').substr(0, 40)), std::string::npos);
  size_t xs = 0;
  for (char c : report) xs += c == 'x';
  EXPECT_EQ(xs, 2000u);
}

}  // namespace

// Consistency failures are internal errors under "CoreUtil/General" that stop the run.
#include "compiler_core/util/FatalGeneralError.h"
#include "tests/support/ConsoleStop.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Sends formatted failures through StopReport and compares the report, first whole and then for a
// text too long to keep.
TEST(FatalGeneralError, ReportsUnderTheGeneralCategoryAndStops) {
  EXPECT_EQ(StopReport([] { FatalGeneralErrorF("bad %s %d", "thing", 7); }),
            InternalErrorReport("bad thing 7") + " Fatal error detected, aborting.");
}

TEST(FatalGeneralError, OverlongTextsAreCutNotLost) {
  std::string text(3000, 'x');
  std::string report = StopReport([&] { FatalGeneralErrorF("%s", text.c_str()); });
  EXPECT_NE(report.find("[CoreUtil/General]: " + std::string(2000, 'x').substr(0, 40)), std::string::npos);
  // The wording around the text holds no x, so the count is exactly what survived: 2000 of 3000
  // characters.
  size_t xs = 0;
  for (char c : report) xs += c == 'x';
  EXPECT_EQ(xs, 2000u);
}

}  // namespace

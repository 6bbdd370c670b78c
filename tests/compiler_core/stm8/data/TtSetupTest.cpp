// The target layer's setup functions that stop the run, and the keyword comparison.
#include "compiler_core/stm8/data/TtSetup.h"
#include "tests/support/ConsoleStop.h"

#include <gtest/gtest.h>

namespace {

TEST(TtSetup, TheTtMessagesWaitForTheirHandler) {
  EXPECT_EQ(StopReport([] { TtSetup::AssertDiagnosticMessages("Ect"); }),
            "Internal error: [TtSetup::AssertDiagnosticMessages]: Ect wants diagnostic messages but they are not "
            "installed Fatal error detected, aborting.");
  EXPECT_EQ(StopReport([] { TtSetup::InstallDiagnosticMessages(); }),
            InternalErrorReport("TtError: not built yet") + " Fatal error detected, aborting.");
}

TEST(TtSetup, KeywordsDifferOnlyBeyondLetterCase) {
  EXPECT_FALSE(KeywordDiffers("stm8", "STM8"));
  EXPECT_FALSE(KeywordDiffers("", ""));
  EXPECT_TRUE(KeywordDiffers("stm8", "stm8a"));
  EXPECT_TRUE(KeywordDiffers("small", "smal1"));
}

}  // namespace

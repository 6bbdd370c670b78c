// The target layer's set-up of its "Tt" messages, and the keyword comparison.
#include "compiler_core/stm8/data/TtSetup.h"

#include "compiler_core/diag/target/TtMessageHandlerCore.h"
#include "compiler_core/stm8/data/TtError.h"
#include "tests/support/ConsoleStop.h"

#include <gtest/gtest.h>

#include <sstream>

namespace {

// Before the set-up installs them nobody may report "Tt" messages; afterwards each has its level
// and shows its formatted text.
TEST(TtSetup, TheTtMessagesAreUsableOnceInstalled) {
  EXPECT_EQ(StopReport([] { TtSetup::AssertDiagnosticMessages("Ect"); }),
            "Internal error: [TtSetup::AssertDiagnosticMessages]: Ect wants diagnostic messages but they are not "
            "installed Fatal error detected, aborting.");
  TtSetup::InstallDiagnosticMessages();
  TtSetup::AssertDiagnosticMessages("Ect");
  std::ostringstream dump;
  MsConsole::Instance().DumpDiagnosticTables(dump);
  EXPECT_NE(dump.str().find("Tt000:  general error: %s\nTt001:  malformed #pragma\n"), std::string::npos)
      << dump.str();
  EXPECT_NE(dump.str().find("Tt008:  Illegal number of arguments\n"), std::string::npos);
  EXPECT_EQ(dump.str().find("Tt009"), std::string::npos);

  MsConsole::Instance().BeginImmediateOutput();
  testing::internal::CaptureStderr();
  TtError().Report({}, 6, "__fast");
  EXPECT_EQ(FoldedText(testing::internal::GetCapturedStderr()), "Error[Tt006]: Unknown function attribute '__fast'");
  EXPECT_EQ(StopReport([] { TtError().Report({}, 0, "no registers"); }),
            "Fatal error[Tt000]: general error: no registers Fatal error detected, aborting.");
}

TEST(TtSetup, KeywordsDifferOnlyBeyondLetterCase) {
  EXPECT_FALSE(KeywordDiffers("stm8", "STM8"));
  EXPECT_FALSE(KeywordDiffers("", ""));
  EXPECT_TRUE(KeywordDiffers("stm8", "stm8a"));
  EXPECT_TRUE(KeywordDiffers("small", "smal1"));
}

}  // namespace

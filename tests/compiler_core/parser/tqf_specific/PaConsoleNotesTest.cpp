// The adapter's plain notes and the back end's remarks as the console delivers them: a note is
// one line of text whatever the diagnostic settings; a remark is shown only with remarks on,
// with its text argument in place, and the user's level for its tag applies.
#include "compiler_core/diag/MsConsole.h"
#include "compiler_core/parser/tqf/error/fe_messages.h"
#include "compiler_core/parser/tqf_specific/PaFrontEndMessages.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

std::string Printed(const std::function<void()>& action) {
  testing::internal::CaptureStdout();
  testing::internal::CaptureStderr();
  action();
  return testing::internal::GetCapturedStdout() + testing::internal::GetCapturedStderr();
}

TEST(PaConsoleNotes, ANoteIsAPlainLine) {
  // Texts wait for the sign-on until output has begun.
  MsConsole::Instance().BeginImmediateOutput();
  MsConsole::Instance().SetRemarksEnabled(false);
  EXPECT_EQ(Printed([] { pa_console_note("  Enabled rules: 1-3"); }), "  Enabled rules: 1-3\n");
}

TEST(PaConsoleNotes, ARemarkFollowsTheDiagnosticSettings) {
  MsConsole& console = MsConsole::Instance();
  const MsgId tag = FrontEndMessageIdentity(2104);  // "the type attribute %sq is not allowed ..."
  auto remark = [&] { pa_report_level5(tag, DiSourceRange(), "__near", 7); };
  console.SetRemarksEnabled(false);
  uint32_t errors = console.ErrorCount();
  EXPECT_EQ(Printed(remark), "");
  console.SetRemarksEnabled(true);
  std::string shown = Printed(remark);
  EXPECT_NE(shown.find("Remark[Pa002]: the type attribute \"__near\" is not allowed"), std::string::npos) << shown;
  ASSERT_TRUE(console.SetTagLevel(tag, MsConsole::kError));
  shown = Printed(remark);
  EXPECT_NE(shown.find("Error[Pa002]"), std::string::npos) << shown;
  EXPECT_EQ(console.ErrorCount(), errors + 1);
  console.SetTagLevel(tag, MsConsole::kRemark);
  console.SetRemarksEnabled(false);
}

}  // namespace

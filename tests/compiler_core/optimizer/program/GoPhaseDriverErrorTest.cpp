// Errors reported by the end of inlining end the run: the timers stop after "Inlining" and
// nothing reaches the back end. Its own program: the error stays counted for the process.
#include "compiler_core/diag/MsConsole.h"
#include "compiler_core/optimizer/entry/GoMessages.h"
#include "compiler_core/util/GePhaseTimer.h"
#include "tests/compiler_core/optimizer/program/DriverFixture.h"

#include <sstream>

namespace {

using DriverAfterError = DriverFixture;

TEST_F(DriverAfterError, ErrorsOfPhaseOneStopTheRunAfterInlining) {
  RegisterGoMessages();
  static std::ostringstream trace;
  GeTracerSetStream(&trace);
  GeTracerEnableTrace();
  GoPassRun folding = GoPassRegistry::Instance().Install(GoPassId::string_folding, [](GoFunctionImpl&, const GoPassArgs&) {
    testing::internal::CaptureStderr();
    testing::internal::CaptureStdout();
    MsConsole::Instance().ReportStrings(MsConsole::kError, kGoUnknownPragmaToken, {}, "x", "");
    testing::internal::GetCapturedStdout();
    testing::internal::GetCapturedStderr();
    return false;
  });
  Add(Symbol("f"), "enter\nleave 3\n");
  driver.Run(nullptr, {});
  GoPassRegistry::Instance().Install(GoPassId::string_folding, folding);
  const std::string timers = trace.str();
  EXPECT_NE(timers.find("-> Inlining"), std::string::npos);
  EXPECT_EQ(timers.find("phase 2"), std::string::npos);
  EXPECT_EQ(timers.find("Functionwise"), std::string::npos);
  EXPECT_TRUE(generated().empty());
  std::ostringstream summary;
  EXPECT_EQ(MsConsole::Instance().PrintSummary(summary), 2);
}

}  // namespace

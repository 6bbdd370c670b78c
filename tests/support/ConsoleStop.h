// Runs an action that must stop the compiler through the console and answers what it printed
// on both output streams, folded (FoldedText) so that wrapped reports compare as one line; or,
// for death tests, ends the process with the status the compiler's run would end with.
#pragma once

#include "compiler_core/diag/MsConsole.h"
#include "compiler_core/diag/MsConsoleException.h"
#include "tests/support/FoldedText.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <iostream>
#include <sstream>
#include <string>

// What the compiler's entry does with a stop: the console's summary gives the exit status, and
// what was reported goes to standard error.
[[noreturn]] inline void RunAsTheCompiler(const std::function<void()>& action) {
  std::ostringstream printed;
  MsConsole& console = MsConsole::Instance();
  console.SetStandardHandlerStream(printed);
  console.BeginImmediateOutput();
  try {
    action();
  } catch (const MsConsoleException&) {
  }
  std::ostringstream summary;
  const int status = console.PrintSummary(summary);
  std::cerr << printed.str();
  std::exit(status);
}

inline std::string StopReport(const std::function<void()>& action) {
  testing::internal::CaptureStdout();
  testing::internal::CaptureStderr();
  bool stopped = false;
  try {
    action();
  } catch (const MsConsoleException&) {
    stopped = true;
  }
  const std::string printed = testing::internal::GetCapturedStdout() + testing::internal::GetCapturedStderr();
  EXPECT_TRUE(stopped) << "no stop; printed: " << printed;
  return FoldedText(printed);
}

// The report of a consistency failure.
inline std::string InternalErrorReport(const std::string& text) {
  return "Internal error: [CoreUtil/General]: " + text;
}

// The console counts an error to the end of the process, and the compiler writes nothing after
// one: a case that reports an error runs its checks in a process of its own, so that the cases
// after it in the same test program still start without errors.
inline void InOwnProcess(const std::function<void()>& checks) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        checks();
        std::exit(testing::Test::HasFailure() ? 1 : 0);
      },
      testing::ExitedWithCode(0), "");
}

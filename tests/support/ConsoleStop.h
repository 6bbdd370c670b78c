// Runs an action that must stop the compiler through the console and answers what it printed
// on both output streams, folded (FoldedText) so that wrapped reports compare as one line.
#pragma once

#include "compiler_core/diag/MsConsoleException.h"
#include "tests/support/FoldedText.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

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

// Test helper: runs an action that must stop the compiler through the console and answers
// the report it printed (on either output stream), with the console's line wrapping undone (every run of blanks and
// line breaks becomes one blank).
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "compiler_core/diag/MsConsoleException.h"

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
  std::string flat;
  for (char c : printed) {
    const bool blank = c == ' ' || c == '\n' || c == '\t';
    if (blank && (flat.empty() || flat.back() == ' ')) continue;
    flat += blank ? ' ' : c;
  }
  if (!flat.empty() && flat.back() == ' ') flat.pop_back();
  return flat;
}

inline std::string InternalErrorReport(const std::string& text) {
  return "Internal error: [CoreUtil/General]: " + text;
}

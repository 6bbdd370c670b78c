// The in-process kernel that the framework tests bind to, with what it logged
// and traced collected for checking.
#pragma once

#include "platform/kernel/Kernel.h"
#include "platform/orvikcore/IfRunMode.h"
#include "platform/win32/CallJournal.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

// Resets the kernel, the run mode, the pending result and the queue, and
// collects the kernel's log and trace lines.
class FrameworkTest : public ::testing::Test {
protected:
  void SetUp() override;
  void TearDown() override;
  // Binds the driver to the kernel (plug-in mode).
  void Bind();

  platform::kernel::Kernel& kernel = platform::kernel::TheKernel();
  std::vector<std::string> log;
  std::vector<std::string> trace;
};

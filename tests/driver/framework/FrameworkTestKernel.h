// The in-process kernel that the framework tests bind to, with what it logged
// and traced collected for checking.
#pragma once

#include "platform/kernel/Kernel.h"
#include "platform/orvikcore/IfRunMode.h"
#include "platform/win32/CallJournal.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

// Resets the kernel, the run mode, the pending result and the queue, and
// collects the kernel's log and trace lines.
class FrameworkTest : public ::testing::Test {
public:
  // The target memory behind the driver of BindWithProgram.
  static std::vector<uint8_t> target;

protected:
  void SetUp() override;
  void TearDown() override;
  // Binds the driver to the kernel (plug-in mode).
  void Bind();
  // Binds, gives the kernel a driver whose memory is target (64 KiB, zero) and
  // loads the symbols of the test program.
  void BindWithProgram();
  // Kernel trace lines that name the slot ("160 ReleaseContext(").
  int CountCalls(const std::string& slotAndName) const;
  // When the test ends, everything the kernel lent must be back and nothing misused.
  void ExpectNothingLentOutAtEnd() { checkLoans_ = true; }

  platform::kernel::Kernel& kernel = platform::kernel::TheKernel();
  std::vector<std::string> log;
  std::vector<std::string> trace;

private:
  bool checkLoans_ = false;
};

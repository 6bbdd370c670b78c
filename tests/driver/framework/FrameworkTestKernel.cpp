// Set-up shared by the framework tests.
#include "tests/driver/framework/FrameworkTestKernel.h"

#include "driver/framework/DbuMessageQueue.h"
#include "driver/framework/DbuPendingResult.h"
#include "driver/framework/DkHostBinding.h"
#include "driver/framework/DkKernel.h"
#include "platform/orvikcore/IfRunMode.h"
#include "platform/win32/CallJournal.h"

void FrameworkTest::SetUp() {
  kernel.Reset();
  kernel.SetLogSink([this](const std::string& line) { log.push_back(line); });
  kernel.SetTrace([this](const std::string& line) { trace.push_back(line); });
  kernel.SetTrapHandler([](int slot) { FAIL() << "trap of kernel slot " << slot; });
  platform::orvikcore::SetUsingMode(platform::orvikcore::UsingMode::Batch);
  platform::JournalTake();
  platform::ClearScriptedAnswers();
  ClearPendingDriverResult();
  GetKernelBinding().SetTable(nullptr);
  SetQueueMessages(false);
  SetQueueWarnings(false);
  testing::internal::CaptureStderr();
  FlushQueuedMessages();
  testing::internal::GetCapturedStderr();
}

void FrameworkTest::TearDown() {
  kernel.SetTrace(nullptr);
  kernel.SetLogSink(nullptr);
  GetKernelBinding().SetTable(nullptr);
}

void FrameworkTest::Bind() {
  ASSERT_EQ(BindKernelTable(kernel.Table()), 0);
  log.clear();
  trace.clear();
}

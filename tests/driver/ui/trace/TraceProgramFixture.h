// The main trace of places.elf in the IDE mode: the program's lines, the editor with
// places.c open, and the trace on.
#pragma once

#include "driver/ui/trace/DbuSimpleTrace.h"
#include "driver/ui/trace/DbuSimpleTraceDataProvider.h"
#include "driver/ui/trace/DbuTraceSetup.h"
#include "platform/orvikcore/IfIdleChore.h"
#include "platform/orvikcore/IfListWindows.h"
#include "platform/orvikcore/IfPersistentStorage.h"
#include "platform/orvikcore/IfRunMode.h"
#include "platform/orvikcore/IfTextEditor.h"
#include "tests/driver/framework/FrameworkTestKernel.h"

#include <filesystem>
#include <vector>

// places.c: line 7 is code at 0x80fb, 0x8103 and 0x810a, line 8 at 0x810b, line 11 from
// 0x810e; line 1 has none.
class TraceProgramTest : public FrameworkTest {
protected:
  void SetUp() override {
    FrameworkTest::SetUp();
    before_ = std::filesystem::current_path();
    std::filesystem::current_path(std::filesystem::path(TEST_PROGRAM_ELF).parent_path());
    platform::orvikcore::SetUsingMode(platform::orvikcore::UsingMode::Ide);
    BindWithProgram();
    IfPersistentStorage::SetAvailable(true);
    IfPersistentStorage::Open("Debug")->DeleteSection("Trace1");
    // Open before the trace registers: the plug-in finds it.
    ASSERT_NE(IfTextEditor::Instance().OpenDocument("places.c"), nullptr);
    AttachSimpleTraceProvider(new DbuSimpleTraceDataProvider(0, 1000));
    provider = CurrentSimpleTraceProvider();
    SetTraceEnabled(provider, true);
  }
  void TearDown() override {
    DetachSimpleTraceProvider();
    IfDesktop::Instance().CloseAll();
    IfTextEditor::Instance().CloseAll();
    platform::orvikcore::SetUsingMode(platform::orvikcore::UsingMode::Batch);
    std::filesystem::current_path(before_);
    FrameworkTest::TearDown();
  }
  void Run(const std::vector<uint32_t>& pcs) {
    for (uint32_t pc : pcs)
      AddTraceRecord(pc, ++cycles);
    FlushAfterRun(0);
    provider->WaitUntilFiled();
    bool again = true;
    for (int i = 0; i < 5000 && again; ++i)
      IfRunIdleChores(&again);
  }
  DbuSimpleTraceDataProvider* provider = nullptr;
  uint64_t cycles = 0;

private:
  std::filesystem::path before_;
};


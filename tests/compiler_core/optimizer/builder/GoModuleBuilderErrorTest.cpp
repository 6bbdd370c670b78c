// Once an error was reported nothing reaches the optimizer's input, yet the optimizer is still
// run. Its own program: the reported error stays counted for the rest of the process.
#include "compiler_core/diag/MsConsole.h"
#include "compiler_core/optimizer/entry/GoMessages.h"
#include "tests/compiler_core/optimizer/builder/BuilderFixture.h"

namespace {

using ModuleAfterError = BuilderFixture;

TEST_F(ModuleAfterError, NothingIsHandedOnButTheRunStarts) {
  RegisterGoMessages();
  testing::internal::CaptureStderr();
  testing::internal::CaptureStdout();
  MsConsole::Instance().ReportStrings(MsConsole::kError, kGoUnknownPragmaToken, {}, "x", "");
  testing::internal::GetCapturedStdout();
  testing::internal::GetCapturedStderr();
  ASSERT_EQ(MsConsole::Instance().ErrorCount(), 1u);
  NamedSymbol table("table");
  module.QueueDataObject(&table, 0, {});
  module.QueueFunction(builder, 0, {}, 0, {});
  module.AnnounceTypedef(type("int"));
  module.Flush();
  EXPECT_EQ(input.calls, (std::vector<std::string>{"module 0", "run"}));
  struct Count : DiDebugStuffEnumerator {
    void Typedef(PaType*) override { ++records; }
    void DefineMacro(const std::string&, const std::string&, const std::string&, const DiSourceRange&) override {
      ++records;
    }
    void UndefineMacro(const std::string&, const DiSourceRange&) override { ++records; }
    int records = 0;
  } count;
  debug.Enumerate(count);
  EXPECT_EQ(count.records, 0);
}

}  // namespace

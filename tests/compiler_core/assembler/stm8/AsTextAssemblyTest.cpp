// A whole source's parse as a run ends it: an error that stops the run leaves neither the
// parse's nodes nor the reader's hold on the text behind, and the next source reads afresh.
#include "compiler_core/assembler/AcScanSource.h"
#include "compiler_core/assembler/ApAction.h"
#include "compiler_core/assembler/ApExprNode.h"
#include "compiler_core/diag/MsConsoleException.h"
#include "tests/compiler_core/assembler/stm8/AsLineAssembler.h"

namespace {

class AsTextAssemblyTest : public AsLineAssembler {
protected:
  AsTextAssemblyTest() : AsLineAssembler(false, true) {}
  ~AsTextAssemblyTest() override { MsConsole::Instance().SetErrorLimit(0); }
};

TEST_F(AsTextAssemblyTest, AParseTheErrorLimitStopsLeavesNothingBehind) {
  MsConsole::Instance().SetErrorLimit(MsConsole::Instance().ErrorCount() + 3);
  EXPECT_THROW(Parse("; stopped\n NOP\n LD A, #1\n DC8 1+2\n LDX\n LDX\n LDX\n LDX\n NOP"), MsConsoleException);
  EXPECT_EQ(ApActionNodeCount(), 0u);
  EXPECT_EQ(ApExprNodeCount(), 0u);
  EXPECT_EQ(AcScanSource::Instance().Input(), nullptr);

  MsConsole::Instance().SetErrorLimit(0);
  recorder.Take();
  EXPECT_EQ(Bytes("; next\n NOP\n LD A, #1"), "9D A6 01");
  EXPECT_EQ(recorder.Take(), std::vector<std::string>{});
}

}  // namespace

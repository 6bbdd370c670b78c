// The parameter prologue: copies classed by where source and destination live, the prune that
// disables frame-to-frame copies and turns register-to-frame copies into partners, and the
// order it leaves behind.
#include "compiler_core/codegen/forest/CgParameterPrologue.h"

#include "compiler_core/codegen/BeAutoStorageAllocator.h"
#include "compiler_core/codegen/CgFunctionArgument.h"
#include "compiler_core/codegen/CgRootDebug.h"
#include "compiler_core/codegen/flow/CgFlowGraph.h"
#include "tests/compiler_core/codegen/TreeFixture.h"

#include <gtest/gtest.h>

namespace {

class Placing final : public BeAutoStorageAllocator {
 public:
  explicit Placing(bool registers) : BeAutoStorageAllocator(registers ? 0 : 1), registers_(registers) {}
  bool IsRegisterAllocator() const override { return registers_; }
  bool IsFrameAllocator() const override { return !registers_; }
  void Reset() override {}
  bool FilterCandidates(CgLocationSet&) override { return false; }
  bool AssignStorage(CgLocationSet&) override { return true; }
  void PrepareAllocation(CgLocationSet&, const SmallBitSet&, uintptr_t) override {}
  bool CollectSpills(CgLocationSet&, CgLocationSet&) override { return false; }
  void DescribeLocation(EbkSyncInfo&, const BeLocation&, uintptr_t, uintptr_t) override {}

 private:
  bool registers_;
};

class CgParameterPrologueTest : public CodegenConsoleFixture {
 protected:
  CgParameterPrologueTest() : start(graph.AppendBlock(true)) {
    start->Append(maker.MakeEnter(nullptr, 0));
    table.AddAllocator(frame);
    table.AddAllocator(registers);
  }

  // Parameter `index` (in a register or on the stack) copied into a variable placed as told.
  CgRootCvm* Copy(uint32_t index, bool parameterInRegister, bool variableInRegister, bool convert = false) {
    arguments.push_back(std::make_unique<CgFunctionArgument>(byte));
    if (parameterInRegister)
      arguments.back()->SetRegister(1);
    else
      arguments.back()->SetStackSlot(1, 0);
    CgVariableLocation* parameter = table.ParameterLocation(byte, nullptr, index, *arguments.back(), 0);
    parameter->SetAllocator(parameterInRegister ? registers : frame);
    CgVariableLocation* variable = table.NewLocation(byte, nullptr, 0, 0);
    variable->SetAllocator(variableInRegister ? registers : frame);
    CgCvm* value = maker.MakeLoadOf(*parameter);
    if (convert) value = maker.MakeCast(byte, value, byte);
    CgRootCvm* root = maker.MakeQuitExpr(byte, maker.MakeStoreTo(*variable, value));
    auto* debug = new CgRootDebug;
    debug->prologue = true;
    root->SetDebug(debug);
    start->Append(root);
    return root;
  }
  std::vector<CgRootCvm*> Order() { return CgParameterPrologue(graph, table, true).Roots(); }

  PaType* byte = integer(ik_unsigned_char);
  CgVariableTab table{4, true, false, 3};
  CgCvmMaker maker{nullptr, table, near_memory};
  Placing* frame = new Placing(false);     // owned by the table
  Placing* registers = new Placing(true);  // owned by the table
  std::vector<std::unique_ptr<CgFunctionArgument>> arguments;
  CgFlowGraph graph;
  CgBasicBlock* start;
};

TEST_F(CgParameterPrologueTest, ThePruneDisablesFrameCopiesAndRecordsPartnersOfRegisterParameters) {
  CgRootCvm* frameToFrame = Copy(0, false, false);
  CgRootCvm* converted = Copy(1, false, false, true);
  CgRootCvm* registerToRegister = Copy(2, true, true);
  CgRootCvm* registerToFrame = Copy(3, true, false);
  EXPECT_EQ(CgParameterPrologue::ClassOf(*frameToFrame), 8);
  EXPECT_EQ(CgParameterPrologue::ClassOf(*converted), 4);
  EXPECT_EQ(CgParameterPrologue::ClassOf(*registerToRegister), 3);
  EXPECT_EQ(CgParameterPrologue::ClassOf(*registerToFrame), 2);

  CgParameterPrologue prologue(graph, table, true);
  prologue.Reset();
  prologue.Prune(nullptr);
  EXPECT_TRUE(frameToFrame->IsEmptied());
  EXPECT_TRUE(registerToFrame->IsEmptied());
  EXPECT_FALSE(converted->IsEmptied());
  EXPECT_EQ(table.ParameterAt(3).partner, table.Location(table.LocationCount() - 1));
  EXPECT_EQ(table.ParameterAt(0).partner, nullptr);
  // Enabled copies by class, the disabled ones behind them in their old order.
  EXPECT_EQ(Order(), (std::vector<CgRootCvm*>{registerToRegister, converted, frameToFrame, registerToFrame}));

  // The reset brings every copy back, ordered by destination.
  prologue.Reset();
  EXPECT_FALSE(frameToFrame->IsEmptied());
  EXPECT_EQ(Order(), (std::vector<CgRootCvm*>{frameToFrame, converted, registerToRegister, registerToFrame}));
}

// A variable never read on its own shares its parameter's storage: copying a register
// parameter into it moves nothing, and it must not keep a register vertex of its own. A stack
// parameter's converting copy into its shared slot and a register parameter read elsewhere too
// keep running.
TEST_F(CgParameterPrologueTest, ACopyOntoItsOwnParameterIsDisabled) {
  CgRootCvm* shared = Copy(0, true, true);
  table.Location(table.LocationCount() - 1)->MergeInto(table.ParameterAt(0).location);
  CgRootCvm* converted = Copy(1, false, false, true);
  table.Location(table.LocationCount() - 1)->MergeInto(table.ParameterAt(1).location);
  CgRootCvm* distinct = Copy(2, true, true);
  CgRootCvm* readAgain = Copy(3, true, true);
  table.Location(table.LocationCount() - 1)->MergeInto(table.ParameterAt(3).location);
  start->Append(maker.MakeQuitExpr(byte, maker.MakeLoadOf(*table.ParameterAt(3).location)));

  CgParameterPrologue prologue(graph, table, false);
  prologue.Reset();
  prologue.Prune(nullptr);
  EXPECT_TRUE(shared->IsEmptied());
  EXPECT_FALSE(converted->IsEmptied());
  EXPECT_FALSE(readAgain->IsEmptied());
  EXPECT_FALSE(distinct->IsEmptied());
}

TEST_F(CgParameterPrologueTest, WithoutTargetPlacementARegisterToFrameCopyRuns) {
  CgRootCvm* registerToFrame = Copy(0, true, false);
  CgParameterPrologue prologue(graph, table, false);
  prologue.Reset();
  prologue.Prune(nullptr);
  EXPECT_FALSE(registerToFrame->IsEmptied());
  EXPECT_EQ(table.ParameterAt(0).partner, nullptr);
}

}  // namespace

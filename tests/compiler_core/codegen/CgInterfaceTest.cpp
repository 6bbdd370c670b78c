// The target interface's generic answers and labelling operations, the function information
// and the driver setup's cached controls, and trees 20,000 nodes deep.
#include "tests/compiler_core/codegen/TreeFixture.h"

#include "compiler_core/codegen/CgDriverSetup.h"
#include "compiler_core/codegen/CgFunctionInfo.h"
#include "compiler_core/diag/DiSourcePosition.h"

#include <gtest/gtest.h>

namespace {

// Drives the target interface through the fixture's recording target, then checks the function
// information, the driver setup and very deep trees. Labelling is the main path: LabelTree visits
// the nodes, asks the target's Terminal about each one and stores the answer as the node's
// terminal label. SetNodeLabel and NodeLabel work only while such a callback is running. The
// recording target logs its spill calls, can refuse one node kind and can run a test's own
// function inside Terminal. Stop returns the text of a refused call, or an empty string.
class CgInterfaceTest : public TreeFixture {};

TEST_F(CgInterfaceTest, FrequencyWeightsGrowByEightAndStop) {
  struct Case {
    int32_t level;
    uint32_t weight;
  } cases[] = {{0, 1}, {1, 8}, {2, 64}, {8, 16777216}, {9, 16777216}, {40, 16777216}, {-3, 1}};
  for (const Case& c : cases) EXPECT_EQ(target.FrequencyWeight(c.level), c.weight) << c.level;
  EXPECT_EQ(CgInterface::ClampFrequencyWeight(0), 1u);
  // The parameter is wider than the result: 2^40 cut down to 32 bits would be 0, so the clamp has
  // to come before the narrowing.
  EXPECT_EQ(CgInterface::ClampFrequencyWeight(int64_t(1) << 40), 16777216u);
}

TEST_F(CgInterfaceTest, WhatOnlyATargetCanAnswerStops) {
  // The base class stops here instead of returning a default, so a target that forgets the
  // override is noticed at the first question.
  const std::string report = Stop([&] { target.GetCallingConvention(0); });
  EXPECT_NE(report.find("CgInterface::GetCallingConvention"), std::string::npos) << report;
  EXPECT_NE(report.find("Must override this method"), std::string::npos) << report;
  std::unique_ptr<CgCvm> node(Const(1));
  EXPECT_NE(Stop([&] { target.GetDynamicRegisterClass(*node, 0); }).find("dynamic register classes"),
            std::string::npos);
  EXPECT_NE(Stop([&] { target.RegisterClassForUnwindControlBlock(); }).find("Not implemented"), std::string::npos);
}

TEST_F(CgInterfaceTest, CheckedSpillsPassTheirArgumentsOrRefuseAFixedFrame) {
  int word = 0;
  EXPECT_EQ(target.SpillRegisterChecked(1, 2, 3, 4, nullptr, &word), 77u);
  // The 77 that the spill handed back goes in as the second argument, and the log below shows that
  // the order is kept on both sides.
  target.UnSpillRegisterChecked(1, 77, 2, 3, 4, nullptr, nullptr);
  EXPECT_EQ(target.calls, (std::vector<std::string>{"spill 1 2 3 4 word", "unspill 1 77 2 3 4 null"}));
  // Cleared so that the last expectation speaks about the refused calls alone.
  target.calls.clear();
  CgVariableLocation* slot = Variable(byte);
  // The slot is the one argument that differs from the accepted spill above: a non-null location
  // is what brings the refusal.
  EXPECT_NE(Stop([&] { target.SpillRegisterChecked(1, 2, 3, 4, slot, &word); })
                .find("SpillRegister not updated for fixed frame"),
            std::string::npos);
  EXPECT_NE(Stop([&] { target.UnSpillRegisterChecked(1, 7, 2, 3, 4, slot, &word); })
                .find("UnSpillRegister not updated for fixed frame"),
            std::string::npos);
  EXPECT_TRUE(target.calls.empty());  // no spill code before the check
}

TEST_F(CgInterfaceTest, NodeLabelsAreSetOnlyFromTerminalOnItsTree) {
  std::unique_ptr<CgCvm> tree(maker.MakeOperator(14, byte, Const(1), Const(2)));
  std::unique_ptr<CgCvm> other(Const(3));
  EXPECT_NE(Stop([&] { target.SetNodeLabel(*tree, 5); }).find("Must be called from Terminal"), std::string::npos);
  EXPECT_NE(Stop([&] { target.NodeLabel(*tree); }).find("Must be called from Terminal"), std::string::npos);
  std::string refused;
  // The callback also runs for the two constants, so it filters on kind 14 to act once, at the
  // sum. The operands have been visited by then, which is why the 71 given to the first one is not
  // overwritten.
  target.onTerminal = [&](BeCvm& node) {
    if (node.Kind() != 14) return;
    target.SetNodeLabel(node, 70);                          // the terminal itself
    target.SetNodeLabel(*static_cast<CgCvm&>(node).RawOp1(), 71);  // a descendant
    // This node belongs to another tree, so it is refused even inside the callback and keeps -1,
    // the label of a node not yet labelled.
    refused = Stop([&] { target.SetNodeLabel(*other, 72); });
  };
  EXPECT_TRUE(tree->LabelTree(target, DiSourceRange()));
  EXPECT_NE(refused.find("CVM is not a decendant"), std::string::npos) << refused;
  EXPECT_EQ(tree->TerminalLabel(), 14);  // Terminal's answer comes last
  EXPECT_EQ(tree->RawOp1()->TerminalLabel(), 71);
  EXPECT_EQ(other->TerminalLabel(), -1);
  // The permission ends with the walk: the same call that worked inside Terminal is refused again.
  EXPECT_NE(Stop([&] { target.SetNodeLabel(*tree, 5); }).find("Must be called from Terminal"), std::string::npos);
}

TEST_F(CgInterfaceTest, LabellingGoesOnPastARefusedNode) {
  std::unique_ptr<CgStoreIndCvm> store(
      maker.MakeStore(byte, AddressOf(Variable(byte)), maker.MakeOperator(14, byte, Const(1), Const(2)), nullptr,
                      CgAccessRef()));
  // The sum under the store is refused. It keeps -1, but its operand and the store above it are
  // still visited and labelled, and the failure shows in the final false.
  target.refuseKind = 14;
  EXPECT_FALSE(store->LabelTree(target, DiSourceRange()));
  EXPECT_EQ(store->RawOp2()->TerminalLabel(), -1);
  EXPECT_EQ(store->RawOp2()->RawOp1()->TerminalLabel(), 39);
  EXPECT_EQ(store->TerminalLabel(), 49);
  EXPECT_TRUE(store->Op2First());  // the target evaluates a stored value first
  EXPECT_FALSE(store->RawOp2()->Op2First());
}

TEST_F(CgInterfaceTest, KilledTreesGetTheirLabelsAndKeepNoVolatileAccess) {
  std::unique_ptr<CgCvm> leaf(Const(1));
  // The three numbers are the labels for nodes with no, one and two operands, in that order.
  target.LabelKilledTree(*leaf, 1, 2, 3);
  EXPECT_EQ(leaf->TerminalLabel(), 1);

  // The operator has a null second operand, so it is labelled like a cast, by the operands that
  // are present.
  std::unique_ptr<CgCvm> chain(maker.MakeCast(word, maker.MakeOperator(12, byte, Const(1), nullptr), byte));
  target.LabelKilledTree(*chain, 1, 2, 3);
  EXPECT_EQ(chain->TerminalLabel(), 2);
  EXPECT_EQ(chain->RawOp1()->TerminalLabel(), 2);
  EXPECT_EQ(chain->RawOp1()->RawOp1()->TerminalLabel(), 1);

  std::unique_ptr<CgCvm> sum(maker.MakeOperator(14, byte, LoadOf(Variable(byte)), Const(2)));
  target.LabelKilledTree(*sum, 1, 2, 3);
  EXPECT_EQ(sum->TerminalLabel(), 3);
  EXPECT_EQ(sum->RawOp1()->TerminalLabel(), 2);
  EXPECT_EQ(sum->RawOp1()->RawOp1()->TerminalLabel(), 1);
  // Nothing will be generated for the killed load, so labelling it also marks its attributes as
  // used.
  EXPECT_TRUE(sum->RawOp1()->AsInd()->AttributesUsed());

  // A volatile access is an effect in itself and must not vanish with a killed tree, so labelling
  // one as killed stops.
  PaType* volatileByte = byte->AddVolatile();
  CgVariableLocation* device = Variable(volatileByte);
  std::unique_ptr<CgCvm> load(maker.MakeLoad(volatileByte, AddressOf(device), volatileByte->PointerTo(),
                                             CgAccessRef::SingleRead(*device)));
  EXPECT_NE(Stop([&] { target.LabelKilledTree(*load, 1, 2, 3); }).find("Killed volatile operation"),
            std::string::npos);
}

TEST_F(CgInterfaceTest, AddressOperandsByTheParentsKind) {
  struct Case {
    int32_t kind;
    bool first, second;
  } cases[] = {{19, true, false}, {49, true, false}, {64, true, false}, {50, true, true},
               {48, true, true},  {91, false, true}, {14, false, false}};
  for (const Case& c : cases) {
    // Both operands are plain constants, so the answers can come only from the parent's kind and
    // the operand's place in it: under 91 the second counts as an address, under 14 neither does.
    std::unique_ptr<CgCvm> parent(maker.MakeOperator(c.kind, byte, Const(1), Const(2)));
    EXPECT_EQ(target.IsAddressOperand(*parent->RawOp1()), c.first) << c.kind;
    EXPECT_EQ(target.IsAddressOperand(*parent->RawOp2()), c.second) << c.kind;
  }
  // Without a parent there is no place to judge by, and the answer is false.
  std::unique_ptr<CgCvm> alone(Const(1));
  EXPECT_FALSE(target.IsAddressOperand(*alone));
}

TEST_F(CgInterfaceTest, ReservedRegistersComeFromTheTarget) {
  struct Reserving : RecordingInterface {
    // The override replaces the contents of the vector it is handed, and that list is what the
    // caller gets back. The plain recording target adds nothing, so its list stays empty.
    void ReservedRegisters(std::vector<int32_t>& registers) override { registers = {3, 5}; }
  } reserving;
  CgFunctionInfo function({});
  std::vector<int32_t> registers;
  EXPECT_EQ(reserving.ReservedRegistersFor(registers, function), (std::vector<int32_t>{3, 5}));
  std::vector<int32_t> none;
  EXPECT_TRUE(target.ReservedRegistersFor(none, function).empty());
}

TEST_F(CgInterfaceTest, FunctionInformationKeepsWhatTheOptimizerSaid) {
  // The raw pointer is kept because locations are still added to the table after the fields have
  // been moved into the function.
  auto* owned = new CgVariableTab(2, true, false, 1);
  CgFunctionInfo::Fields fields;
  fields.table = owned;
  fields.options = {"no_crossjump", "no_relays"};
  fields.functionKind = 3;
  CgFunctionInfo function(std::move(fields));
  EXPECT_TRUE(function.HasOption("no_crossjump"));
  // Options match on the whole name and on case; a prefix one letter short does not count.
  EXPECT_FALSE(function.HasOption("No_Crossjump"));
  EXPECT_FALSE(function.HasOption("no_crossjum"));
  EXPECT_EQ(function.MaxVariableAlignment(), 1u);  // no location needs alignment
  EXPECT_EQ(function.FunctionKind(), 3);
  EXPECT_EQ(function.WorkSegment(0), nullptr);

  // A recorded copy is not handed out while the parameters are not the target's.
  CgVariableLocation* parameter = owned->NewLocation(byte, nullptr, 0, 0);
  owned->ParameterAt(1) = {parameter, 0, owned->NewLocation(byte, nullptr, 0, 0), -1};
  BeParameterCursor cursor;
  // The entry at index 1 does hold a copy, but parametersByTarget was not set, so the walk refuses
  // and does not move the cursor.
  EXPECT_FALSE(function.NextParameterCopy(cursor));
  EXPECT_EQ(cursor.next, 0u);
  owned->NewLocation(word, nullptr, 0, 4);
  // The maximum follows the table as it is now: it was 1 before the location with alignment 4 was
  // added, so it must not be remembered from the first question.
  EXPECT_EQ(function.MaxVariableAlignment(), 4u);
}

TEST_F(CgInterfaceTest, ParameterCopiesAreWalkedInOrder) {
  auto* owned = new CgVariableTab(3, true, false, 1);
  CgFunctionInfo::Fields fields;
  fields.table = owned;
  fields.parametersByTarget = true;
  for (int i = 0; i < 3; ++i) fields.arguments.push_back(new CgFunctionArgument(byte));
  CgFunctionInfo function(std::move(fields));
  CgVariableLocation* first = owned->NewLocation(byte, nullptr, 0, 0);
  CgVariableLocation* partner = owned->NewLocation(word, nullptr, 0, 0);
  // Entries 0 and 1 stay without a copy, so the walk has to pass over them.
  owned->ParameterAt(2) = {first, 0, partner, -1};
  BeParameterCursor cursor;
  ASSERT_TRUE(function.NextParameterCopy(cursor));
  // The cursor stands one past the entry it found: index 2 gives 3. At the end of the table a
  // further call returns false and leaves it there.
  EXPECT_EQ(cursor.next, 3u);
  EXPECT_EQ(cursor.parameter, first);
  EXPECT_EQ(cursor.partner, partner);
  EXPECT_EQ(cursor.ParameterSize(), 1u);
  EXPECT_EQ(cursor.PartnerSize(), 2u);
  EXPECT_FALSE(function.NextParameterCopy(cursor));
  EXPECT_EQ(cursor.next, 3u);
}

TEST_F(CgInterfaceTest, AControlThatMayBeNoneIsAskedForOnce) {
  struct Counting : CgDriverSetup {
    using CgDriverSetup::CgDriverSetup;
    CgExtraControl* NewExtraControl() override {
      ++extraAsked;
      return CgDriverSetup::NewExtraControl();
    }
    int extraAsked = 0;
  };
  Counting setup(target, nullptr, nullptr, 0, 0);
  // Null is a valid answer here, so the setup has to remember that it asked. Testing the cached
  // pointer alone would call the factory again on the second question, and the count would be 2.
  EXPECT_EQ(setup.ExtraControl(), nullptr);
  EXPECT_EQ(setup.ExtraControl(), nullptr);
  EXPECT_EQ(setup.extraAsked, 1);
  EXPECT_EQ(setup.SecondCseControl(), nullptr);
  CgInlineAsmControl* control = setup.InlineAsmControl();
  ASSERT_NE(control, nullptr);
  EXPECT_EQ(setup.InlineAsmControl(), control);
  std::string name;
  EXPECT_EQ(control->Name(name), "Unknown");
  EXPECT_EQ(control->ConstraintKind("r"), 0);
  EXPECT_EQ(setup.CastControl(), setup.CastControl());
  // The factory passes the interface itself on as the target, and its third argument becomes the
  // optimisation level.
  std::unique_ptr<CgDriverSetup> made(target.CreateDriverSetup(nullptr, nullptr, 2, 1));
  EXPECT_EQ(made->OptimisationLevel(), 2);
  EXPECT_EQ(&made->Target(), &target);
}

// A sum of 20,000 terms leaning left, as a macro expands it: built, labelled, cloned, freed.
TEST_F(CgInterfaceTest, DeepTreesNeedNoDeepStack) {
  CgVariableLocation* x = Variable(byte);
  CgCvm* sum = LoadOf(x);
  // Each round puts the sum so far under a new operator, which makes the tree 20,000 levels deep.
  // A walk that called itself per level would need as many stack frames. The mask keeps the
  // constants within 0 to 127.
  for (int i = 0; i < 20000; ++i) sum = maker.MakeOperator(14, byte, sum, Const(i & 0x7F));
  std::unique_ptr<CgQuitExprCvm> root(maker.MakeQuitExpr(byte, sum));
  EXPECT_TRUE(root->LabelTree(target, DiSourceRange()));
  CgCvm* deepest = root->FirstLeaf();
  // The first leaf is the variable's address under the innermost load, the far end of the left
  // spine.
  EXPECT_EQ(deepest->Kind(), 43);
  EXPECT_EQ(deepest->TerminalLabel(), 43);
  std::unique_ptr<CgCvm> copy(root->Clone());
  EXPECT_EQ(copy->FirstLeaf()->Kind(), 43);
  EXPECT_EQ(x->Users().size(), 2u);
  uint32_t walked = 0;
  for (CgCvm* node = copy->FirstLeaf(); node; node = node->NextInEvaluationOrder()) ++walked;
  // 20,000 operators and 20,000 constants, plus the load, its address node and the root.
  EXPECT_EQ(walked, 40003u);
  target.LabelKilledTree(*copy, 1, 2, 3);
  EXPECT_EQ(copy->FirstLeaf()->TerminalLabel(), 1);
  copy.reset();
  root.reset();
  // Each tree's address node had registered itself with the variable, so freeing both trees must
  // leave no user behind.
  EXPECT_TRUE(x->Users().empty());
}

}  // namespace

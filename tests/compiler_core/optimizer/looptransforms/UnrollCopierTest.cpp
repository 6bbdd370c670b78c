// Copies of a loop's blocks: where the copy goes, what it leaves out, where its back edge
// leads, and the numbers and variables it takes.
#include "compiler_core/optimizer/looptransforms/UnrollCopier.h"

#include "compiler_core/optimizer/loops/GoLoopInfoImpl.h"
#include "compiler_core/optimizer/makers/GoSimpleMaker.h"
#include "tests/compiler_core/optimizer/loops/LoopFixture.h"
#include "compiler_core/optimizer/ir/GoBlockFlow.h"
#include "tools/goir/GoIrText.h"

namespace {

using namespace loop_text;

// v1 counts to 10 at the head; the body sets v2 afresh each time and adds it to v3.
const std::string kLoop =
    HeadTestedLoop(Store(1, Const(0)) + Store(3, Const(0)), Op("ge", Load(1), Const(10)),
                   "sync Expression\n" + Store(2, Op("mul", Load(1), Const(2))) + Store(3, Op("add", Load(3), Load(2))),
                   Store(1, Op("add", Load(1), Const(1))));

class UnrollCopierTest : public LoopFixture {
protected:
  ~UnrollCopierTest() override { GoDetachLoopInformation(Shared().ControlFlow()->LoopTree()); }

  void Prepare(const std::string& text) {
    Analyse(text);
    GoLoop* root = Shared().ControlFlow()->LoopTree();
    GoAttachLoopInformation(root, analysis.get(), Shared(), nullptr);
    loop = root->FirstChild();
    ASSERT_NE(loop, nullptr);
    info = static_cast<GoLoopInfoImpl*>(loop->Attachment());
    for (GoBasicBlock* block = Shared().Blocks().First(); block; block = block->NextBlock())
      if (block->Loop() == loop) blocks.push_back(block);
    header = blocks.front();
    latch = blocks.back();
    exitTest = header->PrevRoot(header->LastRoot());
    for (GoBasicBlock* block : blocks)
      for (auto it = GoSuccessorIterator::Begin(block, false); GoBasicBlock* next = it.Current(); it.Next())
        if (next->Loop() != loop) exitLabel = next->Roots().First();
    exits.push_back(exitLabel);
    copier = std::make_unique<UnrollCopier>(header->Roots().First()->AsLabel(), blocks, Shared(), exits, variables,
                                            *info);
  }
  // The copy's usual arguments: behind the latch, back to the loop's own header.
  UnrollCopyArgs Args(GoLabelCvm* head) {
    UnrollCopyArgs args;
    args.after = latch;
    args.headerReplacement = head;
    args.backEdge = latch->LastRoot();
    args.backEdgeTarget = header->Roots().First();
    args.maker = &Shared().SimpleMaker();
    return args;
  }
  static std::string Text(const std::vector<GoBasicBlock*>& made) {
    std::string text;
    for (GoBasicBlock* block : made) text += GoIrPrintChain(block->Roots().First(), GoIrNamerOf(Universe())) + "--\n";
    return text;
  }
  static int Count(const std::vector<GoBasicBlock*>& made, int32_t kind) {
    int count = 0;
    for (GoBasicBlock* block : made)
      for (GoRootCvm* root = block->Roots().First(); root; root = block->NextRoot(root)) count += root->Kind() == kind;
    return count;
  }
  // Whether the jump closing the block leads to `target`.
  static bool EndsAt(GoBasicBlock* block, const GoRootCvm* target) {
    const GoJumpCvm* jump = block->LastRoot()->AsJump(go_jump);
    return jump && jump->Target() == target;
  }

  GoLoop* loop = nullptr;
  GoLoopInfoImpl* info = nullptr;
  std::vector<GoBasicBlock*> blocks;
  GoBasicBlock* header = nullptr;
  GoBasicBlock* latch = nullptr;
  GoRootCvm* exitTest = nullptr;
  GoRootCvm* exitLabel = nullptr;
  std::vector<GoRootCvm*> exits;
  GoVariableMap variables;
  std::unique_ptr<UnrollCopier> copier;
};

TEST_F(UnrollCopierTest, TheSkippedExitTestIsLeftOutWhileItsBlockIsCopied) {
  Prepare(kLoop);
  GoLabelCvm* head = Shared().SimpleMaker().MakeLabel(0);
  UnrollCopyArgs args = Args(head);
  args.skip = exitTest;
  std::vector<GoBasicBlock*> made;
  args.newBlocks = &made;
  const int32_t labels = Shared().LabelCount();
  GoBasicBlock* last = copier->CopyBlocks(args);

  ASSERT_EQ(made.size(), 2u);
  EXPECT_EQ(last, made.back());
  EXPECT_EQ(latch->NextBlock(), made.front());
  EXPECT_EQ(made.front()->Roots().First(), head);
  EXPECT_EQ(Count(made, go_jump_if_true), 0);
  // The header's copy falls into the body's copy, which returns to the loop's header.
  const GoJumpCvm* into = made.front()->LastRoot()->AsJump(go_jump);
  ASSERT_NE(into, nullptr);
  EXPECT_EQ(into->Target(), made.back()->Roots().First());
  EXPECT_TRUE(EndsAt(made.back(), header->Roots().First()));
  EXPECT_EQ(Count(made, go_root_expr), 3);
  EXPECT_EQ(Count(made, go_sync), 1);
  // Nothing inlined in the body: no call numbers taken.
  EXPECT_TRUE(copier->NumberMap().empty());
  EXPECT_EQ(Shared().LabelCount(), labels);
}

TEST_F(UnrollCopierTest, StopAtSkipCopiesNothingBehindTheSkipNode) {
  Prepare(kLoop);
  GoLabelCvm* head = Shared().SimpleMaker().MakeLabel(0);
  GoLabelCvm* closing = Shared().SimpleMaker().MakeLabel(0);
  UnrollCopyArgs args = Args(head);
  args.skip = exitTest;
  args.stopAtSkip = true;
  args.backEdgeTarget = closing;
  std::vector<GoBasicBlock*> made;
  args.newBlocks = &made;
  copier->CopyBlocks(args);

  // Only the header is copied, up to its exit test, and jumps on.
  ASSERT_EQ(made.size(), 1u) << Text(made);
  EXPECT_EQ(made.front()->Roots().First(), head);
  EXPECT_TRUE(EndsAt(made.front(), closing));
  EXPECT_EQ(made.front()->NextRoot(head), made.front()->LastRoot());
}

TEST_F(UnrollCopierTest, AConditionalBackEdgeKeepsACopyOfItsCondition) {
  // A loop of one block tested at the bottom: the conditional jump is the back edge.
  const std::string text = "enter\n" + Store(1, Const(0)) + "jump L1\nlabel L1\n" + Store(1, Op("add", Load(1), Const(1))) +
                           "jumpt L1 " + Op("lt", Load(1), Const(10)) + "\njump L2\nlabel L2\nleave 2\n";
  Prepare(text);
  GoLabelCvm* head = Shared().SimpleMaker().MakeLabel(0);
  GoLabelCvm* next = Shared().SimpleMaker().MakeLabel(0);
  UnrollCopyArgs args = Args(head);
  args.backEdge = exitTest;
  args.backEdgeTarget = next;
  std::vector<GoBasicBlock*> made;
  args.newBlocks = &made;
  copier->CopyBlocks(args);

  ASSERT_EQ(made.size(), 1u);
  const GoJumpCvm* back = made.front()->PrevRoot(made.front()->LastRoot())->AsJump(go_jump_if_true);
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(back->Target(), next);
  EXPECT_NE(back->Expr(), static_cast<GoJumpCvm*>(exitTest)->Expr());
  EXPECT_EQ(back->Expr()->Compare(static_cast<GoJumpCvm*>(exitTest)->Expr()), 0)
      << GoIrPrintExpr(back->Expr(), Universe()) << " / " << GoIrPrintExpr(static_cast<GoJumpCvm*>(exitTest)->Expr(), Universe());
  // The loop's exit keeps its label.
  EXPECT_TRUE(EndsAt(made.front(), exitLabel));
}

TEST_F(UnrollCopierTest, TwoCopiesShareTheReplacementOfAPerIterationVariable) {
  Prepare(kLoop);
  UnrollCopyArgs first = Args(Shared().SimpleMaker().MakeLabel(0));
  first.skip = exitTest;
  first.renameVariables = true;
  std::vector<GoBasicBlock*> made;
  first.newBlocks = &made;
  GoBasicBlock* last = copier->CopyBlocks(first);
  const GoVariableMap afterFirst = variables;
  UnrollCopyArgs second = Args(Shared().SimpleMaker().MakeLabel(0));
  second.after = last;
  second.skip = exitTest;
  second.renameVariables = true;
  second.newBlocks = &made;
  copier->CopyBlocks(second);

  // v2 is set before it is read in every iteration and dead behind the loop; v1 and v3 carry
  // values from one iteration to the next.
  const GoVar* v2 = nullptr;
  for (const auto& [from, to] : afterFirst) {
    EXPECT_NE(from->CommonPart()->Serial(), 1u);
    EXPECT_NE(from->CommonPart()->Serial(), 3u);
    if (from->CommonPart()->Serial() == 2u) v2 = from;
  }
  ASSERT_NE(v2, nullptr) << Text(made);
  EXPECT_EQ(variables, afterFirst);
  const std::string text = Text(made);
  const std::string replacement = "v" + std::to_string(afterFirst.at(v2)->CommonPart()->Serial());
  EXPECT_EQ(text.find("var=v2 "), std::string::npos) << text;
  size_t uses = 0;
  for (size_t at = text.find("var=" + replacement + " "); at != std::string::npos;
       at = text.find("var=" + replacement + " ", at + 1))
    ++uses;
  // Stored and read once in each copy.
  EXPECT_EQ(uses, 4u) << text;
}

TEST_F(UnrollCopierTest, ARootOfAnotherKindStops) {
  Prepare(kLoop);
  // The copier stops on what no loop body it copies may hold: an entry node.
  blocks.front()->Roots().Splice(Shared().SimpleMaker().MakeEnter(nullptr));
  UnrollCopyArgs args = Args(Shared().SimpleMaker().MakeLabel(0));
  EXPECT_EXIT(Die([&] { copier->CopyBlocks(args); }), testing::ExitedWithCode(3),
              "\\[UnrollCopier::CopyBlocks\\]: Illegal CVM");
}

}  // namespace

// Blocks made over chains of roots, the routine's block list, and the walks over their predecessors (the users of the
// starting label) and successors (read off the closing root).
#include "compiler_core/optimizer/ir/GoBlock.h"
#include "compiler_core/optimizer/ir/GoBlockFlow.h"
#include "compiler_core/optimizer/ir/GoBlockList.h"
#include "compiler_core/optimizer/ir/GoSwitchTable.h"
#include "tests/compiler_core/optimizer/ir/IrFixture.h"
#include "tests/support/ConsoleStop.h"

#include <gmock/gmock.h>

#include <memory>
#include <vector>

namespace {

// Small flow graphs are built by hand and the result of each walk is compared with an exact list
// of blocks, so both order and repeats count. Block() links roots into a ring, makes a block of
// them and keeps it in blocks_; Successors() and Predecessors() run an iterator to its end and
// gather what it meets. Jumps name labels, not blocks, so each test heads a block with the label
// before it walks. The last two tests let a GoBlockList make the blocks instead.
class BlockFlow : public IrFixture {
protected:
  // A block over the roots, placed after `previous` when given.
  GoBasicBlock* Block(std::initializer_list<GoRootCvm*> roots, GoBasicBlock* previous = nullptr) {
    // Stays null for an empty list, which gives a block without roots.
    GoRootCvm* head = nullptr;
    for (GoRootCvm* root : roots) {
      // The roots form a ring, so the one before the head is the last: inserting after it appends
      // and keeps the order of the list. With the head alone, Prev() is the head itself.
      if (head) root->InsertAfter(head->Prev());
      else head = root;
    }
    // The number is the count of blocks made before this one, so it tells the order of making and
    // not the place in the chain.
    blocks_.push_back(std::make_unique<GoBasicBlock>(head, previous, static_cast<int32_t>(blocks_.size())));
    return blocks_.back().get();
  }
  // The flag goes straight to the iterator; it matters for a closing jump that leads to the next
  // block, whose target then comes last instead of first.
  static std::vector<GoBasicBlock*> Successors(const GoBasicBlock* block, bool flag = false) {
    std::vector<GoBasicBlock*> blocks;
    GoSuccessorIterator to;
    for (to.Start(block, flag); to.Current(); to.Next()) blocks.push_back(to.Current());
    return blocks;
  }
  static std::vector<GoBasicBlock*> Predecessors(const GoBasicBlock* block) {
    std::vector<GoBasicBlock*> blocks;
    GoPredecessorIterator from;
    for (from.Start(block); from.Current(); from.Next()) blocks.push_back(from.Current());
    return blocks;
  }
  GoRootCvm* Expression() { return maker.MakeRootExpr(constant(1, sint)); }
  GoLabelCvm* Label() { return maker.MakeLabel(0); }
  SsValue Value(int32_t value) const { return SsValue::FromInt(*sint->SsType(), value); }

private:
  // Declared last: blocks go first, while the labels their roots use still exist.
  std::vector<std::unique_ptr<GoBasicBlock>> blocks_;
};

TEST_F(BlockFlow, ABlockTakesItsRootsAndItsPlaceInTheChain) {
  GoRootCvm* first = Expression();
  GoRootCvm* second = Expression();
  GoBasicBlock* a = Block({});
  GoBasicBlock* c = Block({}, a);
  // Placed after a when c already follows a, so b must land between the two. It is the third block
  // made and has number 2, although it is second in the chain.
  GoBasicBlock* b = Block({first, second}, a);
  EXPECT_EQ(a->NextBlock(), b);
  EXPECT_EQ(b->NextBlock(), c);
  EXPECT_EQ(b->Roots().First(), first);
  EXPECT_EQ(first->Block(), b);
  EXPECT_EQ(second->Block(), b);
  EXPECT_EQ(b->Number(), 2);
  EXPECT_EQ(b->Flags(), 0);
}

TEST_F(BlockFlow, AJumpGivesItsTargetAndThatOfAJumpJustBeforeIt) {
  GoLabelCvm* elseLabel = Label();
  GoLabelCvm* thenLabel = Label();
  // Two ways out: the conditional jump to elseLabel, then the closing jump to thenLabel. Without
  // the flag the closing jump's target is given first, then that of the jump before it.
  GoBasicBlock* test = Block({maker.MakeJumpOfKind(go_jump_if_false, elseLabel, constant(0, sint)),
                              maker.MakeJump(thenLabel)});
  GoBasicBlock* then = Block({thenLabel, Expression(), maker.MakeJump(elseLabel)}, test);
  GoBasicBlock* otherwise = Block({elseLabel, Expression()}, then);
  EXPECT_EQ(Successors(test), (std::vector<GoBasicBlock*>{then, otherwise}));
  // The closing jump leads to the next block: with the flag it comes last.
  EXPECT_EQ(Successors(test, true), (std::vector<GoBasicBlock*>{otherwise, then}));
  // Before the closing jump stands no jump.
  EXPECT_EQ(Successors(then), (std::vector<GoBasicBlock*>{otherwise}));
  // A single successor leaves nothing to reorder, so the flag makes no difference.
  EXPECT_EQ(Successors(then, true), (std::vector<GoBasicBlock*>{otherwise}));
  // Neither a jump, a leave, a switch nor an exception switch closes it.
  EXPECT_TRUE(Successors(otherwise).empty());
}

TEST_F(BlockFlow, EachUseOfTheStartingLabelIsAPredecessor) {
  GoLabelCvm* target = maker.MakeLabel(1);
  // Made before the jumps so that its default is the oldest use of the label, although its block
  // is the third one made.
  GoSwitchCvm* select = maker.MakeSwitch(target, constant(0, sint));
  GoBasicBlock* one = Block({Expression(), maker.MakeJump(target)});
  GoBasicBlock* two = Block({maker.MakeJump(target)}, one);
  GoBasicBlock* switching = Block({select}, two);
  // Added after both jumps, so this use comes behind them. The switch now uses the label twice,
  // and its block is met twice: the walk does not merge repeats.
  select->Table()->AddCase(Value(1), target);
  GoBasicBlock* joined = Block({target, Expression()}, switching);
  // A jump outside every block uses the label without being a predecessor.
  GoJumpCvm* loose = maker.MakeJump(target);
  // Oldest use first: the switch's default was attached when the switch was made.
  EXPECT_EQ(Predecessors(joined), (std::vector<GoBasicBlock*>{switching, one, two, switching}));
  // The count takes in uses outside blocks: default, two jumps, one case and the loose jump make
  // 5, while the walk gives only 4 predecessors.
  EXPECT_EQ(GoCountUses(joined), 5u);
  EXPECT_TRUE(LabelFlag(joined));
  // No block holds this jump, so the test deletes it, while the label it uses still exists.
  delete loose;

  // This block starts with an expression. Without a starting label there are no uses to walk, and
  // the count and the flag answer 0 and false rather than failing.
  EXPECT_TRUE(Predecessors(one).empty());
  EXPECT_EQ(GoCountUses(one), 0u);
  EXPECT_FALSE(LabelFlag(one));
}

TEST_F(BlockFlow, LeavesSwitchesAndExceptionSwitchesGiveTheirTargetsInOrder) {
  GoLabelCvm* exit2 = Label();
  GoLabelCvm* exit7 = Label();
  GoLeaveCvm* leave = maker.MakeLeave(1);
  GoLeaveCvm* bare = maker.MakeLeave(2);
  GoBasicBlock* leaving = Block({leave});
  GoBasicBlock* bareLeaving = Block({bare});
  GoBasicBlock* atExit7 = Block({exit7});
  GoBasicBlock* atExit2 = Block({exit2});
  // Exit 7 is set before exit 2, and its block is also made first, yet the walk gives 2 before 7:
  // the order is that of the exit numbers.
  leave->SetExit(7, exit7);
  leave->SetExit(2, exit2);
  EXPECT_EQ(Successors(leaving), (std::vector<GoBasicBlock*>{atExit2, atExit7}));
  // A leave without exits closes its block with no successor at all.
  EXPECT_TRUE(Successors(bareLeaving).empty());

  GoLabelCvm* fallback = Label();
  GoLabelCvm* low = Label();
  GoLabelCvm* high = Label();
  GoSwitchCvm* select = maker.MakeSwitch(fallback, constant(0, sint));
  GoBasicBlock* switching = Block({select});
  GoBasicBlock* atFallback = Block({fallback});
  GoBasicBlock* atLow = Block({low});
  GoBasicBlock* atHigh = Block({high});
  select->Table()->AddCase(Value(1), low);
  select->Table()->AddCase(Value(5), high);
  // The default comes first. The cases follow in whatever order the table itself walks them, so
  // this test ties the iterator to the table and not to a fixed order.
  std::vector<GoBasicBlock*> expected{atFallback};
  for (const GoCaseLabel* c = select->Table()->FirstCaseLabel(); c; c = select->Table()->NextCaseLabel(c))
    expected.push_back(c->Target() == low ? atLow : atHigh);
  EXPECT_EQ(Successors(switching), expected);

  GoExceptionSwitchCvm* withTarget = maker.MakeExceptionSwitch(true, false);
  GoExceptionSwitchCvm* handlersOnly = maker.MakeExceptionSwitch(true, false);
  GoBasicBlock* catching = Block({withTarget});
  GoBasicBlock* onlyHandlers = Block({handlersOnly});
  // The default target leads, then the handlers in the order they were added. An exception switch
  // without a default target gives its handlers alone, with no null entry in front that would end
  // the walk early.
  withTarget->SetDefaultTarget(fallback);
  withTarget->AddHandler(nullptr, 0, low);
  withTarget->AddHandler(nullptr, 0, high);
  handlersOnly->AddHandler(nullptr, 0, high);
  EXPECT_EQ(Successors(catching), (std::vector<GoBasicBlock*>{atFallback, atLow, atHigh}));
  EXPECT_EQ(Successors(onlyHandlers), (std::vector<GoBasicBlock*>{atHigh}));
}

}  // namespace

// The routine's list: blocks inserted before one of its blocks, one for each label.
TEST_F(BlockFlow, InsertedRootsBecomeOneBlockPerLabelBeforeTheGivenBlock) {
  GoBlockList list;
  GoBasicBlock* first = list.Append(maker.MakeLabel(0));
  GoBasicBlock* last = list.Append(maker.MakeLabel(0));
  GoLabelCvm* a = maker.MakeLabel(0);
  GoLeaveCvm* leave = maker.MakeLeave(4);
  GoLabelCvm* b = maker.MakeLabel(0);
  // Links a, leave and b into one ring before any block holds them; a is the head handed to the
  // list.
  leave->LinkAfter(a);
  b->LinkAfter(leave);
  // The ring is cut at each label: a and leave go into one block, b into the next, both between
  // first and last.
  list.InsertBlocksBefore(a, last);
  GoBasicBlock* holdingA = first->NextBlock();
  // Had nothing been inserted, the checks below would look into last.
  ASSERT_NE(holdingA, last);
  EXPECT_EQ(holdingA->Roots().First(), a);
  // After the cut each block's roots must close on themselves: a and leave point at each other,
  // and b points at itself. A link left over from the old ring would lead a walk into the other
  // block.
  EXPECT_EQ(a->Next(), leave);
  EXPECT_EQ(leave->Next(), a);
  EXPECT_EQ(leave->Block(), holdingA);
  GoBasicBlock* holdingB = holdingA->NextBlock();
  EXPECT_EQ(holdingB->Roots().First(), b);
  EXPECT_EQ(b->Next(), b);
  EXPECT_EQ(holdingB->NextBlock(), last);
  // Before the first block the new block becomes the first.
  GoLabelCvm* c = maker.MakeLabel(0);
  list.InsertBlocksBefore(c, first);
  EXPECT_EQ(list.First()->Roots().First(), c);
  EXPECT_EQ(list.First()->NextBlock(), first);
  // The fifth block made in this list has number 5 even though it stands first: inserting does not
  // renumber.
  EXPECT_EQ(list.First()->Number(), 5);
}

TEST_F(BlockFlow, InsertingRootsWithoutLabelOrBeforeAForeignBlockStops) {
  GoBlockList list;
  GoBasicBlock* inList = list.Append(maker.MakeLabel(0));
  // Made on its own and never put in the list.
  GoBasicBlock foreign(9);
  // Held by the test because the call stops and the list does not take the root. The block given
  // with it is a good one, so only the missing label can be the cause.
  std::unique_ptr<GoRootCvm> leave(maker.MakeLeave(4));
  EXPECT_THAT(StopReport([&] { list.InsertBlocksBefore(leave.get(), inList); }),
              testing::HasSubstr("GoBlockList::InsertBlocksBefore: the roots do not start with a label"));
  // Here the roots do start with a label, which leaves the foreign block as the only reason to
  // stop.
  std::unique_ptr<GoRootCvm> label(maker.MakeLabel(0));
  EXPECT_THAT(StopReport([&] { list.InsertBlocksBefore(label.get(), &foreign); }),
              testing::HasSubstr("GoBlockList: the block is not in the routine's chain"));
}

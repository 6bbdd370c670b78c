// Moving sequences between graphs: outline renumbering, the rows derived for the new place
// and the sets rewritten to them, the pairing of return points of joined sequences, the
// shared subroutine a builder makes, and return labels put in front of sync clusters.
#include "tests/compiler_core/lowlevel/ModuleFixture.h"
#include "tests/compiler_core/debuginfo/BtCellFixture.h"

#include "compiler_core/lowlevel/EbkSubroutineBuilder.h"
#include "compiler_core/lowlevel/EbkSyncNodes.h"

namespace {

using testing::ElementsAre;
using testing::HasSubstr;

// The tests here build small T8 graphs, run one mover or builder on them and then read the node
// lists, the row table and the attached sets. A mover gets its graph, that graph's place and a
// backtrace return point before its first move, and the tests keep that order.
class EbkSequenceMoverTest : public ModuleFixture {
protected:
  // New rows are appended to this table, so a test can count them before and after a move and find
  // the newest at the back.
  EbkBacktraceRowTable& Rows() { return handler->Backtrace().RowTable(); }
  // The fixture owns the node and the mover only borrows it. The vector may grow without harm,
  // since it moves the owning pointers and not the nodes, and it outlives the movers, which are
  // locals of the test bodies.
  EbkBacktraceReturnPointSyncNode* Point() {
    points.push_back(std::make_unique<EbkBacktraceReturnPointSyncNode>(nullptr));
    return points.back().get();
  }
  std::vector<std::unique_ptr<EbkBacktraceReturnPointSyncNode>> points;
};

// A call and the return after it become one jump: its record is the call's, then the return's.
TEST_F(EbkSequenceMoverTest, MergedSetsComposeTheirTransfersAndKeepTheOneSidesOperands) {
  BtCellFixture cells;
  BtTransferList call, ret;
  call.AdjustFrameSize(cells.cfa, 2);
  call.AddPair(cells.A, cells.F(-1));
  ret.AdjustFrameSize(cells.cfa, -3);
  // Only the return's set starts with an operand (key 0); the call's set gets nothing but
  // transfers. That makes the operands one-sided.
  EbkAttachedSet callSet, retSet({{0, OgLocationExpr::MakeLiteral(1)}});
  callSet.AppendTransfer(call);
  retSet.AppendTransfer(ret);
  BtBacktraceHandler& backtrace = handler->Backtrace();
  const EbkAttachedSet merged = backtrace.MergeAttachedSets(callSet, retSet);
  const BtTransferList* list = merged.Transfers().Find(nullptr);
  ASSERT_NE(list, nullptr);
  // The frame changes add up: 2 from the call and -3 from the return give -1. The return saves no
  // register, so the pairs are the call's alone.
  EXPECT_EQ(list->FrameSizeChange(cells.cfa), -1);
  EXPECT_EQ(list->Pairs(), call.Pairs());
  ASSERT_NE(merged.Entries(), nullptr);
  EXPECT_EQ(merged.Entries()->size(), 1u) << "the operands of the one side that has them";
  // Merging with an empty set gives back the other side unchanged.
  EXPECT_EQ(backtrace.MergeAttachedSets(EbkAttachedSet(), callSet), callSet);
}

// Both sides with operands: each key once, the call's location first unless it says nothing.
TEST_F(EbkSequenceMoverTest, MergedOperandsAreBothSidesWithTheCallsLocationFirst) {
  // Key 0 is on both sides and the call's literal 1 wins over 2. Key 2 is on both sides too, but
  // the call's location is null, so the return's 4 fills it. Keys 1 and 5 come from one side each.
  const EbkAttachedSet call({{0, OgLocationExpr::MakeLiteral(1)}, {2, OgLocationExprRef()}, {5, OgLocationExpr::MakeLiteral(5)}});
  const EbkAttachedSet ret({{0, OgLocationExpr::MakeLiteral(2)}, {1, OgLocationExpr::MakeLiteral(3)},
                            {2, OgLocationExpr::MakeLiteral(4)}});
  const EbkAttachedSet merged = handler->Backtrace().MergeAttachedSets(call, ret);
  ASSERT_NE(merged.Entries(), nullptr);
  EXPECT_EQ(*merged.Entries(), (EbkAttachedSet::Map{{0, OgLocationExpr::MakeLiteral(1)},
                                                    {1, OgLocationExpr::MakeLiteral(3)},
                                                    {2, OgLocationExpr::MakeLiteral(4)},
                                                    {5, OgLocationExpr::MakeLiteral(5)}}));
  EXPECT_EQ(call.Entries()->at(2), OgLocationExprRef()) << "the inputs stay as they were";
  EXPECT_EQ(ret.Entries()->size(), 3u);
}

TEST_F(EbkSequenceMoverTest, AMovedSyncNodeMustHaveItsOutlineRenumberedExceptInAChopUp) {
  for (EbkSequenceMover::Kind kind : {EbkSequenceMover::kCrossJump, EbkSequenceMover::kChopUp}) {
    // Both rounds share one module, so each kind gets a function name of its own.
    EbkGraph& f = Function(kind == EbkSequenceMover::kChopUp ? "chopped" : "jumped");
    EbkSyncNode* statement = f.EmitStatementSync(EbkSyncInfo::New({}), nullptr);
    EbkCodeNode* code = Emit(f, "NOP");
    Emit(f, "RET");
    Done();
    EbkSequenceMover mover(kind, *handler, nullptr);
    mover.CreateGraph(f, 1);
    mover.InsertDestinationAfter(&f, false);
    mover.SetBacktraceReturnPoint(Point());
    // The move is wrapped because the cross-jump round must run it inside StopReport, while the
    // chop-up round calls it directly. Both trailing arguments are empty, so the statement's
    // outline has no replacement to be renumbered to.
    auto move = [&] { mover.MoveSequence(statement, code, {}, {}); };
    if (kind != EbkSequenceMover::kChopUp) {
      EXPECT_THAT(StopReport(move), HasSubstr("ChangeOutlineNr went all the way"));
      continue;
    }
    move();
    EXPECT_EQ(statement->AsSyncWithOutlineNode()->Outline(), f.DefaultOutline()) << "a chop-up leaves it";
    EXPECT_EQ(statement->Container(), mover.Destination());
  }
}

TEST_F(EbkSequenceMoverTest, ARowIsDerivedOncePerMoverAndUnmappedEntriesKeepTheirRows) {
  EbkGraph& f = Function("f");
  EbkCodeNode* first = Emit(f, "NOP");
  EbkCodeNode* second = Emit(f, "INC A");
  Emit(f, "RET");
  EbkBacktraceRow* other = Rows().CreateEntry(nullptr, nullptr);
  // One key names the function's entry row, which the move replaces, and the other a row without a
  // parent, which the mover has no mapping for.
  EbkAttachedSet::Map entries{{f.EntryRow()->Serial(), OgLocationExprRef()}, {other->Serial(), OgLocationExprRef()}};
  first->AttachSet(EbkAttachedSet(entries), 0);
  Done();
  EbkSequenceMover mover(EbkSequenceMover::kRelay, *handler, nullptr);
  mover.CreateGraph(f, 3);
  mover.InsertDestinationAfter(&f, false);
  mover.SetBacktraceReturnPoint(Point());
  // Counted after the destination is set up, so that any growth comes from the moves alone.
  const size_t rows = Rows().Rows().size();
  mover.MoveSequence(first, first, {}, {});
  ASSERT_EQ(Rows().Rows().size(), rows + 1);
  EbkBacktraceRow* derived = Rows().Rows().back().get();
  EXPECT_EQ(derived->Parent(), f.EntryRow());
  EXPECT_EQ(derived->RowKind(), EbkBacktraceRow::kEntry);
  std::vector<uint32_t> keys;
  for (const auto& [key, location] : *(*first->AttachedSets())[0].Entries()) keys.push_back(key);
  // The other row was created before the derived one, so its serial comes first in the expected
  // order.
  EXPECT_THAT(keys, ElementsAre(other->Serial(), derived->Serial())) << "the entry row's entry moved, the other stays";
  // The second move goes through the same mover, which must reuse its mapping of the entry row:
  // the table does not grow and MadeRows still holds one row.
  mover.MoveSequence(second, second, {}, {});
  EXPECT_EQ(Rows().Rows().size(), rows + 1) << "mapped once";
  EXPECT_THAT(mover.MadeRows(), ElementsAre(derived));
}

TEST_F(EbkSequenceMoverTest, JoinedSequencesMustAgreeOnAReturnPointAtTheirEnd) {
  EbkGraph& f = Function("f");
  EbkGraph& g = Function("g");
  EbkCodeNode* kept = Emit(f, "NOP");
  Emit(f, "RET");
  EbkCodeNode* joined = Emit(g, "NOP");
  // Only g has a return point between its NOP and its RET; in f the RET follows the NOP directly.
  // The two ends cannot be paired, so the join must stop.
  EbkBacktraceReturnPointSyncNode* end = g.EmitBacktraceReturnPointSync(Label("f"));
  Emit(g, "RET");
  Done();
  EbkSequenceMover mover(EbkSequenceMover::kCrossJump, *handler, nullptr);
  mover.SetBacktraceReturnPoint(Point());
  EXPECT_THAT(StopReport([&] { mover.JoinSequence(kept, joined, end, {}, {}); }),
              HasSubstr("Only one of the sequences have a brpns at fallthrough"));
}

TEST_F(EbkSequenceMoverTest, ASubroutineOfSharedCodeIsOfType2AndOfFunctionCodeOfType3) {
  EbkGraph& f = Function("f");
  EbkSequenceMover forFunction(EbkSequenceMover::kCrossCall, *handler, nullptr);
  // The last argument decides the kind: null, for code taken from a function, gives 3, and a
  // shared graph gives 2.
  EbkSubroutineBuilder fromFunction(*handler, forFunction, f, nullptr);
  EXPECT_EQ(fromFunction.Subroutine()->Kind(), 3);
  EbkGraph shared(f, 1, nullptr);
  EbkSequenceMover forShared(EbkSequenceMover::kCrossCall, *handler, nullptr);
  EbkSubroutineBuilder fromShared(*handler, forShared, f, &shared);
  EXPECT_EQ(fromShared.Subroutine()->Kind(), 2);
  EXPECT_EQ(fromShared.Subroutine()->First()->AsLabelNode()->Label(), fromShared.BuilderLabel());
  fromFunction.InsertAfter(&f);
  fromShared.InsertAfter(&f);
}

TEST_F(EbkSequenceMoverTest, TheFirstReturnEndsTheSubroutineAndLaterReturnPointsStandBeforeIt) {
  EbkGraph& f = Function("f");
  EbkSyncNode* statement = f.EmitStatementSync(EbkSyncInfo::New({}), nullptr);
  EbkCodeNode* code = Emit(f, "NOP");
  Emit(f, "RET");
  Done();
  EbkSequenceMover mover(EbkSequenceMover::kRelay, *handler, nullptr);
  EbkSubroutineBuilder builder(*handler, mover, f, nullptr);
  builder.InsertAfter(&f);
  builder.AddSequence(statement, code);
  // Statement and code lie in the same outline, so moving both records a single old outline.
  ASSERT_EQ(builder.OldOutlines().size(), 1u);
  EbkCodeNode* ret = builder.EmitReturn();
  EbkGraph& subroutine = *builder.Subroutine();
  EXPECT_EQ(subroutine.Last(), ret);
  EXPECT_TRUE(ret->IsLocalReturn());
  // A second call makes no second return. It hands back the same node and adds its return point in
  // front of it, so after two calls two outline return points stand before the return.
  EXPECT_EQ(builder.EmitReturn(), ret);
  EXPECT_EQ(subroutine.Last(), ret) << "the return stays last";
  EXPECT_NE(ret->Previous()->AsOutlineReturnPointSyncNode(), nullptr);
  EXPECT_NE(ret->Previous()->Previous()->AsOutlineReturnPointSyncNode(), nullptr);
  // The moved statement used to be the first node of f, so the call point and the backtrace return
  // point now stand in its place, in that order.
  EXPECT_NE(f.First()->AsOutlineCallPointSyncNode(), nullptr) << "an outline call where the code was";
  EXPECT_NE(f.First()->Next()->AsBacktraceReturnPointSyncNode(), nullptr);
}

TEST_F(EbkSequenceMoverTest, APendingReturnLabelGoesToTheStartOfItsSyncCluster) {
  EbkGraph& f = Function("f");
  Emit(f, "NOP");
  EbkSyncNode* statement = f.EmitStatementSync(EbkSyncInfo::New({}), nullptr);
  EbkSyncNode* call = f.EmitCallPointSync(EbkSyncInfo::New({}), nullptr);
  Emit(f, "RET");
  EbkPendingReturnLabels pending(f);
  EbkLabel* label = new EbkLabel(0);
  // The label is requested for the call point, but the statement sync stands directly before that
  // node and belongs to the same cluster. The label therefore lands between the NOP and the
  // statement, and only once InsertAll runs.
  pending.Add({call, label, {f.DefaultOutline()}, {f.EntryRow()}});
  pending.InsertAll();
  ASSERT_NE(statement->Previous()->AsLabelNode(), nullptr);
  EbkLabelNode& node = *statement->Previous()->AsLabelNode();
  EXPECT_EQ(node.Label(), label);
  // The test sets no flag on the label, so kKept must come from the pending labels. The outline
  // and row given to Add end up on the label's node.
  EXPECT_TRUE(label->Flags() & EbkLabel::kKept);
  EXPECT_THAT(node.Outlines(), ElementsAre(f.DefaultOutline()));
  EXPECT_THAT(node.Rows(), ElementsAre(f.EntryRow()));
}

}  // namespace

// The branch clean-up on T8 graphs: a table of graphs before and after a pass, the hooks that
// let a target allow more, label merging with kept and separate labels, switch entries, dead
// subroutine pieces, the pass-done bits and the stops on broken flows.
#include "tests/compiler_core/lowlevel/CleanUpFixture.h"

#include "compiler_core/lowlevel/EbkSwitchTable.h"
#include "compiler_core/lowlevel/EbkSyncNodes.h"

namespace {

using testing::ElementsAre;
using testing::ElementsAreArray;
using testing::HasSubstr;

struct CleanUpCase {
  const char* what;
  CleanUpPass pass;
  std::vector<std::string> before;
  std::vector<std::string> after;
  bool ignoreSizes = false;
  bool tailJumps = false;
};

// Names the case in test listings, which would otherwise show the record's raw bytes.
void PrintTo(const CleanUpCase& c, std::ostream* out) { *out << c.what; }

const std::vector<std::string> kFar(200, "NOP");

const CleanUpCase kCases[] = {
    {"a jump to the next label goes, and the label only the fall-through reaches with it", CleanUpPass::kJumpsToNext,
     {"NOP", "JRA a", "a:", "RET"}, {"NOP", "RET"}},
    {"the sweep drops an unreachable run with its comments; the jump before it then stays", CleanUpPass::kForcedUnreachable,
     {"JRA b", "NOP", "; gone", "INC A", "b:", "RET"}, {"JRA b", "b:", "RET"}},
    {"a branch to a label followed by a jump goes where the jump goes", CleanUpPass::kBranches,
     {"JREQ l1", "NOP", "RET", "l2:", "INC A", "RET", "l1:", "JRA l2"}, {"JREQ l2", "NOP", "RET", "l2:", "INC A", "RET"}},
    {"not when the branch would grow", CleanUpPass::kBranches, Concatenated({{"l2:"}, kFar, {"JREQ l1", "RET", "l1:", "JRA l2"}}),
     Concatenated({{"l2:"}, kFar, {"JREQ l1", "RET", "l1:", "JRA l2"}})},
    {"unless the target says sizes do not matter", CleanUpPass::kBranches,
     Concatenated({{"l2:"}, kFar, {"JREQ l1", "RET", "l1:", "JRA l2"}}), Concatenated({{"l2:"}, kFar, {"JREQ l2", "RET"}}), true},
    {"a jump chain back to its own label is left alone", CleanUpPass::kBranches, {"JREQ l1", "RET", "l1:", "JRA l1"},
     {"JREQ l1", "RET", "l1:", "JRA l1"}},
    {"and so is a circle of two jumps", CleanUpPass::kBranches,
     {"JREQ l1", "JRNE l3", "RET", "l2:", "JRA l1", "l3:", "INC A", "RET", "l1:", "JRA l2"},
     {"JREQ l1", "JRNE l3", "RET", "l2:", "JRA l1", "l3:", "INC A", "RET", "l1:", "JRA l2"}},
    {"a conditional branch over a jump becomes the inverted branch", CleanUpPass::kProcess,
     {"JREQ l", "JRA m", "l:", "NOP", "RET", "m:", "INC A", "RET"}, {"JRNE m", "NOP", "RET", "m:", "INC A", "RET"}},
    {"nothing changes when the condition cannot be inverted", CleanUpPass::kProcess,
     {"JRT l", "JRA m", "l:", "NOP", "RET", "m:", "INC A", "RET"},
     {"JRT l", "JRA m", "l:", "NOP", "RET", "m:", "INC A", "RET"}},
    {"a jump to a return becomes a return while the label is still reached", CleanUpPass::kProcess,
     {"JREQ x", "INC A", "JRA r", "x:", "DEC A", "r:", "RET"}, {"JREQ x", "INC A", "RET", "x:", "DEC A", "RET"}},
    {"and the label and its return go when nothing else reaches them", CleanUpPass::kProcess,
     {"JREQ x", "INC A", "JRA r", "x:", "DEC A", "JRA q", "r:", "RET", "q:", "NOP", "RET"},
     {"JREQ x", "INC A", "RET", "x:", "DEC A", "NOP", "RET"}},
    {"a call followed by a return stays when the target refuses the tail jump", CleanUpPass::kProcess,
     {"NOP", "CALL g", "RET"}, {"NOP", "CALLR g", "RET"}},
    {"and becomes a jump when it accepts", CleanUpPass::kProcess, {"NOP", "CALL g", "RET"}, {"NOP", ""}, false, true},
    {"of two equal returns separated by a label the first goes", CleanUpPass::kProcess,
     {"JREQ a", "INC A", "RET", "a:", "RET"}, {"JREQ a", "INC A", "a:", "RET"}},
    {"adjacent labels become one and the branches to the second follow", CleanUpPass::kLabels,
     {"JREQ b", "JRNE a", "NOP", "a:", "b:", "RET"}, {"JREQ a", "JRNE a", "NOP", "a:", "RET"}},
    {"a label reached only by fall-through goes; one a branch names too stays", CleanUpPass::kLabels,
     {"NOP", "a:", "JREQ b", "b:", "RET"}, {"NOP", "JREQ b", "b:", "RET"}},
};

class CleanUpCases : public EbkBranchCleanUpTest, public testing::WithParamInterface<CleanUpCase> {};

TEST_P(CleanUpCases, TheGraphAfterThePass) {
  const CleanUpCase& test = GetParam();
  hooks->ignoreSizes = test.ignoreSizes;
  hooks->tailJumps = test.tailJumps;
  Function("g");
  EbkGraph& graph = Build(test.before);
  graph.BuildFlow(true);
  const int32_t size = graph.EndPosition();
  Run(test.pass, graph);
  EXPECT_THAT(Listing(graph), ElementsAreArray(test.after)) << test.what;
  graph.BuildFlow(true);
  EXPECT_LE(graph.EndPosition(), size) << "the clean-up never adds bytes";
}

INSTANTIATE_TEST_SUITE_P(Table, CleanUpCases, testing::ValuesIn(kCases));

// A subroutine piece of `from` behind `after` in the module order, which owns it.
EbkGraph& Piece(EbkHandler& handler, EbkGraph& from, EbkGraph& after) {
  EbkGraph& piece = *new EbkGraph(from, 2, nullptr);
  handler.GraphOrder().InsertGraphAfter(&piece, &after, true);
  return piece;
}

TEST_F(EbkBranchCleanUpTest, ASecondRunOnAnUnchangedGraphDoesNoWork) {
  EbkGraph& graph = Build({"JREQ l", "JRA m", "l:", "NOP", "RET", "m:", "INC A", "RET"});
  EXPECT_TRUE(Run(CleanUpPass::kProcess, graph));
  const std::vector<std::string> cleaned = Listing(graph);
  EXPECT_FALSE(Run(CleanUpPass::kProcess, graph)) << "the last round of the first run found nothing and said so";
  const uint64_t builds = EbkGraph::Counts().flowBuilds;
  for (CleanUpPass pass : {CleanUpPass::kProcess, CleanUpPass::kBranches, CleanUpPass::kLabels, CleanUpPass::kJumpsToNext})
    EXPECT_FALSE(Run(pass, graph));
  EXPECT_FALSE(handler->CrossCall()->RemoveUnreachableCode(graph, false));
  EXPECT_EQ(EbkGraph::Counts().flowBuilds, builds) << "every pass found its bit or valid flows";
  EXPECT_EQ(Listing(graph), cleaned);
}

// A call that goes on at the label after it when it throws.
class HandledCall : public TestJump {
public:
  using TestJump::TestJump;
  bool IsUnconditionalJump() const override { return false; }
  bool IsCall() const override { return true; }
  bool FallsThrough() const override { return true; }
  EbkLabel* Destination() const override { return nullptr; }
  bool HasExceptionDestination() const override { return true; }
  EbkLabel* ExceptionDestination() const override { return label_; }
  EbkInstruction* Clone() const override { return new HandledCall(label_); }
  uint32_t ByteSize() const override { return 3; }
};

// The label only the fall-through reaches stays when the call before it names it as the place
// it goes on at when it throws.
TEST_F(EbkBranchCleanUpTest, ALabelACallGoesOnAtWhenItThrowsStays) {
  EbkGraph& graph = Function("f");
  graph.EmitInstruction(new HandledCall(Label("h")));
  Place(graph, "h");
  Emit(graph, "RET");
  graph.SetDone(false);
  ASSERT_EQ(Label("h")->Node()->PredecessorCount(), 1u);
  Run(CleanUpPass::kLabels, graph);
  EXPECT_THAT(Listing(graph), ElementsAre("", "h:", "RET"));
}

// A label that is another graph's entry is a place of its own: only the removal of jumps to the
// next label takes the jump to it.
TEST_F(EbkBranchCleanUpTest, AJumpToAnEntryLabelRightAfterIt) {
  EbkGraph& entered = Function("entered");
  for (CleanUpPass pass : {CleanUpPass::kForcedUnreachable, CleanUpPass::kBranches, CleanUpPass::kJumpsToNext}) {
    const std::string name = "e" + std::to_string(static_cast<int>(pass));
    EbkGraph& graph = Build({"NOP", "JRA " + name, name + ":", "INC A", "RET"}, "f" + name);
    Label(name)->SetEntryOf(&entered);
    Label(name)->AddFlags(EbkLabel::kKept);
    Run(pass, graph);
    EXPECT_EQ(Listing(graph).size(), pass == CleanUpPass::kJumpsToNext ? 4u : 5u) << name;
  }
}

TEST_F(EbkBranchCleanUpTest, KeptAndSeparateLabelsWhenLabelsMerge) {
  // a takes in the kept b, and a branch of another graph that names b names a afterwards; the
  // separate s is never folded into a, but takes in t behind it.
  EbkGraph& other = Function("other");
  EbkCodeNode* from = Emit(other, "JP b", EbkCodeNode::kLeavesGraph);
  other.SetDone(false);
  EbkGraph& graph = Function("f");
  Emit(graph, "JREQ a");
  Emit(graph, "NOP");
  EbkLabelNode* a = Place(graph, "a");
  Place(graph, "b");
  Place(graph, "s");
  Place(graph, "t");
  Emit(graph, "RET");
  graph.SetDone(false);
  Label("b")->AddFlags(EbkLabel::kKept);
  Label("s")->AddFlags(EbkLabel::kSeparate);
  EXPECT_TRUE(Run(CleanUpPass::kLabels, graph));
  EXPECT_THAT(Listing(graph), ElementsAre("JREQ a", "NOP", "a:", "s:", "RET"));
  EXPECT_TRUE(a->Label()->Flags() & EbkLabel::kKept) << "the survivor of a kept label is kept";
  EXPECT_EQ(from->Instruction()->Destination(), a->Label());
}

TEST_F(EbkBranchCleanUpTest, SwitchEntriesThatLeadToJumpsGoWhereTheJumpsGo) {
  EbkGraph& graph = Function("f");
  EbkSwitchNode* table = graph.EmitSwitch(Switch("d", {"c0", "c1", "c0"}), {}, nullptr);
  Place(graph, "c0");
  Emit(graph, "JRA t");
  Place(graph, "c1");
  Emit(graph, "JRA t");
  Place(graph, "d");
  Emit(graph, "RET");
  Place(graph, "t");
  Emit(graph, "INC A");
  Emit(graph, "RET");
  graph.SetDone(false);
  EXPECT_TRUE(Run(CleanUpPass::kBranches, graph));
  std::vector<EbkLabel*> entries;
  for (uint32_t index = 0; index < table->Table()->EntryCount(); ++index) entries.push_back(table->Table()->Entry(index));
  EXPECT_THAT(entries, ElementsAre(Label("t"), Label("t"), Label("t"), Label("d")));
  EXPECT_THAT(Listing(graph), ElementsAre("switch", "d:", "RET", "t:", "INC A", "RET"))
      << "the labels nothing reaches any more went with their jumps";
}

TEST_F(EbkBranchCleanUpTest, ACallThatBecomesATailJumpEndsTheFlow) {
  hooks->tailJumps = true;
  Function("g");
  EbkGraph& graph = Build({"NOP", "CALL g", "RET"});
  EXPECT_TRUE(Run(CleanUpPass::kBranches, graph));
  const EbkCodeNode* jump = graph.LastObjectNode()->AsCodeNode();
  ASSERT_NE(jump, nullptr);
  EXPECT_TRUE(jump->Flags() & EbkCodeNode::kEndsFlow);
  EXPECT_EQ(jump->Instruction()->Destination(), Label("g"));
}

TEST_F(EbkBranchCleanUpTest, PiecesNobodyCanEnterByNameLeaveTheModule) {
  // The group runs f, p1, p2, k, h: with p1 and p2 gone, f's link to p1 ends on k, which holds
  // a kept label and stays.
  EbkGraph& f = Function("f");
  EbkGraph& h = Function("h");
  EbkGraph& p1 = Piece(*handler, f, f);
  EbkGraph& p2 = Piece(*handler, f, p1);
  EbkGraph& k = Piece(*handler, f, p2);
  Place(k, "entry")->Label()->AddFlags(EbkLabel::kKept);
  f.AddGraphLink(&p1);
  EXPECT_TRUE(handler->CrossCall()->DropDeadGraphPieces(handler->GraphOrder().GroupOf(&f)));
  EXPECT_FALSE(handler->GraphOrder().Contains(&p1) || handler->GraphOrder().Contains(&p2));
  EXPECT_TRUE(handler->GraphOrder().Contains(&k));
  EXPECT_THAT(f.GraphLinks(), ElementsAre(&k));
  EXPECT_EQ(handler->GraphOrder().NextGraphInGroup(&k), &h);
  EXPECT_FALSE(handler->CrossCall()->DropDeadGraphPieces(handler->GraphOrder().GroupOf(&f)));
}

TEST_F(EbkBranchCleanUpTest, BrokenFlowsStopTheCompilation) {
  using Flags = EbkOptimizationHandler;
  {
    EbkGraph& graph = Build({"NOP", "a1:", "b1:", "RET"}, "merged");
    graph.BuildFlow(true);
    graph.First()->Next()->Next()->AddFlow(graph.First());
    EXPECT_THAT(StopReport([&] { Run(CleanUpPass::kLabels, graph); }),
                HasSubstr(At("EbkCrossCallHandler()->ForceRemoveLabels()", "too many flows")));
  }
  {
    EbkGraph& graph = Build({"NOP", "a2:", "RET"}, "split");
    graph.BuildFlow(true);
    graph.First()->Next()->AddFlow(graph.First());
    EXPECT_THAT(StopReport([&] { Run(CleanUpPass::kLabels, graph); }),
                HasSubstr(At("EbkCrossCallHandler()->ForceRemoveLabels()", "too many flows from label")));
  }
  {
    EbkGraph& graph = Build({"JREQ l3", "JRA m3", "l3:", "NOP", "RET", "m3:", "INC A", "RET"}, "jump");
    graph.BuildFlow(true);
    graph.First()->Next()->AddFlow(graph.First()->Next()->Next());
    EXPECT_THAT(StopReport([&] { Run(CleanUpPass::kBranches, graph); }),
                HasSubstr(At("CrossCallHandler()->RemoveUnneededBranches()", "bad count uncond jump")));
  }
  {
    EbkGraph& graph = Build({"JREQ l4", "RET", "m4:", "INC A", "RET", "l4:", "JRA m4"}, "chain");
    graph.BuildFlow(true);
    EbkNode* label = graph.Last()->Previous();
    label->AddFlow(graph.First());
    graph.SetPassDone(Flags::kLabelMerge | Flags::kUnreachableCode);
    EXPECT_THAT(StopReport([&] { Run(CleanUpPass::kBranches, graph); }),
                HasSubstr(At("CrossCallHandler()->SkipLabels()", "bad lab fc 1")));
  }
}

// f: NOP, the kept label l, [a backtrace return point], a jump to d in g; h jumps to l. The
// record u reaches l; in d's records, t continues u through that return point, t2 continues u
// elsewhere and t3 continues another record through it.
class ForwardingLabel : public EbkBranchCleanUpTest, public testing::WithParamInterface<bool> {};

TEST_P(ForwardingLabel, FoldingItIntoTheJumpReTiesTheRecordsThatContinuedItsOwn) {
  const bool withReturnPoint = GetParam();
  EbkGraph& g = Function("g");
  EbkLabelNode* d = Place(g, "d");
  Emit(g, "RET");
  EbkGraph& h = Function("h");
  EbkCodeNode* intoL = Emit(h, "JP l", EbkCodeNode::kLeavesGraph);
  EbkGraph& f = Function("f");
  Emit(f, "NOP");
  EbkLabelNode* l = Place(f, "l");
  l->Label()->AddFlags(EbkLabel::kKept);
  EbkBacktraceReturnPointSyncNode* point = withReturnPoint ? f.EmitBacktraceReturnPointSync(Label("back")) : nullptr;
  Emit(f, "JP d", EbkCodeNode::kLeavesGraph);
  Emit(f, "RET");
  Done();
  EbkBacktraceRow above(EbkBacktraceRow::kReturnPoint), u(EbkBacktraceRow::kReturnPoint), other;
  EbkBacktraceRow t(EbkBacktraceRow::kReturnPoint), t2(EbkBacktraceRow::kReturnPoint), t3(EbkBacktraceRow::kReturnPoint);
  u.SetParent(&above);
  l->Rows().insert(&u);
  for (EbkBacktraceRow* record : {&t, &t2, &t3}) {
    record->SetParent(record == &t3 ? &other : &u);
    record->SetReturnPoint(record == &t2 ? nullptr : point);
    d->Rows().insert(record);
  }
  EXPECT_TRUE(Run(CleanUpPass::kBranches, f));
  const std::vector<std::string> left = withReturnPoint ? std::vector<std::string>{"NOP", "", "JRA d"}
                                                        : std::vector<std::string>{"NOP", "JRA d"};
  EXPECT_EQ(Listing(f), left) << "the label went, and the code after the jump";
  EXPECT_EQ(intoL->Instruction()->Destination(), d->Label()) << "h jumps to d directly";
  if (withReturnPoint) {
    EXPECT_EQ(t.Parent(), &above);
    EXPECT_EQ(t.Link(), &above);
    EXPECT_EQ(t.ReturnPoint(), u.ReturnPoint());
  } else {
    EXPECT_EQ(t.Parent(), &u);
  }
  EXPECT_EQ(t2.Parent(), &u) << "t2 continued u at another return point";
  EXPECT_EQ(t3.Parent(), &other);
}

INSTANTIATE_TEST_SUITE_P(ReturnPointBetween, ForwardingLabel, testing::Bool());

// h enters f's outline a through the kept label l (its outline call point lists a); between l
// and the jump to d stand a statement of a and the return of a to h. Folding l moves the
// statement in front of h's call point, in h's outline, and the call point, left with nothing
// to list, goes with the return point.
TEST_F(EbkBranchCleanUpTest, FoldingAForwardingLabelMovesTheOutlinesOfItsEntries) {
  EbkGraph& g = Function("g");
  Place(g, "d");
  Emit(g, "RET");
  EbkGraph& h = Function("h");
  EbkGraph& f = Function("f");
  EbkOutline* a = f.NewOutline();
  h.EmitOutlineCallPointSync({a}, h.DefaultOutline());
  EbkCodeNode* intoL = Emit(h, "JP l", EbkCodeNode::kLeavesGraph);
  Emit(f, "NOP");
  EbkLabelNode* l = Place(f, "l");
  l->Label()->AddFlags(EbkLabel::kKept);
  l->AddOutline(a);
  EbkSyncNode* statement = f.EmitStatementSync(EbkSyncInfo::New({}), a);
  f.EmitOutlineReturnPointSync({h.DefaultOutline()}, a);
  Emit(f, "JP d", EbkCodeNode::kLeavesGraph);
  Emit(f, "RET");
  Done();
  EXPECT_TRUE(Run(CleanUpPass::kBranches, f));
  EXPECT_EQ(Listing(f), (std::vector<std::string>{"NOP", "JRA d"}));
  EXPECT_THAT(Nodes(h), ElementsAre(statement, intoL));
  EXPECT_EQ(statement->AsStatementSyncNode()->Outline(), h.DefaultOutline());
}

// f's outline a enters g's outline b before the call (an outline call point of a listing b); a
// statement of a stands between the call and the return. When the pair becomes a tail jump the
// statement goes on where b returns to a (in front of the outline return point of b listing a,
// in g) and takes b, and a no longer returns there, so that return point goes; without the
// entry the statement has nowhere to go and is deleted.
class TailCallStatement : public EbkBranchCleanUpTest, public testing::WithParamInterface<bool> {};

TEST_P(TailCallStatement, KeepsItsPlaceWhereTheOutlineGoesOn) {
  const bool entered = GetParam();
  hooks->tailJumps = true;
  EbkGraph& g = Function("g");
  EbkOutline* b = g.NewOutline();
  Place(g, "gl");
  Emit(g, "NOP");
  EbkGraph& f = Function("f");
  EbkOutline* a = f.DefaultOutline();
  g.EmitOutlineReturnPointSync({a}, b);
  Emit(g, "RET");
  Emit(f, "NOP");
  if (entered) f.EmitOutlineCallPointSync({b}, a);
  Emit(f, "CALL gl", EbkCodeNode::kLeavesGraph);
  EbkNode* statement = f.EmitStatementSync(EbkSyncInfo::New({}), a);
  Emit(f, "RET");
  Done();
  EXPECT_TRUE(Run(CleanUpPass::kBranches, f));
  const std::vector<EbkNode*> nodes = Nodes(g);
  if (entered) {
    ASSERT_EQ(nodes.size(), 4u);
    EXPECT_EQ(nodes[2], statement) << "where b returned to a";
    EXPECT_EQ(statement->AsSyncWithOutlineNode()->Outline(), b);
  } else {
    ASSERT_EQ(nodes.size(), 4u);
    EXPECT_TRUE(nodes[2]->AsOutlineReturnPointSyncNode()) << "nothing paired or pruned";
    for (EbkNode* node : Nodes(f)) EXPECT_FALSE(node->AsStatementSyncNode()) << "the statement went";
  }
  EXPECT_TRUE(f.LastObjectNode()->AsCodeNode()->Flags() & EbkCodeNode::kEndsFlow);
}

INSTANTIATE_TEST_SUITE_P(EntryBeforeTheCall, TailCallStatement, testing::Bool());

// The return point of a (to c) after the call pairs with a's entry into b before it: b's return
// point in g now returns to c itself, and f's goes.
TEST_F(EbkBranchCleanUpTest, AReturnPointAfterATailCallPassesItsOutlinesToTheCalledCode) {
  hooks->tailJumps = true;
  EbkGraph& g = Function("g");
  EbkOutline* b = g.NewOutline();
  Place(g, "gl");
  Emit(g, "NOP");
  EbkGraph& f = Function("f");
  EbkOutline* a = f.DefaultOutline();
  EbkOutline* c = f.NewOutline();
  EbkOutlineReturnPointSyncNode* called = g.EmitOutlineReturnPointSync({a}, b);
  Emit(g, "RET");
  Emit(f, "NOP");
  f.EmitOutlineCallPointSync({b}, a);
  Emit(f, "CALL gl", EbkCodeNode::kLeavesGraph);
  f.EmitOutlineReturnPointSync({c}, a);
  Emit(f, "RET");
  Done();
  EXPECT_TRUE(Run(CleanUpPass::kBranches, f));
  EXPECT_THAT(called->OutlineList(), ElementsAre(c));
  for (EbkNode* node : Nodes(f)) EXPECT_FALSE(node->AsOutlineReturnPointSyncNode());
}

}  // namespace

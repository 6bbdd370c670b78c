// The per-outline reachability of sync points on small T8 graphs, the removal of the sync
// nodes nothing reaches, and the module debug step on code that no function shares.
#include "tests/compiler_core/lowlevel/GraphFixture.h"

#include "compiler_core/lowlevel/EbkModuleDebugInfo.h"
#include "compiler_core/lowlevel/EbkReachabilityExport.h"
#include "compiler_core/lowlevel/EbkSyncNodes.h"

namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

// Gives each test an open graph f and its default outline; the test adds nodes, closes the graph
// with SetDone and runs an analyzer or a clean-up step on it. Analyzer results exist only after
// Solve and are read per node, either directly with InState or through an exporter that walks the
// nodes. Three answers have to be kept apart: no state at a node, a state without the outline, and
// a live outline with an empty list of sync nodes.
class EbkReachabilityTest : public GraphFixture {
protected:
  EbkGraph& f = NewGraph("f");
  // Initialized from f, so it has to stay declared after it.
  EbkOutline* own = f.DefaultOutline();

  // Without an argument the statement goes to the graph's default outline, which is own.
  EbkStatementSyncNode* Statement(EbkOutline* outline = nullptr) {
    return f.EmitStatementSync(EbkSyncInfo::New({}), outline)->AsStatementSyncNode();
  }

  // The statements of the outline live at the node; "none" when the outline is not live.
  static std::vector<EbkSyncWithOutlineNode*> Live(const EbkStatementsReachabilityAnalyzer& analyzer,
                                                   const EbkNode* node, EbkOutline* outline) {
    const auto* state = analyzer.InState(node);
    // ADD_FAILURE marks the test as failed but does not return, so the lines below still have to
    // cope with a null state.
    if (!state) ADD_FAILURE() << "no state recorded";
    // The empty iterator only gives both branches the same type. It is not compared with anything,
    // because the next line tests the state first.
    auto entry = state ? state->outlines.find(outline) : decltype(state->outlines.end()){};
    // A list with one null pointer says "outline not live". An empty list would mean that the
    // outline is live but no statement has been passed yet.
    if (!state || entry == state->outlines.end()) return {nullptr};
    return entry->second.Nodes();
  }
};

TEST_F(EbkReachabilityTest, AnEmptyGraphRecordsNothing) {
  f.SetDone(false);
  EbkStatementsReachabilityAnalyzer analyzer(f);
  analyzer.Solve();
  // Even without nodes the solver makes one pass, the one that finds nothing to change.
  EXPECT_EQ(analyzer.Passes(), 1);
  EXPECT_EQ(analyzer.InState(nullptr), nullptr);
}

// The JREQ is the only way to the label back, past the call that ends the flow. The NOP behind
// that call has a state without outlines, so falling from it into the label adds nothing, and s1
// arrives through the branch alone.
TEST_F(EbkReachabilityTest, CodeAfterAReturnOrANonReturningCallHasNoOutlineUntilABranchJoins) {
  EbkStatementSyncNode* s1 = Statement();
  Emit(f, "JREQ back");
  Emit(f, "CALL g", EbkCodeNode::kEndsFlow);
  EbkCodeNode* dead = Emit(f, "NOP");
  Place(f, "back");
  EbkCodeNode* joined = Emit(f, "RET");
  EbkCodeNode* unreached = Emit(f, "NOP");
  f.SetDone(false);
  EbkStatementsReachabilityAnalyzer analyzer(f);
  analyzer.Solve();
  EXPECT_THAT(Live(analyzer, dead, own), ElementsAre(nullptr));
  EXPECT_THAT(analyzer.InState(dead)->outlines, IsEmpty());
  EXPECT_THAT(Live(analyzer, joined->Previous(), own), ElementsAre(s1));
  EXPECT_THAT(analyzer.InState(unreached)->outlines, IsEmpty());
}

// A statement replaces the one before it on the same path. The first branch therefore brings s1,
// the second s2 and the fall-through s3, and the label holds all three in that order.
TEST_F(EbkReachabilityTest, TwoBranchesIntoALabelBringTheUnionInFirstSeenOrder) {
  EbkStatementSyncNode* s1 = Statement();
  Emit(f, "JREQ join");
  EbkStatementSyncNode* s2 = Statement();
  Emit(f, "JREQ join");
  EbkStatementSyncNode* s3 = Statement();
  Emit(f, "NOP");
  EbkLabelNode* join = Place(f, "join");
  Emit(f, "RET");
  f.SetDone(false);
  EbkStatementsReachabilityAnalyzer analyzer(f);
  analyzer.Solve();
  EXPECT_THAT(Live(analyzer, join, own), ElementsAre(s1, s2, s3));
}

// What the export walk shows of each node: the sync nodes of each live outline.
class RecordingExporter final : public EbkPerOutlineDataflowExporter<EbkSyncReachabilityOutlineState> {
public:
  void ExportOutline(EbkOutline* outline, const EbkSyncReachabilityOutlineState& state, EbkNode& node) override {
    // The entry is made even when the list is empty, so a live outline without sync nodes can be
    // told from one that is not live.
    seen[&node][outline] = state.Nodes();
  }
  // The bare index expression has an effect: it creates an empty map, which records that the node
  // was visited with no outline live.
  void ExportEmpty(EbkNode& node) override { seen[&node]; }
  std::map<EbkNode*, std::map<EbkOutline*, std::vector<EbkSyncWithOutlineNode*>>> seen;
};

TEST_F(EbkReachabilityTest, AnOutlinePointOnlyKeepsItsOutlineWhenItListsIt) {
  EbkOutline* other = f.NewOutline();
  Statement();
  f.EmitOutlineCallPointSync({other}, own);
  EbkCodeNode* after = Emit(f, "NOP");
  EbkOutlinePointSyncNode* with = f.EmitOutlineCallPointSync({own, other}, own);
  EbkCodeNode* last = Emit(f, "RET");
  EbkCodeNode* unreached = Emit(f, "NOP");
  f.SetDone(false);
  EbkSyncReachabilityAnalyzer analyzer(f);
  analyzer.Solve();
  RecordingExporter exporter;
  Export(analyzer, exporter);
  // The call point lists only the other outline, so it ends the statement's reach in own without
  // taking its place. Since at() throws on a missing key, this also shows that own is still live.
  EXPECT_THAT(exporter.seen.at(after).at(own), IsEmpty());
  EXPECT_THAT(exporter.seen.at(last).at(own), ElementsAre(with));
  // The other outline never got an entry: nothing made it live in this graph.
  EXPECT_EQ(exporter.seen.at(last).count(other), 0u);
  // Filled by ExportEmpty; a node the walk had passed over would make at() throw.
  EXPECT_THAT(exporter.seen.at(unreached), IsEmpty());
}

// The analyzer keeps the states it recorded while solving. Nodes added afterwards have none, and
// the export passes over them without calling either function.
TEST_F(EbkReachabilityTest, ARunInsertedAfterSolvingGetsNoState) {
  Statement();
  EbkCodeNode* ret = Emit(f, "RET");
  f.SetDone(false);
  EbkSyncReachabilityAnalyzer analyzer(f);
  analyzer.Solve();
  auto* label = new EbkLabelNode(nullptr);
  f.InsertAfter(label, ret);
  auto* nop = new EbkCodeNode(Instruction("NOP"));
  f.InsertAfter(nop, label);
  RecordingExporter exporter;
  Export(analyzer, exporter);
  EXPECT_EQ(exporter.seen.count(ret), 1u);
  EXPECT_EQ(exporter.seen.count(label), 0u);
  EXPECT_EQ(exporter.seen.count(nop), 0u);
}

// Without a statement in the body the back branch brings the head only what it already has, and
// two passes do. With one, the head gains a second statement, which has to be carried through the
// loop again: three passes.
TEST_F(EbkReachabilityTest, ALoopCostsOneMorePassOnlyWhenItsBackBranchChangesTheHead) {
  for (bool statementInBody : {false, true}) {
    EbkGraph& g = NewGraph(statementInBody ? "changes" : "keeps");
    g.EmitStatementSync(EbkSyncInfo::New({}), nullptr);
    // The label names differ between the two rounds because a name stands for one label, and a
    // label can be placed only once.
    Place(g, statementInBody ? "head1" : "head0");
    Emit(g, "NOP");
    if (statementInBody) g.EmitStatementSync(EbkSyncInfo::New({}), nullptr);
    Emit(g, statementInBody ? "JRNE head1" : "JRNE head0");
    Emit(g, "RET");
    g.SetDone(false);
    EbkStatementsReachabilityAnalyzer analyzer(g);
    analyzer.Solve();
    EXPECT_EQ(analyzer.Passes(), statementInBody ? 3 : 2) << g.Name();
  }
}

// Both sync nodes stand behind the RET, where nothing leads, so only their kind decides which one
// stays.
TEST_F(EbkReachabilityTest, SyncNodesNothingReachesGoButBacktraceReturnPointsStay) {
  Statement();
  Emit(f, "RET");
  EbkSyncNode* lost = Statement();
  EbkBacktraceReturnPointSyncNode* kept = f.EmitBacktraceReturnPointSync(nullptr);
  Emit(f, "NOP");
  f.SetDone(false);
  const size_t before = Nodes(f).size();
  EXPECT_EQ(DiscardUnreachedSyncNodes(f), 1u);
  std::vector<EbkNode*> nodes = Nodes(f);
  EXPECT_EQ(nodes.size(), before - 1);
  // The removed node is looked for by its address alone and is not read.
  EXPECT_EQ(std::count(nodes.begin(), nodes.end(), lost), 0);
  EXPECT_EQ(std::count(nodes.begin(), nodes.end(), kept), 1);
}

// The return point of the other outline lies between the empty pair. It neither closes the pair
// nor goes with it, and the pair around the CALL stays.
TEST_F(EbkReachabilityTest, ACallPointPairWithoutACallBetweenGoes) {
  EbkOutline* other = f.NewOutline();
  EbkSyncNode* emptyCall = f.EmitCallPointSync(EbkSyncInfo::New({}), nullptr);
  EbkSyncNode* otherReturn = f.EmitReturnPointSync(EbkSyncInfo::New({}), other);
  EbkSyncNode* emptyReturn = f.EmitReturnPointSync(EbkSyncInfo::New({}), nullptr);
  EbkSyncNode* realCall = f.EmitCallPointSync(EbkSyncInfo::New({}), nullptr);
  EbkCodeNode* call = Emit(f, "CALL g");
  EbkSyncNode* realReturn = f.EmitReturnPointSync(EbkSyncInfo::New({}), nullptr);
  EbkCodeNode* ret = Emit(f, "RET");
  f.SetDone(false);
  // Pairs are counted, not nodes: one pair goes, and seven nodes become five.
  EXPECT_EQ(RemoveEmptyCallPointPairs(f), 1u);
  EXPECT_THAT(Nodes(f), ElementsAre(otherReturn, realCall, call, realReturn, ret));
  (void)emptyCall;
  (void)emptyReturn;
}

}  // namespace

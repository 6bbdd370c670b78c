// The rows of a function thread over a graph: paths that must agree at a join, rows told in
// layout order as differences, and the frame maxima of a function without calls.
#include "compiler_core/debuginfo/analysis/BtOutlineConvention.h"
#include "compiler_core/debuginfo/analysis/BtSpreadThreads.h"
#include "compiler_core/debuginfo/analysis/BtThreadAnalyzer.h"
#include "tests/compiler_core/debuginfo/BtCellFixture.h"
#include "tests/compiler_core/debuginfo/BtRowRecorders.h"
#include "tests/compiler_core/lowlevel/GraphFixture.h"
#include "compiler_core/debuginfo/BtStackUsageBuilder.h"
#include "compiler_core/lowlevel/EbkInstruction.h"
#include "compiler_core/lowlevel/EbkLabel.h"
#include "compiler_core/lowlevel/EbkSyncNodes.h"
#include "compiler_core/parser/tqf_specific/debug/DiCall.h"

#include <ostream>

namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using Told = std::vector<std::string>;

struct ToldTable final : BtToldRules, BtTableBuilder {
  void Advance(uint32_t delta) override { told.push_back("advance " + std::to_string(delta)); }
};

struct ToldUsage final : BtStackUsageBuilder {
  Told told;
  void StackFrameSize(OgCfiFrameRef, int32_t size) override { told.push_back("size " + std::to_string(size)); }
  void StackFrameUnknown(OgCfiFrameRef) override { told.push_back("unknown"); }
  void CallAt(uint32_t offset, const DiCall*) override { told.push_back("call at " + std::to_string(offset)); }
  void FunctionDone() override { told.push_back("done"); }
  const MaxStackUsageBuilder* CalledCodeUsage(const EbkCodeNode&) override { return &called; }
  // What code a cross call enters uses beyond the caller's frame.
  MaxStackUsageBuilder called;
};

// A function entered with CFA = SP + 2; "push" and "pop" are one-byte frame changes.
class BtThreadAnalyzerTest : public GraphFixture {
protected:
  BtThreadAnalyzerTest() {
    convention.CfaOffset(cells.cfa, cells.sp, 2);
    convention.Undefined(cells.a);
    convention.Value(cells.x, cells.X);
  }

  // Code whose frame change is given, 0 for none: NOP takes one byte.
  EbkCodeNode* Code(EbkGraph& graph, int32_t frameChange, const std::string& text = "NOP") {
    EbkCodeNode* node = Emit(graph, text);
    BtTransferList list;
    list.AdjustFrameSize(cells.cfa, frameChange);
    graph.AttachTransfer(list, 0);
    return node;
  }
  // JREQ other ; push ; pop ; JRA join ; other: push ; [pop] ; join: RET. Answers the join.
  EbkLabelNode* Diamond(EbkGraph& graph, bool otherArmPops) {
    Emit(graph, "JREQ other");
    Code(graph, 1);
    Code(graph, -1);
    Emit(graph, "JRA join");
    Place(graph, "other");
    Code(graph, 1);
    if (otherArmPops) Code(graph, -1);
    EbkLabelNode* join = Place(graph, "join");
    Emit(graph, "RET");
    return join;
  }
  BtThreadAnalyzer Analyze(EbkGraph& graph) {
    graph.SetDone(false);
    BtSpreadThreads(graph, thread);
    return BtThreadAnalyzer(graph.First(), &thread, 0, convention, cells.pool);
  }

  BtCellFixture cells;
  BtConventionDescription description{cells.names, 1, nullptr, 1, -1, 0, {}};
  BtCallingConvention convention{description};
  EbkBtThread thread{EbkBtThread::kFunction, 1, nullptr};
  ToldTable table;
  ToldUsage usage;
};

TEST_F(BtThreadAnalyzerTest, ADiamondWhoseArmsPushAndPopJoinsWithOneRow) {
  EbkGraph& graph = NewGraph("f");
  EbkLabelNode* join = Diamond(graph, true);
  const BtThreadAnalyzer analyzer = Analyze(graph);
  EXPECT_EQ(analyzer.StoredRow(BtThreadAnalyzer::MakePosition(join, &thread, 0)),
            analyzer.StoredRow(analyzer.Start()));
  EXPECT_THAT(StopReport([&] { analyzer.StoredRow(BtThreadAnalyzer::MakePosition(join->Next(), &thread, 0)); }),
              HasSubstr("BtThreadAnalyzer - Stored row not found!"))
      << "straight-line code stores no row";
}

TEST_F(BtThreadAnalyzerTest, AnArmThatOnlyPushesMakesTheJoinDisagree) {
  EbkGraph& graph = NewGraph("f");
  Diamond(graph, false);
  EXPECT_THAT(StopReport([&] { Analyze(graph); }), HasSubstr("Different paths give different backtrace info"));
}

// JREQ other (2) ; push ; JRA join (2) ; other: push ; join: pop ; RET. The code at `other`
// follows a jump: its row is the stored one of the branch target, not the row before the jump.
TEST_F(BtThreadAnalyzerTest, CodeAfterABranchTargetIsToldFromTheTargetsRow) {
  EbkGraph& graph = NewGraph("f");
  Emit(graph, "JREQ other");
  Code(graph, 1);
  Emit(graph, "JRA join");
  Place(graph, "other");
  Code(graph, 1);
  Place(graph, "join");
  Code(graph, -1);
  Emit(graph, "RET");
  const BtThreadAnalyzer analyzer = Analyze(graph);
  BtAnalyzerRow last = BtAnalyzerRow::FromConvention(convention, cells.pool);
  analyzer.Run(analyzer.Start(), BtPosition(), convention, table, &usage, BtTransferList(), &last);
  const std::string cfa = "cfa " + cells.cfa.Name() + " = SP ";
  EXPECT_EQ(table.told, (Told{"advance 3", cfa + "3", "advance 2", cfa + "2", "advance 1", cfa + "3", "advance 1",
                              cfa + "2"}));
  // The frame holds the 2-byte return address and one pushed byte at its deepest.
  EXPECT_EQ(usage.told, (Told{"size 3", "done"})) << "no call: the maxima once, then the function";
  EXPECT_EQ(last, analyzer.StoredRow(analyzer.Start()));
}

TEST_F(BtThreadAnalyzerTest, EveryCaseOfASwitchStartsWithTheRowBeforeTheSwitch) {
  EbkGraph& graph = NewGraph("f");
  Code(graph, 1);
  graph.EmitSwitch(Switch("other", {"zero", "one"}), {}, nullptr);
  std::vector<EbkLabelNode*> cases;
  for (const char* name : {"zero", "one", "other"}) {
    cases.push_back(Place(graph, name));
    Code(graph, -1);
    Emit(graph, "RET");
  }
  const BtThreadAnalyzer analyzer = Analyze(graph);
  const BtAnalyzerRow& second = analyzer.StoredRow(BtThreadAnalyzer::MakePosition(cases[1], &thread, 0));
  EXPECT_FALSE(second == analyzer.StoredRow(analyzer.Start())) << "the push holds at the cases";
  EXPECT_EQ(analyzer.StoredRow(BtThreadAnalyzer::MakePosition(cases[2], &thread, 0)), second);
  // The first case follows the switch in layout and keeps the row it had there.
  analyzer.Run(analyzer.Start(), BtPosition(), convention, table, nullptr, BtTransferList(), nullptr);
  Told rules;
  for (const std::string& told : table.told)
    if (told.rfind("advance", 0) != 0) rules.push_back(told);
  const std::string cfa = "cfa " + cells.cfa.Name() + " = SP ";
  EXPECT_EQ(rules, (Told{cfa + "3", cfa + "2", cfa + "3", cfa + "2", cfa + "3", cfa + "2"}));
}

// 5,000 branches around a push and a pop, 20,000 nodes: the walk keeps its own stack.
TEST_F(BtThreadAnalyzerTest, ALongFunctionIsWalkedWithoutRecursion) {
  EbkGraph& graph = NewGraph("f");
  for (int block = 0; block < 5000; ++block) {
    const std::string label = "skip" + std::to_string(block);
    Emit(graph, "JREQ " + label);
    Code(graph, 1);
    Code(graph, -1);
    Place(graph, label);
  }
  EbkCodeNode* ret = Emit(graph, "RET");
  const BtThreadAnalyzer analyzer = Analyze(graph);
  analyzer.Run(analyzer.Start(), BtPosition(), convention, table, &usage, BtTransferList(), nullptr);
  EXPECT_EQ(table.told.size(), 4u * 5000u) << "each push and pop told once";
  EXPECT_EQ(usage.told, (Told{"size 3", "done"}));
  EXPECT_THAT(StopReport([&] { analyzer.StoredRow(BtThreadAnalyzer::MakePosition(ret, &thread, 0)); }),
              HasSubstr("Stored row not found"));
}

// A call tells the frame in force there; the function's maxima follow only when some code
// outside the calls went deeper.
TEST_F(BtThreadAnalyzerTest, CallsTellTheirFrameAndCoverTheFunctionsMaxima) {
  DiCall callee(DiCall::unknown, nullptr);
  const auto function = [&](const std::string& name, bool pushAfterTheCall) {
    EbkGraph& graph = NewGraph(name);
    Code(graph, 1);
    Emit(graph, "CALL g");
    BtTransferList calls;
    calls.SetCalls(&callee);
    graph.AttachTransfer(calls, 0);
    if (pushAfterTheCall) Code(graph, 1);
    if (pushAfterTheCall) Code(graph, -1);
    Code(graph, -1);
    Emit(graph, "RET");
    return Analyze(graph);
  };
  const std::vector<std::pair<bool, Told>> cases = {
      {false, {"size 3", "call at 1"}},
      {true, {"size 3", "call at 1", "size 4", "done"}},
  };
  for (const auto& [pushAfterTheCall, expected] : cases) {
    usage.told.clear();
    const BtThreadAnalyzer analyzer = function(pushAfterTheCall ? "deeper" : "covered", pushAfterTheCall);
    analyzer.Run(analyzer.Start(), BtPosition(), convention, table, &usage, BtTransferList(), nullptr);
    EXPECT_EQ(usage.told, expected) << pushAfterTheCall;
  }
}

// A tail call's callee takes over the frame the caller was entered with: the call uses only
// what lies beyond it. A cross call enters code of the module that goes deeper than the
// caller's frame by what that code uses, which the function's maxima count; jumped into, that
// code takes over the caller's return address.
TEST_F(BtThreadAnalyzerTest, TailCallsAndCrossCallsTellTheFrameTheCalledCodeSees) {
  DiCall callee(DiCall::unknown, nullptr);
  struct Case {
    const char* name;
    int32_t pushed;
    uint32_t flag;
    bool withCallee;
    Told expected;
  };
  const std::vector<Case> cases = {
      {"tail call", 0, EbkCodeNode::kEndsFlow, true, {"size 0", "call at 0", "size 2", "done"}},
      {"tail call with a byte left", 1, EbkCodeNode::kEndsFlow, true, {"size 1", "call at 1", "size 3", "done"}},
      {"cross call", 1, EbkCodeNode::kCrossCall, false, {"size 5", "done"}},
      {"jump into shared code", 0, EbkCodeNode::kCrossCall | EbkCodeNode::kEndsFlow, false, {"size 2", "done"}},
      {"plain call", 1, 0, true, {"size 3", "call at 1"}},
  };
  usage.called.StackFrameSize(cells.cfa, 2);
  for (const Case& c : cases) {
    EbkGraph& graph = NewGraph(c.name);
    if (c.pushed) Code(graph, c.pushed);
    EbkCodeNode* call = Emit(graph, "CALL g");
    call->AddFlags(c.flag);
    BtTransferList calls;
    if (c.withCallee) calls.SetCalls(&callee);
    graph.AttachTransfer(calls, 0);
    if (!(c.flag & EbkCodeNode::kEndsFlow)) {
      if (c.pushed) Code(graph, -c.pushed);
      Emit(graph, "RET");
    }
    usage.told.clear();
    const BtThreadAnalyzer analyzer = Analyze(graph);
    analyzer.Run(analyzer.Start(), BtPosition(), convention, table, &usage, BtTransferList(), nullptr);
    EXPECT_EQ(usage.told, c.expected) << c.name;
  }
}

// A call of a library routine: what the routine uses below SP while it runs is no frame
// change of the caller, so only the instruction can tell it.
class LibraryRoutineCallInstruction final : public EbkInstruction {
public:
  explicit LibraryRoutineCallInstruction(uint32_t depth) : depth_(depth) {}
  bool Equals(const EbkInstruction& other) const override { return &other == this; }
  EbkInstruction* Clone() const override { return new LibraryRoutineCallInstruction(depth_); }
  uint32_t ByteSize() const override { return 3; }
  void Generate(OgSegmentPart&, EbkGraph*, EbkCodeNode&) const override {}
  void Print(std::ostream& out) const override { out << "CALL ?routine"; }
  uint32_t StackDepthWhileRunning() const override { return depth_; }

private:
  uint32_t depth_;
};

// The routine's depth goes below the frame the caller holds at the call, and a depth nothing
// knows makes the function's usage unbounded.
TEST_F(BtThreadAnalyzerTest, ALibraryRoutineDeepensTheFrameAtItsCall) {
  const std::vector<std::pair<uint32_t, Told>> cases = {
      {0, {"size 4", "done"}},
      {4, {"size 7", "done"}},
      {EbkInstruction::kUnknownStackDepth, {"unknown", "done"}},
  };
  for (const auto& [depth, expected] : cases) {
    EbkGraph& graph = NewGraph("f" + std::to_string(depth));
    Code(graph, 1);
    graph.EmitInstruction(new LibraryRoutineCallInstruction(depth));
    Code(graph, 1);
    Code(graph, -2);
    Emit(graph, "RET");
    usage.told.clear();
    const BtThreadAnalyzer analyzer = Analyze(graph);
    analyzer.Run(analyzer.Start(), BtPosition(), convention, table, &usage, BtTransferList(), nullptr);
    EXPECT_EQ(usage.told, expected) << depth;
  }
}

TEST_F(BtThreadAnalyzerTest, AFunctionThatNeverMovesSpUsesItsReturnAddress) {
  EbkGraph& graph = NewGraph("f");
  Emit(graph, "NOP");
  Emit(graph, "RET");
  const BtThreadAnalyzer analyzer = Analyze(graph);
  analyzer.Run(analyzer.Start(), BtPosition(), convention, table, &usage, BtTransferList(), nullptr);
  EXPECT_TRUE(table.told.empty());
  EXPECT_EQ(usage.told, (Told{"size 2", "done"}));
}

TEST_F(BtThreadAnalyzerTest, DefaultListsBecomeTheThreadsOnlyWhenSpread) {
  EbkGraph& graph = NewGraph("f");
  EbkCodeNode* push = Code(graph, 1);
  Emit(graph, "RET");
  graph.SetDone(false);
  const BtPosition at = BtThreadAnalyzer::MakePosition(push, &thread, 0);
  EXPECT_TRUE(BtThreadAnalyzer::ArcTransfer(at, 0).IsEmpty()) << "a default entry is no thread's";
  BtSpreadThreads(graph, thread);
  EXPECT_EQ(BtThreadAnalyzer::ArcTransfer(at, 0).FrameSizeChange(cells.cfa), 1);
  EXPECT_TRUE(BtThreadAnalyzer::ArcTransfer(at, 1).IsEmpty()) << "no set for that outcome";
}

// f: NOP, then only a return point whose label `back` lies in g. The code goes on at the label
// under the thread made for returning there from the thread that passed the point; an outline
// thread goes on under the label's own outline thread; any other thread ends there.
TEST_F(BtThreadAnalyzerTest, APositionPastAReturnPointGoesOnAtItsReturnLabel) {
  EbkGraph& g = NewGraph("g");
  EbkLabelNode* back = Place(g, "back");
  Emit(g, "RET");
  EbkGraph& f = NewGraph("f");
  Emit(f, "NOP");
  EbkBacktraceReturnPointSyncNode* point = f.EmitBacktraceReturnPointSync(back->Label());
  EbkBacktraceReturnPointSyncNode* elsewhere = f.EmitBacktraceReturnPointSync(back->Label());
  EbkBtThread other{EbkBtThread::kReturnPoint, 2, &thread}, returning{EbkBtThread::kReturnPoint, 3, &thread};
  other.SetReturn(&thread, elsewhere);
  returning.SetReturn(&thread, point);
  EbkBtThread outline{EbkBtThread::kOutline, 4, nullptr}, caller{EbkBtThread::kOutline, 5, nullptr};
  for (const EbkBtThread* made : {&other, &returning, &outline}) back->Label()->AddBtThread(made);
  const BtPosition past = BtThreadAnalyzer::MakePosition(point, &thread, 0);
  EXPECT_EQ(past.node, back);
  EXPECT_EQ(past.thread, &returning);
  EXPECT_EQ(past.flag, 1);
  EXPECT_EQ(BtThreadAnalyzer::MakePosition(point, &caller, 0).thread, &outline);
  EbkBtThread unrelated{EbkBtThread::kFunction, 6, nullptr}, child{EbkBtThread::kOutline, 7, &outline};
  EXPECT_TRUE(BtThreadAnalyzer::MakePosition(point, &unrelated, 0).IsEnd());
  EXPECT_TRUE(BtThreadAnalyzer::MakePosition(point, &child, 0).IsEnd()) << "only a root outline goes on";
  EXPECT_EQ(BtThreadAnalyzer::MakePosition(f.First(), &thread, 0).node, f.First()) << "code before the point";
}

// Outlined code is described from where its run ends. Code entered without a frame (CFA = SP)
// that leaves two bytes pushed stores its rows under a convention whose CFA lies those two bytes
// the other way; code that gives them back, or whose convention starts with a frame, keeps its
// own convention's rules.
TEST_F(BtThreadAnalyzerTest, AnOutlineThreadsConventionFollowsTheFrameItsCodeLeaves) {
  BtCallingConvention jumpedInto(description);
  jumpedInto.CfaOffset(cells.cfa, cells.sp, 0);
  jumpedInto.Undefined(cells.a);
  jumpedInto.Value(cells.x, cells.X);
  const std::string cfa = "cfa " + cells.cfa.Name() + " = SP ";
  struct Case {
    const char* name;
    const BtCallingConvention& own;
    bool pops;
    std::string rule;
  };
  const std::vector<Case> cases = {{"grown", jumpedInto, false, cfa + "-2"},
                                   {"balanced", jumpedInto, true, cfa + "0"},
                                   {"called", convention, false, cfa + "2"}};
  std::vector<std::unique_ptr<EbkBtThread>> threads;
  for (const Case& c : cases) {
    EbkGraph& graph = NewGraph(c.name);
    EbkLabelNode* entry = Place(graph, std::string(c.name) + "_entry");
    threads.push_back(std::make_unique<EbkBtThread>(EbkBtThread::kOutline, 2 + threads.size(), nullptr));
    entry->Label()->AddBtThread(threads.back().get());
    Code(graph, 1);
    Code(graph, 1);
    if (c.pops) Code(graph, -2);
    Emit(graph, "NOP");
    graph.SetDone(false);
    BtSpreadThreads(graph, *threads.back());
    BtToldRules rules;
    BtDeriveOutlineConvention(*entry, *threads.back(), c.own, cells.pool)->Replay(rules);
    EXPECT_THAT(rules.told, testing::Contains(c.rule)) << c.name;
  }
  BtToldRules own;
  jumpedInto.Replay(own);
  EXPECT_THAT(own.told, testing::Contains(cfa + "0")) << "the thread's own convention stays";
}

}  // namespace

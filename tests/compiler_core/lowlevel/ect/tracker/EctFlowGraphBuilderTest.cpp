// The flow graph built from a function's code: partitions, joined labels, the exit block,
// case tables and the failures of malformed code.
#include "compiler_core/lowlevel/ect/tracker/EctFlowGraphBuilder.h"
#include "compiler_core/lowlevel/ect/tracker/EctInstructionFlowRules.h"
#include "tests/compiler_core/lowlevel/ect/tracker/TrackerFixture.h"

using testing::HasSubstr;

namespace {

class EctFlowGraphBuilderTest : public TrackerFixture {};

struct BuildCase {
  const char* name;
  std::vector<std::string> lines;
  const char* picture;
};

TEST_F(EctFlowGraphBuilderTest, BlocksArcsAndTheExitFollowTheCode) {
  const BuildCase cases[] = {
      // A leading label gets an empty entry block before it.
      {"leading label", {"L1:", "NOP", "JRNE L1", "RET"}, "#0: -> L1 | L1: NOP; JRNE L1 -> L1 #2 | #2: RET ->"},
      // Code first: that code is the entry block.
      {"code first", {"NOP", "JRA L1", "L1:", "RET"}, "#0: NOP; JRA L1 -> L1 | L1: RET ->"},
      // Two returns, or one in the first partition, need a separate exit.
      {"two returns", {"JREQ L1", "RET", "L1:", "RET"}, "#0: JREQ L1 -> #1 L1 | #1: RET -> #3 | L1: RET -> #3 | #3: ->"},
      {"return first", {"RET"}, "#0: RET -> #1 | #1: ->"},
      // No return at all: an exit nobody reaches.
      {"no return", {"L1:", "NOP", "JRA L1"}, "#0: -> L1 | L1: NOP; JRA L1 -> L1 | #2: ->"},
      // Two labels in a row are one block; the branch to the second goes to the first.
      {"label pair", {"NOP", "JREQ L2", "L1:", "L2:", "INC A", "JRA L3", "L3:", "RET"},
       "#0: NOP; JREQ L1 -> L1 | L1: INC A; JRA L3 -> L3 | L3: RET ->"},
      // A statement mark behind the one return belongs to its block.
      {"mark after the return", {"NOP", "JRA L1", "L1:", "RET", "@statement"}, "#0: NOP; JRA L1 -> L1 | L1: RET ->"},
  };
  for (const BuildCase& c : cases) {
    SCOPED_TRACE(c.name);
    EbkGraph& graph = Function(c.lines);
    EctTracker& tracker = Track(graph);
    EXPECT_EQ(Picture(tracker.FlowGraph()), c.picture);
  }
}

TEST_F(EctFlowGraphBuilderTest, TheSecondOfTwoLabelsLeavesTheCode) {
  EbkGraph& graph = Function({"NOP", "JREQ L2", "L1:", "L2:", "INC A", "RET"});
  Track(graph);
  EXPECT_EQ(Code(graph), "| [NOP] [JREQ L1] | | L1: [INC A] [RET] |");
}

// Flow rules that cannot change a branch's destination.
class FixedBranches final : public EctInstructionFlowRules {
public:
  EbkInstruction* ReplaceBranch(EbkNode&, EbkLabel*, EbkLabel*, bool) override { return nullptr; }
};

TEST_F(EctFlowGraphBuilderTest, ASecondLabelABranchStillNamesStays) {
  EbkGraph& graph = Function({"NOP", "JREQ L2", "L1:", "L2:", "INC A", "RET"});
  FixedBranches rules;
  std::unique_ptr<EctFlowGraph> flow = EctFlowGraphBuilder::Build(graph, rules);
  EXPECT_EQ(Picture(*flow), "#0: NOP; JREQ L2 -> L1 L2 | L1: -> L2 | L2: INC A; RET ->");
}

TEST_F(EctFlowGraphBuilderTest, AKeptOrNamedSecondLabelStays) {
  EbkGraph& kept = Function({"NOP", "JREQ K", "L1:", "K:", "INC A", "RET"});
  Named("K")->AddFlags(0x20);
  EXPECT_THAT(Code(kept), HasSubstr("L1: K:"));
  EctTracker& tracker = Track(kept);
  EXPECT_THAT(Code(kept), HasSubstr("L1: | | K:"));
  // The branch now names the first label; the kept one still leads its own block.
  EXPECT_EQ(Picture(tracker.FlowGraph()), "#0: NOP; JREQ L1 -> L1 | L1: -> K | K: INC A; RET ->");
}

TEST_F(EctFlowGraphBuilderTest, ACaseTableStaysWithItsJump) {
  EbkGraph& graph = Function({"LD A,#1", "JP L0"});
  // A jump through a table: the table's entries are the flows.
  Emit(graph, "NOP");
  graph.EmitSwitch(Switch("f1.D", {"f1.C0", "f1.C1"}), {}, nullptr);
  for (const char* name : {"L0", "C0", "C1", "D"}) {
    names_[Label(std::string("f1.") + name)] = name;
    Place(graph, std::string("f1.") + name);
    Emit(graph, "RET");
  }
  EctTracker& tracker = Track(graph);
  EXPECT_THAT(Picture(tracker.FlowGraph()), HasSubstr("L0: RET"));
  EXPECT_THAT(Code(graph), HasSubstr("[NOP] ~ |"));
}

TEST_F(EctFlowGraphBuilderTest, MalformedCodeStops) {
  EbkGraph& leaking = Function({"NOP", "INC A"});
  EXPECT_THAT(StopReport([&] { Track(leaking); }),
              HasSubstr(At("EctFlowGraphBuilderImpl::FindPartitions", "Flow-of-control leaks from graph")));
  // A branch to a label the function never places.
  EbkGraph& unplaced = Function({"TNZ A", "JREQ X", "RET"});
  EXPECT_THAT(StopReport([&] { Track(unplaced); }),
              HasSubstr(At("EctFlowGraphBuilder::BuildGraph", "Unresolved labels in graph!")));
}

}  // namespace

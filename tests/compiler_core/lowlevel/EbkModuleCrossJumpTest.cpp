// Cross-jumping across the functions of a module of T8 graphs: a tail two functions end in
// moves into a graph of its own that both jump to, a third copy jumps there too, the size a
// candidate must reach, the graphs that never take part, and the per-function pass that
// refuses to run afterwards.
#include "tests/compiler_core/lowlevel/CleanUpFixture.h"

#include "compiler_core/lowlevel/EbkCrossJumpHelper.h"

#include <algorithm>

namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using Flags = EbkOptimizationHandler;

class EbkModuleCrossJumpTest : public EbkBranchCleanUpTest {
protected:
  EbkGraph& Sharing(const std::string& name, const std::vector<std::string>& lines, int32_t functionClass = 0) {
    EbkGraph& graph = functionClass == 0 ? Build(lines, name) : BuildOfClass(name, lines, functionClass);
    graph.SetOptionFlags(kOptions);
    return graph;
  }
  EbkGraph& BuildOfClass(const std::string& name, const std::vector<std::string>& lines, int32_t functionClass) {
    EbkFunctionGraphSetup setup;
    setup.segment = &Segment("CODE");
    setup.functionClass = functionClass;
    EbkGraph& graph = NewGraph(name, std::move(setup), handler.get());
    graph.EntryLabel()->SetSymbol(output.PublicLabel(name, false));
    for (const std::string& line : lines) Emit(graph, line);
    graph.SetDone(false);
    return graph;
  }
  bool CrossJump() {
    EbkInterproceduralCrossJumpHelper generic;
    return handler->CrossCall()->ModuleCrossJump(generic);
  }
  // The graphs the pass made, in module order.
  std::vector<EbkGraph*> TailGraphs() const {
    std::vector<EbkGraph*> graphs;
    for (EbkGraph* graph : handler->GraphOrder().AllGraphs())
      if (graph->Kind() != EbkGraph::kFunction) graphs.push_back(graph);
    return graphs;
  }
  // The graph jumps to the tail graph at its end or, written right before it, falls into it.
  bool GoesOnInto(const EbkGraph& graph, const EbkGraph& tail) const {
    if (graph.FallsIntoNext()) return handler->GraphOrder().NextGraphInGroup(&graph) == &tail;
    const EbkCodeNode* last = graph.LastObjectNode()->AsCodeNode();
    return last && last->IsJumpOutOfGraph() && last->Instruction()->Destination() == tail.FirstObjectNode()->AsLabelNode()->Label();
  }
  // The graph's lines before the jump or the padding it ends in.
  static std::vector<std::string> Before(const EbkGraph& graph) {
    std::vector<std::string> lines = Listing(graph);
    lines.pop_back();
    return lines;
  }
  // The tail graph's code after its entry label.
  static std::vector<std::string> Code(const EbkGraph& graph) {
    std::vector<std::string> lines = Listing(graph);
    lines.erase(lines.begin());
    return lines;
  }

  static constexpr uint32_t kOptions =
      EbkGraph::kCrossJumpFlag | Flags::kUnreachableCode | Flags::kBranchCleanUp | Flags::kLabelMerge;
  const std::vector<std::string> kTail{"LDW X,#3", "ADD A,#1", "INC A", "CLR A", "RET"};
};

TEST_F(EbkModuleCrossJumpTest, ATailTwoFunctionsEndInMovesIntoAGraphBothJumpTo) {
  EbkGraph& f = Sharing("f", Concatenated({{"LD A,#1"}, kTail}));
  EbkGraph& g = Sharing("g", Concatenated({{"LD A,#2"}, kTail}));
  EXPECT_TRUE(CrossJump());
  ASSERT_EQ(TailGraphs().size(), 1u);
  EbkGraph& tail = *TailGraphs().front();
  EXPECT_THAT(Code(tail), ElementsAre("LDW X, #3", "ADD A, #1", "INC A", "CLR A", "RET"));
  for (EbkGraph* graph : {&f, &g}) EXPECT_TRUE(GoesOnInto(*graph, tail)) << graph->Name();
  EXPECT_THAT(Before(f), ElementsAre("LD A, #1"));
  EXPECT_THAT(Before(g), ElementsAre("LD A, #2"));
  EXPECT_TRUE(handler->CrossCall()->CrossJumpRan());
  // Placed among the functions that jump to it; a second run finds nothing more to share.
  EXPECT_EQ(handler->GraphOrder().GroupOf(&tail).layout.size(), 3u);
  EXPECT_FALSE(CrossJump());
}

// The third copy is matched against the tail that moved and jumps into the same graph; the
// pairs that name a used tail end are not carried out again.
TEST_F(EbkModuleCrossJumpTest, AFurtherCopyOfAMovedTailJumpsIntoTheSameGraph) {
  std::vector<EbkGraph*> graphs;
  for (const std::string load : {"LD A,#1", "LD A,#2", "LD A,#3"})
    graphs.push_back(&Sharing("f" + load.substr(load.size() - 1), Concatenated({{load}, kTail})));
  EXPECT_TRUE(CrossJump());
  ASSERT_EQ(TailGraphs().size(), 1u);
  for (EbkGraph* graph : graphs) {
    EXPECT_TRUE(GoesOnInto(*graph, *TailGraphs().front())) << graph->Name();
    EXPECT_EQ(Before(*graph).size(), 1u) << graph->Name();
  }
}

struct CandidateCase {
  std::vector<std::string> tail;
  bool shared;
};

// Names the case in test listings, which would otherwise show the record's raw bytes.
void PrintTo(const CandidateCase& c, std::ostream* out) { *out << testing::PrintToString(c.tail); }

class EbkCrossJumpCandidateSizeTest : public EbkModuleCrossJumpTest,
                                      public testing::WithParamInterface<CandidateCase> {};

// T8 carries out a candidate of seven bytes; one a byte smaller is not.
TEST_P(EbkCrossJumpCandidateSizeTest, ACandidateMustReachTheCandidateSize) {
  Sharing("f", Concatenated({{"LD A,#1"}, GetParam().tail}));
  Sharing("g", Concatenated({{"LD A,#2"}, GetParam().tail}));
  EXPECT_EQ(CrossJump(), GetParam().shared);
  EXPECT_EQ(TailGraphs().size(), GetParam().shared ? 1u : 0u);
}

INSTANTIATE_TEST_SUITE_P(Sizes, EbkCrossJumpCandidateSizeTest,
                         testing::Values(CandidateCase{{"LDW X,#3", "ADD A,#1", "INC A", "RET"}, true},
                                         CandidateCase{{"LDW X,#3", "INC A", "INC A", "RET"}, false}));

TEST_F(EbkModuleCrossJumpTest, GraphsWithoutTheOptionOrOfClassThreeNeverTakePart) {
  Sharing("f", Concatenated({{"LD A,#1"}, kTail}));
  Sharing("g", Concatenated({{"LD A,#2"}, kTail})).SetOptionFlags(kOptions & ~EbkGraph::kCrossJumpFlag);
  Sharing("h", Concatenated({{"LD A,#3"}, kTail}), 3);
  EXPECT_FALSE(CrossJump());
  EXPECT_TRUE(TailGraphs().empty());
}

// A label inside g's tail is entered by a branch from outside it: the shared tail can begin
// no earlier than the code after the label, and that is too little.
TEST_F(EbkModuleCrossJumpTest, ATailEnteredFromOutsideStopsAtTheEntry) {
  Sharing("f", {"LD A,#1", "LDW X,#3", "m:", "ADD A,#1", "INC A", "CLR A", "RET"});
  Sharing("g", {"JREQ k", "LD A,#2", "LDW X,#3", "k:", "ADD A,#1", "INC A", "CLR A", "RET"});
  EXPECT_FALSE(CrossJump());
  EXPECT_TRUE(TailGraphs().empty());
}

TEST_F(EbkModuleCrossJumpTest, TheFunctionPassesRefuseToRunAfterIt) {
  EbkGraph& f = Sharing("f", kTail);
  EXPECT_FALSE(CrossJump());
  f.SetOptionFlags(f.OptionFlags() | Flags::kIntraCrossJump);
  EXPECT_THAT(StopReport([&] { handler->CrossCall()->IntraCrossJump(f); }),
              HasSubstr("Trying to run intracrossjump after module optimizations"));
}

TEST_F(EbkModuleCrossJumpTest, WithoutTheModulesCrossJumpBitNothingRuns) {
  Sharing("f", Concatenated({{"LD A,#1"}, kTail}));
  Sharing("g", Concatenated({{"LD A,#2"}, kTail}));
  const uint32_t saved = Flags::Flags();
  Flags::ClearFlags(Flags::kCrossJump);
  EXPECT_FALSE(CrossJump());
  EXPECT_FALSE(handler->CrossCall()->ModulePassesRan());
  Flags::SetFlags(saved);
}

}  // namespace

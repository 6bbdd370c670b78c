// The matchers of the cross-jump passes on T8 graphs: where a match ends and starts, the
// closing jump side B may have alone, the tail cut back below a label entered from outside,
// the acceptance tests and what each matcher counts as equal, and how the branches and labels
// of the runs cut the pairs back.
#include "tests/compiler_core/lowlevel/ModuleFixture.h"

#include "compiler_core/lowlevel/EbkLabel.h"
#include "compiler_core/lowlevel/EbkLabelNode.h"
#include "compiler_core/lowlevel/EbkSequenceMatcher.h"

namespace {

using testing::HasSubstr;

class EbkSequenceMatcherTest : public ModuleFixture {
protected:
  // One node a line: "name:" places a label, "@N" after an instruction gives its flags. The
  // nodes are kept by their line.
  EbkGraph& Build(const std::vector<std::string>& lines, const std::string& name = "f") {
    EbkGraph& graph = Function(name);
    for (const std::string& line : lines) {
      if (line.back() == ':') {
        nodes[name + ":" + line] = Place(graph, line.substr(0, line.size() - 1));
        continue;
      }
      const size_t at = line.find(" @");
      EbkNode* node = Emit(graph, line.substr(0, at), at == std::string::npos ? 0 : std::stoul(line.substr(at + 2)));
      nodes[name + ":" + std::to_string(count[name]++) + " " + line.substr(0, at)] = node;
    }
    graph.SetDone(false);
    graph.BuildFlow(true);
    return graph;
  }
  // The n-th code node of the graph that prints as `text` ("f:0 NOP" is f's first line).
  EbkNode* Node(const std::string& key) { return nodes.at(key); }

  EbkCrossCallHandler& Hooks() { return *handler->CrossCall(); }

  std::map<std::string, EbkNode*> nodes;
  std::map<std::string, int> count;
};

// Side A falls into k; side B jumps there. B's jump is left out, and the rest matches.
TEST_F(EbkSequenceMatcherTest, SideBMayEndInAJumpSideALacks) {
  Build({"JREQ o", "INC A", "NOP", "k:", "RET", "o:", "INC A", "NOP", "JRA k"});
  IntraSequenceMatcher match(Node("f:2 NOP"), Node("f:6 JRA k"), Hooks());
  ASSERT_TRUE(match.Found());
  EXPECT_TRUE(match.SkippedJump());
  EXPECT_EQ(match.EndB(), Node("f:5 NOP")) << "the match ends before the jump";
  EXPECT_EQ(match.StartA(), Node("f:1 INC A"));
  EXPECT_EQ(match.StartB(), Node("f:4 INC A"));
  EXPECT_EQ(match.Count(), 2u);
  EXPECT_EQ(match.Result().jumpInstruction, Node("f:6 JRA k")->AsCodeNode()->Instruction());
}

TEST_F(EbkSequenceMatcherTest, ASkippedJumpMakesOneInstructionWorthAJump) {
  Build({"JREQ o", "NOP", "k:", "RET", "o:", "NOP", "JRA k"});
  IntraSequenceMatcher match(Node("f:1 NOP"), Node("f:4 JRA k"), Hooks());
  EXPECT_EQ(match.Count(), 1u);
  EXPECT_FALSE(match.IsWorthwhile(false, 0));
  EXPECT_TRUE(match.IsWorthwhileIntra(false, 0));
}

// The jump is entered through a label: what stands before it is not side B's end.
TEST_F(EbkSequenceMatcherTest, AJumpEnteredByALabelMatchesNothing) {
  Build({"JREQ o", "JRNE j", "NOP", "k:", "RET", "o:", "NOP", "j:", "JRA k"});
  IntraSequenceMatcher match(Node("f:2 NOP"), Node("f:5 JRA k"), Hooks());
  EXPECT_FALSE(match.Found());
  EXPECT_FALSE(match.IsWorthwhileIntra(false, 0));
}

TEST_F(EbkSequenceMatcherTest, OneNodeIsNoPair) {
  Build({"NOP", "RET"});
  EXPECT_THAT(StopReport([&] { IntraSequenceMatcher(Node("f:1 RET"), Node("f:1 RET"), Hooks()); }),
              HasSubstr("SequenceMatcher::SequenceMatcher - identical nodes"));
}

// Tails ending in a jump out of the graph are worth merging at any size once more than the
// jump matches.
TEST_F(EbkSequenceMatcherTest, TailsEndingInAJumpOutNeedMoreThanTheJump) {
  Function("g");
  Build({"JREQ o", "INC A", "JP g @1", "o:", "INC A", "JP g @1"});
  IntraSequenceMatcher both(Node("f:2 JP g"), Node("f:4 JP g"), Hooks());
  EXPECT_EQ(both.Count(), 2u);
  EXPECT_TRUE(both.IsWorthwhile(true, 1000));
  Build({"JREQ p", "NOP", "JP g @1", "p:", "INC A", "JP g @1"}, "h");
  IntraSequenceMatcher jumpOnly(Node("h:2 JP g"), Node("h:4 JP g"), Hooks());
  EXPECT_EQ(jumpOnly.Count(), 1u);
  EXPECT_FALSE(jumpOnly.IsWorthwhile(true, 1000));
  EXPECT_FALSE(jumpOnly.IsWorthwhile(false, 0));
}

TEST_F(EbkSequenceMatcherTest, TheSizeMustExceedTheThreshold) {
  Build({"INC A", "RET"}, "f");
  Build({"INC A", "RET"}, "g");
  InterSequenceMatcher match(Node("f:1 RET"), Node("g:1 RET"), Hooks());
  ASSERT_EQ(match.Count(), 2u);
  EXPECT_FALSE(match.IsLargerThan(match.ByteSize()));
  EXPECT_TRUE(match.IsLargerThan(match.ByteSize() - 1));
}

// Equal instructions whose call-frame sets differ: one copy could not stand for both inside a
// function, where the rows are the function's own.
TEST_F(EbkSequenceMatcherTest, OnlyTheIntraMatcherComparesAttachedSets) {
  Build({"JREQ o", "NOP", "RET", "o:", "NOP", "RET"});
  for (const auto& [key, serial] : {std::pair<std::string, uint32_t>{"f:1 NOP", 1}, {"f:3 NOP", 2}}) {
    EbkAttachedSet set;
    set.Edit()[serial];
    Node(key)->AsCodeNode()->AttachSet(set, 0);
  }
  EbkNode* endA = Node("f:2 RET");
  EbkNode* endB = Node("f:4 RET");
  EXPECT_EQ(InterSequenceMatcher(endA, endB, Hooks()).Count(), 2u);
  EXPECT_EQ(IntraSequenceMatcher(endA, endB, Hooks()).Count(), 1u);
}

// m, inside side A, is also entered from the first branch: side A could not go with m in it,
// so the match keeps only what follows m.
TEST_F(EbkSequenceMatcherTest, ALabelEnteredFromOutsideSideAEndsTheMatch) {
  Build({"JRNE m", "JREQ o", "INC A", "m:", "NOP", "RET", "o:", "JRNE n", "INC A", "n:", "NOP", "RET"});
  IntraSequenceMatcher match(Node("f:4 RET"), Node("f:8 RET"), Hooks());
  EXPECT_EQ(match.Count(), 2u);
  EXPECT_EQ(match.StartA(), Node("f:3 NOP"));
  EXPECT_EQ(match.StartB(), Node("f:7 NOP"));
}

// Where the branches of two runs go decides how much of them pairs: runs that end in
// conditional branches never pair (the code after them differs), and two jumps to one label
// pair only inside one graph.
TEST_F(EbkSequenceMatcherTest, RunsEndingInConditionalBranchesNeverMatch) {
  Build({"JREQ o", "INC A", "JREQ k", "NOP", "RET", "o:", "INC A", "JREQ k", "CLR A", "RET", "k:", "RET"});
  EXPECT_FALSE(IntraSequenceMatcher(Node("f:2 JREQ k"), Node("f:6 JREQ k"), Hooks()).Found());
}

// Both runs jump to k and then loop at a label of their own: the loops pair (each branch goes
// to its own run's label), the jumps to k only for the matcher of one graph.
TEST_F(EbkSequenceMatcherTest, JumpsToOneLabelPairOnlyInsideOneGraph) {
  Build({"JREQ b", "LD A,#1", "JRA k", "a:", "INC A", "JRNE a", "RET", "b:", "LD A,#1", "JRA k", "c:", "INC A",
         "JRNE c", "RET", "k:", "NOP", "RET"});
  IntraSequenceMatcher intra(Node("f:5 RET"), Node("f:10 RET"), Hooks());
  ASSERT_TRUE(intra.Found());
  EXPECT_EQ(intra.StartA(), Node("f:1 LD A,#1"));
  EXPECT_EQ(intra.StartB(), Node("f:6 LD A,#1"));
  InterSequenceMatcher inter(Node("f:5 RET"), Node("f:10 RET"), Hooks());
  ASSERT_TRUE(inter.Found());
  EXPECT_EQ(inter.StartA(), Node("f:a:")) << "the pairs end before the jumps";
  EXPECT_EQ(inter.Count(), 3u);
}

// Both loops branch back to a, which begins the first run's loop. a and b have as many
// predecessors, so the walk pairs them, but only a is fallen into: the match loses the labels,
// and with a the branches to it, though both go to one label of one graph: only the returns
// are left.
TEST_F(EbkSequenceMatcherTest, BranchesToALabelTheMatchLosesGoWithIt) {
  Build({"JRMI b", "JRPL b", "JREQ b", "a:", "INC A", "JRNE a", "RET", "b:", "INC A", "JRNE a", "RET"});
  IntraSequenceMatcher match(Node("f:5 RET"), Node("f:8 RET"), Hooks());
  ASSERT_TRUE(match.Found());
  EXPECT_EQ(match.StartA(), Node("f:5 RET"));
  EXPECT_EQ(match.Count(), 1u);
}

// a is entered by falling into it, c only by a jump: the walk stops at the labels and the
// match begins after them.
TEST_F(EbkSequenceMatcherTest, LabelsEnteredDifferentlyEndTheMatchAfterThem) {
  Build({"JREQ o", "INC A", "a:", "NOP", "RET", "o:", "INC A", "JRA c", "RET", "c:", "NOP", "RET"});
  InterSequenceMatcher match(Node("f:3 RET"), Node("f:8 RET"), Hooks());
  ASSERT_TRUE(match.Found());
  EXPECT_EQ(match.StartA(), Node("f:2 NOP"));
  EXPECT_EQ(match.Count(), 2u);
}

// Each label is entered by falling into it alone, so the walk goes on past the labels, unless
// one of them is a label code outside its function may enter.
TEST_F(EbkSequenceMatcherTest, AKeptLabelNeverPairs) {
  for (const bool kept : {false, true}) {
    const std::string suffix = kept ? "2" : "1";
    Build({"INC A", "a" + suffix + ":", "NOP", "RET"}, "f" + suffix);
    Build({"INC A", "b" + suffix + ":", "NOP", "RET"}, "g" + suffix);
    if (kept) Node("g2:b2:")->AsLabelNode()->Label()->AddFlags(EbkLabel::kKept);
    InterSequenceMatcher match(Node("f" + suffix + ":2 RET"), Node("g" + suffix + ":2 RET"), Hooks());
    ASSERT_TRUE(match.Found()) << kept;
    EXPECT_EQ(match.StartA(), Node(kept ? "f2:1 NOP" : "f1:0 INC A")) << kept;
    EXPECT_EQ(match.Count(), kept ? 2u : 3u) << kept;
  }
}

}  // namespace

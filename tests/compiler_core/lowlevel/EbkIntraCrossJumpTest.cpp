// Cross-jumping inside a function on T8 graphs, each run with the branch clean-up after it as
// the STM8 schedule does: tails into one label, a tail that differs only by its closing jump,
// three equal flow ends of which the longest pair merges first, the size a tail must exceed,
// and the stops and switches of the pass.
#include "tests/compiler_core/lowlevel/CleanUpFixture.h"

#include <algorithm>

namespace {

using testing::ElementsAre;
using testing::EndsWith;
using testing::HasSubstr;
using Flags = EbkOptimizationHandler;

class EbkIntraCrossJumpTest : public EbkBranchCleanUpTest {
protected:
  EbkGraph& Optimized(const std::vector<std::string>& lines) {
    EbkGraph& graph = Build(lines);
    graph.SetOptionFlags(kOptions);
    return graph;
  }
  bool CrossJump(EbkGraph& graph) {
    if (!handler->CrossCall()->IntraCrossJump(graph)) return false;
    handler->CrossCall()->ProcessGraph(graph);
    return true;
  }
  static size_t Copies(const std::vector<std::string>& listing, const std::string& line) {
    return static_cast<size_t>(std::count(listing.begin(), listing.end(), line));
  }

  static constexpr uint32_t kOptions = Flags::kIntraCrossJump | Flags::kUnreachableCode | Flags::kBranchCleanUp;
};

// Both ways into k do INC A, NOP: the one that jumps jumps into the other instead, and then
// the clean-up finds both ways the same (the new label stays, first in the graph).
TEST_F(EbkIntraCrossJumpTest, TailsIntoOneLabelAreDoneOnce) {
  EbkGraph& graph = Optimized({"JREQ o", "INC A", "NOP", "k:", "RET", "o:", "INC A", "NOP", "JRA k"});
  EXPECT_TRUE(CrossJump(graph));
  EXPECT_THAT(Listing(graph), ElementsAre(EndsWith(":"), "INC A", "NOP", "RET"));
}

TEST_F(EbkIntraCrossJumpTest, ATailThatDiffersByItsClosingJumpAloneStillMerges) {
  EbkGraph& graph = Optimized({"JREQ o", "NOP", "k:", "RET", "o:", "NOP", "JRA k"});
  EXPECT_TRUE(CrossJump(graph));
  EXPECT_THAT(Listing(graph), ElementsAre(EndsWith(":"), "NOP", "RET"));
}

// The first and third returns share LD A,#1 besides the tail all three share: that pair
// merges first, so LD A,#1 is left once; the second then jumps into the tail that stays.
TEST_F(EbkIntraCrossJumpTest, OfThreeEqualEndsTheLongestPairMergesFirst) {
  const std::vector<std::string> common{"LDW X,#3", "INC A", "NOP", "RET"};
  EbkGraph& graph = Optimized(Concatenated({{"JREQ a", "JRNE b", "LD A,#1"}, common, {"a:", "LD A,#2"}, common,
                                            {"b:", "LD A,#1"}, common}));
  EXPECT_TRUE(CrossJump(graph));
  const std::vector<std::string> listing = Listing(graph);
  EXPECT_EQ(Copies(listing, "RET"), 1u) << testing::PrintToString(listing);
  EXPECT_EQ(Copies(listing, "LDW X, #3"), 1u);
  EXPECT_EQ(Copies(listing, "LD A, #1"), 1u);
  EXPECT_EQ(Copies(listing, "LD A, #2"), 1u);
}

// LD A,#1; INC A; NOP; RET is five bytes, no more than a jump may cost: it stays twice.
TEST_F(EbkIntraCrossJumpTest, ATailNoLongerThanAJumpIsLeft) {
  EbkGraph& graph = Optimized({"JREQ a", "LD A,#1", "INC A", "NOP", "RET", "a:", "LD A,#1", "INC A", "NOP", "RET"});
  EXPECT_FALSE(CrossJump(graph));
  EXPECT_THAT(Listing(graph),
              ElementsAre("JREQ a", "LD A, #1", "INC A", "NOP", "RET", "a:", "LD A, #1", "INC A", "NOP", "RET"));
}

TEST_F(EbkIntraCrossJumpTest, ItRunsOnlyWhereTheGraphAsksAndBeforeTheModulePasses) {
  EbkGraph& graph = Build({"JREQ o", "INC A", "NOP", "k:", "RET", "o:", "INC A", "NOP", "JRA k"});
  graph.SetOptionFlags(kOptions & ~Flags::kIntraCrossJump);
  EXPECT_FALSE(CrossJump(graph));
  graph.SetOptionFlags(kOptions);
  handler->CrossCall()->SetModulePassesRan();
  EXPECT_THAT(StopReport([&] { CrossJump(graph); }), HasSubstr("Trying to run intracrossjump after module optimizations"));
}

}  // namespace

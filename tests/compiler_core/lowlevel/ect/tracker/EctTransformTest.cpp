// The tracker's instruction walk on T8 functions at complexity 3: the order it offers nodes in
// while a step removes them, and T8's rewrite of compares nobody reads.
#include "compiler_core/lowlevel/ect/tracker/EctTransform.h"

#include "tests/compiler_core/lowlevel/ect/tracker/ChainFixture.h"

#include <functional>

using testing::ElementsAre;

namespace {

class EctTransformTest : public ChainFixture {};

// Records every instruction offered, as the test writes it, and removes the one with the given
// text.
class Remover final : public EctTransform {
public:
  using Text = std::function<std::string(const EctBlockNode&)>;
  Remover(EctTracker& tracker, Text text, std::string removed)
      : EctTransform(tracker, 0), text_(std::move(text)), removed_(std::move(removed)) {}
  EbkInstruction* Transform(EctBlockNode& node, EctContextPair&) override {
    offered.push_back(text_(node));
    return offered.back() == removed_ ? nullptr : node.Instruction();
  }
  std::vector<std::string> offered;

private:
  Text text_;
  std::string removed_;
};

TEST_F(EctTransformTest, RemovingABlocksFirstNodeEndsItsBackwardWalk) {
  Chains({"LD A, #1", "INC A", "JRNE L1", "L1:", "LD ?b0, A", "RET"});
  const Remover::Text text = [this](const EctBlockNode& node) { return Line(*node.Instruction()); };
  Remover first(*tracker_, text, "LD A, #1");
  EXPECT_TRUE(first.RunBackward());
  EXPECT_THAT(first.offered, ElementsAre("RET", "LD ?b0, A", "JRNE L1", "INC A", "LD A, #1"));
  EXPECT_EQ(Instructions(), "INC A; JRNE L1; LD ?b0, A; RET");
  // Forwards the walk goes on with the node after the one removed.
  Remover forward(*tracker_, text, "INC A");
  EXPECT_TRUE(forward.RunForward());
  EXPECT_THAT(forward.offered, ElementsAre("INC A", "JRNE L1", "LD ?b0, A", "RET"));
}

TEST_F(EctTransformTest, T8DropsTheComparesWhoseFlagsNobodyReads) {
  Chains({"CP A, #1", "ADD A, #1", "TNZ A", "JREQ L1", "CP A, #2", "LD ?b0, A", "RET", "L1:", "CP A, #3",
          "SUB A, #1", "RET"});
  T8EctDeadCompares compares(*tracker_);
  EXPECT_TRUE(compares.RunBackward());
  // The branch reads TNZ's flags; the function leaves the carry CP A, #2 sets.
  EXPECT_EQ(Instructions(), "ADD A, #1; TNZ A; JREQ L1; CP A, #2; LD ?b0, A; RET; SUB A, #1; RET");
  EXPECT_FALSE(compares.RunBackward());
}

}  // namespace

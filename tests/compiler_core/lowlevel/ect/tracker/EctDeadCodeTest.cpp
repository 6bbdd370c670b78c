// Dead code over T8 functions: what goes, what always stays, and the dead-value questions.
#include "tests/compiler_core/lowlevel/ect/tracker/ChainFixture.h"

namespace {

class EctDeadCodeTest : public ChainFixture {};

TEST_F(EctDeadCodeTest, RemovalTakesWhatNoLiveNodeReads) {
  struct Case {
    std::vector<std::string> code;
    bool removes;
    std::string left;
  };
  const Case cases[] = {
      // An overwritten result goes, and with it the load of its input.
      {{"LD A, #5", "LD ?b0, A", "LD A, #1", "LD ?b0, A", "RET"}, true, "LD A, #1; LD ?b0, A; RET"},
      // Stores, calls and branches stay though nothing reads what they leave.
      {{"LD (1,SP), A", "CALLR F", "SCF", "JRC L1", "L1:", "CLR A", "RET"},
       false,
       "LD (1,SP), A; CALLR F; SCF; JRC L1; CLR A; RET"},
      // ?b0 counted round the loop is read only by its own phi and overwritten after the loop.
      {{"L1:", "INC ?b0", "DEC A", "JRNE L1", "CLR ?b0", "RET"}, true, "DEC A; JRNE L1; CLR ?b0; RET"},
      // Code the entry cannot reach is left to unreachable-block removal.
      {{"RET", "L1:", "LD A, #1", "LD A, #2", "RET"}, false, "RET; LD A, #1; LD A, #2; RET"},
  };
  for (const Case& row : cases) {
    Chains(row.code);
    EXPECT_EQ(tracker_->RemoveDeadCode(), row.removes) << row.left;
    EXPECT_EQ(Instructions(), row.left);
    EXPECT_FALSE(tracker_->RemoveDeadCode()) << "nothing more: " << row.left;
  }
}

TEST_F(EctDeadCodeTest, WithoutDeadCodeNothingChanges) {
  Chains({"LD A, #5", "LD ?b0, A", "INC ?b1", "RET"});
  const std::string before = Instructions();
  EXPECT_FALSE(tracker_->RemoveDeadCode());
  EXPECT_EQ(Instructions(), before);
  tracker_->SetComplexity(2);
  EXPECT_EQ(tracker_->DataFlow()->DeadCode(), nullptr);
  EXPECT_FALSE(tracker_->RemoveDeadCode()) << "below 3 there is no dead code";
}

TEST_F(EctDeadCodeTest, AValueIsDeadWhenItsNextReaderIsRemovable) {
  Chains({"LD A, #1", "LD ?b0, A", "CLR ?b0", "CLR A", "CP A, #1", "JREQ L1", "L1:", "RET"});
  EctDataFlowAnalyzer& dataFlow = *tracker_->DataFlow();
  EXPECT_TRUE(dataFlow.IsDead(Node("LD ?b0, A")));
  EXPECT_TRUE(dataFlow.ChainDead(Node("LD A, #1"), kZ));
  EXPECT_TRUE(dataFlow.ChainDead(Node("LD A, #1"), kA));
  EXPECT_FALSE(dataFlow.ChainDead(Node("CP A, #1"), kZ)) << "JREQ reads it";
  EXPECT_FALSE(dataFlow.ChainDead(Node("CLR A"), kA)) << "CP reads it";
  SmallBitSet flags;
  flags.Insert(kZ);
  flags.Insert(T8EctHandler::kN);
  EXPECT_TRUE(dataFlow.ChainsDead(Node("LD ?b0, A"), flags));
  EXPECT_FALSE(dataFlow.ChainsDead(Node("CP A, #1"), flags));
}

TEST_F(EctDeadCodeTest, ANewReaderRevivesWhatItReads) {
  Chains({"LD A, #5", "LD ?b0, A", "CLR ?b0", "CLR A", "RET"});
  EctDataFlowAnalyzer& dataFlow = *tracker_->DataFlow();
  ASSERT_TRUE(dataFlow.IsDead(Node("LD A, #5")));
  Node("CLR A").Block()->InsertInstruction(&Node("CLR ?b0"), T8Parse("LD ?b1, A"));
  EXPECT_FALSE(dataFlow.IsDead(Node("LD A, #5")));
  EXPECT_TRUE(dataFlow.IsDead(Node("LD ?b0, A")));
}

}  // namespace

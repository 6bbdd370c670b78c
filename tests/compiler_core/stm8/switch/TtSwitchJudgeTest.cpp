// The judges' costs and the ranking that picks one generator's candidate for a switch.
#include "compiler_core/lowlevel/EbkLabel.h"
#include "compiler_core/stm8/data/TcType.h"
#include "compiler_core/stm8/switch/TtSwitchJudge.h"
#include "tests/support/ConsoleStop.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Checks the choice of a switch generator from the bottom up: the judge's cost formula, the
// ranking of hand-made candidates, and the whole path through the registry. On that path
// prototypes are registered, TtSwitchCandidates collects their estimates for the orders they
// serve, and TtChooseSwitchGenerator returns a generator of the winning kind that holds the
// analyzer. The registry is one shared instance, so the tests that use it start and end with it
// empty.
TEST(TtSwitchJudge, CostsAndTolerancesOfTheGoals) {
  struct Row {
    int32_t goal;
    uint32_t cost, tolerance;
  };
  // fewest 4, typical 10, most 20 average to (4 + 20 + 20) / 4 = 11; code 7 and data 5.
  for (const Row& row : std::vector<Row>{{0, 12, 0}, {1, 23, 20}, {2, 11, 100}, {3, ~0u, 0}}) {
    const TtSwitchJudge judge(row.goal);
    EXPECT_EQ(judge.Cost(4, 10, 20, 7, 5), row.cost) << row.goal;
    EXPECT_EQ(judge.Tolerance(), row.tolerance) << row.goal;
  }
}

// Fewest is set equal to typical, so the weighted average becomes (3 * typical + most) / 4. The
// generator is not set, because the ranking tests look at the sequence of the winner.
TtSwitchCandidate Candidate(uint32_t sequence, bool isSigned, uint32_t code, uint32_t data, uint32_t typical,
                            uint32_t most) {
  TtSwitchCandidate candidate;
  candidate.sequence = sequence;
  candidate.isSigned = isSigned;
  candidate.code = code;
  candidate.data = data;
  candidate.fewest = typical;
  candidate.typical = typical;
  candidate.most = most;
  return candidate;
}

TEST(TtSwitchChoice, TiesGoToFewerCyclesThenTheTypesOrderThenTheEarlierOne) {
  const TtSwitchJudge size(0);
  // Size and cycles are equal, which leaves signedness and sequence to decide. The third argument
  // of TtChooseCandidate says whether the type's order counts, the fourth whether the type is
  // signed.
  const std::vector<TtSwitchCandidate> tied = {Candidate(1, true, 10, 0, 5, 9), Candidate(2, false, 10, 0, 5, 9)};
  EXPECT_EQ(TtChooseCandidate(tied, size, true, false).sequence, 2u) << "unsigned for an unsigned type";
  EXPECT_EQ(TtChooseCandidate(tied, size, true, true).sequence, 1u) << "signed for a signed type";
  EXPECT_EQ(TtChooseCandidate(tied, size, false, false).sequence, 1u) << "no type: registration order";
  // Both take 10 bytes, as 6 + 4 and 8 + 2, and differ in their most cycles, 9 against 8.
  const std::vector<TtSwitchCandidate> cycles = {Candidate(1, false, 6, 4, 5, 9), Candidate(2, false, 8, 2, 5, 8)};
  EXPECT_EQ(TtChooseCandidate(cycles, size, true, false).sequence, 2u);
  // Code and data count together: 9 + 2 = 11 loses to 10, however many more cycles the second
  // takes.
  const std::vector<TtSwitchCandidate> smaller = {Candidate(1, false, 9, 2, 1, 1), Candidate(2, false, 10, 0, 50, 90)};
  EXPECT_EQ(TtChooseCandidate(smaller, size, true, false).sequence, 2u) << "size wins over cycles";
}

TEST(TtSwitchChoice, TheSpeedJudgeGivesUpItsBestForOneLessThanHalfItsSize) {
  const TtSwitchJudge speed(2);
  // The faster candidate has 40 bytes. Twice 19 is 38, which is below 40, so the slower one is
  // taken; twice 20 is exactly 40 and does not qualify.
  for (const auto& [other, taken] : std::vector<std::pair<uint32_t, uint32_t>>{{19, 2}, {20, 1}}) {
    const std::vector<TtSwitchCandidate> candidates = {Candidate(1, false, 40, 0, 5, 5),
                                                       Candidate(2, false, other, 0, 30, 30)};
    EXPECT_EQ(TtChooseCandidate(candidates, speed, true, false).sequence, taken) << other;
  }
  // The walk goes on while each next one is small enough, and stops at the first that is not.
  const std::vector<TtSwitchCandidate> chain = {Candidate(1, false, 100, 0, 5, 5), Candidate(2, false, 40, 0, 6, 6),
                                                Candidate(3, false, 30, 0, 7, 7), Candidate(4, false, 1, 0, 8, 8)};
  // From 100 bytes the walk moves to 40, as 80 < 100. The next has 30, and 60 is not below 40, so
  // it stops there and never reaches the candidate with 1 byte.
  EXPECT_EQ(TtChooseCandidate(chain, speed, true, false).sequence, 2u);
}

// A generator that serves the orders it is told and estimates by the analyzer's order.
class Fake final : public TtSwitchGenerator {
public:
  Fake(int kind, bool servesSigned, bool servesUnsigned, uint32_t code)
      : TtSwitchGenerator(nullptr), kind_(kind), signed_(servesSigned), unsigned_(servesUnsigned), code_(code) {}
  // A clone takes over the analyzer, the kind and the code size. Its served orders stay false;
  // they are stated by the registered prototype.
  Fake(const Fake& prototype, std::unique_ptr<TtSwitchAnalyzer> analyzer)
      : TtSwitchGenerator(std::move(analyzer)), kind_(prototype.kind_), code_(prototype.code_) {}
  std::unique_ptr<TtSwitchGenerator> Clone(std::unique_ptr<TtSwitchAnalyzer> analyzer, TtSwitchCookie*) const override {
    return std::make_unique<Fake>(*this, std::move(analyzer));
  }
  int Kind() const override { return kind_; }
  bool SpeedEstimate(const TtSwitchAnalyzer&, uint32_t& fewest, uint32_t& typical, uint32_t& most) const override {
    // Equal cycles for all fakes leave the size to decide between them.
    fewest = typical = most = 1;
    return true;
  }
  bool SizeEstimate(const TtSwitchAnalyzer& analyzer, uint32_t& code, uint32_t& data) const override {
    // A code size of 0 marks a fake that declines: it returns false and leaves the outputs
    // untouched, although CanServe may have offered the order.
    if (code_ == 0) return false;
    // Signed order costs one byte more, so that the choice shows in the analyzer's mode.
    code = code_ + (analyzer.IsSigned() ? 1 : 0);
    data = 0;
    return true;
  }
  void GenerateCode() override {}
  void GenerateData(TaLineSink&) override {}
  void CanServe(bool& servesSigned, bool& servesUnsigned) const override {
    servesSigned = signed_;
    servesUnsigned = unsigned_;
  }

private:
  int kind_;
  bool signed_ = false, unsigned_ = false;
  uint32_t code_;
};

// The registry gives back the addresses of registered prototypes, and those are locals of the
// tests. Clearing it on both sides keeps one test's entries from reaching the next.
class TtSwitchStrategy : public testing::Test {
protected:
  TtSwitchStrategy() { TtSwitchRegistry::Instance().Clear(); }
  ~TtSwitchStrategy() override { TtSwitchRegistry::Instance().Clear(); }
  std::unique_ptr<TtSwitchAnalyzer> Analyzer() {
    return std::make_unique<TtSwitchAnalyzer>(std::vector<TtSwitchAnalyzer::Case>{{1, &label}}, &label,
                                              TcType::kChar, 8);
  }
  EbkLabel label{0};
};

TEST_F(TtSwitchStrategy, EveryServedOrderIsACandidateInRegistrationOrder) {
  const Fake both(1, true, true, 10), declines(2, true, true, 0), unsignedOnly(3, false, true, 9);
  for (const Fake* prototype : {&both, &declines, &unsignedOnly}) TtSwitchRegistry::Instance().Register(*prototype);
  std::unique_ptr<TtSwitchAnalyzer> analyzer = Analyzer();
  // The fake "both" gives a signed candidate of 10 + 1 = 11 bytes and then an unsigned one of 10.
  // The fake "declines" gives none, though its two orders still use up sequence numbers before
  // unsignedOnly.
  const std::vector<TtSwitchCandidate> candidates = TtSwitchCandidates(*analyzer);
  ASSERT_EQ(candidates.size(), 3u);
  EXPECT_TRUE(candidates[0].isSigned);
  EXPECT_EQ(candidates[0].code, 11u);
  EXPECT_FALSE(candidates[1].isSigned);
  EXPECT_EQ(candidates[2].generator, &unsignedOnly);
  EXPECT_EQ(candidates[2].sequence, 5u) << "the declined ones used their numbers";

  // The sizes are 11, 10 and 9, so the third fake wins. The result is a clone, hence the check by
  // kind and not by address, and its analyzer must be left in the winning order.
  std::unique_ptr<TtSwitchGenerator> chosen = TtChooseSwitchGenerator(Analyzer(), TtSwitchJudge(0));
  EXPECT_EQ(chosen->Kind(), 3);
  ASSERT_NE(chosen->Analyzer(), nullptr);
  EXPECT_FALSE(chosen->Analyzer()->IsSigned());
}

TEST_F(TtSwitchStrategy, ASwitchNoGeneratorServesStops) {
  const Fake declines(1, true, true, 0);
  TtSwitchRegistry::Instance().Register(declines);
  // The one prototype offers both orders but declines both estimates, so the candidate list is
  // empty and the choice stops with a message.
  const std::string report = StopReport([&] { (void)TtChooseSwitchGenerator(Analyzer(), TtSwitchJudge(0)); });
  EXPECT_NE(report.find("No way to generate switch!"), std::string::npos) << report;
}

}  // namespace

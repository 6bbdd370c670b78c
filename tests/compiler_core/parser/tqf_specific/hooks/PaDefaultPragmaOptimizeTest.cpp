// Which function definitions receive the default #pragma optimize, and what is printed.
#include "compiler_core/parser/tqf_specific/hooks/PaDefaultPragmaOptimize.h"
#include "compiler_core/parser/tqf_specific/setup/PaFrontEndSettings.h"

#include <gtest/gtest.h>

#include <sstream>

namespace {

class Function final : public PaPragmaOptimizeSubject {
public:
  Function(std::string name, bool ownPragma) : name_(std::move(name)), ownPragma_(ownPragma) {}
  bool HasOwnPragma() const override { return ownPragma_; }
  void BindOwnPragma() override { bound = "own"; }
  void BindDefault(const std::string& text) override { bound = text; }
  std::string Name() const override { return name_; }
  std::string bound;

private:
  std::string name_;
  bool ownPragma_;
};

// Steps through f1..f5 (f3 has its own pragma) and answers what each was bound to, the
// printed lines, and the candidate count line.
struct Steps {
  std::vector<std::string> bound;
  std::string printed;
};

Steps StepFive(const std::optional<std::pair<std::string, int32_t>>& option) {
  PaDefaultPragmaOptimize defaults(option);
  std::ostringstream out;
  Steps run;
  for (int i = 1; i <= 5; ++i) {
    Function function("f" + std::to_string(i), i == 3);
    defaults.Step(function, out);
    run.bound.push_back(function.bound);
  }
  defaults.PrintCandidateCount(out);
  EXPECT_TRUE(defaults.BackEndStarted());
  EXPECT_EQ(defaults.CandidateCount(), 4u);
  run.printed = out.str();
  return run;
}

const std::string kText = "optimize = S";

TEST(PaDefaultPragmaOptimize, PositiveCountGivesTheFirstOnes) {
  Steps run = StepFive(std::make_pair(kText, 2));
  EXPECT_EQ(run.bound, (std::vector<std::string>{kText, kText, "own", "", ""}));
  EXPECT_EQ(run.printed,
            "-- Last function to use default #pragma optimize: f2\n"
            "-- Number of candidate functions for default #pragma optimize: 4\n");
}

TEST(PaDefaultPragmaOptimize, NegativeCountLeavesOutTheFirstOnes) {
  Steps run = StepFive(std::make_pair(kText, -3));
  // Only candidates use up the count: -3 skips f1, f2 and f4, passing over f3, so f5 is the first
  // to get the text.
  EXPECT_EQ(run.bound, (std::vector<std::string>{"", "", "own", "", kText}));
  EXPECT_EQ(run.printed,
            "-- Last function to not use default #pragma optimize: f4\n"
            "-- Number of candidate functions for default #pragma optimize: 4\n");
}

TEST(PaDefaultPragmaOptimize, NoCountGivesAll) {
  Steps run = StepFive(std::make_pair(kText, 0));
  EXPECT_EQ(run.bound, (std::vector<std::string>{kText, kText, "own", kText, kText}));
  EXPECT_EQ(run.printed, "-- Number of candidate functions for default #pragma optimize: 4\n");
}

TEST(PaDefaultPragmaOptimize, WithoutTheOptionNothingHappens) {
  Steps run = StepFive(std::nullopt);
  EXPECT_EQ(run.bound, (std::vector<std::string>{"", "", "own", "", ""}));
  EXPECT_EQ(run.printed, "");
}

TEST(PaDefaultPragmaOptimize, OptionValueSplitsAtALeadingCount) {
  using Parsed = std::pair<std::string, int32_t>;
  EXPECT_EQ(ParseDefaultPragmaOptimize("2,low"), Parsed("low", 2));
  EXPECT_EQ(ParseDefaultPragmaOptimize("-3 ,size"), Parsed("size", -3));
  // Without a comma the whole text is kept, yet the leading 7 is still read as the count.
  EXPECT_EQ(ParseDefaultPragmaOptimize("7 high"), Parsed("7 high", 7));
  EXPECT_EQ(ParseDefaultPragmaOptimize("none"), Parsed("none", 0));
}

}  // namespace

// The case facts of switches and the walks the generators take over them.
#include "compiler_core/lowlevel/EbkLabel.h"
#include "compiler_core/stm8/data/TcType.h"
#include "compiler_core/stm8/switch/TtSwitchAnalyzer.h"
#include "tests/support/ConsoleStop.h"

#include <gtest/gtest.h>

#include <deque>
#include <tuple>
#include <vector>

namespace {

// Builds analyzers from short case lists and checks their extremes, their value range and the
// steps of the plain, padded and range walks. Walk turns an iterator's course into a vector of
// steps, so a test compares a whole walk at once, and Values keeps just the numbers of the plain
// one. SetSigned changes the order of an analyzer in place, so an expectation holds for the order
// set last before it. Targets are told apart by label address, which is why the fixture owns the
// labels.
constexpr uint64_t kTop = uint64_t(1) << 63;

// Equality takes the label by its address, so two labels with equal contents still count as
// different targets.
struct Walked {
  uint64_t value;
  EbkLabel* label;
  uint32_t run;
  bool operator==(const Walked& o) const { return std::tie(value, label, run) == std::tie(o.value, o.label, o.run); }
};

std::vector<Walked> Walk(const TtSwitchAnalyzer& analyzer, TtSwitchAnalyzer::Style style) {
  std::vector<Walked> steps;
  // End has to be asked for the same style as Begin: iterators of different styles compare
  // unequal, and the loop would miss its end.
  for (auto at = analyzer.Begin(style); at != analyzer.End(style); at.Advance())
    steps.push_back({at.Value(), at.Label(), at.Run()});
  return steps;
}

// The result follows the analyzer's current order, so the same analyzer gives another sequence
// after SetSigned.
std::vector<uint64_t> Values(const TtSwitchAnalyzer& analyzer) {
  std::vector<uint64_t> values;
  for (const Walked& step : Walk(analyzer, TtSwitchAnalyzer::kPlain)) values.push_back(step.value);
  return values;
}

class TtSwitchAnalyzerTest : public testing::Test {
protected:
  // A deque leaves its elements in place when it grows at the end, so pointers handed out earlier
  // stay valid. A new label per call gives the cases distinct targets.
  EbkLabel* Label() { return &labels.emplace_back(0); }
  // Cases of a signed char switch, listed in ascending unsigned order.
  TtSwitchAnalyzer Signed8(const std::vector<int64_t>& values) {
    std::vector<TtSwitchAnalyzer::Case> cases;
    // A negative value is sign-extended to 64 bits here: -3 becomes 0xFFFFFFFFFFFFFFFD, and the
    // analyzer's width of 8 brings it down to 0xFD.
    for (int64_t value : values) cases.push_back({uint64_t(value), Label()});
    return TtSwitchAnalyzer(cases, &fallback, TcType::kChar, 8);
  }

  std::deque<EbkLabel> labels;
  EbkLabel fallback{0};
};

TEST_F(TtSwitchAnalyzerTest, ASwitchWithoutCasesHasTheBiasForEveryExtreme) {
  TtSwitchAnalyzer analyzer({}, &fallback, TcType::kUnsignedShort, 16);
  for (bool isSigned : {false, true}) {
    analyzer.SetSigned(isSigned);
    EXPECT_EQ(analyzer.Minimum(), kTop);
    EXPECT_EQ(analyzer.Maximum(), kTop);
    // Both extremes are equal, so maximum minus minimum plus one gives 1 although there is no
    // case. A range of 1 therefore does not prove that a case exists; the empty walk does.
    EXPECT_EQ(analyzer.ValueRange(), 1u);
    EXPECT_TRUE(Walk(analyzer, TtSwitchAnalyzer::kPadded).empty());
  }
  EXPECT_EQ(analyzer.SignedMinimum(), kTop);
  EXPECT_EQ(analyzer.UnsignedMaximum(), kTop);
}

TEST_F(TtSwitchAnalyzerTest, SignedAndUnsignedExtremes) {
  TtSwitchAnalyzer analyzer = Signed8({-3, -2});
  // Extremes come back as 8-bit patterns, not sign-extended: 0xFD stands for -3 and 0xFE for -2.
  // Both values are negative, so the signed and unsigned orders agree.
  EXPECT_EQ(analyzer.SignedMinimum(), 0xFDu);
  EXPECT_EQ(analyzer.SignedMaximum(), 0xFEu);
  EXPECT_EQ(analyzer.UnsignedMinimum(), 0xFDu);
  EXPECT_EQ(analyzer.UnsignedMaximum(), 0xFEu);
  analyzer.SetSigned(true);
  EXPECT_EQ(analyzer.ValueRange(), 2u);

  // Across zero the orders differ: signed -1 .. 1 is 3 values, unsigned 0 .. 0xFF is 256.
  TtSwitchAnalyzer across = Signed8({0, 1, -1});
  across.SetSigned(true);
  EXPECT_EQ(across.Minimum(), 0xFFu);
  EXPECT_EQ(across.Maximum(), 1u);
  // Within eight bits 1 - 0xFF wraps to 2, and one more makes 3.
  EXPECT_EQ(across.ValueRange(), 3u);
  across.SetSigned(false);
  EXPECT_EQ(across.Minimum(), 0u);
  EXPECT_EQ(across.Maximum(), 0xFFu);
  // 256 does not fit in the switch's own eight bits, so the range must be held in something wider.
  EXPECT_EQ(across.ValueRange(), 256u);
}

TEST_F(TtSwitchAnalyzerTest, TheSignedWalkStartsAtTheFirstNegativeValueAndWraps) {
  TtSwitchAnalyzer analyzer = Signed8({0, 1, -1});
  EXPECT_EQ(Values(analyzer), (std::vector<uint64_t>{0, 1, 0xFF}));
  analyzer.SetSigned(true);
  // The walk begins at the third case, 0xFF or -1, and goes on at the front of the table with 0
  // and 1.
  EXPECT_EQ(Values(analyzer), (std::vector<uint64_t>{0xFF, 0, 1}));
  // Without a negative value the signed walk is the table's order.
  TtSwitchAnalyzer positive = Signed8({2, 5});
  positive.SetSigned(true);
  EXPECT_EQ(Values(positive), (std::vector<uint64_t>{2, 5}));
}

TEST_F(TtSwitchAnalyzerTest, ThePaddedWalkFillsTheGapsWithTheDefault) {
  TtSwitchAnalyzer analyzer = Signed8({1, 4});
  EbkLabel* a = analyzer.Cases()[0].label;
  EbkLabel* b = analyzer.Cases()[1].label;
  EXPECT_EQ(Walk(analyzer, TtSwitchAnalyzer::kPadded),
            (std::vector<Walked>{{1, a, 1}, {2, &fallback, 1}, {3, &fallback, 1}, {4, b, 1}}));
  // Signed, the walk runs from -2 up through the wrap to 1.
  TtSwitchAnalyzer negative = Signed8({1, -2});
  negative.SetSigned(true);
  std::vector<uint64_t> values;
  for (const Walked& step : Walk(negative, TtSwitchAnalyzer::kPadded)) values.push_back(step.value);
  // Here the gaps are 0xFF and 0: the step after 0xFF must be cut to eight bits to reach 0, or the
  // walk would never arrive at 1.
  EXPECT_EQ(values, (std::vector<uint64_t>{0xFE, 0xFF, 0, 1}));
}

TEST_F(TtSwitchAnalyzerTest, TheRangeWalkTakesRunsOfConsecutiveValuesWithOneTarget) {
  EbkLabel* a = Label();
  EbkLabel* b = Label();
  TtSwitchAnalyzer analyzer({{1, a}, {2, a}, {3, a}, {4, b}, {6, b}}, &fallback, TcType::kUnsignedChar, 8);
  // The value 4 follows 3 but has another target, which ends the first run. The value 6 shares its
  // target with 4, but 5 is missing between them.
  EXPECT_EQ(Walk(analyzer, TtSwitchAnalyzer::kRange), (std::vector<Walked>{{1, a, 3}, {4, b, 1}, {6, b, 1}}));
  // A run does not wrap past the last case to the first.
  TtSwitchAnalyzer wrapped({{0, a}, {0xFF, a}}, &fallback, TcType::kUnsignedChar, 8);
  EXPECT_EQ(Walk(wrapped, TtSwitchAnalyzer::kRange), (std::vector<Walked>{{0, a, 1}, {0xFF, a, 1}}));
}

TEST_F(TtSwitchAnalyzerTest, IteratorsAreEqualAtTheSamePlaceOfTheSameWalk) {
  TtSwitchAnalyzer analyzer = Signed8({1, 4});
  auto plain = analyzer.Begin(TtSwitchAnalyzer::kPlain);
  auto copy = plain;
  EXPECT_EQ(plain, copy);
  copy.Advance();
  EXPECT_NE(plain, copy) << "advancing a copy leaves the original where it was";
  EXPECT_NE(analyzer.Begin(TtSwitchAnalyzer::kPlain), analyzer.Begin(TtSwitchAnalyzer::kPadded));
  auto padded = analyzer.Begin(TtSwitchAnalyzer::kPadded);
  padded.Advance();
  auto again = analyzer.Begin(TtSwitchAnalyzer::kPadded);
  again.Advance();
  // Both stand at 2 in the gap between 1 and 4. One more step takes padded to 3, still in front of
  // the case 4, so the value has to be part of the comparison.
  EXPECT_EQ(padded, again);
  padded.Advance();
  EXPECT_NE(padded, again) << "same case, another value";
  TtSwitchAnalyzer other = Signed8({1, 4});
  // Equal case lists are not enough: an iterator belongs to the analyzer it came from.
  EXPECT_NE(analyzer.End(TtSwitchAnalyzer::kPlain), other.End(TtSwitchAnalyzer::kPlain));
}

TEST_F(TtSwitchAnalyzerTest, ValuesAreTakenWithinTheWidthAndLabelsCanBeReplaced) {
  EbkLabel* a = Label();
  TtSwitchAnalyzer analyzer({{0x1FF, a}}, &fallback, TcType::kUnsignedChar, 8);
  EXPECT_EQ(analyzer.Cases()[0].value, 0xFFu);
  EbkLabel* moved = Label();
  EbkLabel* movedDefault = Label();
  // The list holds the cases' labels in case order and the default's last, so one case needs two
  // entries.
  analyzer.ReplaceLabels({moved, movedDefault});
  EXPECT_EQ(analyzer.Cases()[0].label, moved);
  EXPECT_EQ(analyzer.DefaultLabel(), movedDefault);
}

TEST_F(TtSwitchAnalyzerTest, ContainerWidths) {
  // The width rounds up to the next of 8, 16, 32, 64 and 128: 9 bits take 16, and 24 take 32. One
  // bit more than 128 would need 256, which stops with a message.
  const std::vector<std::pair<uint32_t, uint32_t>> widths = {{1, 8}, {8, 8}, {9, 16}, {24, 32}, {33, 64}, {128, 128}};
  for (const auto& [bits, container] : widths)
    EXPECT_EQ(TtSwitchAnalyzer({}, &fallback, TcType::kUnsignedLong, bits).ContainerWidth(), container) << bits;
  const std::string report =
      StopReport([&] { (void)TtSwitchAnalyzer({}, &fallback, TcType::kUnsignedLong, 129).ContainerWidth(); });
  EXPECT_NE(report.find("Please expand the TtSwitchAnalyzer class to handle 256 bit data types!"), std::string::npos)
      << report;
}

}  // namespace

// Location expressions through the kernel: the driver's kind numbers, copies
// that own their own clones, sizes, conversions, evaluation, and the expansion
// of a source position into one expression per function.
#include "driver/framework/DkUle.h"
#include "tests/driver/framework/FrameworkTestKernel.h"

#include <gmock/gmock.h>

namespace {

using testing::ElementsAre;

class UleTest : public FrameworkTest {
protected:
  void SetUp() override {
    FrameworkTest::SetUp();
    BindWithProgram();
    ExpectNothingLentOutAtEnd();
  }
};

TEST_F(UleTest, KindsSwapTheKernelsNumbersForAbsoluteAndExpression) {
  const struct {
    const char* text;
    int32_t kind;
    const char* shown;
  } cases[] = {
      {"program.c:18", DkUle::kSource, "program.c:18"},
      {"0x8000", DkUle::kAbsolute, "Memory:0x8000"},
      {"Memory:0x803C", DkUle::kAbsolute, "Memory:0x803C"},
      {"&helper", DkUle::kExpression, "&helper"},
  };
  for (const auto& c : cases) {
    std::string error = "stale";
    DkUle ule = MakeUle(c.text, false, 0, &error);
    ASSERT_NE(ule.GetHandle(), 0) << c.text;
    EXPECT_EQ(error, "") << "a good parse leaves the error empty";
    EXPECT_EQ(ule.GetKind(), c.kind) << c.text;
    EXPECT_EQ(ule.ToString(), c.shown);
  }
  std::string error;
  EXPECT_EQ(MakeUle("nosuch", false, 0, &error).GetHandle(), 0);
  EXPECT_EQ(error, "unknown symbol 'nosuch' at column 1");
  // No zone (0, 0), not inverted (1), option 0, the 512-character error buffer.
  int parsed = 0;
  for (const std::string& line : trace)
    parsed += line.find("ParseUle(\"0x8000\", ") != std::string::npos &&
              line.find(", 0, 0, 1, 0, out, 512) -> ") != std::string::npos;
  EXPECT_EQ(parsed, 1);
}

TEST_F(UleTest, ACopyOwnsItsCloneAndConversionsToOtherKindsAreEmpty) {
  DkUle original = MakeUle("Memory:0x8010", DkZone(0), 0);
  {
    DkUle copy = original;
    EXPECT_NE(copy.GetHandle(), original.GetHandle());
    const DkUle& same = copy;
    copy = same;  // assigned to itself
    EXPECT_EQ(copy.GetLocation().GetAddress(), 0x8010u);
  }
  EXPECT_EQ(original.GetLocation().GetAddress(), 0x8010u) << "the copy's end left the original alone";
  EXPECT_EQ(original.ToSourceUle().GetHandle(), 0);
  EXPECT_EQ(original.ToExpressionUle().GetHandle(), 0);
  DkAbsoluteUle absolute = original.ToAbsoluteUle();
  EXPECT_NE(absolute.GetHandle(), 0);
  std::vector<DkLocation> places{DkLocation(0, 1)};
  EXPECT_EQ(absolute.GetZoneAddresses(places, 0).size(), 1u);
  EXPECT_EQ(places[0].GetAddress(), 0x8010u);
  KernelValue value = KernelValue::Create();
  EXPECT_EQ(absolute.Evaluate(value), 0);
  EXPECT_EQ(ValueToInt64(value), 0x8010);
}

TEST_F(UleTest, AnAbsoluteSizeAboveOneIsGivenToTheKernel) {
  for (int32_t size : {0, 1}) {
    DkAbsoluteUle ule(DkLocation(0, 0x10), size);
    EXPECT_TRUE(ule.IsAutoSize()) << size;
  }
  DkAbsoluteUle four(DkLocation(0, 0x10), 4);
  EXPECT_FALSE(four.IsAutoSize());
  EXPECT_EQ(four.GetSize(), 4);
  four.ResetSize();
  EXPECT_TRUE(four.IsAutoSize());
  DkSourceUle sized(four, SourcePosition("program.c", 18, 0));
  EXPECT_TRUE(sized.IsAutoSize()) << "an automatic size is not taken over";
}

TEST_F(UleTest, TheAlternateTextReadsBackToTheSameExpressionAndSize) {
  const struct {
    const char* text;
    const char* alternate;
    int32_t size;  // 0: automatic
  } cases[] = {
      {"program.c:18", "program.c:18", 0},
      {"program.c:18:3@2", "program.c:18:3@2", 2},
      {"&helper", "&helper", 0},
      {"&helper@4", "&helper@4", 4},
      {"Memory:0x8010@8", "Memory:0x8010@8", 8},
      {"/home/u@2x/program.c:11", "/home/u@2x/program.c:11", 0},  // an '@' in a file name
  };
  for (const auto& c : cases) {
    DkUle ule = MakeUle(c.text, false, 0);
    ASSERT_NE(ule.GetHandle(), 0) << c.text;
    EXPECT_EQ(ule.ToStringAlt(), c.alternate);
    EXPECT_EQ(ule.IsAutoSize(), c.size == 0) << c.text;
    if (c.size != 0) {
      EXPECT_EQ(ule.GetSize(), c.size) << c.text;
    }
    DkUle again = MakeUle(ule.ToStringAlt(), false, 0);
    EXPECT_EQ(again.ToStringAlt(), c.alternate) << c.text;
  }
  for (const char* refused : {"&helper@0", "&helper@99999999999", "program.c:18@"})
    EXPECT_EQ(MakeUle(refused, false, 0).GetHandle(), 0) << refused;
}

TEST_F(UleTest, ASourceExpressionKnowsItsPositionRangesAndFunction) {
  DkSourceUle ule(SourcePosition("program.c", 11, 0));
  EXPECT_EQ(ule.GetSourcePosition(), SourcePosition("program.c", 11, 0));
  std::vector<SourceRangeInfo> ranges;
  EXPECT_TRUE(ule.GetSourceRanges(ranges));
  ASSERT_EQ(ranges.size(), 1u);
  EXPECT_EQ(ranges[0].GetLocation().GetAddress(), 0x8028u);
  std::string name;
  EXPECT_FALSE(ule.GetFunctionName(name));
  EXPECT_TRUE(ule.SetFunction(ranges[0].GetFunctionSymbol()));
  EXPECT_TRUE(ule.GetFunctionName(name));
  EXPECT_EQ(name, "helper");
  EXPECT_EQ(ule.GetFunction().GetName(), "helper");
  DkSourceUle moved(ule, SourcePosition("program.c", 12, 0));
  EXPECT_TRUE(moved.GetFunctionName(name)) << "the function comes along";
}

TEST_F(UleTest, ExpansionGivesOnePlainExpressionForAPositionInOneFunction) {
  std::vector<DkSourceUle> out;
  EXPECT_EQ(ExpandSourceUle(SourcePosition("program.c", 18, 0), out), 1);
  std::string name;
  EXPECT_FALSE(out[0].GetFunctionName(name));
  EXPECT_EQ(out[0].GetSourcePosition().GetLine(), 18u);
  // A line without code: the plain expression still.
  EXPECT_EQ(ExpandSourceUle(SourcePosition("program.c", 99, 0), out), 2);
}

}  // namespace

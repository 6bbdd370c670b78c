// The shared node, type and mask utilities.
#include "compiler_core/optimizer/adapter/GoNodeUtilities.h"
#include "tests/compiler_core/optimizer/ir/IrFixture.h"
#include "tests/support/ConsoleStop.h"

#include <gmock/gmock.h>

#include <memory>

namespace {

TEST(GoMasks, KindsHighestBitsAndCovers) {
  EXPECT_EQ(GoMaskKind(255, 0), 8);
  EXPECT_EQ(GoMaskKind(256, 0), 0);
  EXPECT_EQ(GoMaskKind(0, 0), 0);
  EXPECT_EQ(GoMaskKind(~0u, ~0u), 64);
  EXPECT_EQ(GoMaskKind(~0u, 1), 33);
  EXPECT_EQ(GoHighestBit(1, 0), 0);
  EXPECT_EQ(GoHighestBit(0, 0), -1);
  EXPECT_EQ(GoHighestBit(0, 1), 32);
  EXPECT_EQ(GoHighestBit(0x80000000u, 0x80000000u), 63);
  EXPECT_EQ(GoMaskCover(0), 0u);
  EXPECT_EQ(GoMaskCover(0x90), 0xFFu);
  EXPECT_EQ(GoMaskCover(0x100), 0x1FFu);
  EXPECT_EQ(GoMaskCover(uint64_t(1) << 63), ~uint64_t(0));
}

TEST(GoOutputKindClass, KnownKindsAndTheRest) {
  EXPECT_EQ(GoOutputKindClass(3), 0);
  EXPECT_EQ(GoOutputKindClass(4), 1);
  EXPECT_EQ(GoOutputKindClass(6), 1);
  EXPECT_EQ(GoOutputKindClass(5), 2);
  EXPECT_THAT(StopReport([] { GoOutputKindClass(7); }), testing::HasSubstr("Illegal kind (7)"));
}

class GoNodeUtilitiesTest : public IrFixture {};

TEST_F(GoNodeUtilitiesTest, NegatingTwiceRestoresTheCompare) {
  for (int32_t kind : {go_gt, go_lt, go_ge, go_le, go_eq, go_ne}) {
    std::unique_ptr<GoCmpCvm> compare(maker.MakeCompareTyped(kind, sint, constant(1, sint), constant(2, sint)));
    GoNegateCompare(*compare);
    EXPECT_NE(compare->Kind(), kind);
    GoNegateCompare(*compare);
    EXPECT_EQ(compare->Kind(), kind);
  }
  GoNegateCompare(*std::unique_ptr<GoCmpCvm>(maker.MakeCompareTyped(go_lt, sint, constant(1, sint), constant(2, sint))));
}

TEST_F(GoNodeUtilitiesTest, TypeRelations) {
  struct Case {
    PaType* a;
    PaType* b;
    int32_t code;
  };
  for (const Case& c : {Case{sint, sint, 0}, Case{sint, uint, 1}, Case{sint, slong, 2}, Case{uint, slong, 3},
                        Case{slong, uchar, 4}, Case{sint, intPointer, 7}, Case{uint, intPointer, 8},
                        Case{intPointer, intPointer, 0}, Case{intPointer, sint, 11}})
    EXPECT_EQ(GoTypesCompatible(c.a, c.b), c.code);
  EXPECT_FALSE(GoIsBoolType(sint));
  EXPECT_FALSE(GoIsBoolType(intPointer));
  EXPECT_TRUE(GoSameType(sint, sint));
  EXPECT_FALSE(GoSameType(sint, uint));
}

TEST_F(GoNodeUtilitiesTest, QuestionsWithoutAnAnsweringPhaseStop) {
  GoOptimizeSettings settings;
  settings.Init(go_level_medium, go_goal_speed, settings.Flags());
  function.SetSettings(settings);
  GoCvmAdapterQuery query(function);
  EXPECT_EQ(query.Goal(), go_goal_speed);
  EXPECT_EQ(query.Level(), go_level_medium);
  EXPECT_EQ(query.FunctionSymbol(), nullptr);
  EXPECT_THAT(StopReport([&] { query.Question3(0); }), testing::HasSubstr("Illegal question now."));
}

}  // namespace

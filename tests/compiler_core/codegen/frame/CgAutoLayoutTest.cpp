// The two auto-area packers: sharing by live range and sharing mode, alignment and offset
// restrictions under first fit, the grouping packer's bucket packing, and against random
// frames: no two variables live at once share a byte.
#include "compiler_core/codegen/frame/CgAutoLayout.h"
#include "tests/compiler_core/codegen/frame/FrameFixture.h"

#include <gtest/gtest.h>

#include <random>

namespace {

class CgAutoLayoutTest : public FrameFixture {
 protected:
  // Lays the variables out and answers each one's offset in the area.
  std::vector<int32_t> Pack(bool newPacker, int32_t mode, const std::vector<CgVariableLocation*>& variables,
                            bool flag = true) {
    packer = CgMakeAutoLayout(newPacker, 0, mode);
    for (CgVariableLocation* variable : variables) packer->Add(*variable);
    packer->Layout(flag);
    packer->ComputeOffsets(0, 0);
    std::vector<int32_t> offsets;
    for (CgVariableLocation* variable : variables) offsets.push_back(OffsetsOf(*variable).first);
    return offsets;
  }
  static void LiveFrom(CgVariableLocation& location, uint32_t start, uint32_t end) {
    location.ExtendLiveRange(start);
    location.ExtendLiveRange(end);
  }

  std::unique_ptr<CgAutoLayout> packer;
};

TEST_F(CgAutoLayoutTest, NoAutosMakeAnEmptyArea) {
  for (bool newPacker : {true, false}) {
    EXPECT_TRUE(Pack(newPacker, 3, {}).empty());
    EXPECT_EQ(packer->AreaSize(), 0u);
    EXPECT_EQ(packer->MaxAlignment(), 1u);
    EXPECT_TRUE(packer->Holes().empty());
  }
}

TEST_F(CgAutoLayoutTest, VariablesNeverLiveTogetherShareUnlessTheModeForbidsIt) {
  CgVariableLocation* first = Auto(2);
  CgVariableLocation* second = Auto(2);
  LiveFrom(*first, 1, 4);
  LiveFrom(*second, 6, 9);
  for (bool newPacker : {true, false}) {
    SCOPED_TRACE(newPacker ? "new" : "old");
    EXPECT_EQ(Pack(newPacker, 3, {first, second}), (std::vector<int32_t>{0, 0}));
    EXPECT_EQ(packer->AreaSize(), 2u);
    const std::vector<int32_t> apart = Pack(newPacker, 0, {first, second});
    EXPECT_EQ(std::abs(apart[0] - apart[1]), 2);
    EXPECT_EQ(packer->AreaSize(), 4u);
  }
}

TEST_F(CgAutoLayoutTest, FirstFitRoundsUpBeforeTesting) {
  CgVariableLocation* byte = Auto(1, 1, 8);  // dearer: removed last, placed first at 0
  CgVariableLocation* aligned = Auto(4, 4, 1);
  Interfere(*byte, *aligned);
  EXPECT_EQ(Pack(true, 3, {byte, aligned}), (std::vector<int32_t>{0, 4}));
  EXPECT_EQ(packer->AreaSize(), 8u);
  EXPECT_EQ(packer->MaxAlignment(), 4u);
  EXPECT_EQ(packer->Holes(), (std::vector<UnusedRange>{{1, 3}}));
}

// Both variables are constrained: the cheaper one leaves first, so the dearer one, fixed at
// zero, is placed first and takes bytes 0 and 1.
TEST_F(CgAutoLayoutTest, OffsetRestrictionsAreCheckedAfterFirstFit) {
  CgVariableLocation* taken = Auto(2, 1, 8);
  CgVariableLocation* restricted = Auto(1);
  Interfere(*taken, *restricted);
  taken->SetOffsetRestriction(true, 0, 0);
  restricted->SetOffsetRestriction(false, 2, 2);  // exactly one admissible offset
  EXPECT_EQ(Pack(true, 3, {taken, restricted}), (std::vector<int32_t>{0, 2}));

  restricted->SetOffsetRestriction(true, 0, 0);
  EXPECT_NE(Stopped([&] { Pack(true, 3, {taken, restricted}); }).find("Illegal location offset"), std::string::npos);
  restricted->SetOffsetRestriction(false, 3, 1);
  EXPECT_NE(Stopped([&] { Pack(true, 3, {taken, restricted}); }).find("Unplaceable variable"), std::string::npos);
}

TEST_F(CgAutoLayoutTest, VariablesMustComeInIndexOrder) {
  CgVariableLocation* first = Auto(1);
  CgVariableLocation* second = Auto(1);
  for (bool newPacker : {true, false}) {
    EXPECT_NE(Stopped([&] { Pack(newPacker, 3, {second, first}); }).find("Auto variable inserted out-of-order"),
              std::string::npos);
  }
}

// Two odd bytes pair up into one even group before the aligned bucket is placed: no hole.
TEST_F(CgAutoLayoutTest, TheGroupingPackerPairsSmallVariablesIntoTheNextAlignment) {
  CgVariableLocation* a = Auto(1);
  CgVariableLocation* word = Auto(2, 2);
  CgVariableLocation* b = Auto(1);
  const std::vector<int32_t> offsets = Pack(false, 0, {a, word, b});
  EXPECT_EQ(packer->AreaSize(), 4u);
  EXPECT_TRUE(packer->Holes().empty());
  EXPECT_EQ(offsets[1] % 2, 0);
  EXPECT_EQ(std::abs(offsets[0] - offsets[2]), 1);
}

// Random frames over both packers and every sharing mode: variables that may be live together
// never share a byte, alignments hold, everything fits in the area, and the holes are exactly
// the bytes nobody occupies.
TEST_F(CgAutoLayoutTest, RandomFramesNeverShareBytesBetweenVariablesLiveTogether) {
  std::mt19937 random(20261228);
  for (int round = 0; round < 300; ++round) {
    nodes.clear();
    const uint32_t count = 1 + random() % 24;
    std::vector<CgVariableLocation*> variables;
    for (uint32_t i = 0; i < count; ++i) {
      const uint32_t alignment = 1u << (random() % 3);
      CgVariableLocation* v = Auto(1 + random() % 6, alignment, random() % 4);
      const uint32_t start = random() % 40;
      LiveFrom(*v, start, start + random() % 12);
      variables.push_back(v);
    }
    auto overlap = [](const CgVariableLocation& x, const CgVariableLocation& y) {
      return x.LiveStart() <= y.LiveEnd() && y.LiveStart() <= x.LiveEnd();
    };
    for (uint32_t i = 0; i < count; ++i)
      for (uint32_t j = i + 1; j < count; ++j)
        if (overlap(*variables[i], *variables[j])) Interfere(*variables[i], *variables[j]);
    for (bool newPacker : {true, false}) {
      for (int32_t mode : {0, 1, 2, 3, 4}) {
        SCOPED_TRACE("round " + std::to_string(round) + (newPacker ? " new" : " old") + " mode " +
                     std::to_string(mode));
        const std::vector<int32_t> at = Pack(newPacker, mode, variables, round % 2 == 0);
        std::vector<int> owners(packer->AreaSize(), 0);
        for (uint32_t i = 0; i < count; ++i) {
          ASSERT_EQ(at[i] % int32_t(variables[i]->Alignment()), 0);
          ASSERT_LE(at[i] + int64_t(variables[i]->Size()), int64_t(packer->AreaSize()));
          for (uint32_t b = 0; b < variables[i]->Size(); ++b) ++owners[at[i] + b];
          for (uint32_t j = 0; j < i; ++j) {
            const bool disjoint = at[i] + int64_t(variables[i]->Size()) <= at[j] ||
                                  at[j] + int64_t(variables[j]->Size()) <= at[i];
            if (mode == 0 || overlap(*variables[i], *variables[j])) {
              ASSERT_TRUE(disjoint) << i << " and " << j;
            }
          }
        }
        uint32_t holeBytes = 0;
        for (const UnusedRange& hole : packer->Holes()) {
          for (uint32_t b = 0; b < hole.size; ++b) ASSERT_EQ(owners[hole.offset + b], 0);
          holeBytes += hole.size;
        }
        ASSERT_EQ(holeBytes, uint32_t(std::count(owners.begin(), owners.end(), 0)));
      }
    }
  }
}

}  // namespace

// The frame builder: the reference points, reservations and unused ranges, the auto area and
// which variables it gets, and the offsets every frame variable ends with.
#include "tests/compiler_core/codegen/frame/FrameFixture.h"

#include <gtest/gtest.h>

namespace {

class CgFrameLayoutTest : public FrameFixture {
 protected:
  std::unique_ptr<CgFrameLayout> Layout(bool upwards, int32_t base = 0, bool forceNew = true) {
    return std::unique_ptr<CgFrameLayout>(
        static_cast<CgFrameLayout*>(Info(forceNew).CreateFrameLayout(upwards, base, false, nullptr)));
  }
};

// Three bytes of saved registers under a CFA one byte above the start, then five bytes of
// autos, the frame pointer at the bottom.
TEST_F(CgFrameLayoutTest, ADownwardFrameGivesOffsetsFromTheFramePointerAndTheCfa) {
  CgVariableLocation* low = Auto(2, 1, 1);   // denser: placed first, at 0
  CgVariableLocation* high = Auto(3, 1, 1);  // at 2
  Interfere(*low, *high);
  std::unique_ptr<CgFrameLayout> layout = Layout(false);
  layout->SetCfaAt(-1);
  layout->Adjust(3);
  EXPECT_EQ(layout->LayoutAutos(1, 0), 5u);
  layout->SetFramePointerHere();
  layout->ComputeOffsets();
  EXPECT_EQ(layout->CfaOffset(), -1);
  EXPECT_EQ(layout->AutoAreaOffset(), -8);
  EXPECT_EQ(layout->FramePointerOffset(), -8);
  EXPECT_EQ(layout->CurrentOffset(), 8u);
  EXPECT_EQ(OffsetsOf(*table->DefaultFrameLocation()), std::make_pair(8, 1));
  EXPECT_EQ(OffsetsOf(*low), std::make_pair(0, -7));
  EXPECT_EQ(OffsetsOf(*high), std::make_pair(2, -5));
  EXPECT_TRUE(layout->Offsets().empty());
}

TEST_F(CgFrameLayoutTest, AFrameWithoutAutosHoldsOnlyItself) {
  std::unique_ptr<CgFrameLayout> layout = Layout(true);
  layout->Adjust(2);
  layout->SetCfaHere();
  layout->SetFramePointerHere();
  EXPECT_EQ(layout->LayoutAutos(2, 1), 0u);
  layout->ComputeOffsets();
  EXPECT_EQ(OffsetsOf(*table->DefaultFrameLocation()), std::make_pair(-2, -2));
}

TEST_F(CgFrameLayoutTest, ComputeOffsetsNeedsBothReferencePoints) {
  std::unique_ptr<CgFrameLayout> layout = Layout(false);
  EXPECT_NE(Stopped([&] { layout->ComputeOffsets(); }).find("CgFrameLayout::ComputeOffsets - frame pointer offset not set"),
            std::string::npos);
  layout->SetFramePointerHere();
  EXPECT_NE(Stopped([&] { layout->ComputeOffsets(); }).find("CgFrameLayout::ComputeOffsets - CFA offset not set"),
            std::string::npos);
}

TEST_F(CgFrameLayoutTest, OnlyBytesActuallyReservedBecomeUnusedRanges) {
  struct Case {
    bool upwards;
    int32_t base;
  };
  for (const Case& c : {Case{true, 0}, Case{false, 0}, Case{false, 1}}) {
    SCOPED_TRACE(std::to_string(c.upwards) + " base " + std::to_string(c.base));
    std::unique_ptr<CgFrameLayout> layout = Layout(c.upwards, c.base);
    layout->Allocate(0);
    EXPECT_EQ(layout->Align(1), 0u);
    layout->Adjust(3);
    EXPECT_EQ(layout->CurrentOffset(), 3u);
    // The padding asked for counts the base; the alignment done does not.
    EXPECT_EQ(layout->PaddingFor(4), uint32_t(c.upwards || c.base == 0 ? 1 : 2));
    EXPECT_EQ(layout->Align(4), 1u);
    EXPECT_EQ(layout->Align(4), 0u);
    const int32_t padding = c.upwards ? 3 : -4;
    EXPECT_EQ(layout->Offsets(), (std::vector<UnusedRange>{{padding, 1}}));
    layout->SetCfaHere();
    layout->SetCfaAt(2);  // replaces the point just set
    EXPECT_EQ(layout->CfaOffset(), (c.upwards ? 4 : -4) + 2);
    layout->SetFramePointerHere();
    layout->ComputeOffsets();
    EXPECT_EQ(layout->Offsets(), (std::vector<UnusedRange>{{padding - layout->FramePointerOffset(), 1}}));
  }
}

TEST_F(CgFrameLayoutTest, AnAutoAlignedMoreStrictlyThanTheStackIsReportedAndKeepsItsAlignment) {
  Auto(1);
  CgVariableLocation* strict = Auto(2, 2);
  std::unique_ptr<CgFrameLayout> layout = Layout(true);
  layout->Adjust(1);
  printed.str("");
  const uint32_t extent = layout->LayoutAutos(1, 1);
  EXPECT_NE(printed.str().find("Be019"), std::string::npos) << printed.str();
  EXPECT_NE(printed.str().find("(which is 1 in this case)"), std::string::npos) << printed.str();
  layout->SetCfaHere();
  layout->SetFramePointerHere();
  layout->ComputeOffsets();
  // The area starts at the odd absolute offset 1; the strict one still lands on an even one.
  const int32_t absolute = OffsetsOf(*strict).first + layout->FramePointerOffset();
  EXPECT_EQ(absolute % 2, 0);
  EXPECT_GE(extent, 3u);
}

TEST_F(CgFrameLayoutTest, MergedAndUnusedSharableVariablesTakeNoBytes) {
  CgVariableLocation* kept = Auto(2);
  CgVariableLocation* merged = Auto(2);
  Auto(4, 1, 0);  // a temporary nobody reads
  merged->MergeInto(kept);
  std::unique_ptr<CgFrameLayout> layout = Layout(false);
  layout->SetCfaHere();
  EXPECT_EQ(layout->LayoutAutos(1, 0), 2u);
  layout->SetFramePointerHere();
  layout->ComputeOffsets();
  EXPECT_EQ(OffsetsOf(*merged), OffsetsOf(*kept));
  EXPECT_EQ(OffsetsOf(*kept), std::make_pair(0, -2));
}

TEST_F(CgFrameLayoutTest, AutoAreaSizeLeavesTheFrameAsItWas) {
  Auto(3);
  std::unique_ptr<CgFrameLayout> layout = Layout(true);
  layout->Adjust(1);
  EXPECT_EQ(layout->AutoAreaSize(2, 1, 1), 3u);  // aligned end: 1 + 3 = 4
  EXPECT_EQ(layout->AutoAreaSize(4, 1, 1), 3u);
  EXPECT_EQ(layout->AutoAreaSize(8, 1, 1), 7u);
  EXPECT_EQ(layout->CurrentOffset(), 1u);
  EXPECT_TRUE(layout->Offsets().empty());
}

}  // namespace

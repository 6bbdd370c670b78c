// The memory and segment summaries: what counts (allocated parts; weak ones as shared), the
// rows' order, the number text and a target's own units.
#include "compiler_core/output/generator/OgMemorySummary.h"
#include "compiler_core/output/generator/OgSegmentPart.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// Segment type numbers as the parts take them: the rows below print type 1 as CODE and type 3 as
// DATA, and one test passes a bare 2, which prints as CONST.
constexpr int32_t kCode = 1, kData = 3;

// The fixture owns the parts a test creates and hands the summaries a list of them in creation
// order, so any other order in the expected rows comes from the summary functions.
class OgMemorySummaryTest : public testing::Test {
protected:
  // With zero bytes no text is added and the part stays empty. The returned reference survives
  // later calls, because parts_ may move its unique_ptrs when it grows but not the parts they
  // point to.
  OgSegmentPartConcrete& Part(const std::string& name, int32_t type, uint32_t bytes, int32_t weakness = 0) {
    parts_.push_back(std::make_unique<OgNormalSegmentPart>(name, 1, type, weakness, 2, 0));
    if (bytes) parts_.back()->AddText("DS8 n", bytes);
    return *parts_.back();
  }
  // Creates a part at the fixed address 0x5000; unlike Part it adds its text even for zero bytes.
  OgSegmentPartConcrete& Absolute(const std::string& name, int32_t type, uint32_t bytes) {
    parts_.push_back(std::make_unique<OgAbsoluteSegmentPart>(name, 0x5000, type, 0, 0));
    parts_.back()->AddText("DS8 n", bytes);
    return *parts_.back();
  }
  // The list borrows its pointers from parts_, so it must not outlive the fixture.
  std::vector<OgSegmentPartConcrete*> List() const {
    std::vector<OgSegmentPartConcrete*> list;
    for (const auto& part : parts_) list.push_back(part.get());
    return list;
  }
  std::vector<std::string> Memory(bool inModule = false) const {
    return OgMemoryLines(List(), "m", inModule, OgDefaultMemoryUsage());
  }
  std::vector<std::string> Segments(bool elf, bool inModule = false) const {
    return OgSegmentLines(List(), "m", inModule, elf, OgDefaultMemoryUsage());
  }

private:
  std::vector<std::unique_ptr<OgSegmentPartConcrete>> parts_;
};

using Text = std::vector<std::string>;

TEST_F(OgMemorySummaryTest, OneRowPerMemoryKindInTypeOrder) {
  // DATA is created first, yet its row comes second. The two CODE parts add up to 1 + 14 = 15, and
  // the 2 is padded to the width of 15.
  Part(".data", kData, 2);
  Part(".text", kCode, 1);
  Part(".text2", kCode, 14);
  EXPECT_EQ(Memory(), (Text{" ", " 15 bytes of CODE memory", "  2 bytes of DATA memory"}));
  EXPECT_EQ(Memory(true), (Text{" ", " 15 bytes of CODE memory  in module m", "  2 bytes of DATA memory  in module m"}));
}

TEST_F(OgMemorySummaryTest, OneByteIsSingular) {
  // The singular carries no padding here because there is no second row to line up with.
  Part(".text", kCode, 1);
  EXPECT_EQ(Memory(), (Text{" ", " 1 byte of CODE memory"}));
}

TEST_F(OgMemorySummaryTest, NothingAllocatedGivesTheZeroRow) {
  Part(".text", kCode, 0);
  // This part has 4 bytes but is not allocated, and .text is allocated but empty, so neither gets
  // a row and the total falls back to zero.
  Part(".vfe", kCode, 4).SetNotAllocated();
  EXPECT_EQ(Memory(), (Text{" ", " 0 bytes of memory"}));
  EXPECT_EQ(Memory(true), (Text{" ", " 0 bytes of memory  in module m"}));
  // The segment summary has no zero row: only the blank first line remains.
  EXPECT_EQ(Segments(true), (Text{" "}));
}

TEST_F(OgMemorySummaryTest, AWeakPartCountsOnlyAsShared) {
  // The 3 weak bytes are left out of the 10. CONST has nothing but a weak part and still gets a
  // row with 0 bytes of its own, and CODE is padded to the length of CONST.
  Part(".text", kCode, 10);
  Part(".text.weak", kCode, 3, 1);
  Part(".const.weak", 2, 4, 2);
  EXPECT_EQ(Memory(), (Text{" ", " 10 bytes of CODE  memory (+ 3 bytes shared)",
                             "  0 bytes of CONST memory (+ 4 bytes shared)"}));
}

TEST_F(OgMemorySummaryTest, TotalsBeyondThirtyTwoBitsPrintWhole) {
  // Each size fits in 32 bits, but the sum of 5 000 000 000 is above 4 294 967 295, so a 32-bit
  // total would wrap.
  Part(".huge", kData, 2500000000u);
  Part(".huge", kData, 2500000000u);
  EXPECT_EQ(Memory(), (Text{" ", " 5 000 000 000 bytes of DATA memory"}));
}

TEST_F(OgMemorySummaryTest, NumberTextGroupsThreeDigits) {
  // The cases sit on both sides of the first group break, 999 and 1000, and end with the largest
  // 64-bit value.
  const std::vector<std::pair<uint64_t, std::string>> cases = {
      {0, "0"}, {999, "999"}, {1000, "1 000"}, {1200000, "1 200 000"}, {18446744073709551615u, "18 446 744 073 709 551 615"}};
  for (const auto& [value, text] : cases) EXPECT_EQ(OgNumberText(value), text) << value;
}

TEST_F(OgMemorySummaryTest, SegmentsByNameTheRelocatableFirst) {
  // Two relocatable .data parts merge into 2 + 1 = 3 bytes, while the absolute one keeps its own
  // row with 4. It is created first and still printed after them.
  Absolute(".data", kData, 4);
  Part(".text", kCode, 7);
  Part(".data", kData, 2);
  Part(".data", kData, 1);
  Part(".d", kData, 1);
  EXPECT_EQ(Segments(true), (Text{" ", " 1 byte  in section .d", " 3 bytes in section .data",
                                   " 4 bytes in section .data (abs)", " 7 bytes in section .text"}));
  // Outside ELF the absolute part gets no mark, so the two .data rows differ only in their byte
  // counts and their order.
  EXPECT_EQ(Segments(false, true),
            (Text{" ", " 1 byte  in segment .d    , module m", " 3 bytes in segment .data , module m",
                   " 4 bytes in segment .data , module m", " 7 bytes in segment .text , module m"}));
}

// A target that counts code in 16-bit words: the adjusted count is printed with its units.
TEST_F(OgMemorySummaryTest, ATargetCountsInItsOwnUnits) {
  struct Words final : OgSetupAccessor::MemoryUsageCustomizer {
    // Returns the out pointer it was given after writing the adjusted size through it, so the
    // caller may use either.
    uint32_t* AdjustSize(uint32_t* out, int32_t type, uint32_t size) const override {
      *out = type == kCode ? size / 2 : size;
      return out;
    }
    std::string UnitSingular(int32_t type) const override { return type == kCode ? "word" : "byte"; }
    std::string UnitPlural(int32_t type) const override { return type == kCode ? "words" : "bytes"; }
    std::string MemoryName(int32_t type) const override { return type == kCode ? "program" : "data"; }
  } words;
  // Two bytes become 2 / 2 = 1 word, and the singular shows that the wording follows the adjusted
  // count and not the bytes. The unit and memory names are padded to the longest of their column.
  Part(".text", kCode, 2);
  Part(".data", kData, 5);
  EXPECT_EQ(OgMemoryLines(List(), "m", false, words), (Text{" ", " 1 word  of program memory", " 5 bytes of data    memory"}));
}

}  // namespace

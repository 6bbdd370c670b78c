// ALIGN, ALIGNRAM, EVEN and ODD: the padding to the next aligned, even or odd location, its
// fill byte, and the operands they refuse. Texts open with a comment line: their first word is
// read as an operation.
#include "compiler_core/assembler/AdAlignment.h"
#include "tests/compiler_core/assembler/stm8/AsLineAssembler.h"

namespace {

using Messages = std::vector<std::string>;

class AdAlignmentTest : public AsLineAssembler {
protected:
  AdAlignmentTest() : AsLineAssembler(false, true) {}
};

TEST(AdPadding, ReachesTheNextAlignedEvenOrOddLocation) {
  const struct {
    int32_t exponent;
    int64_t location;
    int64_t pad;
  } cases[] = {
      {1, 0x1003, 1}, {1, 0x1004, 0},          // EVEN
      {-1, 0x1004, 1}, {-1, 0x1003, 0},        // ODD
      {3, 0x1001, 7}, {3, 0x1008, 0}, {0, 0x1001, 0},
      {40, 1, 0x7FFFFFFF},                      // the exponent counts as 31 at most
  };
  for (const auto& c : cases) EXPECT_EQ(AdPadding(c.exponent, c.location), c.pad) << c.exponent << " " << c.location;
}

TEST_F(AdAlignmentTest, TheGapIsFilledWithTheFillByte) {
  const struct {
    const char* text;
    int64_t address;
    const char* bytes;
  } cases[] = {
      {"; even\n EVEN\n NOP", 0x1003, "00 9D"},
      {"; even\n EVEN 0x55\n NOP", 0x1004, "9D"},
      {"; odd\n ODD 0x55\n NOP", 0x1004, "55 9D"},
      {"; odd\n ODD\n NOP", 0x1003, "9D"},
      {"; align\n ALIGN 3\n NOP", 0x1001, "00 00 00 00 00 00 00 9D"},
      {"; align\n ALIGN 3\n NOP", 0x1008, "9D"},
      {"; fill\n ALIGN 2, 0xFF\n NOP", 0x1001, "FF FF FF 9D"},
      // The exponent may be defined later; the layout settles it.
      {"; later\n ALIGN two\n NOP\ntwo EQU 2", 0x1001, "00 00 00 9D"},
  };
  for (const auto& c : cases) EXPECT_EQ(Bytes(c.text, c.address), c.bytes) << c.text << " at " << c.address;
  EXPECT_EQ(recorder.Take(), Messages{});
}

TEST_F(AdAlignmentTest, AlignRamReservesTheGapWithoutWritingIt) {
  EXPECT_EQ(Assemble("; ram\n ALIGNRAM 31", 0), 0);
  EXPECT_EQ(Assemble("; ram\n ALIGNRAM 2\n NOP", 0x1001), 4);
  EXPECT_EQ(recorder.Take(), Messages{});
  AcInstruction* reserve = Core().AsmList().Items().front()->AsInstruction();
  ASSERT_NE(reserve, nullptr);
  EXPECT_EQ(reserve->CodeSize(), 3);
  EXPECT_EQ(reserve->CodeText().find("00 00 00"), std::string::npos);
}

TEST_F(AdAlignmentTest, OperandsOutOfRangeOrOfTheWrongKindAreReported) {
  // Past its range the exponent counts as the nearer bound: 8 pads to 256, 0 pads nothing.
  EXPECT_EQ(Assemble("; far\n ALIGN 9\n NOP", 0x1001), 256);
  EXPECT_EQ(recorder.Take(), Messages{"As025 Limit exceeded: Allowed range is 0 - 8, value is 9"});
  EXPECT_EQ(Bytes("; below\n ALIGN -1\n NOP", 0x1004), "9D");
  EXPECT_EQ(recorder.Take().size(), 1u);
  Assemble("; ram\n ALIGNRAM 32");
  EXPECT_EQ(recorder.Take(), Messages{"As025 Limit exceeded: Allowed range is 0 - 0x1f (0 - 31), value is 0x20 (32)"});
  Assemble("; fill\n ALIGN 1, 256");
  EXPECT_EQ(recorder.Take(), Messages{"As025 Limit exceeded: Allowed range is 0 - 0xff (0 - 255), value is 0x100 (256)"});
  // A string pads nothing.
  EXPECT_EQ(Bytes("; text\n ALIGN 'ab'\n NOP", 0x1001), "9D");
  EXPECT_EQ(recorder.Take(), Messages{"As062 String not permitted here."});
}

}  // namespace

// Instruction data: where the stream lives, the byte order of its values, relocations,
// the listing and the intermediate form.
#include "compiler_core/output/elf/ElfInstrData.h"

#include "compiler_core/output/encoding/ElfSectionBytes.h"
#include "tests/support/ConsoleStop.h"

#include <gtest/gtest.h>

namespace {

// Builds small instruction data objects by hand and compares their bytes, relocations, listing and
// serialized form with literal values. Most checks go through two helpers: one writes the data
// into a fresh section of a chosen byte order, the other runs an action expected to stop and
// reduces its report to the bare message. An object holds either values or reserved space, and
// relocations take their offset from what has been added so far, so the order of the calls in each
// test matters. This label is the shared relocation target where its exact value is of no
// interest.
const KbLabel kTarget(2, 7, 0);

ByteVector Written(const ElfInstrData& data, bool littleEndian) {
  ElfSectionBytes section(littleEndian);
  data.WriteTo(section);
  return section.Bytes();
}

// Cuts the fixed text around the message so that expectations stay short. A report without the
// usual prefix comes back whole, which shows it in the failed comparison; the size check keeps the
// subtraction from wrapping below zero.
std::string Stopped(const std::function<void()>& action) {
  std::string report = StopReport(action);
  const std::string prefix = InternalErrorReport("");
  const std::string suffix = " Fatal error detected, aborting.";
  if (report.rfind(prefix, 0) == 0 && report.size() >= prefix.size() + suffix.size())
    return report.substr(prefix.size(), report.size() - prefix.size() - suffix.size());
  return report;
}

// Each value costs one tag byte in the stream besides its own bytes: 32 and 8 bits take 5 + 2 = 7,
// which still fits, while 32 and 16 bits take 5 + 3 = 8 and move out. Size counts the values
// alone, hence 4 + 2 + 1 = 7 for the second object.
TEST(ElfInstrData, SevenStreamBytesStayInsideTheObject) {
  ElfInstrData fits;
  fits.Append32(0x11223344);
  fits.Append8(0x55);
  EXPECT_TRUE(fits.StreamIsInline());
  EXPECT_EQ(fits.StreamLength(), 7u);

  ElfInstrData moves;
  moves.Append32(0x11223344);
  moves.Append16(0x5566);
  EXPECT_FALSE(moves.StreamIsInline());
  EXPECT_EQ(moves.StreamLength(), 8u);
  moves.Append8(0x77);
  EXPECT_EQ(moves.Size(), 7u);
  EXPECT_EQ(Written(moves, false), (ByteVector{0x11, 0x22, 0x33, 0x44, 0x55, 0x66, 0x77}));

  // Copies are deep: the copy keeps its bytes when the original grows.
  ElfInstrData copy = moves;
  moves.Append8(0x88);
  EXPECT_EQ(Written(copy, true), (ByteVector{0x44, 0x33, 0x22, 0x11, 0x66, 0x55, 0x77}));
}

// The stream keeps values and not laid out bytes, so one object can be written in either order.
// Only the bytes within a value are swapped; the values keep their sequence.
TEST(ElfInstrData, ValuesTakeTheSectionsByteOrder) {
  ElfInstrData data;
  data.Append8(0xAB);
  data.Append16(0x1234);
  data.Append24(0x123456);
  data.Append32(0x12345678);
  EXPECT_EQ(data.Size(), 10u);
  EXPECT_EQ(Written(data, false), (ByteVector{0xAB, 0x12, 0x34, 0x12, 0x34, 0x56, 0x12, 0x34, 0x56, 0x78}));
  EXPECT_EQ(Written(data, true), (ByteVector{0xAB, 0x34, 0x12, 0x56, 0x34, 0x12, 0x78, 0x56, 0x34, 0x12}));

  ElfInstrData::Iter it(data);
  std::vector<std::pair<uint32_t, uint32_t>> seen;
  for (; !it.AtEnd(); it.Next()) seen.push_back({it.Width(), it.Value()});
  EXPECT_EQ(seen, (std::vector<std::pair<uint32_t, uint32_t>>{{1, 0xAB}, {2, 0x1234}, {3, 0x123456}, {4, 0x12345678}}));
  // At the end the offset equals the size, 1 + 2 + 3 + 4 = 10, with no tags counted.
  EXPECT_EQ(it.Offset(), 10u);
}

// The ban holds in both directions, whichever kind came first. The sizes in the third case add up
// to exactly 2^32, one more than 32 bits can hold.
TEST(ElfInstrData, BytesAndSpaceNeverMix) {
  EXPECT_EQ(Stopped([] {
              ElfInstrData data;
              data.Append8(1);
              data.AddSpace(2);
            }),
            "ElfInstrData: Cannot mix bytes and space");
  EXPECT_EQ(Stopped([] {
              ElfInstrData data;
              data.AddSpace(2);
              data.Append8(1);
            }),
            "ElfInstrData: Cannot mix bytes and space");
  EXPECT_EQ(Stopped([] {
              ElfInstrData data;
              data.AddSpace(0xFFFFFFF0);
              data.AddSpace(0x10);
            }),
            "ElfInstrData: Overflow");

  ElfInstrData space;
  space.AddSpace(3);
  space.AddSpace(5);
  EXPECT_EQ(space.Size(), 8u);
  EXPECT_FALSE(space.HasData());
  // Reserved space has a size but no content, so writing it yields nothing.
  EXPECT_TRUE(Written(space, false).Empty());
}

TEST(ElfInstrData, RelocationsNameTheFieldTheyPrecede) {
  ElfInstrData data;
  data.Append8(0x80);
  data.Append16(0, 5, kTarget, true);
  // This adds a relocation without any data; the field it covers is the 16-bit value appended
  // next. Its offset is 3, after one byte and one 16-bit value.
  data.AddRelocationWithAddend(6, KbLabel(1, 3, 4), 2, 0x100000001ull, false);
  data.Append16(0);
  ASSERT_EQ(data.RelocationCount(), 2u);
  const ElfInstrData::Relocation first = data.RelocationAt(0);
  EXPECT_EQ(first.offset, 1u);
  EXPECT_EQ(first.type, 5);
  EXPECT_EQ(first.fieldSize, 2);
  EXPECT_TRUE(first.PreferLocal());
  EXPECT_FALSE(first.IsRela());
  EXPECT_EQ(first.addend, 0u);
  const ElfInstrData::Relocation second = data.RelocationAt(1);
  EXPECT_EQ(second.offset, 3u);
  EXPECT_TRUE(second.IsRela());
  EXPECT_FALSE(second.PreferLocal());
  EXPECT_EQ(second.addend, 0x100000001ull);

  // Replacement goes by the whole label, so the second relocation, which has another target, keeps
  // its own.
  data.ReplaceTarget(kTarget, KbLabel(1, 9, 0));
  EXPECT_EQ(data.RelocationAt(0).target, KbLabel(1, 9, 0));
  EXPECT_EQ(data.RelocationAt(1).target, KbLabel(1, 3, 4));

  // In the space state the relocation's offset is the space reserved so far.
  ElfInstrData space;
  space.AddSpace(4);
  space.AddRelocation(1, kTarget, 2, false);
  EXPECT_EQ(space.RelocationAt(0).offset, 4u);
}

TEST(ElfInstrData, ListingShowsRelocatedFieldsAsDots) {
  ElfInstrData data;
  data.Append8(0x8D);
  // The value 0x12 does not appear in the listing: a relocated field shows two dots per byte, here
  // six.
  data.Append24(0x12, 1, kTarget, false);
  data.Append16(0xBEEF);
  EXPECT_EQ(data.Listing(0, false), "8D ...... BEEF");
  EXPECT_EQ(data.Listing(0, true), "0x8D 0x...... 0xBEEF");
  // Width 12: "8D ......" (9) plus " BEEF" passes it, so the line is padded and broken.
  EXPECT_EQ(data.Listing(12, false), "8D ......   \nBEEF        ");
  // Empty data still gives one line, padded to the width.
  EXPECT_EQ(ElfInstrData().Listing(4, false), "    ");
}

TEST(ElfInstrData, SerializedFormReadsBack) {
  ElfInstrData data;
  data.Append32(0xDEADBEEF);
  // The label number 300 needs more than one byte, unlike the small numbers in the byte-for-byte
  // example below.
  data.Append16(0x1234, 3, KbLabel(1, 300, 8), true);
  data.AddRelocationWithAddend(4, KbLabel(2, 1, 0), 4, 0x100000001ull, false);
  data.Append32(0);

  ByteVector bytes;
  data.Serialize(bytes);
  const uint8_t* cursor = bytes.Data();
  const ElfInstrData back = ElfInstrData::Deserialize(&cursor);
  // Reading must end exactly behind the last byte written, so that further data can follow in the
  // same buffer.
  EXPECT_EQ(cursor, bytes.Data() + bytes.Size());
  EXPECT_EQ(Written(back, false), Written(data, false));
  ASSERT_EQ(back.RelocationCount(), 2u);
  EXPECT_EQ(back.RelocationAt(0), data.RelocationAt(0));
  // The addend 2^32 + 1 is written whole and read back as its low word.
  EXPECT_EQ(back.RelocationAt(1).addend, 1u);
  EXPECT_EQ(back.RelocationAt(1).target, KbLabel(2, 1, 0));
  EXPECT_TRUE(back.RelocationAt(1).IsRela());

  // Size, stream length, stream, count, then offset, type, size, local, rela, kind, number, offset, addend.
  ElfInstrData small;
  small.Append8(0x7F, 9, KbLabel(1, 2, 3), false);
  ByteVector smallBytes;
  small.Serialize(smallBytes);
  // The stream of length 2 is the tag 1 and the value 0x7F; the count of one relocation comes
  // right after it.
  EXPECT_EQ(smallBytes, (ByteVector{1, 2, 1, 0x7F, 1, 0, 9, 1, 0, 0, 1, 2, 3, 0}));
}

TEST(ElfInstrData, IllegalTagsStopTheIterator) {
  const ByteVector bytes{2, 2, 5, 0, 0};  // size 2, a stream of one element with tag 5
  const uint8_t* cursor = bytes.Data();
  const ElfInstrData bad = ElfInstrData::Deserialize(&cursor);
  // Deserialize above runs outside the stop check, so it has to accept the unknown tag; the stop
  // comes once writing walks the stream.
  EXPECT_EQ(Stopped([&] { Written(bad, false); }), "ElfInstrData::Iter - illegal tag");
}

}  // namespace

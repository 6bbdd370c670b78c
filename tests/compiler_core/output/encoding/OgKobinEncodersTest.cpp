// The object-format encoders against hand-worked byte sequences, their limits and readers.
#include "compiler_core/output/encoding/OgKobinEncoders.h"

#include "compiler_core/diag/DiSourcePosition.h"
#include "compiler_core/output/encoding/ElfSectionBytes.h"
#include "compiler_core/output/encoding/KbLabel.h"
#include "tests/support/ConsoleStop.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <sstream>
#include <string>

namespace {

ByteVector Encoded(const std::function<void(ByteVector&)>& put) {
  ByteVector out;
  put(out);
  return out;
}

TEST(OgKobinEncoders, Leb128) {
  struct Case {
    uint64_t value;
    ByteVector bytes;
  };
  const Case unsignedCases[] = {
      {0, {0x00}},
      {127, {0x7F}},
      {128, {0x80, 0x01}},
      {624485, {0xE5, 0x8E, 0x26}},
      {std::numeric_limits<uint64_t>::max(), {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x01}},
  };
  for (const Case& c : unsignedCases) {
    const ByteVector bytes = Encoded([&](ByteVector& out) { OgKobinPutULeb128(c.value, out); });
    EXPECT_EQ(bytes, c.bytes) << c.value;
    const uint8_t* cursor = bytes.Data();
    EXPECT_EQ(OgKobinGetULeb128(&cursor), c.value);
    EXPECT_EQ(cursor, bytes.Data() + bytes.Size());
  }

  struct SignedCase {
    int64_t value;
    ByteVector bytes;
  };
  const SignedCase signedCases[] = {
      {-1, {0x7F}},         {63, {0x3F}},         {64, {0xC0, 0x00}},
      {-64, {0x40}},        {-65, {0xBF, 0x7F}},  {0, {0x00}},
      {std::numeric_limits<int64_t>::min(), {0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x7F}},
  };
  for (const SignedCase& c : signedCases) {
    const ByteVector bytes = Encoded([&](ByteVector& out) { OgKobinPutSLeb128(c.value, out); });
    EXPECT_EQ(bytes, c.bytes) << c.value;
    const uint8_t* cursor = bytes.Data();
    EXPECT_EQ(OgKobinGetSLeb128(&cursor), c.value);
    EXPECT_EQ(cursor, bytes.Data() + bytes.Size());
  }
}

TEST(OgKobinEncoders, FixedWidthNumbersGoHighByteFirst) {
  EXPECT_EQ(Encoded([](ByteVector& out) { OgKobinPutU8(255, out); }), (ByteVector{0xFF}));
  EXPECT_EQ(Encoded([](ByteVector& out) { OgKobinPutU16(0x1234, out); }), (ByteVector{0x12, 0x34}));
  EXPECT_EQ(Encoded([](ByteVector& out) { OgKobinPutU32(0x12345678, out); }), (ByteVector{0x12, 0x34, 0x56, 0x78}));
  EXPECT_EQ(Encoded([](ByteVector& out) { OgKobinPutSized(300, true, out); }), (ByteVector{0xAC, 0x02}));
  EXPECT_EQ(Encoded([](ByteVector& out) { OgKobinPutSized(300, false, out); }), (ByteVector{0x01, 0x2C}));

  const ByteVector bytes{0x01, 0x02, 0x03, 0x04};
  const uint8_t* cursor = bytes.Data();
  EXPECT_EQ(OgKobinGetU32(&cursor), 16909060u);
  EXPECT_EQ(cursor, bytes.Data() + 4);
}

TEST(OgKobinEncoders, ValuesAboveAFieldStopAndAppendNothing) {
  struct Case {
    std::function<void(ByteVector&)> put;
    const char* report;
  };
  const std::string long256(256, 'x');
  const Case cases[] = {
      {[](ByteVector& out) { OgKobinPutU16(65536, out); }, "value 65536 > 65535"},
      {[](ByteVector& out) { OgKobinPutU8(256, out); }, "value 256 > 255"},
      {[&](ByteVector& out) { OgKobinPutString8(long256, out); }, "value 256 > 255"},
      {[](ByteVector& out) { OgKobinPutSized(70000, false, out); }, "value 70000 > 65535"},
      {[](ByteVector& out) { OgKobinPutTaggedAddress(KbLabel(-1, 0, 0), out); }, "value 4294967295 > 255"},
      {[](ByteVector& out) {
         const uint32_t words[64] = {};
         OgKobinPutBitVector8(2041, words, out);
       },
       "value 256 > 255"},
  };
  for (const Case& c : cases) {
    ByteVector out{0xAA};
    EXPECT_EQ(StopReport([&] { c.put(out); }),
              InternalErrorReport(std::string("Object format limit exceeded (") + c.report + ")") +
                  " Fatal error detected, aborting.");
    EXPECT_EQ(out, ByteVector{0xAA});
  }
}

TEST(OgKobinEncoders, CountedStrings) {
  EXPECT_EQ(Encoded([](ByteVector& out) { OgKobinPutString8("", out); }), ByteVector{0x00});
  EXPECT_EQ(Encoded([](ByteVector& out) { OgKobinPutString8("ab", out); }), (ByteVector{2, 'a', 'b'}));
  EXPECT_EQ(Encoded([](ByteVector& out) { OgKobinPutString16("ab", out); }), (ByteVector{0, 2, 'a', 'b'}));
  EXPECT_EQ(Encoded([](ByteVector& out) { OgKobinPutString32("ab", out); }), (ByteVector{0, 0, 0, 2, 'a', 'b'}));
  EXPECT_EQ(Encoded([](ByteVector& out) { OgKobinPutStringLeb(std::string(200, 'c'), out); }).Size(), 202u);
}

TEST(OgKobinEncoders, BitsArePackedFirstBitHighest) {
  // 1,0,1,1,0,0,0,1,1,1 with bit i in bit i of the word.
  const uint32_t words[] = {0b1110001101};
  EXPECT_EQ(Encoded([&](ByteVector& out) { OgKobinPutBits(10, words, out); }), (ByteVector{0xB1, 0xC0}));
  EXPECT_EQ(Encoded([&](ByteVector& out) { OgKobinPutBitVector8(10, words, out); }), (ByteVector{2, 0xB1, 0xC0}));
  EXPECT_TRUE(Encoded([&](ByteVector& out) { OgKobinPutBits(0, words, out); }).Empty());
  // Bits of the second word follow those of the first.
  const uint32_t two[] = {0x80000000u, 0x1u};
  EXPECT_EQ(Encoded([&](ByteVector& out) { OgKobinPutBits(33, two, out); }), (ByteVector{0, 0, 0, 1, 0x80}));
}

TEST(OgKobinEncoders, DatesAreLocalCalendarFields) {
  setenv("TZ", "UTC", 1);
  tzset();
  // 2026-12-17 01:02:03 UTC.
  const int64_t time = 1797469323;
  EXPECT_EQ(Encoded([&](ByteVector& out) { OgKobinPutDate(time, out); }), (ByteVector{17, 12, 126}));
  EXPECT_EQ(Encoded([&](ByteVector& out) { OgKobinPutDateTime(time, out); }), (ByteVector{3, 2, 1, 17, 12, 126}));
  // 2156-01-01 does not fit the year byte.
  const int64_t late = 5869584000;
  ByteVector out;
  EXPECT_NE(StopReport([&] { OgKobinPutDate(late, out); }).find("value 256 > 255"), std::string::npos);
  EXPECT_TRUE(out.Empty());
}

TEST(OgKobinEncoders, SourceRangesCountLinesFromTheirStart) {
  const DiSourceRange range(DiSourcePosition(10, 3, nullptr), DiSourcePosition(200, 7, nullptr));
  EXPECT_EQ(Encoded([&](ByteVector& out) { OgKobinPutSourceRange(range, out); }), (ByteVector{10, 3, 0xBE, 0x01, 7}));
}

TEST(OgKobinEncoders, LabelsAndSegmentTypes) {
  EXPECT_EQ(Encoded([](ByteVector& out) { OgKobinPutTaggedAddress(KbLabel(1, 200, 5), out); }),
            (ByteVector{1, 0xC8, 0x01, 5}));
  EXPECT_EQ(Encoded([](ByteVector& out) { OgKobinPutMappedByte(2, out); }), ByteVector{7});
  EXPECT_EQ(Encoded([](ByteVector& out) { OgKobinPutMappedByte(99, out); }), ByteVector{0xFF});
}

TEST(ByteVector, PutAtGrowsWithZerosAndCopies) {
  ByteVector bytes{1, 2};
  EXPECT_EQ(bytes.PutAt(4, ByteVector{7, 8}), 2u);
  EXPECT_EQ(bytes, (ByteVector{1, 2, 0, 0, 7, 8}));
  EXPECT_EQ(bytes.PutAt(1, ByteVector{9}), 1u);
  EXPECT_EQ(bytes, (ByteVector{1, 9, 0, 0, 7, 8}));
}

TEST(ByteVector, WritesWithTheModuleChecksum) {
  std::ostringstream stream;
  ByteVector check;
  check.AppendString("123456789");
  EXPECT_EQ(check.WriteToWithChecksum(stream, 0), 0xBCDD);
  EXPECT_EQ(stream.str(), "123456789");
  // The table's first rows, through single bytes whose reversed value is 1, 2, 3.
  for (auto [byte, expected] : {std::pair{0x80, 0x8005}, {0x40, 0x800F}, {0xC0, 0x000A}}) {
    const uint8_t b = static_cast<uint8_t>(byte);
    EXPECT_EQ(KobinChecksum(0, &b, 1), expected) << byte;
  }

  std::ostringstream empty;
  EXPECT_EQ(ByteVector().WriteToWithChecksum(empty, 0x1234), 0x1234);
  EXPECT_TRUE(empty.str().empty());
}

TEST(ElfSectionBytes, NumbersFollowTheSectionsByteOrder) {
  ElfSectionBytes big(false);
  ElfSectionBytes little(true);
  for (ElfSectionBytes* section : {&big, &little}) {
    section->PutU32(0x12345678);
    section->PutU16(0x1ABCD);
    section->PutU64(0x11223344, 0x55667788);
  }
  EXPECT_EQ(big.Bytes(), (ByteVector{0x12, 0x34, 0x56, 0x78, 0xAB, 0xCD, 0x55, 0x66, 0x77, 0x88, 0x11, 0x22, 0x33, 0x44}));
  EXPECT_EQ(little.Bytes(),
            (ByteVector{0x78, 0x56, 0x34, 0x12, 0xCD, 0xAB, 0x44, 0x33, 0x22, 0x11, 0x88, 0x77, 0x66, 0x55}));
}

TEST(ElfSectionBytes, BlockLengthsInTheirFormsEncoding) {
  struct Case {
    uint32_t form;
    ByteVector bytes;
  };
  const Case cases[] = {
      {10, {0xFF}},                    // block1
      {9, {0xAC, 0x02}},               // block: ULEB128
      {4, {0x00, 0x00, 0x01, 0x2C}},   // block4
      {3, {0x01, 0x2C}},               // block2
      {11, {0x01, 0x2C}},              // any other form
  };
  for (const Case& c : cases) {
    ElfSectionBytes section(false);
    section.PutBlockLength(c.form == 10 ? 255 : 300, c.form);
    EXPECT_EQ(section.Bytes(), c.bytes) << c.form;
  }
  // A length its form cannot hold stops rather than keep its low bits.
  ElfSectionBytes section(false);
  EXPECT_NE(StopReport([&] { section.PutBlockLength(300, 10); }).find("value 300 > 255"), std::string::npos);
  EXPECT_NE(StopReport([&] { section.PutBlockLength(70000, 3); }).find("value 70000 > 65535"), std::string::npos);
  EXPECT_TRUE(section.Bytes().Empty());
  ElfSectionBytes strings(true);
  strings.PutCString("ab");
  strings.PutString("c");
  strings.PutSLeb128(-65);
  EXPECT_EQ(strings.Bytes(), (ByteVector{'a', 'b', 0, 'c', 0xBF, 0x7F}));
}

}  // namespace

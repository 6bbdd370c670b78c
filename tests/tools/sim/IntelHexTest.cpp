// The Intel HEX writer: exact records for small images, and what the reader gives back for
// images that cross 64 KiB boundaries; the reader's refusals, each with its line and reason.
#include "tools/sim/IntelHex.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <sstream>
#include <stdexcept>

namespace {

using Blocks = std::map<uint32_t, std::vector<uint8_t>>;

std::string Written(const Blocks& blocks) {
  std::ostringstream out;
  WriteIntelHex(out, blocks);
  return out.str();
}

// The checksum makes all bytes of a record add up to 0 modulo 256: 03+80+00+00+01+02+03 is 0x89,
// so the record ends in 77. Address 0x10000 does not fit the 16-bit address field, so a type 04
// record first gives the upper half, 0001, and the data record then starts at 0000. Below 64 KiB
// no such record is written.
TEST(IntelHexWriter, WritesChecksummedRecordsAndTheUpperAddressWhereItChanges) {
  EXPECT_EQ(Written({}), ":00000001FF\n");
  EXPECT_EQ(Written({{0x8000, {1, 2, 3}}}), ":0380000001020377\n:00000001FF\n");
  EXPECT_EQ(Written({{0x10000, {0xAA}}}), ":020000040001F9\n:01000000AA55\n:00000001FF\n");
}

TEST(IntelHexWriter, SixteenBytesALineAndNoRecordAcrossA64KiBBoundary) {
  std::vector<uint8_t> bytes(40);
  for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<uint8_t>(i);
  const std::string text = Written({{0xFFF8, bytes}});
  std::istringstream lines(text);
  std::vector<std::string> records;
  // Nine characters hold the colon, the count, the address and the type, which leaves the data and
  // checksum out of the comparison.
  for (std::string line; std::getline(lines, line);) records.push_back(line.substr(0, 9));
  // 8 bytes up to the boundary, the upper address, then 16, 16 and the last 0.
  EXPECT_EQ(records, (std::vector<std::string>{":08FFF800", ":02000004", ":10000000", ":10001000", ":00000001"}));
}

// The large block runs from 0x8000 to 0x18020 and so is written as many records on both sides of
// 0x10000; the reader must join them into one block again, yet keep the other two apart, as gaps
// separate them.
TEST(IntelHexWriter, TheReaderGivesTheBlocksBack) {
  std::vector<uint8_t> big(0x10020);
  for (size_t i = 0; i < big.size(); ++i) big[i] = static_cast<uint8_t>(i * 7);
  const Blocks blocks = {{0x0000, {0x9D}}, {0x8000, big}, {0x27FF0, {1, 2, 3, 4}}};
  std::istringstream in(Written(blocks));
  EXPECT_EQ(ReadIntelHex(in, "test.hex"), blocks);
}

// A record with its checksum, from count, address, type and data.
std::string Record(std::vector<uint8_t> bytes) {
  uint8_t sum = 0;
  for (uint8_t b : bytes) sum = static_cast<uint8_t>(sum + b);
  // Negating the 8-bit sum gives the byte that brings the total to 0: for 1, 0, 0, 6, 0 the sum is
  // 7 and the checksum F9. The count is taken as the caller gives it.
  bytes.push_back(static_cast<uint8_t>(-sum));
  std::string text = ":";
  char digits[3];
  for (uint8_t b : bytes) {
    std::snprintf(digits, sizeof digits, "%02X", unsigned(b));
    text += digits;
  }
  return text + "\n";
}

TEST(IntelHexReader, RefusesWhatWouldLoadElsewhereOrNotAtAll) {
  const std::string end = ":00000001FF\n";
  const struct {
    std::string file;
    std::string reason;
  } cases[] = {
      {":0380000001020378\n" + end, "test.hex:1: bad record length or checksum"},
      {":03800000010203\n" + end, "test.hex:1: bad record length or checksum"},
      {"\x7F" "ELF\x01\x02\x01", "test.hex:1: not an Intel HEX record"},
      {":0380000001020377\n", "test.hex:2: no end-of-file record: the file ends early"},
      {Record({2, 0, 0, 4, 0x00, 0xFF}) + Record({2, 0xFF, 0xFF, 0, 1, 2}) + end,
       "test.hex:2: the record runs past the end of the 24-bit address space"},
      {Record({2, 0, 0, 4, 0x80, 0x00}) + end,
       "test.hex:1: extended linear address 0x8000 is beyond the 24-bit address space"},
      {Record({2, 0, 0, 4, 0xFF, 0xFF}) + end,
       "test.hex:1: extended linear address 0xFFFF is beyond the 24-bit address space"},
      {Record({2, 0, 0, 2, 0x10, 0x00}) + end,
       "test.hex:1: extended segment address records are not used on this target"},
      {Record({1, 0, 0, 6, 0}) + end, "test.hex:1: unknown record type 6"},
      {Record({1, 0, 0, 1, 0}), "test.hex:1: an end-of-file record holds no data"},
      {Record({1, 0, 0, 5, 0}) + end, "test.hex:1: a start address record holds four bytes"},
  };
  for (const auto& c : cases) {
    std::istringstream in(c.file);
    try {
      ReadIntelHex(in, "test.hex");
      // Reached only when the reader did not throw; the failure is not fatal, so the remaining
      // cases still run.
      ADD_FAILURE() << "accepted: " << c.file;
    } catch (const std::runtime_error& e) {
      EXPECT_EQ(e.what(), c.reason) << c.file;
    }
  }
}

// The data starts at 0xFFFFFE and its second byte fills 0xFFFFFF, one address lower than the
// refused case above. The type 05 record is accepted with its four bytes but adds no block to the
// result.
TEST(IntelHexReader, TakesTheLastBytesOfTheAddressSpaceAndStartAddresses) {
  const std::string file = Record({2, 0, 0, 4, 0x00, 0xFF}) + Record({2, 0xFF, 0xFE, 0, 1, 2}) +
                           Record({4, 0, 0, 5, 0, 0, 0x80, 0}) + ":00000001FF\n";
  std::istringstream in(file);
  EXPECT_EQ(ReadIntelHex(in, "test.hex"), (Blocks{{0xFFFFFE, {1, 2}}}));
}

}  // namespace

// The Intel HEX writer: exact records for small images, and what the reader gives back for
// images that cross 64 KiB boundaries.
#include "tools/sim/IntelHex.h"

#include <gtest/gtest.h>

#include <sstream>

namespace {

using Blocks = std::map<uint32_t, std::vector<uint8_t>>;

std::string Written(const Blocks& blocks) {
  std::ostringstream out;
  WriteIntelHex(out, blocks);
  return out.str();
}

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
  for (std::string line; std::getline(lines, line);) records.push_back(line.substr(0, 9));
  // 8 bytes up to the boundary, the upper address, then 16, 16 and the last 0.
  EXPECT_EQ(records, (std::vector<std::string>{":08FFF800", ":02000004", ":10000000", ":10001000", ":00000001"}));
}

TEST(IntelHexWriter, TheReaderGivesTheBlocksBack) {
  std::vector<uint8_t> big(0x10020);
  for (size_t i = 0; i < big.size(); ++i) big[i] = static_cast<uint8_t>(i * 7);
  const Blocks blocks = {{0x0000, {0x9D}}, {0x8000, big}, {0x27FF0, {1, 2, 3, 4}}};
  std::istringstream in(Written(blocks));
  EXPECT_EQ(ReadIntelHex(in, "test.hex"), blocks);
}

}  // namespace

// The download buffer: chunks kept in write order, sorted stably, joined where
// they touch, and cut into aligned blocks whose gaps hold the fill byte.
#include "driver/framework/DbuDownloadBuffer.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <numeric>

namespace {

using testing::ElementsAre;

std::vector<uint8_t> Bytes(int count, uint8_t first) {
  std::vector<uint8_t> bytes(static_cast<std::size_t>(count));
  std::iota(bytes.begin(), bytes.end(), first);
  return bytes;
}

void Write(DbuDownloadBuffer& buffer, int32_t zone, uint64_t address, const std::vector<uint8_t>& bytes) {
  buffer.Write(DkLocation(zone, address), static_cast<int>(bytes.size()), bytes.data());
}

// "zone:address+length" of every chunk.
std::vector<std::string> Chunks(const DbuDownloadBuffer& buffer) {
  std::vector<std::string> rows;
  DkLocation location;
  int length = 0;
  for (int i = 0; buffer.GetChunk(i, location, length); ++i) {
    char row[48];
    std::snprintf(row, sizeof row, "%d:%llX+%d", location.GetZone().GetId(),
                  static_cast<unsigned long long>(location.GetAddress()), length);
    rows.push_back(row);
  }
  return rows;
}

std::vector<std::string> Blocks(DbuDownloadBuffer& buffer) {
  std::vector<std::string> rows;
  DkLocation location;
  for (int i = 0; buffer.GetBlock(i, location); ++i) {
    char row[48];
    std::snprintf(row, sizeof row, "%d:%llX", location.GetZone().GetId(),
                  static_cast<unsigned long long>(location.GetAddress()));
    rows.push_back(row);
  }
  return rows;
}

TEST(DownloadBufferTest, ChunksKeepTheirBytesAndAnEmptyWriteIsAChunk) {
  DbuDownloadBuffer buffer;
  Write(buffer, 0, 0x8000, Bytes(3, 7));
  Write(buffer, 0, 0x9000, {});
  EXPECT_EQ(buffer.GetChunkCount(), 2);
  DkLocation location;
  int length = -1;
  const auto* data = static_cast<const uint8_t*>(buffer.GetChunk(0, location, length));
  ASSERT_NE(data, nullptr);
  EXPECT_EQ(std::vector<uint8_t>(data, data + length), Bytes(3, 7));
  EXPECT_NE(buffer.GetChunk(1, location, length), nullptr);
  EXPECT_EQ(length, 0);
  EXPECT_EQ(buffer.GetChunk(2, location, length), nullptr);
  EXPECT_EQ(length, 0) << "a missing chunk writes nothing";
}

TEST(DownloadBufferTest, SortingIsByZoneThenAddressAndKeepsTheOrderOfEqualPlaces) {
  DbuDownloadBuffer buffer;
  Write(buffer, 1, 0x10, {1});
  Write(buffer, 0, 0x200, {2});
  Write(buffer, 0, 0x100, {3, 3});
  Write(buffer, 0, 0x200, {4, 4, 4});
  Write(buffer, -1, 0x0, {5});  // zones compare unsigned
  buffer.Sort();
  EXPECT_THAT(Chunks(buffer), ElementsAre("0:100+2", "0:200+1", "0:200+3", "1:10+1", "-1:0+1"));
}

TEST(DownloadBufferTest, MergingJoinsOnlyTouchingChunksOfOneZone) {
  DbuDownloadBuffer buffer;
  Write(buffer, 0, 0x110, Bytes(32, 16));
  Write(buffer, 0, 0x100, Bytes(16, 0));
  Write(buffer, 0, 0x131, Bytes(1, 0));  // one byte after the joined end
  Write(buffer, 1, 0x141, Bytes(1, 0));
  Write(buffer, 0, 0x130, Bytes(1, 48));
  buffer.SortAndMerge();
  EXPECT_THAT(Chunks(buffer), ElementsAre("0:100+50", "1:141+1"));
  DkLocation location;
  int length = 0;
  const auto* data = static_cast<const uint8_t*>(buffer.GetChunk(0, location, length));
  EXPECT_EQ(std::vector<uint8_t>(data, data + 49), Bytes(49, 0));

  DbuDownloadBuffer apart;
  Write(apart, 0, 0x100, Bytes(16, 0));
  Write(apart, 0, 0x111, Bytes(4, 0));
  apart.SortAndMerge();
  EXPECT_THAT(Chunks(apart), ElementsAre("0:100+16", "0:111+4"));
}

TEST(DownloadBufferTest, BlocksCoverEveryChunkAndHoldTheFillElsewhere) {
  DbuDownloadBuffer buffer;
  Write(buffer, 0, 0x80F0, Bytes(32, 1));
  Write(buffer, 0, 0x8120, Bytes(4, 0xA0));  // in the second block already
  ASSERT_TRUE(buffer.PrepareBlocks(256, 0xFF));
  EXPECT_THAT(Blocks(buffer), ElementsAre("0:8000", "0:8100"));
  DkLocation location;
  const auto* block = static_cast<const uint8_t*>(buffer.GetBlock(0, location));
  EXPECT_EQ(std::vector<uint8_t>(block, block + 240), std::vector<uint8_t>(240, 0xFF));
  EXPECT_EQ(std::vector<uint8_t>(block + 240, block + 256), Bytes(16, 1));
  block = static_cast<const uint8_t*>(buffer.GetBlock(1, location));
  EXPECT_EQ(location.GetAddress(), 0x8100u);
  EXPECT_EQ(std::vector<uint8_t>(block, block + 16), Bytes(16, 17));
  EXPECT_EQ(block[16], 0xFF);
  EXPECT_EQ(std::vector<uint8_t>(block + 0x20, block + 0x24), Bytes(4, 0xA0));
  EXPECT_EQ(buffer.GetBlock(2, location), nullptr);
}

TEST(DownloadBufferTest, LaterWritesWinInABlockAndChunksOfOtherZonesStayOut) {
  DbuDownloadBuffer buffer;
  Write(buffer, 0, 0x10, Bytes(8, 0));
  Write(buffer, 1, 0x10, Bytes(8, 0x50));
  Write(buffer, 0, 0x12, {0xEE, 0xEE});
  ASSERT_TRUE(buffer.PrepareBlocks(16, 0));
  DkLocation location;
  const auto* block = static_cast<const uint8_t*>(buffer.GetBlock(0, location));
  EXPECT_EQ(location.GetZone().GetId(), 0);
  EXPECT_EQ(std::vector<uint8_t>(block, block + 16),
            (std::vector<uint8_t>{0, 1, 0xEE, 0xEE, 4, 5, 6, 7, 0, 0, 0, 0, 0, 0, 0, 0}));
}

TEST(DownloadBufferTest, BlockSizesThatAreNoPowerOfTwoAndEmptyBuffersGiveNoBlocks) {
  DbuDownloadBuffer empty;
  EXPECT_TRUE(empty.PrepareBlocks(64, 0));
  EXPECT_EQ(empty.GetBlockCount(), 0);
  DkLocation location;
  EXPECT_EQ(empty.GetBlock(0, location), nullptr);

  DbuDownloadBuffer buffer;
  Write(buffer, 0, 0x100, Bytes(4, 0));
  for (unsigned size : {0u, 3u, 100u}) {
    EXPECT_FALSE(buffer.PrepareBlocks(size, 0)) << size;
    EXPECT_EQ(buffer.GetBlockCount(), 0) << size;
  }
  EXPECT_EQ(buffer.GetBlockSize(), 256u);
}

TEST(DownloadBufferTest, RangedBlocksStartAtTheBlockOfFromAndStopAfterTo) {
  DbuDownloadBuffer buffer;
  Write(buffer, 0, 0x0F0, Bytes(0x40, 0));   // 0x0F0 .. 0x12F
  Write(buffer, 0, 0x200, Bytes(0x300, 0));  // 0x200 .. 0x4FF
  Write(buffer, 1, 0x200, Bytes(0x10, 0));
  ASSERT_TRUE(buffer.PrepareBlocks(0x100, 0, DkLocation(0, 0x110), DkLocation(0, 0x3FF)));
  EXPECT_THAT(Blocks(buffer), ElementsAre("0:100", "0:200", "0:300"));
  // A chunk that ends in the block after from's still gets that block.
  ASSERT_TRUE(buffer.PrepareBlocks(0x20, 0, DkLocation(0, 0x118), DkLocation(0, 0x1FF)));
  EXPECT_THAT(Blocks(buffer), ElementsAre("0:100", "0:120"));
}

}  // namespace

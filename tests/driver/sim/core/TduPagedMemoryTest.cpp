// The paged memory image: wrapping at the address mask, the fill byte of unwritten memory,
// page creation on write only.
#include "driver/sim/core/TduPagedMemory.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

TduPagedMemory StmImage() { return TduPagedMemory(0xFFFFFF, 256, 0x9D); }

std::vector<uint8_t> ReadBack(TduPagedMemory& memory, uint64_t address, uint32_t length) {
  std::vector<uint8_t> out(length);
  EXPECT_EQ(0, memory.Read(address, length, out.data(), false));
  return out;
}

TEST(TduPagedMemory, UnwrittenMemoryReadsTheFillByteAndCreatesNoPage) {
  TduPagedMemory memory = StmImage();
  size_t pages = memory.PageCount();
  EXPECT_EQ(std::vector<uint8_t>(600, 0x9D), ReadBack(memory, 0x123400, 600));
  EXPECT_EQ(pages, memory.PageCount());
}

TEST(TduPagedMemory, ReadAcrossTheTopWrapsToAddressZero) {
  TduPagedMemory memory = StmImage();
  const uint8_t top[] = {0x11, 0x22};
  const uint8_t bottom[] = {0x33, 0x44};
  memory.Write(0xFFFFFE, 2, top);
  memory.Write(0x000000, 2, bottom);
  EXPECT_EQ((std::vector<uint8_t>{0x11, 0x22, 0x33, 0x44}), ReadBack(memory, 0xFFFFFE, 4));
  // A write across the top wraps the same way.
  const uint8_t across[] = {0xA1, 0xA2, 0xA3};
  memory.Write(0xFFFFFF, 3, across);
  EXPECT_EQ(std::vector<uint8_t>{0xA1}, ReadBack(memory, 0xFFFFFF, 1));
  EXPECT_EQ((std::vector<uint8_t>{0xA2, 0xA3}), ReadBack(memory, 0, 2));
}

TEST(TduPagedMemory, WriteAcrossAPageBoundaryCreatesBothPages) {
  TduPagedMemory memory = StmImage();
  size_t pages = memory.PageCount();
  const uint8_t data[] = {1, 2, 3};
  memory.Write(0x1FF, 3, data);
  EXPECT_EQ(pages + 2, memory.PageCount());
  EXPECT_EQ((std::vector<uint8_t>{0x9D, 1, 2, 3, 0x9D}), ReadBack(memory, 0x1FE, 5));
}

TEST(TduPagedMemory, AddressesAboveTheMaskAreFolded) {
  TduPagedMemory memory = StmImage();
  const uint8_t value = 0x5A;
  memory.Write(0x1000010, 1, &value);
  EXPECT_EQ(std::vector<uint8_t>{0x5A}, ReadBack(memory, 0x000010, 1));
}

TEST(TduPagedMemory, ReadsOfManyPagesMixWrittenAndUnwrittenOnes) {
  TduPagedMemory memory = StmImage();
  std::vector<uint8_t> data(700);
  for (size_t i = 0; i < data.size(); ++i)
    data[i] = static_cast<uint8_t>(i);
  memory.Write(0x4080, 300, data.data());  // pages 0x40 and 0x41
  memory.Write(0x4300, 100, data.data());  // page 0x43, after an unwritten 0x42
  std::vector<uint8_t> got = ReadBack(memory, 0x4080, 0x300);
  for (size_t i = 0; i < got.size(); ++i) {
    uint32_t address = 0x4080 + static_cast<uint32_t>(i);
    uint8_t expected = 0x9D;
    if (address < 0x4080 + 300)
      expected = data[address - 0x4080];
    else if (address >= 0x4300 && address < 0x4300 + 100)
      expected = data[address - 0x4300];
    ASSERT_EQ(expected, got[i]) << std::hex << address;
  }
}

TEST(TduPagedMemory, PagesThatAlternateKeepTheirOwnContents) {
  // Many pages, some of which share a slot of the lookup cache, written and read in turns.
  TduPagedMemory memory = StmImage();
  std::vector<uint32_t> pages;
  for (uint32_t page = 0; page < 0x200; page += 0x0F)
    pages.push_back(page);
  for (int round = 0; round < 3; ++round)
    for (uint32_t page : pages) {
      const uint8_t value = static_cast<uint8_t>(page + round);
      memory.Write(page << 8 | 0x80, 1, &value);
      memory.Write(0x7F0A, 1, &value);  // an access to another page in between
    }
  for (uint32_t page : pages)
    EXPECT_EQ(std::vector<uint8_t>{static_cast<uint8_t>(page + 2)}, ReadBack(memory, page << 8 | 0x80, 1))
        << std::hex << page;
}

TEST(TduPagedMemory, ThePageSizeMustBeAPowerOfTwo) {
  EXPECT_THROW(TduPagedMemory(0xFFFFFF, 100, 0), std::invalid_argument);
}

}  // namespace

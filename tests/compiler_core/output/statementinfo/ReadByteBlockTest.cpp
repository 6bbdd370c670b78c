// Counted byte blocks: full reads, empty blocks, short reads.
#include <gtest/gtest.h>

#include <sstream>

#include "compiler_core/output/statementinfo/ReadByteBlock.h"

namespace {

TEST(ReadByteBlock, ReadsCountBytes) {
  std::istringstream in(std::string("\x01\x02\x03\x04", 4));
  EXPECT_EQ(ReadByteBlock(in, 3), (std::vector<std::uint8_t>{1, 2, 3}));
  EXPECT_TRUE(in.good());
  EXPECT_EQ(in.get(), 4);
}

TEST(ReadByteBlock, EmptyBlockReadsNothing) {
  std::istringstream in("x");
  EXPECT_TRUE(ReadByteBlock(in, 0).empty());
  EXPECT_TRUE(in.good());
  EXPECT_EQ(in.get(), 'x');
}

TEST(ReadByteBlock, ShortReadKeepsTheLengthZeroFilled) {
  std::istringstream in(std::string("\x09\x08", 2));
  EXPECT_EQ(ReadByteBlock(in, 5), (std::vector<std::uint8_t>{9, 8, 0, 0, 0}));
  EXPECT_TRUE(in.fail());
}

}  // namespace

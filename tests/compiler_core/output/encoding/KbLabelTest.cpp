// Label order and text.
#include "compiler_core/output/encoding/KbLabel.h"

#include "tests/support/ConsoleStop.h"

#include <gtest/gtest.h>

#include <sstream>

namespace {

std::string Text(const KbLabel& label) {
  std::ostringstream stream;
  stream << std::hex << label;  // the stream's base must not leak into the text
  return stream.str();
}

TEST(KbLabel, Texts) {
  EXPECT_EQ(Text(KbLabel()), "<->");
  EXPECT_EQ(Text(KbLabel(3, 1, 16)), "<Abs CODE:0x10>");
  EXPECT_EQ(Text(KbLabel(3, 15, 0)), "<Abs BIT:0x0>");
  EXPECT_EQ(Text(KbLabel(3, 16, 0)), "<Abs 16:0x0>");
  EXPECT_EQ(Text(KbLabel(1, 12, 0xAB)), "<Loc 12:0xab>");
  EXPECT_EQ(Text(KbLabel(2, 3, 0)), "<Ext 3:0x0>");
  EXPECT_EQ(Text(KbLabel(4, 3, 0)), "<Sfb 3:0x0>");
  EXPECT_EQ(Text(KbLabel(5, 3, 0)), "<Sfe 3:0x0>");
  EXPECT_EQ(Text(KbLabel(6, 3, 0)), "<Sfs 3:0x0>");
  EXPECT_EQ(StopReport([] { Text(KbLabel(7, 0, 0)); }),
            InternalErrorReport("KbLabel - illegal kind") + " Fatal error detected, aborting.");
}

TEST(KbLabel, OrderedBySignedKindThenNumberThenOffset) {
  EXPECT_EQ(KbLabel(-1, 0, 0).Kind(), -1);
  EXPECT_LT(KbLabel(-1, 5, 5), KbLabel(0, 0, 0));  // kind 15 reads as -1
  EXPECT_LT(KbLabel(1, 9, 0xFFFFFFFF), KbLabel(2, 0, 0));
  EXPECT_LT(KbLabel(1, 1, 0xFFFFFFFF), KbLabel(1, 0x0FFFFFFF, 0));
  EXPECT_LT(KbLabel(1, 1, 1), KbLabel(1, 1, 0x80000000));
  EXPECT_EQ(KbLabel(1, 0x0FFFFFFF, 3).Number(), 0x0FFFFFFFu);
  EXPECT_TRUE(KbLabel().IsEmpty());
}

}  // namespace

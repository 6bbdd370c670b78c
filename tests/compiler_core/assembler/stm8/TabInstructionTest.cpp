// STM8 instructions assembled from their text: the encodings of each instruction class.
#include "tests/compiler_core/assembler/stm8/AsLineAssembler.h"

namespace {

class TabInstructionTest : public AsLineAssembler {};

TEST_F(TabInstructionTest, Smoke) {
  EXPECT_EQ(Bytes("NOP"), "9D");
  EXPECT_EQ(Bytes("LD A,(X)"), "F6");
  EXPECT_EQ(Bytes("LD A,(0,X)"), "F6");
  EXPECT_EQ(Bytes("LD A,(255,X)"), "E6 FF");
  EXPECT_EQ(Bytes("LD A,(256,X)"), "D6 01 00");
  EXPECT_EQ(Bytes("LD A,(-1,X)"), "D6 FF FF");
  EXPECT_EQ(recorder.Take(), std::vector<std::string>{});
}

}  // namespace

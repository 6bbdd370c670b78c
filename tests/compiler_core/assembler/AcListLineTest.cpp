// The list-line layout: the zero-padded address, the code column and the line's text.
#include "compiler_core/assembler/AcListLine.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(AcListLine, AddressCodeAndTextColumns) {
  EXPECT_EQ(FormatPlainListLineAt(0x1A2, "NOP", 0), "0001A2 " + std::string(13, ' ') + "NOP");
  EXPECT_EQ(FormatPlainListLine("\tLD A,#1\nrest", 4), std::string(6, ' ') + " " + std::string(5, ' ') + "\tLD A,#1");
  EXPECT_EQ(FormatPlainListLine("12", "9D", "x", 3), "000012   9Dx");
  EXPECT_EQ(FormatPlainListLineAt(0x123456789, "", 12), "123456789 " + std::string(13, ' '));
}

}  // namespace

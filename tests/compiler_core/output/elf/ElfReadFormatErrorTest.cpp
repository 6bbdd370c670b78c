#include "compiler_core/output/elf/ElfReadFormatError.h"

#include <gtest/gtest.h>

namespace {

TEST(ElfReadFormatError, MessageNamesFileAndOffsetWhenKnown) {
  EXPECT_STREQ(ElfRead::FormatError("a.o", 0x1f, "bad header").what(), "In a.o around offset 0x1f: bad header");
  EXPECT_STREQ(ElfRead::FormatError("a.o", 0, "bad header").what(), "In a.o: bad header");
  EXPECT_STREQ(ElfRead::FormatError("", 0x1f, "bad header").what(), "bad header");
}

}  // namespace

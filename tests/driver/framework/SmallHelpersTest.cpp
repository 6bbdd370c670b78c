// The small text and byte helpers of the framework.
#include "driver/framework/DbuStringHelpers.h"
#include "driver/framework/DkFileAndByteUtils.h"
#include "tests/support/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>

namespace {

TEST(SmallHelpers, EscapeControlChars) {
  const struct {
    std::string in;
    const char* out;
  } cases[] = {
      {"a\tb\x01", "a\\tb."},
      {"plain text", "plain text"},
      {"", ""},
      {std::string("\0\a\b\n\v\f\r\x7f", 8), "\\0\\a\\b\\n\\v\\f\\r."},
      {"caf\xe9", "caf\xe9"},
  };
  for (const auto& c : cases) {
    std::string text = c.in;
    EscapeControlChars(text);
    EXPECT_EQ(text, c.out);
  }
}

TEST(SmallHelpers, StripPrefixAndSuffix) {
  EXPECT_EQ(StripPrefix("--trace", "--"), "trace");
  EXPECT_EQ(StripPrefix("-trace", "--"), "-trace");
  EXPECT_EQ(StripSuffix("file.ddf", ".ddf"), "file");
  EXPECT_EQ(StripSuffix("df", ".ddf"), "df");
}

TEST(SmallHelpers, EstimateLoadWorkIsThreeQuartersOfTheSize) {
  const TemporaryFolder folder("load-work");
  const std::string path = folder / "1000-bytes";
  std::ofstream(path) << std::string(1000, 'x');
  EXPECT_EQ(EstimateLoadWork(path.c_str()), 750);
  std::remove(path.c_str());
  EXPECT_EQ(EstimateLoadWork(path.c_str()), -1);
}

TEST(SmallHelpers, SwapBytesReversesAlsoInPlace) {
  const unsigned char word[4] = {0x12, 0x34, 0x56, 0x78};
  unsigned char out[4] = {0, 0, 0, 0};
  SwapBytes(word, out, 4);
  EXPECT_EQ(out[0], 0x78);
  EXPECT_EQ(out[3], 0x12);
  SwapBytes(out, out, 4);
  EXPECT_EQ(out[0], 0x12);
  SwapBytes(word, out, 0);
  EXPECT_EQ(out[0], 0x12);
}

}  // namespace

// LEB128 numbers against known encodings, the status of files and directories, path
// separators found without splitting characters, and the include-alias tables.
#include "compiler_core/parser/tqf_specific/support/PaIncludeAliases.h"
#include "compiler_core/parser/tqf_specific/support/PaSupportServices.h"
#include "tests/support/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

namespace {

// Checks four small support services on fixed inputs. The number cases run through one loop that
// encodes, counts and decodes each value, so a row of the table covers both directions. The file
// status test works on a real temporary folder, while the separator and alias tests compare
// returned pointers and strings. The alias test builds up its tables step by step, so its order of
// calls matters.
struct Leb128Case {
  int64_t value;
  bool isSigned;
  std::vector<uint8_t> bytes;
};

TEST(PaLeb128, EncodesAndDecodesKnownNumbers) {
  // The signed cases sit on both sides of the one-byte limit. 63 fits in 0x3F, but the low seven
  // bits of 64 are 0x40, whose top bit would be read as a sign, so a 0x00 byte follows. For 624485
  // the groups are 0x65, 0x0E and 0x26: 101 + 14 * 128 + 38 * 16384.
  const Leb128Case cases[] = {
      {-1, true, {0x7F}},
      {64, true, {0xC0, 0x00}},
      {63, true, {0x3F}},
      {-64, true, {0x40}},
      {-65, true, {0xBF, 0x7F}},
      {0, false, {0x00}},
      {127, false, {0x7F}},
      {128, false, {0x80, 0x01}},
      {624485, false, {0xE5, 0x8E, 0x26}},
      {INT64_MIN, true, {0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x7F}},
  };
  for (const Leb128Case& c : cases) {
    SCOPED_TRACE(c.value);
    // Ten bytes are the most a 64-bit value needs, as INT64_MIN shows, so 16 leave room.
    uint8_t buffer[16] = {};
    uint8_t* cursor = buffer;
    size_t count = c.isSigned ? pa_encode_sleb128(c.value, &cursor) : pa_encode_uleb128(uint64_t(c.value), &cursor);
    EXPECT_EQ(std::vector<uint8_t>(buffer, buffer + count), c.bytes);
    EXPECT_EQ(cursor, buffer + count);
    // Counting alone writes nothing and gives the same length.
    EXPECT_EQ(c.isSigned ? pa_encode_sleb128(c.value, nullptr) : pa_encode_uleb128(uint64_t(c.value), nullptr),
              count);
    // Decoding starts again at the first byte and has to stop exactly where the encoder did.
    const uint8_t* reader = buffer;
    if (c.isSigned)
      EXPECT_EQ(pa_decode_sleb128(&reader), c.value);
    else
      EXPECT_EQ(pa_decode_uleb128(&reader), uint64_t(c.value));
    EXPECT_EQ(reader, buffer + count);
  }
}

TEST(PaFileStatus, TellsFilesFromDirectoriesAndMissingPaths) {
  const TemporaryFolder folder("pa-file-status");
  const std::filesystem::path& directory = folder.path();
  std::string file = (directory / "f.c").string();
  std::FILE* out = std::fopen(file.c_str(), "w");
  ASSERT_NE(out, nullptr);
  std::fclose(out);
  uint64_t time = 1;
  EXPECT_EQ(pa_file_status(file.c_str(), &time), 1);
  EXPECT_GT(time, 0u);
  EXPECT_EQ(pa_file_status(directory.string().c_str(), &time), 0);
  // The file's time was above zero just before, so this zero was written by the call on the
  // directory.
  EXPECT_EQ(time, 0u);
  std::string missing = (directory / "missing.c").string();
  EXPECT_EQ(pa_file_status(missing.c_str(), &time), 0);
  // Without a time only a directory answers 0.
  EXPECT_EQ(pa_file_status(file.c_str(), nullptr), 1);
  // The same missing path answered 0 when a time was asked for; a null time turns the answer to 1.
  EXPECT_EQ(pa_file_status(missing.c_str(), nullptr), 1);
  EXPECT_EQ(pa_file_status(directory.string().c_str(), nullptr), 0);
}

TEST(PaLastPathSeparator, FindsTheLastSeparatorCharacter) {
  const char* plain = "name.c";
  EXPECT_EQ(pa_last_path_separator(plain, std::strlen(plain)), nullptr);
  const char* mixed = "a/b\\c/";
  // Index 5 is the final character, so a separator with nothing after it still counts.
  EXPECT_EQ(pa_last_path_separator(mixed, std::strlen(mixed)), mixed + 5);
  const char* inner = "dir\\sub/file.h";
  EXPECT_EQ(pa_last_path_separator(inner, std::strlen(inner)), inner + 7);
  EXPECT_GE(pa_max_char_length(), 1u);
}

TEST(PaIncludeAliases, QuotedAndSystemNamesHaveTablesOfTheirOwn) {
  pa_add_include_alias(0, "cfg.h", "board_a.h");
  EXPECT_STREQ(pa_include_alias(0, "cfg.h"), "board_a.h");
  EXPECT_STREQ(pa_include_alias(1, "cfg.h"), "cfg.h");
  EXPECT_STREQ(pa_include_alias(0, "other.h"), "other.h");
  pa_add_include_alias(1, "cfg.h", "sys_cfg.h");
  // A second alias for the same name replaces the first, and the entry just added to table 1 stays
  // as it was.
  pa_add_include_alias(0, "cfg.h", "board_b.h");
  EXPECT_STREQ(pa_include_alias(0, "cfg.h"), "board_b.h");
  EXPECT_STREQ(pa_include_alias(1, "cfg.h"), "sys_cfg.h");
  // Only the whole name is replaced.
  EXPECT_STREQ(pa_include_alias(0, "dir/cfg.h"), "dir/cfg.h");
}

}  // namespace

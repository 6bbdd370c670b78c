// Reading the download image: an ELF file's loadable segments, checked against the file,
// an Intel HEX file's records, and a clear error, never a crash, for whatever else.
#include "tools/qvuehost/ProgramImage.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <random>
#include <set>
#include <string>
#include <vector>

namespace {

// The temporary folder is shared with every other test run on the machine: the files carry
// this process's id, so that two runs never read each other's files, and go when the
// expression that reads them ends.
class TempFile {
public:
  TempFile(const std::string& name, const std::vector<uint8_t>& bytes)
      : path_(::testing::TempDir() + std::to_string(getpid()) + "-" + name) {
    std::ofstream(path_, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                  static_cast<std::streamsize>(bytes.size()));
  }
  TempFile(const TempFile&) = delete;
  TempFile& operator=(const TempFile&) = delete;
  ~TempFile() { std::remove(path_.c_str()); }
  operator const std::string&() const { return path_; }

private:
  std::string path_;
};

TempFile WriteFile(const std::string& name, const std::vector<uint8_t>& bytes) { return {name, bytes}; }

std::vector<uint8_t> Text(const std::string& text) { return {text.begin(), text.end()}; }

void Put(std::vector<uint8_t>& bytes, size_t at, uint32_t value, unsigned size) {
  for (unsigned i = 0; i < size; ++i)
    bytes[at + i] = static_cast<uint8_t>(value >> (8 * (size - 1 - i)));  // big-endian, as SDCC writes
}

// A big-endian ELF32 file with one loadable segment of `data` at `address` and one
// segment of another type.
std::vector<uint8_t> ElfWith(uint32_t address, const std::vector<uint8_t>& data) {
  constexpr size_t kHeaders = 52 + 2 * 32;
  std::vector<uint8_t> bytes(kHeaders + data.size());
  bytes[0] = 0x7F, bytes[1] = 'E', bytes[2] = 'L', bytes[3] = 'F', bytes[4] = 1, bytes[5] = 2;
  Put(bytes, 18, 186, 2);     // STM8
  Put(bytes, 24, 0x8007, 4);  // entry
  Put(bytes, 28, 52, 4);      // program headers
  Put(bytes, 42, 32, 2);
  Put(bytes, 44, 2, 2);
  Put(bytes, 52, 1, 4);  // PT_LOAD
  Put(bytes, 56, static_cast<uint32_t>(kHeaders), 4);
  Put(bytes, 64, address, 4);
  Put(bytes, 68, static_cast<uint32_t>(data.size()), 4);
  Put(bytes, 84, 4, 4);  // PT_NOTE
  std::copy(data.begin(), data.end(), bytes.begin() + kHeaders);
  return bytes;
}

TEST(ProgramImage, AnElfFilesLoadableSegmentsAndEntry) {
  std::string error;
  auto image = ReadProgramImage(WriteFile("one.elf", ElfWith(0x8000, {1, 2, 3})), error);
  ASSERT_TRUE(image) << error;
  EXPECT_TRUE(image->elf);
  EXPECT_EQ(image->entry, 0x8007u);
  ASSERT_EQ(1u, image->blocks.size());
  EXPECT_EQ((std::vector<uint8_t>{1, 2, 3}), image->blocks.at(0x8000));
}

// What the kernel reports as the program's code and data: a segment that may be
// executed is code, any other data; a HEX file's records are all code.
TEST(ProgramImage, SegmentsWithoutExecutePermissionHoldData) {
  std::vector<uint8_t> code = ElfWith(0x8000, {1, 2});
  Put(code, 76, 5, 4);  // read and execute
  std::vector<uint8_t> data = ElfWith(0x0100, {1, 2});
  Put(data, 76, 6, 4);  // read and write
  std::string error;
  auto image = ReadProgramImage(WriteFile("code.elf", code), error);
  ASSERT_TRUE(image) << error;
  EXPECT_TRUE(image->dataBlocks.empty());
  image = ReadProgramImage(WriteFile("data.elf", data), error);
  ASSERT_TRUE(image) << error;
  EXPECT_EQ(image->dataBlocks, std::set<uint32_t>{0x0100});
  image = ReadProgramImage(WriteFile("code.ihx", Text(":0380000001020377\n:00000001FF\n")), error);
  ASSERT_TRUE(image) << error;
  EXPECT_TRUE(image->dataBlocks.empty());
}

// The file is read once: a HEX program given as a pipe (a shell's <(...)) is downloaded,
// not taken again from a pipe already drained.
TEST(ProgramImage, AHexProgramThroughAPipeIsReadOnce) {
  int ends[2];
  ASSERT_EQ(0, pipe(ends));
  const std::string records = ":0380000001020377\n:00000001FF\n";
  ASSERT_EQ(static_cast<ssize_t>(records.size()), write(ends[1], records.data(), records.size()));
  close(ends[1]);
  std::string error;
  auto image = ReadProgramImage("/dev/fd/" + std::to_string(ends[0]), error);
  close(ends[0]);
  ASSERT_TRUE(image) << error;
  EXPECT_FALSE(image->elf);
  ASSERT_EQ(1u, image->blocks.size());
  EXPECT_EQ((std::vector<uint8_t>{1, 2, 3}), image->blocks.at(0x8000));
}

TEST(ProgramImage, BrokenFilesAreRefusedWithTheReason) {
  std::vector<uint8_t> outside = ElfWith(0x8000, {1, 2, 3});
  Put(outside, 68, 4, 4);  // one byte more than the file holds
  std::vector<uint8_t> table = ElfWith(0x8000, {1});
  Put(table, 28, 0xFFFFFFF0, 4);
  std::vector<uint8_t> wide = ElfWith(0x8000, {1});
  wide[4] = 2;
  std::vector<uint8_t> order = ElfWith(0x8000, {1});
  order[5] = 0;
  std::vector<uint8_t> machine = ElfWith(0x8000, {1});
  Put(machine, 18, 3, 2);
  const struct {
    std::string name;
    std::vector<uint8_t> bytes;
    const char* error;
  } cases[] = {
      {"short.elf", {0x7F, 'E', 'L', 'F', 1}, "truncated ELF header: 5 of 52 bytes"},
      {"magic.elf", {0x7F, 'E', 'L'}, "truncated ELF header: 3 of 52 bytes"},
      {"wide.elf", wide, "a 64-bit ELF file: programs for this target are 32-bit ELF"},
      {"order.elf", order, "unknown ELF byte order 0"},
      {"machine.elf", machine, "machine 3 is not STM8 (186)"},
      {"outside.elf", outside, "segment 0 lies outside the file"},
      {"table.elf", table, "program header table lies outside the file"},
      {"bad.ihx", {':', '0', '0', '\n'}, "not an Intel HEX record"},
      // Every byte is two hexadecimal digits: no letter past F, sign, blank or prefix.
      {"letter.ihx", Text(":0100000G00FF\n"), "not a hexadecimal byte at column 8"},
      {"sign.ihx", Text(":01000000-1FF\n"), "not a hexadecimal byte at column 10"},
      {"blank.ihx", Text(":01000000 1FF\n"), "not a hexadecimal byte at column 10"},
      {"prefix.ihx", Text(":0x0000000000\n"), "not a hexadecimal byte at column 2"},
      // An extended linear address record without its two bytes reads nothing past the record.
      {"short-04.ihx", Text(":00000004FC\n"), "an extended linear address record holds two bytes"},
      // Without its end-of-file record a file may be cut short: nothing of it is downloaded.
      {"cut.ihx", Text(":0380000001020377\n"), "cut.ihx:2: no end-of-file record"},
      {"empty.ihx", {}, "empty.ihx:1: no end-of-file record"},
  };
  for (const auto& c : cases) {
    std::string error;
    EXPECT_FALSE(ReadProgramImage(WriteFile(c.name, c.bytes), error)) << c.name;
    EXPECT_NE(std::string::npos, error.find(c.error)) << c.name << ": " << error;
  }
  std::string error;
  EXPECT_FALSE(ReadProgramImage(::testing::TempDir() + "no-such-file", error));
  EXPECT_EQ("cannot open the file", error);
  EXPECT_FALSE(ReadProgramImage(::testing::TempDir(), error)) << "a folder";
  EXPECT_NE(std::string::npos, error.find("no end-of-file record")) << error;
}

// Random damage to a good file never crashes the reader, and what it accepts lies in the file.
TEST(ProgramImage, DamagedFilesNeverCrashTheReader) {
  const std::vector<uint8_t> good = ElfWith(0x8000, {1, 2, 3, 4, 5, 6, 7, 8});
  std::mt19937 random(1);
  for (int round = 0; round < 5000; ++round) {
    std::vector<uint8_t> bytes = good;
    for (int n = 0; n < 4; ++n)
      bytes[4 + random() % (bytes.size() - 4)] = static_cast<uint8_t>(random());
    bytes.resize(4 + random() % (bytes.size() - 3));
    std::string error;
    auto image = ReadProgramImage(WriteFile("damaged.elf", bytes), error);
    if (!image)
      continue;
    for (const auto& [address, block] : image->blocks)
      EXPECT_LE(block.size(), bytes.size());
  }
}

}  // namespace

// The STM8 relocations, each case a hand-made object whose code section (at 0x8000, the first
// of flash without a vector table) holds a 0x9D byte and the field at 0x8001, relocated
// against 'loop', an absolute symbol of a second object. Every case runs twice: as REL with
// the addend in the field, and as RELA with the addend in the entry and a field of 0xAA
// bytes the linker must not read. Expected bytes follow from S+A (and -P, P = 0x8001).
#include "tests/tools/stm8link/LinkTestSupport.h"

#include <gtest/gtest.h>

namespace stm8link::test {
namespace {

constexpr uint32_t kField = 0x8001;

struct Case {
  const char* what;
  int type;
  int width;
  int32_t addend;
  uint32_t target;
  std::vector<uint8_t> expected;  // empty: the link fails with `error`
  const char* error = "";
};

// The field holding `value`, most significant byte first.
std::string FieldItems(int width, uint32_t value) {
  std::string items;
  for (int i = width - 1; i >= 0; --i) items += " 8:" + std::to_string((value >> (8 * i)) & 0xFF);
  return items;
}

std::vector<InputFile> Program(const Case& c, bool rela) {
  std::string relocation = rela ? " rela=" + std::to_string(c.type) + "," + std::to_string(c.width) + "," +
                                      std::to_string(c.addend) + ",ext:0"
                                : " rel=" + std::to_string(c.type) + "," + std::to_string(c.width) + ",ext:0";
  const std::string field = rela ? FieldItems(c.width, 0xAAAAAAAA) : FieldItems(c.width, uint32_t(c.addend));
  return {ObjectInput("m.o", "object name=m.c\n"
                             "part 1 .near_func.text size=" + std::to_string(1 + c.width) + " alloc exec\n"
                             "extern 0 loop kind=1\n"
                             "begin 1\n"
                             "data 8:0x9D" + relocation + field + "\n"),
          ObjectInput("t.o", "object name=t.c\nlabel loop abs:1:" + std::to_string(c.target) + " public kind=1\n")};
}

const Case kCases[] = {
    {"byte 1 of 0x12345678", 9, 1, 0x78, 0x12345600, {0x78}},
    {"byte 2 of 0x12345678", 10, 1, 0x78, 0x12345600, {0x56}},
    {"byte 3 of 0x12345678", 11, 1, 0x78, 0x12345600, {0x34}},
    {"byte 4 of 0x12345678", 12, 1, 0x78, 0x12345600, {0x12}},
    {"low word of 0x12345678", 13, 2, 0x78, 0x12345600, {0x56, 0x78}},
    {"high word of 0x12345678", 14, 2, 0x78, 0x12345600, {0x12, 0x34}},
    {"DIR32 of 0x12345678", 1, 4, 0x78, 0x12345600, {0x12, 0x34, 0x56, 0x78}},
    {"DIR24 of 0x018123", 4, 3, 0, 0x018123, {0x01, 0x81, 0x23}},
    {"DIR24 of 2^24 - 1", 4, 3, -1, 0x1000000, {0xFF, 0xFF, 0xFF}},
    // A JRA at 0x8000 to 0x8004, its displacement relative to the next instruction.
    {"JRA to 4 bytes after itself", 5, 1, -1, 0x8004, {0x02}},
    {"PCREL8 of +127", 5, 1, -1, kField + 1 + 127, {0x7F}},
    {"PCREL8 of -128", 5, 1, -1, kField + 1 - 128, {0x80}},
    {"PCREL8 of +128", 5, 1, -1, kField + 1 + 128, {},
     "m.o(.near_func.text+0x1): R_STM8_PCREL8 against 'loop' out of range: 128 not in -128..127"},
    {"PCREL8 of -129", 5, 1, -1, kField + 1 - 129, {},
     "m.o(.near_func.text+0x1): R_STM8_PCREL8 against 'loop' out of range: -129 not in -128..127"},
    {"PCREL16 of -32768", 6, 2, 0, kField - 32768, {0x80, 0x00}},
    {"PCREL16 of 32768", 6, 2, 0, kField + 32768, {},
     "m.o(.near_func.text+0x1): R_STM8_PCREL16 against 'loop' out of range: 32768 not in -32768..32767"},
    {"PCREL24 of 2^23 - 1", 7, 3, 0, kField + 0x7FFFFF, {0x7F, 0xFF, 0xFF}},
    {"PCREL32 of -2", 8, 4, -2, kField, {0xFF, 0xFF, 0xFF, 0xFE}},
    {"DIR8 of 0xFF", 2, 1, 0, 0xFF, {0xFF}},
    {"DIR8 of -128", 2, 1, -0x80, 0, {0x80}},
    {"DIR8 of 0x100", 2, 1, 0, 0x100, {}, "m.o(.near_func.text+0x1): R_STM8_DIR8 against 'loop' out of range: 256 not in -128..255"},
    {"DIR16 of 0xFFFF", 3, 2, -1, 0x10000, {0xFF, 0xFF}},
    {"DIR16 of a negative addend", 3, 2, -2, 0x8000, {0x7F, 0xFE}},
    {"DIR16 of 0x10000", 3, 2, 0, 0x10000, {},
     "m.o(.near_func.text+0x1): R_STM8_DIR16 against 'loop' out of range: 65536 not in -32768..65535"},
    {"DIR24 of 2^24", 4, 3, 0, 0x1000000, {},
     "m.o(.near_func.text+0x1): R_STM8_DIR24 against 'loop' out of range: 16777216 not in -8388608..16777215"},
    // The link-only reference patches nothing.
    {"NONE", 0, 1, 0x42, 0x1234, {0x42}},
    {"type 15", 15, 1, 0, 0x1234, {}, "m.o(.near_func.text+0x1): relocation type 15 is not an STM8 relocation"},
};

class RelocationTest : public testing::TestWithParam<bool> {};

TEST_P(RelocationTest, PatchesTheFieldOrRefusesTheValue) {
  const bool rela = GetParam();
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.what);
    // The NONE relocation has no field; its RELA twin would leave the 0xAA bytes.
    if (rela && c.type == 0) continue;
    const Result result = LinkInputs(Program(c, rela));
    if (c.expected.empty()) {
      EXPECT_EQ(result.errors, std::vector<std::string>{c.error});
      continue;
    }
    ASSERT_TRUE(result.outputs) << testing::PrintToString(result.errors);
    EXPECT_EQ(Read(*result.outputs).Bytes(kField, c.expected.size()), c.expected);
  }
}

INSTANTIATE_TEST_SUITE_P(RelAndRela, RelocationTest, testing::Bool(),
                         [](const testing::TestParamInfo<bool>& info) { return info.param ? "Rela" : "Rel"; });

// Relocations in an output section made of several inputs use the address of their own input.
TEST(RelocationPlaces, FieldsOfALaterInputUseItsAddress) {
  const Linked linked = LinkAndRead({
      ObjectInput("a.o", "object name=a.c\npart 1 .near_func.text size=3 alloc exec\nbegin 1\n"
                         "label a loc:1:0 public kind=1\ndata 8:0x81 8:0x81 8:0x81\n"),
      ObjectInput("b.o", "object name=b.c\npart 1 .near_func.text size=3 alloc exec\nextern 0 a kind=1\nbegin 1\n"
                         "data 8:0x20 rel=5,1,ext:0 8:0xFF\ndata 8:0x81\n"),
  });
  // The JRA at 0x8003 back to a at 0x8000: 0x8000 - 1 - 0x8004 = -5.
  EXPECT_EQ(linked.Bytes(0x8003, 2), (std::vector<uint8_t>{0x20, 0xFB}));
}

}  // namespace
}  // namespace stm8link::test

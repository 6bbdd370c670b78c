// Damaged inputs: a good object (code with a REL relocation against an extern) or archive,
// bent in one field each, gives one message naming the file and the field.
#include "tests/tools/stm8link/LinkTestSupport.h"

#include "tools/stm8link/LinkError.h"

#include <gtest/gtest.h>

#include <functional>

namespace stm8link::test {
namespace {

// One 3-byte section: an opcode byte and a 16-bit field with a relocation against f. The expected
// messages below quote the section's name and its size of 3, so they change with this script.
const char* const kScript =
    "object name=m.c\npart 1 .near_func.text size=3 alloc exec\nextern 0 f kind=1\n"
    "begin 1\ndata 8:0xCD rel=13,2,ext:0 16:0\nlabel f loc:1:0 public kind=1\n";

TEST(BadInput, EachDamageGivesOneMessageNamingTheField) {
  const std::vector<uint8_t> good = Object(kScript);
  // The undamaged object must link, or an error below could come from something other than the
  // bent field.
  ASSERT_TRUE(LinkInputs({Input("m.o", good)}).outputs);
  // In an ELF32 header the section table's offset is at 32 and its entry count at 48. Entries are
  // 40 bytes long, which turns a header's position into the section index the messages print.
  const uint32_t table = Get(good, 32, 4), count = Get(good, 48, 2);
  const size_t text = SectionHeaderOf(good, ".near_func.text");
  const std::string textIndex = std::to_string((text - table) / 40);
  const size_t relHeader = SectionHeaderOf(good, ".rel.near_func.text");
  const std::string rel = "section " + std::to_string((relHeader - table) / 40) + " (.rel.near_func.text)";
  // The section header's offset field, at 16, leads to the first relocation: four bytes of
  // r_offset, three of symbol index, one of type.
  const size_t relocation = Get(good, relHeader + 16, 4);
  struct Row {
    const char* what;
    // Changes a copy of the good object in place; the lambdas that need positions take them by
    // reference from the locals above.
    std::function<void(std::vector<uint8_t>&)> bend;
    std::string message;
  };
  // Each row bends a single thing so that no earlier check can answer for it. The symbol index is
  // written in three bytes to keep the type byte behind it. Relocation offset 2 is itself inside
  // the 3-byte section, but its 16-bit field would end at 4.
  const Row rows[] = {
      {"not ELF", [](auto& b) { b = {'h', 'e', 'l', 'l', 'o', '\n'}; }, "not an ELF file"},
      {"ELF64", [](auto& b) { b[4] = 2; }, "EI_CLASS 2: an ELF64 file; only ELF32 objects are linked"},
      {"little-endian", [](auto& b) { b[5] = 1; }, "EI_DATA 1: a little-endian file; STM8 objects are big-endian"},
      {"ET_EXEC", [](auto& b) { Put(b, 16, 2, 2); }, "e_type 2 (ET_EXEC): not a relocatable object"},
      {"another machine", [](auto& b) { Put(b, 18, 2, 3); }, "e_machine 3: not an STM8 object (machine 186)"},
      {"a header past the end", [](auto& b) { b.resize(40); },
       "the ELF header (52 bytes) is past the end of the file (40 bytes)"},
      {"a section table past the end", [&](auto& b) { b.resize(table + 100); },
       "the section header table (e_shoff " + Hex(table) + ", " + std::to_string(count) +
           " entries) is past the end of the file"},
      {"section data past the end", [&](auto& b) { Put(b, text + 16, 4, uint32_t(b.size())); },
       "section " + textIndex + ": its data (sh_offset " + Hex(good.size()) + ", sh_size 0x3) is past the end of the file"},
      {"a string index outside its table", [&](auto& b) { Put(b, text, 4, 0xFFFF); },
       "section " + textIndex + " sh_name: string index 0xffff is outside its table"},
      {"a relocation section linked to no symbol table", [&](auto& b) { Put(b, relHeader + 24, 4, 1); },
       rel + ": sh_link 1 is not a symbol table"},
      {"a symbol index out of range", [&](auto& b) { Put(b, relocation + 4, 3, 200); },
       rel + ": relocation 0: symbol index 200 out of range"},
      {"a relocation offset past its section", [&](auto& b) { Put(b, relocation, 4, 2); },
       rel + ": relocation 0: r_offset 0x2 is past the end of .near_func.text (3 bytes)"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    // A fresh copy for each row keeps the damages from adding up.
    std::vector<uint8_t> bytes = good;
    row.bend(bytes);
    const Result result = LinkInputs({Input("m.o", bytes)});
    ASSERT_EQ(result.errors.size(), 1u);
    // Only the start is compared, so a message may go on after the expected text.
    EXPECT_EQ(result.errors[0].rfind("m.o: " + row.message, 0), 0u) << result.errors[0];
  }
}

TEST(BadInput, ATruncatedArchiveMember) {
  std::vector<uint8_t> archive = Archive({{"m.o", Object(kScript)}}, true);
  // The cut takes the end of the member's data and leaves its header whole, so the declared size
  // now exceeds what is there.
  archive.resize(archive.size() - 10);
  const Result result = LinkInputs({Input("lib.a", archive)});
  ASSERT_EQ(result.errors.size(), 1u);
  // Start and end of the message are checked apart because the numbers between them depend on the
  // object's size.
  EXPECT_EQ(result.errors[0].rfind("lib.a: member 'm.o': its size ", 0), 0u) << result.errors[0];
  EXPECT_NE(result.errors[0].find("is past the end of the archive"), std::string::npos) << result.errors[0];
}

TEST(BadInput, ADamagedMemberIsNamedInItsArchive) {
  std::vector<uint8_t> member = Object(kScript);
  Put(member, 18, 2, 3);
  // The whole list is compared, so a second message would fail too. The name must hold both
  // archive and member.
  const Result result = LinkInputs({Input("lib.a", Archive({{"m.o", member}}, false))});
  EXPECT_EQ(result.errors, std::vector<std::string>{"lib.a(m.o): e_machine 3: not an STM8 object (machine 186)"});
}

}  // namespace
}  // namespace stm8link::test

// Symbol resolution: weak and strong definitions, undefined symbols, COMDAT groups, absolute
// and common symbols, and archive members pulled only when the program needs them.
#include "tests/tools/stm8link/LinkTestSupport.h"

#include <gtest/gtest.h>

namespace stm8link::test {
namespace {

// An object defining `name` (weak or not) in code that starts with `byte`.
InputFile Definer(const std::string& file, const std::string& name, bool weak, int byte = 0x81) {
  // The label stands at offset 0 of a one-byte section, so the symbol's address is the address of
  // that byte, and each definer moves the code after it by exactly one.
  return ObjectInput(file, "object name=" + file + "\npart 1 .near_func.text size=1 alloc exec\nbegin 1\n"
                           "label " + name + " loc:1:0 public kind=1" + (weak ? " weak" : "") +
                           "\ndata 8:" + std::to_string(byte) + "\n");
}

// An object whose .near.rodata holds the 16-bit address of each name, in order.
InputFile User(const std::string& file, const std::vector<std::string>& names, bool weak = false) {
  // The section size must equal what the data lines below emit, two bytes for each name. A name
  // may be repeated: each occurrence gets its own extern number and its own word.
  std::string script = "object name=" + file + "\npart 1 .near.rodata size=" + std::to_string(2 * names.size()) +
                       " alloc\n";
  for (size_t i = 0; i < names.size(); ++i)
    script += "extern " + std::to_string(i) + " " + names[i] + (weak ? " weak" : "") + "\n";
  script += "begin 1\n";
  // Relocation type 3 is the 16-bit absolute one and the field's addend is 0, so the linked word
  // is the symbol's value itself.
  for (size_t i = 0; i < names.size(); ++i) script += "data rel=3,2,ext:" + std::to_string(i) + " 16:0\n";
  return ObjectInput(file, script);
}

// The address the user's first word holds: the value the reference resolved to.
uint32_t Resolved(const Result& result, uint32_t address) {
  // The link must have succeeded before this is called, since the outputs are dereferenced
  // unchecked. The word is big-endian: bytes 0x80 0x01 give 0x8001. The 0 for a short read only
  // keeps the indexing in bounds.
  const std::vector<uint8_t> word = Read(*result.outputs).Bytes(address, 2);
  return word.size() == 2 ? uint32_t(word[0]) << 8 | word[1] : 0;
}

TEST(Symbols, ANonWeakDefinitionWinsOverWeakOnesInEitherOrder) {
  struct Row {
    const char* what;
    std::vector<InputFile> inputs;
    const char* winner;
  };
  // Each definer's one code byte lands in input order from 0x8000; the user's word after them.
  const Row rows[] = {
      {"weak, then strong", {Definer("w.o", "f", true), Definer("s.o", "f", false), User("u.o", {"f"})}, "s.o"},
      {"strong, then weak", {Definer("s.o", "f", false), Definer("w.o", "f", true), User("u.o", {"f"})}, "s.o"},
      {"all weak: the first", {Definer("w1.o", "f", true), Definer("w2.o", "f", true), User("u.o", {"f"})}, "w1.o"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    const Result result = LinkInputs(row.inputs);
    ASSERT_TRUE(result.outputs) << testing::PrintToString(result.errors);
    // The winner's place among the inputs gives its address: for "weak, then strong" s.o is
    // second, so f is 0x8001 and the user's word at 0x8002 holds 0x80 0x01. The name is a
    // std::string, so the comparison is of text and not of pointers.
    const uint32_t winner = row.inputs[0].name == row.winner ? 0x8000 : 0x8001;
    EXPECT_EQ(Resolved(result, 0x8002), winner);
    EXPECT_EQ(Read(*result.outputs).Symbol("f"), winner);
  }
}

TEST(Symbols, TwoNonWeakDefinitionsNameBothPlaces) {
  // No object uses f: two strong definitions are refused even when nothing refers to them.
  const Result result = LinkInputs({Definer("a.o", "f", false), Definer("b.o", "f", false)});
  EXPECT_EQ(result.errors,
            std::vector<std::string>{"duplicate definition of 'f': a.o(.near_func.text) and b.o(.near_func.text)"});
}

// The reference itself is weak here, which is what lets the link succeed without a definition. The
// symbol still appears in the executable's table, with the value 0.
TEST(Symbols, AnUndefinedWeakSymbolIsZero) {
  const Result result = LinkInputs({User("u.o", {"missing"}, true)});
  ASSERT_TRUE(result.outputs) << testing::PrintToString(result.errors);
  EXPECT_EQ(Resolved(result, 0x8000), 0u);
  EXPECT_EQ(Read(*result.outputs).Symbol("missing"), 0u);
}

TEST(Symbols, AnUndefinedSymbolListsTenOfItsPlacesAndCountsTheRest) {
  // The twelve words lie at offsets 0x0 to 0x16. The message lists the ten up to 0x12, and those
  // at 0x14 and 0x16 become "2 more". 'other' has a single use and so no count, and its error does
  // not keep 'missing' from being reported in the same link.
  const std::vector<std::string> uses(12, "missing");
  const Result result = LinkInputs({User("u.o", {"other"}), User("v.o", uses)});
  EXPECT_EQ(result.errors, (std::vector<std::string>{
                               "undefined symbol 'other', used at u.o(.near.rodata+0x0)",
                               "undefined symbol 'missing', used at v.o(.near.rodata+0x0), v.o(.near.rodata+0x2), "
                               "v.o(.near.rodata+0x4), v.o(.near.rodata+0x6), v.o(.near.rodata+0x8), "
                               "v.o(.near.rodata+0xa), v.o(.near.rodata+0xc), v.o(.near.rodata+0xe), "
                               "v.o(.near.rodata+0x10), v.o(.near.rodata+0x12) and 2 more",
                           }));
}

TEST(Symbols, AbsoluteValuesAreKept) {
  // The definition belongs to no section, so placement has nothing to move and both the reference
  // and the symbol table must show 0x5000 unchanged.
  const Result result = LinkInputs({ObjectInput("io.o", "object name=io.c\nlabel PA_ODR abs:2:0x5000 public kind=2\n"),
                                    User("u.o", {"PA_ODR"})});
  ASSERT_TRUE(result.outputs) << testing::PrintToString(result.errors);
  EXPECT_EQ(Resolved(result, 0x8000), 0x5000u);
  EXPECT_EQ(Read(*result.outputs).Symbol("PA_ODR"), 0x5000u);
}

TEST(Symbols, ACommonSymbolIsRefused) {
  std::vector<uint8_t> bytes = Object("object name=c.c\nextern 0 shared kind=2\n");
  // In a 16-byte ELF32 symbol entry the section index is the two bytes at offset 14, and 0xFFF2 is
  // SHN_COMMON. The script makes an undefined symbol, and this turns it into a common one.
  Put(bytes, SymbolEntryOf(bytes, "shared") + 14, 2, 0xFFF2);
  const Result result = LinkInputs({Input("c.o", bytes)});
  EXPECT_EQ(result.errors, std::vector<std::string>{"c.o: symbol 'shared': common symbols are not supported"});
}

// A COMDAT copy of function f, made of bytes `byte`, and a reference from the object's own
// code to a local symbol inside the copy.
InputFile ComdatCopy(const std::string& file, int byte, bool referToInside) {
  // The group is signed by the symbol at offset 0 of part 2, which is f, so copies from different
  // files count as the same group. Offset 1 has no public label, so a reference to loc:2:1 can
  // only go through a local symbol. Both forms of part 1 are two bytes long, which keeps the
  // layout the same with or without the reference.
  return ObjectInput(file, "object name=" + file + "\n"
                           "part 1 .near_func.text size=2 alloc exec\n"
                           "part 2 .near_func.text.f size=2 alloc exec group=loc:2:0\n"
                           "begin 2\nlabel f loc:2:0 public kind=1\n"
                           "data 8:" + std::to_string(byte) + " 8:0x81\n"
                           "begin 1\n" +
                           (referToInside ? "data rel=3,2,loc:2:1 16:0\n" : "data 16:0\n"));
}

TEST(Comdat, TheFirstCopyIsKeptAndLaterOnesDropped) {
  const Result result = LinkInputs({ComdatCopy("a.o", 0x4C, false), ComdatCopy("b.o", 0x5C, false)});
  ASSERT_TRUE(result.outputs) << testing::PrintToString(result.errors);
  const Linked linked = Read(*result.outputs);
  // a.o's code, b.o's code, then the kept copy of f.
  EXPECT_EQ(linked.Symbol("f"), 0x8004u);
  // The first byte tells the copies apart: 0x4C comes from a.o, while 0x5C would mean that the
  // copy of b.o was kept.
  EXPECT_EQ(linked.Bytes(0x8004, 2), (std::vector<uint8_t>{0x4C, 0x81}));
  EXPECT_NE(result.outputs->map.find("a.o(.near_func.text.f)"), std::string::npos);
  EXPECT_EQ(result.outputs->map.find("b.o(.near_func.text.f)"), std::string::npos);
}

// A reference to the public f could bind to the kept copy, but a local symbol exists only in its
// own object, so once that copy is dropped the reference has no target. Only b.o makes such a
// reference, hence exactly one error.
TEST(Comdat, AReferenceToALocalSymbolOfADroppedCopyIsAnError) {
  const Result result = LinkInputs({ComdatCopy("a.o", 0x4C, false), ComdatCopy("b.o", 0x5C, true)});
  ASSERT_EQ(result.errors.size(), 1u);
  // An rfind from position 0 that returns 0 is a test for a prefix. The name the message gives the
  // local symbol lies between the two checked pieces and is left open.
  EXPECT_EQ(result.errors[0].rfind("b.o(.near_func.text+0x0): reference to ", 0), 0u) << result.errors[0];
  EXPECT_NE(result.errors[0].find("a local symbol of b.o(.near_func.text.f), a COMDAT copy that was dropped"),
            std::string::npos)
      << result.errors[0];
}

// Debug information of a dropped copy describes nothing in the program: its references into
// the copy link as 0 where a code reference stops the link.
TEST(Comdat, DebugReferencesIntoADroppedCopyAreZero) {
  // The section has no alloc flag, so it is not part of the loaded program. The relocation is the
  // same as the one that stops the link when it stands in code, which leaves the kind of section
  // as the difference.
  const std::string debugged = "part 3 .debug_info size=2\nbegin 3\ndata rel=3,2,loc:2:1 16:0\n";
  const InputFile kept = ComdatCopy("a.o", 0x4C, false);
  const InputFile dropped = ObjectInput("b.o", "object name=b.o\n"
                                               "part 2 .near_func.text.f size=2 alloc exec group=loc:2:0\n"
                                               "begin 2\nlabel f loc:2:0 public kind=1\ndata 8:0x5C 8:0x81\n" +
                                                   debugged);
  const Result result = LinkInputs({kept, dropped});
  ASSERT_TRUE(result.outputs) << testing::PrintToString(result.errors);
  const std::vector<uint8_t>& elf = result.outputs->elf;
  const size_t header = SectionHeaderOf(elf, ".debug_info");
  // Offset 16 of an ELF32 section header is the file offset of the contents: the inner Get fetches
  // it and the outer one reads the first word there. Only b.o brings debug information, so that
  // word is the relocated reference.
  EXPECT_EQ(Get(elf, Get(elf, header + 16, 4), 2), 0u);
}

// A group signed by its section's own symbol is named after the section: copies whose
// public symbols differ are still one group.
TEST(Comdat, ASectionSymbolSignsWithTheSectionName) {
  // The script signs the group with the public label at offset 1, and the bytes are then changed
  // so that the section symbol signs it. The label must not be at offset 0, where the reference
  // that makes the section symbol points.
  const auto copy = [](const std::string& file, const std::string& name, const std::string& before) {
    // The copy's reference to its own start makes the section symbol, named after the
    // section and its index, which the sections before it make differ.
    std::vector<uint8_t> bytes = Object("object name=" + file + "\n" + before +
                                        "part 2 .near_func.text.f size=3 alloc exec group=loc:2:1\nbegin 2\n"
                                        "label " + name + " loc:2:1 public kind=1\ndata 8:0xCC rel=13,2,loc:2:0 16:0\n");
    const size_t group = SectionHeaderOf(bytes, ".group");
    const size_t symtab = SectionHeaderOf(bytes, ".symtab");
    // The symbol table's header gives its file offset at 16 and its size at 20, with 16 bytes to
    // an entry. The low four bits of byte 12 are the symbol type, and 3 is a section symbol. Its
    // index goes to offset 28 of the group's header, the sh_info field, which names the signing
    // symbol.
    for (uint32_t at = Get(bytes, symtab + 16, 4), i = 0; i < Get(bytes, symtab + 20, 4) / 16; ++i, at += 16)
      if ((bytes[at + 12] & 0xF) == 3) Put(bytes, group + 28, 4, i);
    return Input(file, bytes);
  };
  // The extra section in b.o shifts the index of its copy, and fa and fb differ as well, so the
  // section name is all the two groups have in common.
  const Result result =
      LinkInputs({copy("a.o", "fa", ""), copy("b.o", "fb", "part 1 .near.rodata size=1 alloc\nbegin 1\ndata 8:1\n")});
  ASSERT_TRUE(result.outputs) << testing::PrintToString(result.errors);
  EXPECT_NE(result.outputs->map.find("a.o(.near_func.text.f)"), std::string::npos);
  EXPECT_EQ(result.outputs->map.find("b.o(.near_func.text.f)"), std::string::npos) << result.outputs->map;
}

TEST(Archives, OnlyNeededMembersAreLinked) {
  // The archive has a symbol index, and the second member's name, at 27 characters, goes through
  // the long name table, so both are read on the way to needed.o.
  const Result result = LinkInputs({
      User("main.o", {"needed"}),
      Input("lib.a", Archive({{"needed.o", Object("object name=needed.c\npart 1 .near_func.text size=1 alloc exec\n"
                                                   "begin 1\nlabel needed loc:1:0 public kind=1\ndata 8:0x81\n")},
                              {"unneeded_with_a_long_name.o",
                               Object("object name=u.c\npart 1 .near_func.text size=1 alloc exec\n"
                                      "begin 1\nlabel unneeded loc:1:0 public kind=1\ndata 8:0x81\n")}},
                             true)),
  });
  ASSERT_TRUE(result.outputs) << testing::PrintToString(result.errors);
  EXPECT_NE(result.outputs->map.find("lib.a(needed.o)"), std::string::npos);
  // The searched text begins both the member's name and its symbol, so a trace of either in the
  // map fails the test.
  EXPECT_EQ(result.outputs->map.find("unneeded"), std::string::npos) << result.outputs->map;
}

TEST(Archives, AWeakUseDoesNotPullAMember) {
  // The member would define 'optional' as 7, so the 0 read below shows that it was not pulled,
  // beyond the link merely succeeding.
  const Result result = LinkInputs({User("main.o", {"optional"}, true),
                                    Input("lib.a", Archive({{"opt.o", Object("object name=o.c\nlabel optional abs:0:7 public\n")}},
                                                           false))});
  ASSERT_TRUE(result.outputs) << testing::PrintToString(result.errors);
  EXPECT_EQ(Resolved(result, 0x8000), 0u);
}

TEST(Archives, TwoArchivesThatNeedEachOtherLinkInEitherOrder) {
  // main needs a (in A), a needs b (in B), b needs c (in A again).
  const std::vector<uint8_t> a =
      Archive({{"a.o", Object("object name=a.c\nextern 0 b\nlabel a abs:0:1 public\npart 1 .near.rodata size=2 alloc\n"
                              "begin 1\ndata rel=3,2,ext:0 16:0\n")},
               {"c.o", Object("object name=c.c\nlabel c abs:0:3 public\n")}},
              false);
  // This archive has a symbol index and the other has none, so members must be found both ways
  // within one link.
  const std::vector<uint8_t> b =
      Archive({{"b.o", Object("object name=b.c\nextern 0 c\nlabel b abs:0:2 public\npart 1 .near.rodata size=2 alloc\n"
                              "begin 1\ndata rel=3,2,ext:0 16:0\n")}},
              true);
  // One pass over the archives is not enough in either order. With A first, b needs c after A has
  // been searched, so A is searched again. With B first, nothing needs b until A has supplied a,
  // so the search returns to B and then to A for c.
  for (bool aFirst : {true, false}) {
    SCOPED_TRACE(aFirst ? "A first" : "B first");
    std::vector<InputFile> inputs{User("main.o", {"a"})};
    inputs.push_back(aFirst ? Input("A.a", a) : Input("B.a", b));
    inputs.push_back(aFirst ? Input("B.a", b) : Input("A.a", a));
    const Linked linked = LinkAndRead(inputs);
    // The values 1, 2 and 3 are the members' own absolute definitions, so each check shows that
    // its member was really pulled.
    EXPECT_EQ(linked.Symbol("a"), 1u);
    EXPECT_EQ(linked.Symbol("b"), 2u);
    EXPECT_EQ(linked.Symbol("c"), 3u);
  }
}

}  // namespace
}  // namespace stm8link::test

// The ELF object file as written: fixed sections, symbol order, relocations, groups, layout
// and extended section indices, read back through an independent decoder.
#include "compiler_core/output/elf/ElfObject.h"

#include "tests/compiler_core/output/elf/ElfFileView.h"
#include "tests/support/ConsoleStop.h"

#include <gtest/gtest.h>

#include <sstream>

namespace {

// Builds objects through the public interface, writes each to a string and checks the result. The
// first test compares the complete file with bytes assembled by hand; most others decode it with
// ElfFileView and look at single headers, symbols and words. The four fixed sections take indices
// 0 to 3, with the section names at 1, the symbol table at 2 and the symbol names at 3, so the
// first section a test adds is normally number 4. Symbol 0 is the null symbol, which is why symbol
// counts are one higher than the symbols added. The machine number only has to come back unchanged
// in the header.
constexpr uint16_t kMachine = 186;

// Takes the object by non-const reference because writing can change it: symbols get their final
// order, and a section for extended indices may be added.
std::string Written(ElfObject& object) {
  std::ostringstream stream;
  object.Write(stream);
  return stream.str();
}

// Gives the complete report expected from StopReport, with the fixed text on both sides of the
// message.
std::string Stop(const std::string& text) {
  return InternalErrorReport(text) + " Fatal error detected, aborting.";
}

// Assembles expected bytes without using the writer's own code. Wider values are split into
// halves, high half first, and each call returns the object so that fields can be chained in file
// order.
struct BigEndian {
  std::string bytes;
  BigEndian& U8(uint8_t v) { bytes += static_cast<char>(v); return *this; }
  BigEndian& U16(uint16_t v) { return U8(static_cast<uint8_t>(v >> 8)).U8(static_cast<uint8_t>(v)); }
  BigEndian& U32(uint32_t v) { return U16(static_cast<uint16_t>(v >> 16)).U16(static_cast<uint16_t>(v)); }
  BigEndian& Text(const std::string& text) { bytes += text; return *this; }
  BigEndian& Zeros(size_t n) { bytes.append(n, '\0'); return *this; }
};

TEST(ElfObject, AFreshObjectIsTheFourFixedSections) {
  ElfObject object("", "", "", false, 0, kMachine, 1);
  BigEndian expected;
  expected.U8(0x7F).Text("ELF").U8(1).U8(2).U8(1).Zeros(9);
  // The section headers start at 98: the file header takes 52 bytes, the section names 28, the
  // null symbol 16 and the symbol names 2.
  expected.U16(1).U16(kMachine).U32(1).U32(0).U32(0).U32(98).U32(0);
  expected.U16(52).U16(32).U16(0).U16(40).U16(4).U16(1);
  // The name offsets used in the headers below follow from this string: .shstrtab at 1, .symtab at
  // 11 and .strtab at 19.
  expected.U8(0).Text(".shstrtab").U8(0).Text(".symtab").U8(0).Text(".strtab").U8(0).U8(0);  // at 52, 28 bytes
  expected.Zeros(16);                                                                        // at 80
  expected.U8(0).U8(0);                                                                      // at 96
  // Section 0 is zero except for its offset, which is 52, where the contents begin.
  expected.Zeros(4).U32(0).U32(0).U32(0).U32(52).U32(0).U32(0).U32(0).U32(0).U32(0);
  expected.U32(1).U32(3).U32(0).U32(0).U32(52).U32(28).U32(0).U32(0).U32(0).U32(0);
  // Link 3 is the string table, info 1 the index after the last local symbol (only the null symbol
  // here), and 16 the size of an entry.
  expected.U32(11).U32(2).U32(0).U32(0).U32(80).U32(16).U32(3).U32(1).U32(0).U32(16);
  expected.U32(19).U32(3).U32(0).U32(0).U32(96).U32(2).U32(0).U32(0).U32(0).U32(0);
  EXPECT_EQ(Written(object), expected.bytes);
}

TEST(ElfObject, NameAndCommentsMakeAFileSymbolAndComment) {
  ElfObject object("m.c", "tool V1", "-o m.o", true, 0x12, kMachine, 1);
  const ElfFileView view(Written(object));
  EXPECT_TRUE(view.littleEndian);
  EXPECT_EQ(view.U32(36), 0x12u);
  ASSERT_EQ(view.sections.size(), 5u);
  EXPECT_EQ(view.sections[4].name, ".comment");
  // The length is given because the text contains zero bytes: 7 + 1 for the first comment and 6 +
  // 1 for the second make 15.
  EXPECT_EQ(view.Contents(view.sections[4]), std::string("tool V1\0-o m.o\0", 15));
  ASSERT_EQ(view.symbols.size(), 2u);
  EXPECT_EQ(view.symbols[1].name, "m.c");
  EXPECT_EQ(view.symbols[1].type, ElfObject::kSttFile);
  EXPECT_EQ(view.symbols[1].binding, ElfObject::kStbLocal);
  // 0xFFF1 is the reserved index for absolute symbols, as a file symbol belongs to no section.
  EXPECT_EQ(view.symbols[1].shndx, 0xFFF1);
  // Both the null symbol and the file symbol are local, so the first global would be number 2.
  EXPECT_EQ(view.sections[2].info, 2u);
}

// Symbols are added with globals and locals mixed. In the file the locals move to the front, and
// within each group the order of adding remains.
TEST(ElfObject, LocalsComeFirstAndInfoNamesTheFirstGlobal) {
  ElfObject object("", "", "", false, 0, kMachine, 1);
  ElfObject::Section text = object.AddSection(".text", ElfObject::kShtProgbits, false, 0, 0);
  // Asking for the same name again makes a second section, number 5, and does not return the
  // first.
  ElfObject::Section again = object.AddSection(".text", ElfObject::kShtProgbits, false, 0, 0);
  text.Data().PutU32(0);
  object.AddDefinedSymbol("global", ElfObject::kStbGlobal, ElfObject::kSttFunc, text, 2, 2);
  object.AddExternalSymbol("weakling", ElfObject::kSttObject, true);
  object.AddDefinedSymbol("local", ElfObject::kStbLocal, ElfObject::kSttNotype, again, 0, 0);
  object.AddUndefinedSymbol("undef", ElfObject::kStbGlobal, 0, 0, 0);
  ElfObject::Symbol* section = object.SectionSymbol(text);
  // A section has one section symbol; a repeated request returns it and adds nothing, which the
  // count of 6 below confirms.
  EXPECT_EQ(object.SectionSymbol(text), section);
  const ElfFileView view(Written(object));

  ASSERT_EQ(view.symbols.size(), 6u);
  EXPECT_EQ(view.symbols[1].name, "local");
  // The section symbol's name is the section's name followed by its index, 4.
  EXPECT_EQ(view.symbols[2].name, ".text4");
  EXPECT_EQ(view.symbols[2].type, ElfObject::kSttSection);
  EXPECT_EQ(view.symbols[3].name, "global");
  EXPECT_EQ(view.symbols[3].shndx, 4);
  EXPECT_EQ(view.symbols[4].name, "weakling");
  EXPECT_EQ(view.symbols[4].binding, ElfObject::kStbWeak);
  EXPECT_EQ(view.symbols[4].shndx, 0);
  EXPECT_EQ(view.symbols[5].shndx, 0);
  EXPECT_EQ(view.sections[2].info, 3u);
  // The pointer obtained before writing stays valid and reports the final position: after the null
  // symbol and "local", although three globals were added earlier.
  EXPECT_EQ(section->Index(), 2);
  // Both sections named .text share one name string.
  EXPECT_EQ(view.U32(view.U32(32) + 40 * 4), view.U32(view.U32(32) + 40 * 5));
}

// An empty name makes no symbol, and neither does "$c" repeated at offset 2, because it is still
// the current marker. That leaves "$c" at 0 and "$d" at 2 besides the null symbol.
TEST(ElfObject, MarkerSymbolsOnlyWhenTheNameChanges) {
  ElfObject object("", "", "", false, 0, kMachine, 1);
  ElfObject::Section text = object.AddSection(".text", ElfObject::kShtProgbits, false, 0, 0);
  text.AddMarkerSymbol("");
  text.AddMarkerSymbol("$c");
  text.Data().PutU16(0);
  text.AddMarkerSymbol("$c");
  text.AddMarkerSymbol("$d");
  const ElfFileView view(Written(object));
  ASSERT_EQ(view.symbols.size(), 3u);
  EXPECT_EQ(view.symbols[1].name, "$c");
  EXPECT_EQ(view.symbols[1].value, 0u);
  EXPECT_EQ(view.symbols[2].name, "$d");
  EXPECT_EQ(view.symbols[2].value, 2u);
}

TEST(ElfObject, RelocationsGoToTheirOwnSection) {
  ElfObject object("", "", "", false, 0, kMachine, 1);
  ElfObject::Section text = object.AddSection(".text", ElfObject::kShtProgbits, false, 0, 0);
  ElfObject::Section data = object.AddSection(".data", ElfObject::kShtProgbits, false, 0, 0);
  // The form is chosen before the first relocation is added, since a section cannot hold both.
  data.SetRela(true);
  ElfObject::Symbol* external = object.AddExternalSymbol("f", ElfObject::kSttFunc, false);
  text.Data().PutU16(0);
  // The offset is the current end of the data, 2, after the 16-bit value.
  text.AddRelocHere(7, external, 0);
  text.AddReloc(0, 8, nullptr, 0);
  data.AddReloc(4, 9, external, 0xFFFFFFFF);
  const ElfFileView view(Written(object));

  const ElfFileView::SectionHeader* rel = view.Find(".rel.text");
  ASSERT_NE(rel, nullptr);
  EXPECT_EQ(rel->type, ElfObject::kShtRel);
  EXPECT_EQ(rel->link, 2u);
  EXPECT_EQ(rel->info, 4u);
  EXPECT_EQ(rel->entrySize, 8u);
  // Each entry is an offset and then the symbol index shifted left by 8, combined with the type. A
  // null symbol becomes index 0, so the second entry's info is just 8. Entries keep the order of
  // adding and are not sorted by offset.
  EXPECT_EQ(view.Words(*rel), (std::vector<uint32_t>{2, 1u << 8 | 7, 0, 8}));
  const ElfFileView::SectionHeader* rela = view.Find(".rela.data");
  ASSERT_NE(rela, nullptr);
  EXPECT_EQ(rela->type, ElfObject::kShtRela);
  EXPECT_EQ(rela->entrySize, 12u);
  // The RELA form adds a third word, the addend, and 0xFFFFFFFF is the largest unsigned value it
  // can hold.
  EXPECT_EQ(view.Words(*rela), (std::vector<uint32_t>{4, 1u << 8 | 9, 0xFFFFFFFF}));
}

TEST(ElfObject, RelocationFormsAreChecked) {
  EXPECT_EQ(StopReport([] {
              ElfObject object("", "", "", false, 0, kMachine, 1);
              ElfObject::Section text = object.AddSection(".text", ElfObject::kShtProgbits, false, 0, 0);
              // One relocation in the REL form is enough to fix the form of the section, so the
              // switch that follows has to stop.
              text.AddReloc(0, 1, nullptr, 0);
              text.SetRela(true);
            }),
            Stop("ElfObject::Section .text needs a mix of REL and RELA relocations"));
  EXPECT_EQ(StopReport([] {
              ElfObject object("", "", "", false, 0, kMachine, 1);
              // A REL entry has no room for an addend, so anything but zero is refused and not
              // silently dropped.
              object.AddSection(".text", ElfObject::kShtProgbits, false, 0, 0).AddReloc(0, 1, nullptr, 4);
              Written(object);
            }),
            Stop("ElfObject::Section: non-zero addend not allowed"));
  EXPECT_EQ(StopReport([] {
              ElfObject object("", "", "", false, 0, kMachine, 1);
              ElfObject::Section text = object.AddSection(".text", ElfObject::kShtProgbits, false, 0, 0);
              text.SetRela(true);
              // 2^32 is the first value that no longer fits the 32-bit addend word.
              text.AddReloc(0, 1, nullptr, 0x100000000ull);
              Written(object);
            }),
            Stop("ElfObject::Section: addend out of range for Elf32"));
  EXPECT_EQ(StopReport([] {
              ElfObject object("", "", "", false, 0, kMachine, 1);
              object.AddSymbol("odd", 0, 0, 0, 0, 7, 0);
              Written(object);
            }),
            Stop("ElfOutput::Impl::MkSymbol: Unknown symbol relocation attribute"));
}

// The group section takes index 4, ahead of its members 5 and 6. A section added to the group of
// one that has none, here fixed section 3, is an ordinary section.
TEST(ElfObject, ComdatGroupsPrecedeTheirMembers) {
  ElfObject object("", "", "", false, 0, kMachine, 1);
  ElfObject::Section member = object.AddSection(".text.f", ElfObject::kShtProgbits, true, 0, 0);
  ElfObject::Section joined = object.AddSectionInGroupOf(".data.f", member);
  ElfObject::Section alone = object.AddSectionInGroupOf(".data", object.SectionAt(3));
  EXPECT_TRUE(member.GroupLacksSignature());
  // This global comes before the signature, so that "f" is not simply the first global and the
  // info check below tells the two apart.
  object.AddDefinedSymbol("other", ElfObject::kStbGlobal, 0, alone, 0, 0);
  ElfObject::Symbol* signature = object.AddDefinedSymbol("f", ElfObject::kStbGlobal, 2, member, 0, 0);
  // The signature belongs to the group and not to one member: setting it through the second member
  // also satisfies the first.
  joined.SetGroupSignature(signature);
  EXPECT_FALSE(member.GroupLacksSignature());
  alone.SetGroupSignature(signature);  // no group: nothing happens
  const ElfFileView view(Written(object));

  ASSERT_EQ(member.Index(), 5u);
  const ElfFileView::SectionHeader& group = view.sections[4];
  EXPECT_EQ(group.name, ".group");
  EXPECT_EQ(group.type, ElfObject::kShtGroup);
  EXPECT_EQ(group.link, 2u);
  EXPECT_EQ(group.info, view.SymbolIndex("f"));
  EXPECT_EQ(group.entrySize, 4u);
  // The first word is the COMDAT flag, followed by the section index of each member.
  EXPECT_EQ(view.Words(group), (std::vector<uint32_t>{1, 5, 6}));
  EXPECT_EQ(view.sections[5].flags, ElfObject::kShfGroup);
  EXPECT_EQ(view.sections[6].flags, ElfObject::kShfGroup);
  EXPECT_EQ(view.sections[7].flags, 0u);

  // A group whose signature was never set stops the writing.
  EXPECT_EQ(StopReport([] {
              ElfObject unsigned_("", "", "", false, 0, kMachine, 1);
              unsigned_.AddSection(".text.g", ElfObject::kShtProgbits, true, 0, 0);
              Written(unsigned_);
            }),
            Stop("ElfOutput::Write: No group signature symbol set."));
}

// The last constructor argument is the file alignment, 4 here and 1 in the other tests, where
// contents follow each other without gaps.
TEST(ElfObject, LayoutPadsToTheFileAlignmentAndEmptyProgbitsBecomeNobits) {
  ElfObject object("", "", "", false, 0, kMachine, 4);
  ElfObject::Section five = object.AddSection(".five", ElfObject::kShtProgbits, false, 0, 0);
  five.Data().AppendBytes(reinterpret_cast<const uint8_t*>("abcde"), 5);
  ElfObject::Section bss = object.AddSection(".bss", ElfObject::kShtProgbits, false, 0, 0);
  // The section has a declared size but no bytes, which is what turns it into NOBITS when written.
  bss.SetDeclaredSize(16);
  ElfObject::Section after = object.AddSection(".after", ElfObject::kShtProgbits, false, 0, 0);
  after.Data().PutByte(1);
  // Unlike the padding between sections, this fill becomes part of the section: one byte and three
  // of 0xEE give a size of 4.
  object.Align(after, 0xEE);
  const ElfFileView view(Written(object));

  const ElfFileView::SectionHeader& fiveHeader = view.sections[4];
  EXPECT_EQ(fiveHeader.size, 5u);
  // Five bytes are filled up with zeros to 8 in the file, while the header keeps the true size of
  // 5.
  EXPECT_EQ(view.bytes.substr(fiveHeader.offset, 8), std::string("abcde\0\0\0", 8));
  const ElfFileView::SectionHeader& bssHeader = view.sections[5];
  EXPECT_EQ(bssHeader.type, ElfObject::kShtNobits);
  EXPECT_EQ(bssHeader.size, 16u);
  EXPECT_EQ(bssHeader.offset, fiveHeader.offset + 8);
  // The section before it reports 16 bytes but takes none in the file, so both start at the same
  // offset.
  EXPECT_EQ(view.sections[6].offset, bssHeader.offset);
  EXPECT_EQ(view.Contents(view.sections[6]), "\x01\xEE\xEE\xEE");
  EXPECT_EQ(view.U32(32) % 4, 0u);
}

TEST(ElfObject, ManySectionsUseTheExtendedFields) {
  ElfObject object("", "", "", false, 0, kMachine, 1);
  // Added before any section index is large, this symbol must still get a word in the extended
  // table, or the later entries would be out of step with their symbols.
  object.AddAbsoluteSymbol("before", ElfObject::kStbLocal, 0, 0, 0);
  while (object.SectionCount() < 65290) object.AddSection(".s", ElfObject::kShtProgbits, false, 0, 0);
  // Indices from 65280 (0xFF00) up are reserved in the 16-bit field, so 65285 cannot be stored
  // there directly.
  object.AddDefinedSymbol("high", ElfObject::kStbGlobal, 0, object.SectionAt(65285), 0, 0);
  object.AddDefinedSymbol("low", ElfObject::kStbGlobal, 0, object.SectionAt(4), 0, 0);
  const ElfFileView view(Written(object));

  EXPECT_EQ(view.U16(48), 0u);
  // The 65290 sections made above and the extra table give 65291.
  EXPECT_EQ(view.sections[0].size, 65291u);  // .symtab_shndx joins while symbols are written
  const ElfFileView::SectionHeader* shndx = view.Find(".symtab_shndx");
  ASSERT_NE(shndx, nullptr);
  EXPECT_EQ(shndx->type, ElfObject::kShtSymtabShndx);
  EXPECT_EQ(shndx->link, 2u);
  // 0xFFFF says that the real index is in the extended table; "low" fits the ordinary field, and
  // its extended word stays 0.
  EXPECT_EQ(view.FindSymbol("high")->shndx, 0xFFFF);
  EXPECT_EQ(view.FindSymbol("low")->shndx, 4);
  // One word per symbol: the null symbol, "before", "high", "low".
  EXPECT_EQ(view.Words(*shndx), (std::vector<uint32_t>{0, 0, 65285, 0}));
}

// 65279 is the last count the 16-bit header field may hold. At 65280 the field becomes 0 and the
// count moves to the size of section 0. No symbol refers to a high section here, so no extended
// table is added and the count stays exactly 65280.
TEST(ElfObject, ExactlyTheLimitOfOrdinarySectionCounts) {
  ElfObject below("", "", "", false, 0, kMachine, 1);
  while (below.SectionCount() < 65279) below.AddSection(".s", ElfObject::kShtProgbits, false, 0, 0);
  EXPECT_EQ(ElfFileView(Written(below)).U16(48), 65279u);
  ElfObject at("", "", "", false, 0, kMachine, 1);
  while (at.SectionCount() < 65280) at.AddSection(".s", ElfObject::kShtProgbits, false, 0, 0);
  const ElfFileView view(Written(at));
  EXPECT_EQ(view.U16(48), 0u);
  EXPECT_EQ(view.sections[0].size, 65280u);
}

}  // namespace

// The segment directives of whole sources over a standalone run's segment parts: the parts
// RSEG, SECTION, COMMON, STACK, ASEG and ASEGN begin with their placement words, where ORG
// moves the location, the reports of words and directives an object format cannot carry, and
// the ELF section attributes. Texts open with a comment line: their first word is read as an
// operation.
#include "compiler_core/assembler/AdSegments.h"
#include "tests/compiler_core/assembler/stm8/AsLineAssembler.h"

namespace {

using Messages = std::vector<std::string>;

// Segment parts stay in parts from one source of a test to the next, while the item list holds
// only the latest source. That is why the table rows use a fresh segment name each, and why
// addresses are checked before the next source is read.
class AdSegmentsTest : public AsSegmentedAssembler {
protected:
  explicit AdSegmentsTest(bool elf = false) : AsSegmentedAssembler(elf) {}

  // The addresses of the items that make code, in order.
  std::vector<int64_t> CodeAddresses() {
    std::vector<int64_t> addresses;
    // Directive lines leave no entry, so the list has one address for each line that makes code,
    // whatever the number of its bytes.
    for (AcAsmListItem* item : Core().AsmList().Items())
      if (AcInstruction* instruction = item->AsInstruction(); instruction && instruction->HasCode())
        addresses.push_back(instruction->Address());
    return addresses;
  }
  SymbolRecord* Record(const std::string& name) {
    // It starts as null so that a caller can assert on the result before reading from it.
    SymbolRecord* record = nullptr;
    symbols.Lookup(name, record);
    return record;
  }
};

// The flag turns the same directives to the ELF rules: NOALLOC is taken here but refused in KOBIN,
// and the sort words go the other way.
class AdSegmentsElfTest : public AdSegmentsTest {
protected:
  AdSegmentsElfTest() : AdSegmentsTest(true) {}
};

TEST_F(AdSegmentsTest, RsegBeginsARelocatablePartWithItsPlacement) {
  Assemble("; code\nstart RSEG CODE:CODE:NOROOT(2)\n NOP\n NOP");
  EXPECT_EQ(recorder.Take(), Messages{});
  // An assertion rather than an expectation, since the lines below read part 0.
  ASSERT_EQ(parts.Count(), 1);
  EXPECT_EQ(parts.Name(0), "CODE");
  EXPECT_EQ(parts.Type(0), 1);
  // NOROOT clears the root mark, which is 1 for a part that does not name it.
  EXPECT_EQ(parts.Root(0), 0);
  EXPECT_TRUE(parts.AllocationOf(0));
  // Neither SORT nor REORDER was given, and 0 stands for that.
  EXPECT_EQ(parts.Order(0), 0);
  // The alignment is the number in parentheses after the last placement word.
  EXPECT_EQ(parts.Align(0), 2);
  EXPECT_EQ(parts.Kind(0), AcSegmentPartSpec::kRelocatable);
  // Relocatable parts are laid out from 0; the label names the part's first location.
  EXPECT_EQ(CodeAddresses(), (std::vector<int64_t>{0, 1}));
  ASSERT_NE(Record("start"), nullptr);
  EXPECT_EQ(Record("start")->data, 0);
  // The directive's line shows the label.
  EXPECT_TRUE(Core().AsmList().Items().at(1)->Hidden());
}

// Words are taken one after another and may be left out. S4 names CODE and then data and ends with
// the data type, 3; S2 names no type and gets 0. S1 asks for both SORT and REORDER and keeps 1,
// the value SORT alone gives S5.
TEST_F(AdSegmentsTest, PlacementWordsChooseSortModeAndTypeInAnyCase) {
  const struct {
    const char* text;
    int32_t type;
    int32_t order;
    int32_t root;
  } cases[] = {
      {"; sort\n RSEG S1:CODE:SORT:REORDER", 1, 1, 1},
      {"; reorder\n RSEG S2:REORDER", 0, 2, 1},
      {"; case\n RSEG S3:Code:ROOT", 1, 0, 1},
      {"; later type wins\n RSEG S4:CODE:data:noroot", 3, 0, 0},
      {"; absolute\n ASEGN S5:NEARDATA:SORT, 0x100", 6, 1, 1},
  };
  for (const auto& c : cases) {
    Assemble(c.text);
    // Each row begins a single part, so the current segment after the source is the part that row
    // made.
    const int32_t part = Core().CurrentSegment();
    EXPECT_EQ(parts.Type(part), c.type) << c.text;
    EXPECT_EQ(parts.Order(part), c.order) << c.text;
    EXPECT_EQ(parts.Root(part), c.root) << c.text;
  }
  // Taken once after the loop, this shows that no row reported anything.
  EXPECT_EQ(recorder.Take(), Messages{});
}

// A refused word does not stop the directive: the part is begun all the same, as the lookup of X2
// after the loop relies on. Alignment 31 is the highest allowed, so 32 is the first value
// reported.
TEST_F(AdSegmentsTest, KobinRefusesWordsItCannotCarry) {
  const struct {
    const char* text;
    Messages reports;
  } cases[] = {
      {"; coderw\n RSEG X1:CODERW", {"As087 Section type illegal in KOBIN mode"}},
      {"; noalloc\n RSEG X2:DATA:NOALLOC", {"As110 Segment part type illegal in KOBIN mode"}},
      {"; unknown\n RSEG X3:FOO", {"As034 Segment type/flag expected"}},
      {"; unknown absolute\n ASEGN X4:FOO, 0", {"As034 Segment type/flag expected"}},
      {"; stack\n STACK X5:DATA", {"As057 Obsolete directive"}},
      {"; section type\n SECTION_TYPE 1", {"As079 Directive SECTION_TYPE not supported in KOBIN mode."}},
      // KOBIN ignores section groups and links altogether.
      {"; group\n SECTION_GROUP nothing", {}},
      {"; alignment\n RSEG X6(32)", {"As025 Limit exceeded: Allowed range is 0 - 0x1f (0 - 31), value is 0x20 (32)"}},
  };
  for (const auto& c : cases) {
    Assemble(c.text);
    EXPECT_EQ(recorder.Take(), c.reports) << c.text;
  }
  // The refused NOALLOC is not taken.
  EXPECT_TRUE(parts.AllocationOf(parts.LookupName("X2")));
}

TEST_F(AdSegmentsTest, PartsOfOneNameContinueAndAbsolutePartsStandApart) {
  // The second RSEG CODE goes on where the first stopped: its NOP is at 1, after the one at 0.
  // DATA has its own location from 0, and its two bytes are one item, hence three addresses and
  // two parts.
  Assemble("; two\n RSEG CODE\n NOP\n RSEG DATA\n DC8 1, 2\n RSEG CODE\n NOP");
  EXPECT_EQ(parts.Count(), 2);
  EXPECT_EQ(CodeAddresses(), (std::vector<int64_t>{0, 0, 1}));
  // An ASEG without an address starts at 0 and does not go on from the 0x9000 part before it.
  Assemble("; absolute\n ASEGN ABS:CODE, 0x8000\n NOP\n ASEG 0x9000\n NOP\n ASEG\n NOP");
  EXPECT_EQ(CodeAddresses(), (std::vector<int64_t>{0x8000, 0x9000, 0}));
  EXPECT_EQ(parts.RelocationOf(parts.LookupName("ABS")), 0);
  EXPECT_EQ(recorder.Take(), Messages{});
}

TEST_F(AdSegmentsTest, OrgMovesTheLocationOrBeginsAnAbsolutePart) {
  // In a relocatable part ORG counts from the start of the part, so the second NOP moves to 0x10
  // within CODE and the bytes between are skipped.
  Assemble("; relocatable\n RSEG CODE\n NOP\n ORG 0x10\n NOP");
  EXPECT_EQ(CodeAddresses(), (std::vector<int64_t>{0, 0x10}));
  // Earlier parts are still counted, so the check below needs the difference: one part from ASEGN
  // and one from ORG.
  const int32_t before = parts.Count();
  Assemble("; absolute\n ASEGN A1:CODE, 0x8000\n NOP\n ORG 0x9000\n NOP");
  EXPECT_EQ(CodeAddresses(), (std::vector<int64_t>{0x8000, 0x9000}));
  // ORG begins a second part of the absolute segment.
  EXPECT_EQ(parts.Count(), before + 2);
  EXPECT_EQ(parts.Name(parts.Count() - 1), "A1");
  EXPECT_EQ(recorder.Take(), Messages{});
  // The location must be known when ORG is read, and later is defined only afterwards. The refused
  // ORG moves nothing, so the second NOP follows the first at 1.
  Assemble("; forward\n RSEG CODE\n NOP\n ORG later\n NOP\nlater EQU 0x40");
  EXPECT_EQ(recorder.Take(), Messages{"As014 Expression can not be forward"});
  EXPECT_EQ(CodeAddresses(), (std::vector<int64_t>{0, 1}));
}

// A section without a valid type draws As086, so the unknown word FOO gives two reports: one for
// the word and one for the type still missing. STACK also gives two, first as obsolete and then as
// unsupported. ASEG is reported under the name ASEGN.
TEST_F(AdSegmentsElfTest, ElfSectionsNeedATypeAndRefuseWhatElfCannotCarry) {
  const struct {
    const char* text;
    Messages reports;
  } cases[] = {
      {"; text\n SECTION .text:CODE", {}},
      {"; bare\n SECTION .bare", {"As086 ELF mode requires section directive to be followed by <NAME>':'<TYPE>[<ALIGNMENT>]."}},
      {"; neardata\n SECTION .nd:NEARDATA", {"As036 Section type illegal in ELF mode"}},
      {"; sort\n SECTION .sort:CODE:SORT", {"As037 Section part type illegal in ELF mode"}},
      {"; unknown\n SECTION .u:FOO",
       {"As034 Section type/flag expected",
        "As086 ELF mode requires section directive to be followed by <NAME>':'<TYPE>[<ALIGNMENT>]."}},
      {"; common\n COMMON .c:DATA", {"As078 Directive COMMON not supported in ELF mode."}},
      {"; stack\n STACK .s:DATA", {"As057 Obsolete directive", "As078 Directive STACK not supported in ELF mode."}},
      {"; aseg\n ASEG 0x100", {"As078 Directive ASEGN not supported in ELF mode."}},
      {"; org\n SECTION .o:CODE\n ORG 4", {"As078 Directive ORG not supported in ELF mode."}},
  };
  for (const auto& c : cases) {
    Parse(c.text);
    EXPECT_EQ(recorder.Take(), c.reports) << c.text;
  }
  Parse("; noalloc\n SECTION .na:DATA:NOALLOC");
  EXPECT_FALSE(parts.AllocationOf(parts.LookupName(".na")));
  // Set only after the loop, because the ASEG row there expects the refusal; with it the same
  // directive passes without a report.
  output.absoluteSections = true;
  Parse("; allowed\n ASEG 0x100");
  EXPECT_EQ(recorder.Take(), Messages{});
}

TEST_F(AdSegmentsElfTest, SectionTypeFollowsItsSectionDirectly) {
  Parse("; typed\n SECTION .ta:CODE\n SECTION_TYPE 1\n SECTION .tb:DATA\n SECTION_TYPE 8, 3");
  EXPECT_EQ(recorder.Take(), Messages{});
  EXPECT_EQ(parts.SectionType(parts.LookupName(".ta")), 1);
  // Flags left out stay unset, which differs from flags given as 0.
  EXPECT_EQ(parts.SectionFlags(parts.LookupName(".ta")), std::nullopt);
  EXPECT_EQ(parts.SectionFlags(parts.LookupName(".tb")), 3);
  // The NOP between them is enough to refuse the directive, and the section keeps no type at all.
  Parse("; late\n SECTION .tc:CODE\n NOP\n SECTION_TYPE 1");
  EXPECT_EQ(recorder.Take(), Messages{"As081 Directive SECTION_TYPE only admissible directly after section start."});
  EXPECT_EQ(parts.SectionType(parts.LookupName(".tc")), std::nullopt);
}

// The operands are full expressions: 0x1 | 0x2 gives the flags 3. The names outlast their source,
// which is why the EQU in the second one is a duplicate label although that text does not define
// SHF_WRITE before.
TEST_F(AdSegmentsElfTest, SectionTypesAndFlagsAreConstantsTheSourceMayName) {
  // The assembler file names them through #define lines.
  Parse("; named\n #define SHT_NOBITS 0x8\n #define SHF_WRITE 0x1\n #define SHF_ALLOC 0x2\n SECTION .td:DATA\n"
        " SECTION_TYPE SHT_NOBITS, SHF_WRITE | SHF_ALLOC");
  EXPECT_EQ(recorder.Take(), Messages{});
  EXPECT_EQ(parts.SectionType(parts.LookupName(".td")), 8);
  EXPECT_EQ(parts.SectionFlags(parts.LookupName(".td")), 3);
  // #undef is not accepted, and neither is a #define whose name is a number; each gives one syntax
  // report.
  Parse("; not a define\n #undef X\n #define 5 5\nSHF_WRITE EQU 4");
  EXPECT_EQ(recorder.Take(), (Messages{"As001 Invalid syntax", "As001 Invalid syntax",
                                       "As007 Duplicate label: SHF_WRITE"}));
}

TEST_F(AdSegmentsElfTest, SectionGroupsAndLinksNameSymbolsOfTheModule) {
  Parse("; group\n SECTION .g:CODE\n EXTERN ext\nhere: SECTION_LINK nowhere\n SECTION_GROUP ext\n SECTION_LINK here");
  // Only the group and link items are encoded, and reports are taken after that, in source order.
  // nowhere has no definition and ext is defined elsewhere, so both are refused; here is a label
  // of this module and passes.
  for (AcAsmListItem* item : Core().AsmList().Items())
    if (auto* attribute = dynamic_cast<AdElfSectionGroupOrLink*>(item)) attribute->Encode();
  EXPECT_EQ(recorder.Take(), (Messages{"As011 Undefined symbol: nowhere", "As059 Extern label 'ext' not permitted here"}));
}

}  // namespace

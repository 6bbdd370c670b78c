// The DWARF debug information writer: unit layout, abbreviations shared and ordered,
// references back and forward, siblings, public names, value forms, relocations and the
// stops for values that do not match their form.
#include "compiler_core/output/dwarf/ElfDebugInfoWriter.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "compiler_core/output/dwarf/ElfOutputLineInfoHolder.h"
#include "tests/compiler_core/output/dwarf/DwarfTestSupport.h"
#include "tests/support/ConsoleStop.h"

namespace {

using Bytes = SectionBytes;

using Writer = ElfDebugInfoWriter;
using Unit = Writer::CompilationUnit;
using testing::HasSubstr;

// Builds small units entry by entry and compares the bytes, relocations and public names they
// leave in an ELF object. A test takes entry references from a unit, fills entries with
// attributes, inserts them in file order, closes open lists of children and finishes the unit;
// tests that look at the abbreviation table finish the writer after that. Expected offsets count
// from the start of the unit: the header takes 11 bytes and the usual top entry 15, so the first
// inserted entry stands at 26. Multi-byte values are expected in big-endian order.
constexpr uint8_t kAbsolute = 9, kLinkOnly = 0x7E;

struct TestHolder final : ElfOutputLineInfoHolder {
  uint32_t FileNumber(DiFile*) override { return 3; }
  ElfObject::Section LineSection() const override { return line; }
  ElfObject::Section VendorLineSection() const override { return vendor; }
  // vendor stays an empty section unless a test sets it, and the usual top entry then has no
  // vendor line attribute. The fixed size of that entry relies on this.
  ElfObject::Section line, vendor;
};

class DebugInfo : public testing::Test {
 protected:
  // Made before any unit. The number at the end of the section symbols in the expectations grows
  // with the order in which sections are made, so one more section here would change those names.
  DebugInfo() { holder.line = object.AddSection(".debug_line", ElfObject::kShtProgbits, false, 0, 0); }

  Unit::Description Description(const std::string& name = "m.c") {
    Unit::Description description;
    description.name = name;
    description.producer = "p";
    description.lineHolder = &holder;
    return description;
  }
  std::unique_ptr<Unit> NewUnit(const Unit::Description& description) {
    return std::make_unique<Unit>(writer, services, description);
  }
  // The unit's entries after the header and the top entry of an empty description.
  static Bytes AfterTop(const Bytes& info) { return Tail(info, 11 + 1 + 4 + 2 + 4 + 4); }

  // Members are built in this order and destroyed in reverse, so the object outlives the services
  // and the writer that work on it.
  ElfObject object{"m.c", "", "", false, 0, 186, 1};
  TestServices services{object};
  TestHolder holder;
  Writer writer{object, kAbsolute, kLinkOnly, 0};
};

TEST_F(DebugInfo, AnEmptyUnitIsItsHeaderTopEntryAndTheEndOfItsChildren) {
  std::unique_ptr<Unit> unit = NewUnit(Description());
  unit->Finish(KbLabel(), 0);
  writer.Finish();
  WrittenObject written(object);
  const ElfObject::Section info = unit->TopEntry()->unit->info;
  // The length 0x17 is 23: the unit's 27 bytes without the length field itself.
  EXPECT_EQ(written.Contents(info), (Bytes{0, 0, 0, 0x17, 0, 3, 0, 0, 0, 0, 4,   // length, version 3, abbrev, address size
                                           1, 'm', '.', 'c', 0, 'p', 0,          // code 1, name, producer
                                           0, 0, 0, 0, 0, 0, 0, 0,              // stmt_list, macro_info
                                           0}));
  // 6 is the abbreviation offset in the header. The line offset stands at 18, after 11 bytes of
  // header, 1 of code and 6 of strings, and the macro offset 4 bytes later.
  EXPECT_EQ(written.Relocations(info), (std::vector<RelocationEntry>{{6, kAbsolute, ".debug_abbrev7"},
                                                                     {18, kAbsolute, ".debug_line4"},
                                                                     {22, kAbsolute, ".debug_macinfo6"}}));
  // No entry was inserted with a public name, so not even an empty table is made.
  EXPECT_EQ(written.view.Find(".debug_pubnames"), nullptr);
  const ElfFileView::SectionHeader* abbrev = written.view.Find(".debug_abbrev");
  ASSERT_NE(abbrev, nullptr);
  // The explicit 14 keeps the closing zeros, at which a plain C string would end: two close the
  // attribute list and one the table.
  EXPECT_EQ(written.view.Contents(*abbrev), std::string("\x01\x11\x01\x03\x08\x25\x08\x10\x06\x43\x06\x00\x00\x00", 14));
}

TEST_F(DebugInfo, AUnitWithACodeRangeRelocatesItsLowAndHighAddresses) {
  Unit::Description description = Description();
  description.hasCodeRange = true;
  description.language = 1;
  // Added before the unit is made, which gives it the number 5 that the relocation below expects.
  holder.vendor = object.AddSection(".zrn.debug_line", ElfObject::kShtProgbits, false, 0, 0);
  std::unique_ptr<Unit> unit = NewUnit(description);
  // Both addresses are relocated against this one label; the size 0x40 appears only as the addend
  // of the high one.
  unit->Finish(KbLabel(KbLabel::kLocal, 3, 0), 0x40);
  WrittenObject written(object);
  const Bytes info = written.Contents(unit->TopEntry()->unit->info);
  // language 1, low_pc addend 0, high_pc addend 0x40, stmt_list, zrn_stmt_list.
  EXPECT_EQ(Tail(info, 18), (Bytes{1, 0, 0, 0, 0, 0, 0, 0, 0x40, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
  EXPECT_THAT(written.Relocations(unit->TopEntry()->unit->info),
              testing::IsSupersetOf({RelocationEntry{19, kAbsolute, "L1_3_0"}, RelocationEntry{23, kAbsolute, "L1_3_0"},
                                     RelocationEntry{31, kAbsolute, ".zrn.debug_line5"}}));
}

TEST_F(DebugInfo, PseudoAttributesNeitherShowNorMakeAShapeOfTheirOwn) {
  std::unique_ptr<Unit> unit = NewUnit(Description());
  std::unique_ptr<Unit> other = NewUnit(Description("n.c"));
  // The first entry sets the shape: its code 2 is what the second must get as well, although that
  // one carries two dependencies more.
  Writer::Entry plain(unit->NewEntryReference(), 0x34, false);
  plain.AddUData(0x3b, 7);
  unit->Insert(plain);
  Writer::Entry carrying(unit->NewEntryReference(), 0x34, false);
  // Added before the data on purpose: the entry starts at 28 and its code takes one byte, so the
  // dependency lands at 29, where the value 8 is written.
  carrying.AddAddressDependency(KbLabel(KbLabel::kLocal, 5, 0));
  carrying.AddUData(0x3b, 8);
  carrying.AddUnitDependency(other->TopEntry());
  unit->Insert(carrying);
  unit->Finish(KbLabel(), 0);
  other->Finish(KbLabel(), 0);
  writer.Finish();
  WrittenObject written(object);
  const ElfObject::Section info = unit->TopEntry()->unit->info;
  // Two entries of a code and a value each, then the zero that ends the top entry's children. The
  // dependencies add no bytes.
  EXPECT_EQ(AfterTop(written.Contents(info)), (Bytes{2, 7, 2, 8, 0}));
  // The address dependency is a link-only relocation at its place; the unit dependency one on
  // the top entry against the other unit.
  EXPECT_THAT(written.Relocations(info), testing::IsSupersetOf({RelocationEntry{29, kLinkOnly, "L1_5_0"},
                                                                RelocationEntry{11, kLinkOnly, ".debug_info6"}}));
}

TEST_F(DebugInfo, ReferencesBackAreULeb128AndForwardAreFixedUpAtTheEnd) {
  std::unique_ptr<Unit> unit = NewUnit(Description());
  // Both references exist before their entries do, which lets b name an entry that is inserted
  // after it.
  Writer::EntryRef first = unit->NewEntryReference(), later = unit->NewEntryReference();
  Writer::Entry a(first, 0x24, false);
  unit->Insert(a);  // at 26, after the top entry
  Writer::Entry b(unit->NewEntryReference(), 0x16, false);
  // The target's offset 26 is already known, so it can be written at once and takes a single byte.
  b.AddReference(0x49, first);
  // The target has no offset yet, so four bytes are kept free at 29 and receive 33 when the unit
  // is finished. A variable-length form couldn't be reserved without knowing the value.
  b.AddReference(0x49, later);
  unit->Insert(b);  // at 27
  Writer::Entry c(later, 0x24, false);
  unit->Insert(c);  // at 33
  unit->Finish(KbLabel(), 0);
  writer.Finish();
  EXPECT_EQ(AfterTop(BytesOf(unit->TopEntry()->unit->info)), (Bytes{2, 3, 26, 0, 0, 0, 33, 2, 0}));
  // The abbreviation of b: typedef, no children, type as ref_udata, then as ref4.
  const Bytes abbrev = BytesOf(LastSection(object, ".debug_abbrev"));
  const Bytes typedefShape = {3, 0x16, 0, 0x49, 0x15, 0x49, 0x13, 0, 0};
  // Searched for rather than expected at a fixed place, because the order of the table doesn't
  // follow the codes.
  EXPECT_NE(std::search(abbrev.begin(), abbrev.end(), typedefShape.begin(), typedefShape.end()), abbrev.end());
}

TEST_F(DebugInfo, ASiblingPointsPastTheEntryAndItsChildren) {
  std::unique_ptr<Unit> unit = NewUnit(Description());
  Writer::Entry parent(unit->NewEntryReference(), 0x13, true);
  parent.AddSibling();
  unit->Insert(parent);  // at 26: code, 4 bytes
  Writer::Entry child(unit->NewEntryReference(), 0x0d, false);
  child.AddSibling();
  unit->Insert(child);  // at 31: code, 4 bytes
  unit->EndChildren();  // the 0 at 36
  unit->Finish(KbLabel(), 0);
  // The child is the last in its list, so its sibling offset 36 is the zero that ends the list.
  // The parent's, 37, is the byte after that zero, here the end of the top entry's own children.
  EXPECT_EQ(AfterTop(BytesOf(unit->TopEntry()->unit->info)), (Bytes{2, 0, 0, 0, 37, 3, 0, 0, 0, 36, 0, 0}));
}

TEST_F(DebugInfo, PublicNamesFollowTheOrderInWhichEntriesClose) {
  std::unique_ptr<Unit> unit = NewUnit(Description());
  Writer::Entry parent(unit->NewEntryReference(), 0x2e, true);
  // An entry with children closes at EndChildren, one without as soon as it is inserted, which
  // puts g before f.
  unit->Insert(parent, "f");  // at 26
  Writer::Entry child(unit->NewEntryReference(), 0x34, false);
  unit->Insert(child, "g");  // at 27
  Writer::Entry unnamed(unit->NewEntryReference(), 0x34, false);
  // An empty name leaves the entry out of the table, though it still takes its byte in the unit.
  unit->Insert(unnamed, "");
  unit->EndChildren();
  unit->Finish(KbLabel(), 0);
  WrittenObject written(object);
  const ElfFileView::SectionHeader* names = written.view.Find(".debug_pubnames");
  // The length 0x1a is 26: 10 bytes of header, 6 for each name with its offset, and 4 zeros at the
  // end. The literal below is split before the f, which would otherwise be read as another digit
  // of the escape \x1a.
  ASSERT_NE(names, nullptr);
  // Length, version 2, the unit's offset and size (31), then g (27) before f (26).
  EXPECT_EQ(written.view.Contents(*names), std::string("\0\0\0\x1a\0\x02\0\0\0\0\0\0\0\x1f"
                                                        "\0\0\0\x1bg\0\0\0\0\x1a" "f\0\0\0\0\0", 30));
}

TEST_F(DebugInfo, AbbreviationsAreWrittenInTableOrderNotInCodeOrder) {
  std::unique_ptr<Unit> unit = NewUnit(Description());
  // This entry gets code 2, after the top entry's 1, yet its shape comes first in the table.
  // Entries name shapes by code, so the table's order doesn't affect them.
  Writer::Entry array(unit->NewEntryReference(), 0x01, false);
  unit->Insert(array);
  unit->Finish(KbLabel(), 0);
  writer.Finish();
  const Bytes abbrev = BytesOf(LastSection(object, ".debug_abbrev"));
  ASSERT_GE(abbrev.size(), 5u);
  EXPECT_EQ(Bytes(abbrev.begin(), abbrev.begin() + 5), (Bytes{2, 0x01, 0, 0, 0}));  // code 2 first
  EXPECT_EQ(abbrev[5], 1);
}

TEST_F(DebugInfo, ValuesTakeTheirFormsWidthsAndSigns) {
  std::unique_ptr<Unit> unit = NewUnit(Description());
  Writer::Entry entry(unit->NewEntryReference(), 0x34, false);
  entry.AddUData(0x3b, 0x1'0000'0005);  // low 32 bits
  entry.AddSData(0x1c, 0x1'FFFF'FFFF);  // -1 from its low 32 bits
  entry.AddData2(0x0b, 0x1234);
  entry.AddData4(0x0b, 0x12345678);
  entry.AddBlock(0x02, ByteVector{0x91, 0x7C});
  unit->Insert(entry);
  unit->Finish(KbLabel(), 0);
  // After the code, 5 and -1 take one byte each, 0x7F being -1 in signed LEB128. The fixed forms
  // keep 2 and 4 bytes, and the block is preceded by its length 2.
  EXPECT_EQ(AfterTop(BytesOf(unit->TopEntry()->unit->info)),
            (Bytes{2, 5, 0x7F, 0x12, 0x34, 0x12, 0x34, 0x56, 0x78, 2, 0x91, 0x7C, 0}));
}

TEST_F(DebugInfo, AValueThatDoesNotMatchItsFormStops) {
  struct Case {
    uint32_t form;
    ByteVector value;
    const char* text;
  };
  // data4 and ref4 get one byte instead of four, ref_addr gets three, and the block announces 3
  // bytes that don't follow. The last form is one that Insert doesn't take at all.
  const std::vector<Case> cases = {
      {Writer::kData4, {7}, "ElfDebugInfoWriter::CompilationUnit::Impl::Insert: unexpected data4 attribute form"},
      {Writer::kBlock, {3}, "ElfDebugInfoWriter::CompilationUnit::Impl::Insert: unexpected block attribute form"},
      {Writer::kRefAddr, {3, 0, 0}, "ElfDebugInfoWriter::CompilationUnit::Impl::Insert unexpected ref_addr attribute form"},
      {Writer::kRef4, {3}, "ElfDebugInfoWriter::CompilationUnit::Impl::Insert unexpected ref4 attribute form"},
      {0x0c, {}, "ElfDebugInfoWriter::CompilationUnit::Impl::Insert: unexpected attribute form"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    // A new unit for each case, so that nothing a stopped Insert leaves behind reaches the next
    // one.
    std::unique_ptr<Unit> unit = NewUnit(Description());
    Writer::Entry entry(unit->NewEntryReference(), 0x34, false);
    // AddValue takes a form and bytes that don't agree; the mismatch is reported only on Insert.
    entry.AddValue(0x3b, c.form, c.value);
    EXPECT_THAT(StopReport([&] { unit->Insert(entry); }), HasSubstr(c.text));
  }
}

}  // namespace

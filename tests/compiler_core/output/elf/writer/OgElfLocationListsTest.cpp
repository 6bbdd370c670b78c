// Location and range lists: frame bases of functions (a stretch per rule of the call frame
// address, ranges without call frame information left out), variables' places (a block for
// one place, else a list bounded by the block's code), and base-address selections for ranges
// in another segment.
#include "compiler_core/output/elf/writer/OgElfFrameBase.h"

#include "compiler_core/output/elf/writer/OgElfRangeListWriter.h"
#include "compiler_core/output/elf/writer/OgElfVariableLocations.h"
#include "compiler_core/output/generator/OgSegmentPart.h"
#include "tests/compiler_core/output/cfi/CfiTestTable.h"
#include "tests/compiler_core/output/dwarf/DwarfTestSupport.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

using Bytes = SectionBytes;
using Unit = ElfDebugInfoWriter::CompilationUnit;

constexpr uint8_t kAbsolute = 9, kLinkOnly = 0x7E;
constexpr uint32_t kBlock2 = 3;
constexpr uint8_t kBreg2 = 0x72;  // SP is column 2

class OgElfLocationListsTest : public testing::Test {
protected:
  OgElfLocationListsTest() {
    holder.line = object.AddSection(".debug_line", ElfObject::kShtProgbits, false, 0, 0);
    Unit::Description description;
    description.name = "m.c";
    description.producer = "p";
    description.lineHolder = &holder;
    unit = std::make_unique<Unit>(writer, services, description);
  }

  // A function entry with the frame base of its ranges.
  void Function(uint32_t startSegment, const std::vector<OgElfCodeRange>& ranges) {
    OgElfSortCallFrameRows(rows);
    const ElfResourceIndexTranslator registers(t.names, &columns);
    ElfDebugInfoWriter::Entry entry(unit->NewEntryReference(), 0x2e, false);
    OgElfAddFrameBase(entry, unit->LocationListSection(), startSegment, ranges, rows,
                      {registers, services, kAbsolute, kBlock2});
    unit->Insert(entry);
  }

  // A variable entry with the location of its places.
  void Variable(uint32_t startSegment, const std::vector<const OgElfCodeArea*>& areas,
                const std::vector<OgElfCodeRange>& blockRanges) {
    const ElfResourceIndexTranslator registers(t.names, &columns);
    ElfDebugInfoWriter::Entry entry(unit->NewEntryReference(), 0x34, false);
    OgElfAddVariableLocation(entry, *unit, startSegment, areas, blockRanges, {registers, services, kAbsolute, kBlock2}, 0);
    unit->Insert(entry);
  }
  OgVariableLocationHistory::Entry In(OgCfiResourceRef resource, OgSegmentPart& part, uint32_t offset) {
    return {OgVariableLocation::FromRegisters(pool.Intern({DiResourceTuple::Element(resource)})), &part, offset};
  }
  // The entries after the unit header and its top entry.
  Bytes Entries() {
    unit->Finish(KbLabel(), 0);
    writer.Finish();
    return Tail(WrittenObject(object).Contents(unit->TopEntry()->unit->info), 11 + 1 + 4 + 2 + 4 + 4);
  }

  void Row(uint32_t segment, uint32_t offset, const OgCallFrameInfo& information) {
    rows.push_back({KbLabel(KbLabel::kLocal, segment, offset), information});
  }

  OgCallFrameInfo Information(uint32_t size) { return OgCallFrameInfo(common, size, {}); }

  CfiTestTable t;
  ElfResourceNames columns = CfiTestColumns();
  OgCallFrameInfo::CommonRef common = CfiTestCommon(t, columns);  // the address at SP + 3
  std::vector<OgElfCallFrameRow> rows;
  DiResourceTuplePool pool;

  ElfObject object{"m.c", "", "", false, 0, 186, 1};
  TestServices services{object};
  TestLineHolder holder;
  ElfDebugInfoWriter writer{object, kAbsolute, kLinkOnly, 0};
  std::unique_ptr<Unit> unit;
};

TEST_F(OgElfLocationListsTest, EachRuleOfTheCallFrameAddressIsAStretchOfTheList) {
  OgCallFrameInfo f = Information(6);
  f.Advance(1);
  f.CfaOffset(t.cfa, t.sp, 4);
  f.Advance(2);
  f.SameValue(t.x);  // no change of the address: the stretch goes on
  f.Advance(5);
  f.CfaOffset(t.cfa, t.sp, 3);
  Row(1, 2, f);
  // g: code in segment 1 and in segment 2, each part with call frame information of its own.
  Row(1, 8, Information(2));
  OgCallFrameInfo gPart = Information(4);
  gPart.Advance(2);
  gPart.CfaOffset(t.cfa, t.sp, 200);
  Row(2, 0, gPart);

  Function(1, {{1, 2, 8}});
  Function(1, {{1, 8, 10}, {3, 0, 2}, {2, 0, 4}});
  Function(1, {{3, 0, 2}, {1, 8, 12}});  // nothing covers it: no frame base
  unit->Finish(KbLabel(), 0);
  writer.Finish();

  WrittenObject written(object);
  // After the unit header and the top entry: f and g with their lists' offsets, then the third.
  EXPECT_EQ(Tail(written.Contents(unit->TopEntry()->unit->info), 11 + 1 + 4 + 2 + 4 + 4),
            (Bytes{2, 0, 0, 0, 0, 2, 0, 0, 0, 44, 3, 0}));
  const Bytes f0{0, 0, 0, 2, 0, 0, 0, 3, 0, 2, kBreg2, 3};
  const Bytes f1{0, 0, 0, 3, 0, 0, 0, 7, 0, 2, kBreg2, 4};
  const Bytes f2{0, 0, 0, 7, 0, 0, 0, 8, 0, 2, kBreg2, 3};
  const Bytes g0{0, 0, 0, 8, 0, 0, 0, 10, 0, 2, kBreg2, 3};
  const Bytes base{0xFF, 0xFF, 0xFF, 0xFF, 0, 0, 0, 0};
  const Bytes g1{0, 0, 0, 0, 0, 0, 0, 2, 0, 2, kBreg2, 3};
  const Bytes g2{0, 0, 0, 2, 0, 0, 0, 4, 0, 3, kBreg2, 0xC8, 0x01};
  const Bytes end(8, 0);
  Bytes expected;
  for (const Bytes* part : {&f0, &f1, &f2, &end, &g0, &base, &g1, &g2, &end})
    expected.insert(expected.end(), part->begin(), part->end());
  EXPECT_EQ(written.Contents(unit->LocationListSection()), expected);
  EXPECT_EQ(written.Relocations(unit->LocationListSection()),
            (std::vector<RelocationEntry>{{60, kAbsolute, "L1_2_0"}}));
}

TEST_F(OgElfLocationListsTest, StretchesKeepToTheRange) {
  OgCallFrameInfo f = Information(6);
  f.Advance(1);
  f.CfaOffset(t.cfa, t.sp, 4);
  f.Advance(5);
  f.CfaOffset(t.cfa, t.sp, 3);
  Row(1, 2, f);
  // A block inside the code, and one ending where the address changes: no empty stretch, which
  // would read as the end of the list.
  Function(1, {{1, 4, 6}});
  Function(1, {{1, 2, 7}});
  EXPECT_EQ(BytesOf(unit->LocationListSection()),
            (Bytes{0, 0, 0, 4, 0, 0, 0, 6, 0, 2, kBreg2, 4, 0, 0, 0, 0, 0, 0, 0, 0,  //
                   0, 0, 0, 2, 0, 0, 0, 3, 0, 2, kBreg2, 3, 0, 0, 0, 3, 0, 0, 0, 7, 0, 2, kBreg2, 4,
                   0, 0, 0, 0, 0, 0, 0, 0}));
}

TEST_F(OgElfLocationListsTest, OnePlaceForTheWholeAreaIsABlock) {
  OgNormalSegmentPart code(".text", 1, 1, 0, 2, 0);
  const OgElfCodeArea single{In(t.a, code, 0)}, late{In(t.a, code, 1)}, empty;
  Variable(code.Id(), {&single}, {});
  Variable(code.Id(), {&late}, {{code.Id(), 0, 4}});  // not from the area's start: a list
  Variable(code.Id(), {&empty}, {});                   // no place: no location
  EXPECT_EQ(Entries(), (Bytes{2, 1, 0x50,         // DW_AT_location as a block: DW_OP_reg0
                              3, 0, 0, 0, 0,      // as a list, at offset 0
                              4, 0}));
  EXPECT_EQ(BytesOf(unit->LocationListSection()), (Bytes{0, 0, 0, 1, 0, 0, 0, 4, 0, 1, 0x50, 0, 0, 0, 0, 0, 0, 0, 0}));
}

TEST_F(OgElfLocationListsTest, PlacesLastToTheNextPlaceAndTheLastToTheEndOfItsBlock) {
  OgNormalSegmentPart first(".text", 1, 1, 0, 2, 0), second(".text2", 1, 1, 0, 2, 0);
  first.AddText("\tcode", 10);
  second.AddText("\tcode", 6);
  const uint32_t a = first.Id(), b = second.Id();
  // Two places at one offset: the later one holds. The last place in each area runs to the
  // end of the block's range that holds it, else to the end of its part, unless that is no
  // further than its start.
  const OgElfCodeArea one{In(t.a, first, 2), In(t.x, first, 2), In(t.a, first, 5)};
  const OgElfCodeArea two{In(t.x, second, 0)};
  const OgElfCodeArea three{In(t.a, first, 9), In(t.x, first, 10)};
  Variable(a, {&one, &two, &three}, {{a, 0, 8}});
  Entries();
  const Bytes expected{0, 0, 0, 2, 0, 0, 0, 5, 0, 1, 0x51,      //
                       0, 0, 0, 5, 0, 0, 0, 8, 0, 1, 0x50,      //
                       0xFF, 0xFF, 0xFF, 0xFF, 0, 0, 0, 0,      // the second part
                       0, 0, 0, 0, 0, 0, 0, 6, 0, 1, 0x51,      //
                       0xFF, 0xFF, 0xFF, 0xFF, 0, 0, 0, 0,      // back to the first
                       0, 0, 0, 9, 0, 0, 0, 10, 0, 1, 0x50,     //
                       0, 0, 0, 0, 0, 0, 0, 0};
  EXPECT_EQ(BytesOf(unit->LocationListSection()), expected);
  EXPECT_EQ(services.requests, (std::vector<KbLabel>{KbLabel(KbLabel::kLocal, b, 0), KbLabel(KbLabel::kLocal, a, 0)}));
}

TEST_F(OgElfLocationListsTest, OneRangeIsTwoAddressesSeveralARangeListFromTheOwnSegment) {
  const KbLabel functionStart(KbLabel::kLocal, 1, 2);
  ElfDebugInfoWriter::Entry function(unit->NewEntryReference(), 0x2e, false);
  OgElfAddCodeRanges(function, *unit, {{1, 2, 8}}, 1, &functionStart, services, kAbsolute);
  unit->Insert(function);
  ElfDebugInfoWriter::Entry block(unit->NewEntryReference(), 0x0b, false);
  OgElfAddCodeRanges(block, *unit, {{1, 3, 5}}, 1, nullptr, services, kAbsolute);
  unit->Insert(block);
  std::vector<OgElfCodeRange> split{{2, 0, 4}, {1, 8, 10}, {1, 12, 14}};
  OgElfOrderRanges(split, 1);
  ElfDebugInfoWriter::Entry spread(unit->NewEntryReference(), 0x2e, false);
  OgElfAddCodeRanges(spread, *unit, split, 1, nullptr, services, kAbsolute);
  unit->Insert(spread);
  unit->Finish(KbLabel(), 0);
  writer.Finish();

  WrittenObject written(object);
  const ElfObject::Section info = unit->TopEntry()->unit->info;
  // Addends in place: the function from its own address, the block and the ends from the
  // start of their segment; then the list's offset.
  EXPECT_EQ(Tail(written.Contents(info), 26),
            (Bytes{2, 0, 0, 0, 0, 0, 0, 0, 8, 3, 0, 0, 0, 3, 0, 0, 0, 5, 4, 0, 0, 0, 0, 0}));
  EXPECT_THAT(written.Relocations(info),
              testing::IsSupersetOf({RelocationEntry{27, kAbsolute, "L1_1_2"}, RelocationEntry{31, kAbsolute, "L1_1_0"},
                                     RelocationEntry{36, kAbsolute, "L1_1_0"}, RelocationEntry{40, kAbsolute, "L1_1_0"}}));
  EXPECT_EQ(written.Contents(unit->RangeListSection()),
            (Bytes{0, 0, 0, 8, 0, 0, 0, 10, 0, 0, 0, 12, 0, 0, 0, 14,            //
                   0xFF, 0xFF, 0xFF, 0xFF, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 4,  // segment 2
                   0, 0, 0, 0, 0, 0, 0, 0}));
}

TEST_F(OgElfLocationListsTest, ARangeListNeedsABaseSelectionOnlyWhenTheSegmentChanges) {
  ElfObject::Section ranges = unit->RangeListSection();
  OgElfRangeListWriter list(ranges, 4, services, kAbsolute);
  list.AddRange(4, 0, 6);
  list.AddRange(4, 10, 12);
  list.AddRange(5, 0, 2);
  list.AddRange(4, 12, 14);
  EXPECT_FALSE(list.Finished());
  list.End();
  EXPECT_TRUE(list.Finished());
  EXPECT_EQ(BytesOf(ranges), (Bytes{0, 0, 0, 0, 0, 0, 0, 6, 0, 0, 0, 10, 0, 0, 0, 12,              //
                                    0xFF, 0xFF, 0xFF, 0xFF, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 2,     // segment 5
                                    0xFF, 0xFF, 0xFF, 0xFF, 0, 0, 0, 0, 0, 0, 0, 12, 0, 0, 0, 14,  // back to 4
                                    0, 0, 0, 0, 0, 0, 0, 0}));
  EXPECT_EQ(services.requests, (std::vector<KbLabel>{KbLabel(KbLabel::kLocal, 5, 0), KbLabel(KbLabel::kLocal, 4, 0)}));
}

}  // namespace

// Segment parts and their content lines: what the kinds answer, sizes, section markers, and
// the bytes and listing lines the assembler attaches to a line.
#include "compiler_core/output/encoding/ByteVector.h"
#include "compiler_core/output/generator/OgLabelAliases.h"
#include "compiler_core/output/generator/OgModuleLabels.h"
#include "compiler_core/output/generator/OgSegmentPart.h"
#include "compiler_core/output/generator/TextDataItem.h"
#include "tests/compiler_core/output/generator/LoggingFilter.h"
#include "tests/compiler_core/output/generator/PartTables.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <sstream>
#include <tuple>

namespace {

// The fifth constructor argument of a normal part picks its ordering answer: 0 keeps order, 1
// neither keeps it nor allows reordering, 2 allows reordering. Absolute and common parts allow
// reordering here. The number after the name differs by kind as well: it is the alignment of a
// normal or common part, but the address of an absolute one, whose alignment is 1. A common part
// takes its origin next, so ("c", 8, 16, ...) answers alignment 8 and origin 16.
TEST(OgSegmentPart, KindsAnswerTheirOwnQuestions) {
  struct Case {
    // Shared ownership lets the cases sit in a braced vector: its initializer list is copied from,
    // and a unique_ptr could not be copied.
    std::shared_ptr<OgSegmentPartConcrete> part;
    bool absolute, allowsReorder, keepsOrder;
    uint32_t address, alignment, origin;
  };
  for (const Case& c : std::vector<Case>{
           {std::make_shared<OgNormalSegmentPart>("n0", 4, 1, 0, 0, 0), false, false, true, 0, 4, 0},
           {std::make_shared<OgNormalSegmentPart>("n1", 2, 1, 0, 1, 0), false, false, false, 0, 2, 0},
           {std::make_shared<OgNormalSegmentPart>("n2", 1, 1, 0, 2, 0), false, true, false, 0, 1, 0},
           {std::make_shared<OgAbsoluteSegmentPart>("a", 0x8000, 1, 0, 0), true, true, false, 0x8000, 1, 0},
           {std::make_shared<OgCommonSegmentPart>("c", 8, 16, 3, 0, 0), false, true, false, 0, 8, 16}}) {
    EXPECT_EQ(c.part->IsAbsolute(), c.absolute) << c.part->Name();
    EXPECT_EQ(c.part->AllowsReorder(), c.allowsReorder) << c.part->Name();
    EXPECT_EQ(c.part->KeepsOrder(), c.keepsOrder) << c.part->Name();
    EXPECT_EQ(c.part->Address(), c.address) << c.part->Name();
    EXPECT_EQ(c.part->Alignment(), c.alignment) << c.part->Name();
    EXPECT_EQ(c.part->Origin(), c.origin) << c.part->Name();
  }
}

// Ids run on across kinds: an absolute part made right after a normal one gets the next number.
// The part number is a separate value and stays -1 until something assigns it.
TEST(OgSegmentPart, IdsFollowCreationAndNumbersComeLater) {
  OgNormalSegmentPart first("a", 1, 1, 0, 0, 0);
  OgAbsoluteSegmentPart second("b", 0, 1, 0, 0);
  // Compared relative to the first part, since parts made by other tests in the same process may
  // already have advanced the ids. No other part may be created between these two.
  EXPECT_EQ(second.Id(), first.Id() + 1);
  EXPECT_EQ(first.PartNumber(), -1);
}

// The size is a high-water mark, not a sum of bytes. Offset 100 makes it 100; going back to 10 and
// adding 2 bytes ends at 12, which leaves it alone; 2 bytes at 99 end at 101 and raise it.
TEST(OgSegmentPart, SizeIsTheFurthestOffsetReached) {
  OgNormalSegmentPart part("a", 1, 1, 0, 0, 0);
  EXPECT_TRUE(part.IsEmpty());
  part.SetOffset(100);
  EXPECT_EQ(part.Size(), 100u);
  // Moving the offset counts as content even though no byte was added, so a part holding nothing
  // but an origin is not dropped as empty.
  EXPECT_FALSE(part.IsEmpty()) << "an origin line";
  part.SetOffset(10);
  part.AddText("\tDC8\t1, 2", 2);
  EXPECT_EQ(part.Size(), 100u);
  part.SetOffset(99);
  part.AddText("\tDC16\t1", 2);
  EXPECT_EQ(part.Size(), 101u);
}

TEST(OgSegmentPart, SectionMarkersRecordThatTheyWereSet) {
  OgNormalSegmentPart part("a", 1, 1, 0, 0, 0);
  EXPECT_FALSE(part.WritableIsSet());
  // Setting the marker to false is still setting it: WritableIsSet tells an explicit "not
  // writable" from a part nobody has marked.
  part.MarkWritable(false);
  EXPECT_TRUE(part.WritableIsSet());
  EXPECT_FALSE(part.IsWritable());
  part.MarkExecutable(true);
  // A later false does not take back an earlier true, so one executable request is enough to keep
  // the part executable.
  part.MarkExecutable(false);
  EXPECT_TRUE(part.IsExecutable());
  // Allocation works the other way round from the markers above: it holds from the start and has
  // to be switched off.
  EXPECT_TRUE(part.IsAllocated());
  part.SetNotAllocated();
  EXPECT_FALSE(part.IsAllocated());
}

// Facts recorded between two texts are held for the next line and replayed ahead of it, in the
// order shown by the expected log. Three of the calls leave no trace there: the source position
// suppression, the attribute with a null key, and the label whose name was never output. The tabs
// of the text reach the log expanded to columns of eight.
TEST(OgSegmentPart, ReplayPutsEachFactInFrontOfItsLine) {
  OgCommonSegmentPart part("c", 2, 4, 3, 0, 1);
  OgAsmLabelConcrete used("used", nullptr, OgAsmLabelConcrete::kLocal);
  OgAsmLabelConcrete quiet("quiet", nullptr, OgAsmLabelConcrete::kLocal);
  // Outputting the name is what sets this label apart from "quiet". Both are defined at the same
  // place, but the replay reports just this one.
  used.OutputName();
  const int key = 0;
  part.SuppressSourcePosition();
  part.SetFunctionAttribute(&key, 7);
  part.SetFunctionAttribute(nullptr, 8);
  part.DefineLabel(used, 0);
  part.DefineLabel(quiet, 0);
  part.AddText("\tDC8\t1", 1);
  part.SetOffset(8);
  part.SetMode(9);
  part.AddText("\tDC8\t2", 1);
  // No text follows the annotation, so this also checks that facts left over after the last line
  // are still replayed at the end.
  part.AddAnnotation("end");
  PartTables tables;
  EXPECT_EQ(tables.Replay(part),
            (std::vector<std::string>{"BeginCommonSegment c align=2 origin=4", "FunctionAttribute 7", "DefineLabel used",
                                      "Bytes '        DC8     1' 1", "DoNewOffset 8", "ModeChange 9",
                                      "Bytes '        DC8     2' 1", "Annotation end"}));
}

// Offsets are worked out from the lines in front of a label. The 2-byte LD puts "second" at 2, and
// "inside" adds its own 1 to reach 3. The LDW ends at 5, but the origin moves on to 16 for
// "moved", and the 1-byte RET leaves "last" at 17.
TEST(OgSegmentPart, LabelsLieAtTheStartOfTheirLinePlusTheirOffset) {
  PartTables tables;
  OgModuleLabels& labels = tables.labels;
  OgNormalSegmentPart part("CODE", 1, 1, 0, 2, 0);
  OgAsmLabelConcrete* first = labels.LocalLabel("first");
  OgAsmLabelConcrete* second = labels.LocalLabel("second");
  OgAsmLabelConcrete* inside = labels.LocalLabel("inside");
  OgAsmLabelConcrete* moved = labels.LocalLabel("moved");
  OgAsmLabelConcrete* last = labels.LocalLabel("last");
  part.DefineLabel(*first, 0);
  part.AddText("\tLD\tA, #1", 2);
  part.DefineLabel(*second, 0);
  part.DefineLabel(*inside, 1);
  part.AddText("\tLDW\tX, #2", 3);
  part.SetOffset(16);
  part.DefineLabel(*moved, 0);
  part.AddText("\tRET", 1);
  // There is no line after this label, so it must take the end of the part as its place instead of
  // getting lost.
  part.DefineLabel(*last, 0);
  // The definitions are read from the label table after Emit has run over the part with the
  // table's services.
  tables.Emit(part);
  for (const auto& [label, offset] : std::vector<std::pair<OgAsmLabelConcrete*, uint32_t>>{
           {first, 0}, {second, 2}, {inside, 3}, {moved, 16}, {last, 17}}) {
    EXPECT_EQ(labels.DefinitionOf(*label).offset, offset) << label->Name();
    EXPECT_EQ(labels.DefinitionOf(*label).part, &part) << label->Name();
  }
}

// The object writers tell code labels from data labels by the mode a label was defined in.
TEST(OgSegmentPart, LabelsCarryTheModeOfTheirLine) {
  PartTables tables;
  OgModuleLabels& labels = tables.labels;
  OgNormalSegmentPart part("CODE", 1, 1, 0, 2, 0);
  // The starting mode has to be given before the first label: "entry" is defined with no SetMode
  // in front of it and gets its mode, 1, from here.
  part.StartInMode(OgSegmentPartConcrete::InitialMode(1, true));
  OgAsmLabelConcrete* entry = labels.LocalLabel("entry");
  OgAsmLabelConcrete* table = labels.LocalLabel("table");
  part.DefineLabel(*entry, 0);
  part.AddText("\tRET", 1);
  // The change applies from here on. "table" gets 9 while "entry", defined earlier, keeps 1.
  part.SetMode(9);
  part.DefineLabel(*table, 0);
  tables.Emit(part);
  EXPECT_EQ(labels.DefinitionOf(*entry).info, 1u);
  EXPECT_EQ(labels.DefinitionOf(*table).info, 9u);
  // The starting mode depends on the segment type, and 0 is the answer both for type 5 and for a
  // type 1 segment that is not described.
  for (const auto& [segmentType, described, mode] : std::vector<std::tuple<int32_t, bool, int32_t>>{
           {1, true, 1}, {2, true, 17}, {3, true, 9}, {5, true, 0}, {1, false, 0}})
    EXPECT_EQ(OgSegmentPartConcrete::InitialMode(segmentType, described), mode) << segmentType;
}

// The requirement turns into a REQUIRE line of zero bytes, so the size stays at the single byte of
// the NOP. A repeated request for the same label adds no second line, even with text in between.
TEST(OgSegmentPart, ALabelIsRequiredOnceAndCountsAsUsed) {
  PartTables tables;
  OgModuleLabels& labels = tables.labels;
  OgAsmLabelConcrete* target = labels.ExternLabel("target", false);
  OgNormalSegmentPart part("CODE", 1, 1, 0, 2, 0);
  part.Require(*target);
  part.AddText("\tNOP", 1);
  part.Require(*target);
  EXPECT_TRUE(target->IsUsed());
  EXPECT_EQ(part.Size(), 1u);
  // The whole log is kept so that a failed count can print what was replayed instead.
  const std::vector<std::string> log = tables.Replay(part);
  EXPECT_EQ(std::count(log.begin(), log.end(), "Bytes '        REQUIRE target' 0"), 1) << testing::PrintToString(log);
}

// Aliases from a table, as the output generator keeps them.
class TableAliases final : public OgLabelAliases {
public:
  // The result is a reference, so the empty answer needs an object that outlives the call; the
  // static list serves all labels without an entry.
  const List& AliasesOf(const OgAsmLabelConcrete& label) const override {
    static const List kNone;
    auto found = table.find(&label);
    return found == table.end() ? kNone : found->second;
  }
  // Keyed by the address of the label, not its name, so two labels with equal names would still
  // have separate entries.
  std::map<const OgAsmLabelConcrete*, List> table;
};

// Each alias lies at its label's offset plus its own, and aliases of aliases are followed. "entry"
// stands at 1 after the NOP, "second" at 1 + 2 = 3 and "third" at 3 + 1 = 4. The circle leads back
// to "entry" at 3, where it must neither loop for ever nor replace the first definition at 1.
TEST(OgSegmentPart, AliasesAreDefinedWithTheirLabelEvenInCircles) {
  PartTables tables;
  OgModuleLabels& labels = tables.labels;
  OgAsmLabelConcrete* entry = labels.PublicLabel("entry", false);
  OgAsmLabelConcrete* second = labels.PublicLabel("second_entry", false);
  OgAsmLabelConcrete* third = labels.PublicLabel("third_entry", false);
  TableAliases aliases;
  aliases.table[entry] = {{second, 2}};
  aliases.table[second] = {{third, 1}, {entry, 0}};  // back to where it started
  OgNormalSegmentPart part("CODE", 1, 1, 0, 2, 0);
  // Starts from the services of the tables and swaps in the aliases alone, so that the labels are
  // still defined in the table the test reads.
  OgSegmentPartConcrete::Services services = tables.Services();
  services.aliases = &aliases;
  part.UseServices(services);
  part.AddText("\tNOP", 1);
  part.DefineLabel(*entry, 0);
  part.AddText("\tRET", 1);
  tables.Emit(part);
  EXPECT_EQ(labels.DefinitionOf(*entry).offset, 1u);
  EXPECT_EQ(labels.DefinitionOf(*second).offset, 3u);
  EXPECT_EQ(labels.DefinitionOf(*third).offset, 4u);
}

TEST(TextDataItem, AttachedRunsAreWrittenInOrder) {
  const uint8_t a[] = {1, 2}, b[] = {3}, c[] = {4, 5, 6};
  TextDataItem item("\tLD\tA, #1", true);
  EXPECT_FALSE(item.HasData());
  item.AttachBytes(2, a, nullptr);
  // An empty run with no data pointer is allowed between the others and adds nothing to the
  // output.
  item.AttachBytes(0, nullptr, "");
  item.AttachBytes(1, b, nullptr);
  item.AttachBytes(3, c, nullptr);
  ByteVector out;
  item.WriteData(out);
  EXPECT_EQ(out, (ByteVector{1, 2, 3, 4, 5, 6}));
}

// Later lines start under the text that follows the first space: "0000 " is five characters, so
// they get five blanks. That space needs text on both sides. With no space, one at the very start
// or one at the very end, the indent is 11 blanks.
TEST(TextDataItem, LaterListingLinesAreIndentedUnderTheFirstLinesText) {
  struct Case {
    // The two leading control characters of the second case appear neither in the line nor in its
    // indent. Its literal is split because a hex escape would otherwise swallow the digits that
    // follow it.
    const char* listing;
    std::vector<std::string> lines;
  };
  for (const Case& c : std::vector<Case>{
           {"0000 5A\tINCW\nnext", {"0000 5A\tINCW", "     next"}},
           {"\x02" "\x07" "0000 5A\nx", {"0000 5A", "     x"}},
           {"nospace\nx", {"nospace", std::string(11, ' ') + "x"}},
           {" lead\nx", {" lead", std::string(11, ' ') + "x"}},
           {"tail \nx", {"tail ", std::string(11, ' ') + "x"}}}) {
    TextDataItem item("", false);
    // Zero bytes are attached: listing lines can be there without data.
    item.AttachBytes(0, nullptr, c.listing);
    std::vector<std::string> lines;
    item.ForEachListingLine([&](const std::string& line) { lines.push_back(line); });
    EXPECT_EQ(lines, c.lines) << c.listing;
  }
}

}  // namespace

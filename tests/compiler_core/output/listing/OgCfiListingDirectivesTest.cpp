// Call frame directives of the assembler file, line by line: the names and common blocks each
// written once, the labels and qualifiers of data blocks, the wrapping and quoting of resource
// names, what an ELF object has no column for, rows that fall inside an instruction, and the
// stop on a frame of no known kind.
#include "compiler_core/output/listing/OgCfiListingDirectives.h"

#include "compiler_core/output/segments/OgSegmentConstants.h"
#include "tests/compiler_core/output/cfi/CfiTestTable.h"
#include "tests/support/ConsoleStop.h"

#include <gtest/gtest.h>

#include <sstream>

namespace {

// A base common part over the test table, its frame address `cfaOffset` above SP.
OgCallFrameInfo::CommonRef Common(const CfiTestTable& t, std::int32_t cfaOffset) {
  OgCallFrameInfoData initial(t.names);
  initial.CfaOffset(t.cfa, t.sp, cfaOffset);
  initial.SavedInFrame(t.pc, t.cfa, -2);
  initial.Undefined(t.x);
  return OgCallFrameInfo::Common::CreateBase(t.names, nullptr, 1, 1, t.pc, OgSegmentConstants::Code, initial, false);
}

// Call frame information of `size` bytes whose frame address moves at the offsets given.
OgCallFrameInfo Moves(const CfiTestTable& t, std::uint32_t size,
                      std::initializer_list<std::pair<std::uint32_t, std::int32_t>> rows) {
  OgCallFrameInfo information(Common(t, 3), size, {nullptr, "f"});
  for (const auto& [offset, cfaOffset] : rows) {
    if (offset) information.Advance(offset);
    information.CfaOffset(t.cfa, t.sp, cfaOffset);
  }
  return information;
}

// The directives as the file would get them, one line each without the indentation.
struct Directives {
  explicit Directives(bool elf = false)
      : writer("CFI", "//", elf, [](std::ostream& out, const std::string& line) { out << line << "\n"; }) {}

  void Begin(const OgCallFrameInfo& information, const std::string& function,
             const std::vector<std::string>& labels = {}) {
    writer.BeginBlock(information, function, labels, callFrames, body);
  }

  OgCfiListingDirectives writer;
  std::ostringstream callFrames;
  std::ostringstream body;
};

const char* const kTableBlock =
    "\n"
    "CFI Names cfiNames0\n"
    "CFI StackFrame CFA SP DATA\n"
    "CFI Resource A:8, X:16, SP:16\n"
    "CFI VirtualResource ?RET:16\n"
    "CFI Resource PC:16, PCH:8, PCL:8\n"
    "CFI ResourceParts PC PCH, PCL\n"
    "CFI EndNames cfiNames0\n";

// The block of a base common part over the test table, its frame address rule given.
std::string BaseCommonBlock(int label, const std::string& cfaRule) {
  const std::string name = "cfiCommon" + std::to_string(label);
  return "\nCFI Common " + name +
         " Using cfiNames0\nCFI CodeAlign 1\nCFI DataAlign 1\nCFI ReturnAddress PC CODE\nCFI " + cfaRule +
         "\nCFI PC Frame(CFA, -2)\nCFI X Undefined\nCFI EndCommon " + name + "\n\n";
}

TEST(CfiDirectives, AnEqualNamesTableIsWrittenOnceAndEachCommonOnceInTheOrderOfNeed) {
  const CfiTestTable first, equal;
  Directives d;
  d.Begin(OgCallFrameInfo(Common(first, -2), 1, {nullptr, "f"}), "f");
  d.Begin(OgCallFrameInfo(Common(equal, -2), 1, {nullptr, "g"}), "g");
  d.Begin(OgCallFrameInfo(Common(equal, 3), 1, {nullptr, "h"}), "h");
  EXPECT_EQ(d.callFrames.str(), kTableBlock + BaseCommonBlock(0, "CFA SP+-2") + BaseCommonBlock(1, "CFA SP+3"));
  EXPECT_NE(d.body.str().find("CFI Block cfiBlock1 Using cfiCommon0\n"), std::string::npos) << d.body.str();
  EXPECT_NE(d.body.str().find("CFI Block cfiBlock2 Using cfiCommon1\n"), std::string::npos) << d.body.str();
}

// An extension's names block follows its parent's; the extended common follows its base and
// holds only its own rules.
TEST(CfiDirectives, ACommonWithABaseWritesTheBaseFirstAndThenOnlyItsOwnRules) {
  const CfiTestTable t;
  OgCfiNamesRef more = OgCfiNames::CreateExtension(t.names);
  const OgCfiFrameRef base = more.AddBaseAddressFrame(OgSegmentConstants::Data);
  const OgCfiResourceRef cell = more.AddFrameCell(base, 4, 8);
  OgCallFrameInfoData initial(more);
  initial.Notused(base);
  initial.Undefined(cell);
  Directives d;
  d.Begin(OgCallFrameInfo(OgCallFrameInfo::Common::CreateExtended(Common(t, 2), more, initial), 1, {nullptr, "f"}),
          "f");
  EXPECT_EQ(d.callFrames.str(), kTableBlock +
                                    std::string("\n"
                                                "CFI Names cfiNames1 Extends cfiNames0\n"
                                                "CFI BaseAddress CBA_1 DATA\n"
                                                "CFI FrameCell FCC_CBA_1_4_8 CBA_1(4):8\n"
                                                "CFI EndNames cfiNames1\n") +
                                    BaseCommonBlock(1, "CFA SP+2") +
                                    "\n"
                                    "CFI Common cfiCommon0 Extends cfiCommon1 Using cfiNames1\n"
                                    "CFI CBA_1 Notused\n"
                                    "CFI FCC_CBA_1_4_8 Undefined\n"
                                    "CFI EndCommon cfiCommon0\n"
                                    "\n");
}

// Blocks are numbered through the file whatever their kind; a block begun while another is
// pending qualifies its lines, and so does every row while both are pending, but never a
// Block or EndBlock line.
TEST(CfiDirectives, BlockNamesAndTheQualifiersOfPendingBlocks) {
  const CfiTestTable t;
  OgCallFrameInfo picker = Moves(t, 1, {});
  picker.SetPicker();
  Directives d;
  d.Begin(Moves(t, 3, {{1, 5}, {2, 6}}), "f");
  d.Begin(Moves(t, 2, {{0, 4}, {1, 2}}), "", {"c1", "c2"});
  for (int step = 0; step < 3; ++step) d.writer.Advance(1, d.body);
  d.Begin(picker, "g");
  d.writer.Advance(1, d.body);
  EXPECT_EQ(d.body.str(),
            "CFI Block cfiBlock0 Using cfiCommon0\n"
            "CFI Function f\n"
            "CFI Block cfiCond1 Using cfiCommon0\n"
            "CFI (cfiCond1) NoFunction\n"
            "CFI (cfiCond1) Conditional c1, c2\n"
            "CFI (cfiCond1) CFA SP+4\n"
            "CFI (cfiBlock0) CFA SP+5\n"
            "CFI (cfiCond1) CFA SP+2\n"
            "CFI (cfiBlock0) CFA SP+6\n"
            "CFI EndBlock cfiCond1\n"
            "CFI EndBlock cfiBlock0\n"
            "CFI Block cfiPicker2 Using cfiCommon0\n"
            "CFI Function g\n"
            "CFI Picker\n"
            "CFI EndBlock cfiPicker2\n");
}

// A row whose offset the code steps over is written after the instruction with a comment; a
// block the code never reaches the end of ends with the module.
TEST(CfiDirectives, ARowInsideAnInstructionComesAfterItAndTheModuleEndsTheBlock) {
  const CfiTestTable t;
  Directives d;
  d.Begin(Moves(t, 6, {{1, 5}, {4, 3}}), "f");
  d.writer.Advance(3, d.body);
  d.writer.Advance(1, d.body);
  d.writer.EndModule(d.body);
  EXPECT_EQ(d.body.str(),
            "CFI Block cfiBlock0 Using cfiCommon0\n"
            "CFI Function f\n"
            "// rows of offset 1\n"
            "CFI CFA SP+5\n"
            "CFI CFA SP+3\n"
            "CFI EndBlock cfiBlock0\n");
}

// Resource lines stay below 72 characters from "CFI" on, unless one item alone is longer; names
// that are not identifiers are quoted, the size of a name given twice stays outside the quotes.
TEST(CfiDirectives, ResourceLinesWrapAndNamesAreQuoted) {
  OgCfiNamesRef table = OgCfiNames::CreateRoot();
  for (int i = 0; i < 12; ++i) table.AddResource("REG" + std::to_string(i), 16);
  const std::string longName(70, 'L');
  table.AddResource(longName, 8);
  const OgCfiResourceRef narrow = table.AddResource("my reg", 8);
  table.AddResource("my reg", 16);
  const OgCfiResourceRef blank = table.AddResource("a b", 8);
  const OgCfiResourceRef sp = table.AddResource("SP", 16);
  const OgCfiFrameRef cfa = table.AddStackFrame(sp, OgSegmentConstants::Data);
  OgCallFrameInfoData initial(table);
  initial.CfaOffset(cfa, sp, 2);
  initial.SameValue(narrow);
  initial.CopyOf(blank, narrow);
  Directives d;
  d.Begin(OgCallFrameInfo(
              OgCallFrameInfo::Common::CreateBase(table, nullptr, 1, 1, sp, OgSegmentConstants::Code, initial, false),
              1, {nullptr, "f"}),
          "f");
  const std::string text = d.callFrames.str();
  EXPECT_NE(text.find("CFI StackFrame CFA SP DATA\n"
                      "CFI Resource REG0:16, REG1:16, REG2:16, REG3:16, REG4:16, REG5:16\n"
                      "CFI Resource REG6:16, REG7:16, REG8:16, REG9:16, REG10:16, REG11:16\n"
                      "CFI Resource " +
                      longName +
                      ":8\n"
                      "CFI Resource `my reg`:8, `my reg`:16, `a b`:8, SP:16\n"
                      "CFI EndNames cfiNames0\n"),
            std::string::npos)
      << text;
  EXPECT_NE(text.find("CFI `my reg`:8 SameValue\nCFI `a b` `my reg`:8\n"), std::string::npos) << text;
  std::istringstream lines(text);
  for (std::string line; std::getline(lines, line);)
    if (line.find(longName) == std::string::npos) {
      EXPECT_LT(line.size(), 72u) << line;
    }
}

// In ELF a resource the target gives no DWARF column (?RET, PCH, PCL) is left out of the
// Resource lines and its rules are not written; the parts line and the frames stay.
TEST(CfiDirectives, InElfResourcesWithoutAColumnHaveNoLinesOfTheirOwn) {
  const CfiTestTable t;
  const ElfResourceNames columns = CfiTestColumns();
  OgCallFrameInfo info(CfiTestCommon(t, columns), 1, {nullptr, "f"});
  info.Undefined(t.pch);
  info.Undefined(t.a);
  Directives d(true);
  d.Begin(info, "f");
  d.writer.Advance(1, d.body);
  const std::string text = d.callFrames.str();
  EXPECT_NE(text.find("CFI StackFrame CFA SP DATA\n"
                      "CFI Resource A:8, X:16, SP:16, PC:16\n"
                      "CFI ResourceParts PC PCH, PCL\n"),
            std::string::npos)
      << text;
  EXPECT_NE(text.find("CFI CFA SP+3\nCFI A SameValue\nCFI X SameValue\nCFI PC Undefined\nCFI EndCommon"),
            std::string::npos)
      << text;
  EXPECT_EQ(d.body.str(),
            "CFI Block cfiBlock0 Using cfiCommon0\nCFI Function f\nCFI A Undefined\nCFI EndBlock cfiBlock0\n");
}

TEST(CfiDirectives, AFrameOfNoKnownKindStops) {
  const CfiTestTable t;
  const_cast<OgCfiFrameEntry*>(t.cfa.Entry())->kind = 7;
  Directives d;
  EXPECT_NE(StopReport([&] {
              d.Begin(OgCallFrameInfo(Common(t, 2), 1, {nullptr, "f"}), "f");
            }).find(InternalErrorReport("Illegal Frame type")),
            std::string::npos);
}

}  // namespace

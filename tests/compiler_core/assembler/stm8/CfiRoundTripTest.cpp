// Call frame information written as call frame directives, the way the assembler file writes
// it, and read back by the assembler's call-frame builders: for each kind of information the
// rows in force at every code offset are those of the original.
#include "compiler_core/assembler/AcCfiBuilders.h"
#include "compiler_core/assembler/AcCfiLine.h"
#include "compiler_core/output/cfi/OgCfiRowData.h"
#include "compiler_core/output/listing/OgCfiListingDirectives.h"
#include "compiler_core/output/locexpr/OgLocationNodes.h"
#include "tests/compiler_core/assembler/stm8/AsLineAssembler.h"

#include <functional>
#include <sstream>

namespace {

// A target-like names table: A, X, SP, PC of PCH and PCL, a stack frame over SP.
struct Names {
  // The table comes first because the members below fill it from their own initialisers, which run
  // in declaration order; cfa likewise needs sp to exist.
  OgCfiNamesRef table = OgCfiNames::CreateRoot();
  OgCfiResourceRef a = table.AddResource("A", 8);
  OgCfiResourceRef x = table.AddResource("X", 16);
  OgCfiResourceRef sp = table.AddResource("SP", 16);
  OgCfiResourceRef pc = table.AddResource("PC", 16);
  OgCfiResourceRef pch = table.AddResource("PCH", 8);
  OgCfiResourceRef pcl = table.AddResource("PCL", 8);
  OgCfiFrameRef cfa = table.AddStackFrame(sp, 3);
  Names() {
    // The conditional case describes PC by Concat and then gives PCH a rule of its own, which
    // rests on PC being split into these parts.
    table.AddPart(pc, pch);
    table.AddPart(pc, pcl);
  }
};

// Every column's initial rule, as a common block must give it.
OgCallFrameInfo::CommonRef BaseCommon(const Names& n) {
  OgCallFrameInfoData initial(n.table);
  // The frame address is SP+2 and PC is saved at frame offset -2, so on entry PC lies at SP itself
  // (2 - 2 = 0).
  initial.CfaOffset(n.cfa, n.sp, 2);
  initial.SavedInFrame(n.pc, n.cfa, -2);
  initial.Undefined(n.pch);
  initial.Undefined(n.pcl);
  initial.SameValue(n.a);
  initial.Undefined(n.x);
  initial.SameValue(n.sp);
  return OgCallFrameInfo::Common::CreateBase(n.table, nullptr, 1, 1, n.pc, 1, initial, false);
}

// The information is made by a function because each case gets a fresh names table. Label i stands
// at code offset i, and an empty list means an unconditional block.
struct Case {
  const char* name;
  std::function<OgCallFrameInfo(const Names&)> make;
  std::vector<std::string> labels;
};

class CfiRoundTripTest : public AsSegmentedAssembler {
protected:
  // The directives of the information over code of its size, one NOP a byte, a label where
  // each condition names one; assembled, the information the builders hand over.
  std::vector<AcCfiLine::Handed> RoundTrip(const OgCallFrameInfo& information, const std::vector<std::string>& labels,
                                           std::string& text) {
    // The writer hands over bare lines. Directives are indented like the NOPs, while comment lines
    // stay at the margin.
    OgCfiListingDirectives directives("CFI", "//", false, [](std::ostream& out, const std::string& line) {
      out << (line.starts_with("//") ? "" : "          ") << line << "\n";
    });
    // The two streams are kept apart because the section line is already in body when the block
    // begins; what goes to callFrames must still come ahead of it in the source.
    std::ostringstream callFrames, body;
    body << "        SECTION `.text`:CODE:NOROOT(0)\n";
    directives.BeginBlock(information, "f", labels, callFrames, body);
    // Each NOP is one byte, so a step of 1 after it puts the directives for offset n between byte
    // n-1 and byte n. The last step reaches the code size, where the block ends.
    for (uint32_t offset = 0; offset < information.CodeSize(); ++offset) {
      if (offset < labels.size()) body << labels[offset] << ":\n";
      body << "        NOP\n";
      directives.Advance(1, body);
    }
    directives.EndModule(body);
    text = callFrames.str() + body.str() + "        END\n";
    Assemble(text);
    // The results are copied out of the lines, since the list keeps its items only until the next
    // text is parsed.
    std::vector<AcCfiLine::Handed> handed;
    for (AcAsmListItem* item : Core().AsmList().Items())
      if (auto* line = dynamic_cast<AcCfiLine*>(item))
        handed.insert(handed.end(), line->HandedOver().begin(), line->HandedOver().end());
    return handed;
  }
};

TEST_F(CfiRoundTripTest, TheDirectivesOfTheAssemblerFileReadBackToTheSameRows) {
  const Case cases[] = {
      {"plain",
       [](const Names& n) {
         // Advance on the information takes an offset from the start of the block, unlike the
         // writer's Advance, which takes a step: the remember case goes to 1, 2 and 3 within 4
         // bytes. Here bytes 1 and 2 have the frame address at SP+4, so X at -4 lies at SP and PC
         // at -2 lies at SP+2.
         OgCallFrameInfo info(BaseCommon(n), 4, {nullptr, "f"});
         info.Advance(1);
         info.CfaOffset(n.cfa, n.sp, 4);
         info.SavedInFrame(n.x, n.cfa, -4);
         info.Advance(3);
         info.CfaOffset(n.cfa, n.sp, 2);
         info.SameValue(n.x);
         info.CopyOf(n.a, n.x);
         return info;
       },
       {}},
      {"extended common",
       [](const Names& n) {
         // The extended common gives rules just for what the extension adds: the base frame and
         // its cell. The root table holds six resources, so index 6 is that cell.
         OgCfiNamesRef more = OgCfiNames::CreateExtension(n.table);
         const OgCfiFrameRef base = more.AddBaseAddressFrame(3);
         more.AddFrameCell(base, 4, 8);
         OgCallFrameInfoData initial(more);
         initial.Notused(base);
         initial.Undefined(more.Resource(6));
         OgCallFrameInfo info(OgCallFrameInfo::Common::CreateExtended(BaseCommon(n), more, initial), 3, {nullptr, "f"});
         info.Advance(2);
         info.SameValue(more.Resource(6));
         return info;
       },
       {}},
      {"picker",
       [](const Names& n) {
         OgCallFrameInfo info(BaseCommon(n), 2, {nullptr, "f"});
         // The picker mark belongs to the whole block, so it is compared apart from the rows.
         info.SetPicker();
         info.Advance(1);
         info.Invalid();
         return info;
       },
       {}},
      {"conditional",
       [](const Names& n) {
         // Two labels over three bytes leave offset 2 unlabelled, and that is where the rules
         // change. PCL keeps the common's Undefined.
         OgCallFrameInfo info(BaseCommon(n), 3, {nullptr, "f"});
         info.Advance(2);
         info.Concat(n.pc);
         info.SameValue(n.pch);
         return info;
       },
       {"L0", "L1"}},
      {"remember and restore",
       [](const Names& n) {
         OgCallFrameInfo info(BaseCommon(n), 4, {nullptr, "f"});
         info.Advance(1);
         // The state is remembered before the frame address changes, so SP+5 holds for byte 1
         // alone and offset 2 is back at SP+2. In the other order SP+5 would be what is restored.
         info.RememberState();
         info.CfaOffset(n.cfa, n.sp, 5);
         info.Advance(2);
         info.RestoreState();
         info.Advance(3);
         info.Valid();
         return info;
       },
       {}},
      {"expressions",
       [](const Names& n) {
         OgCallFrameInfo info(BaseCommon(n), 3, {nullptr, "f"});
         const OgLocationExprRef spPlusOne(
             new OgLocationBinaryOp(1, OgLocationExprRef(new OgLocationRegister(n.sp)),
                                    OgLocationExprRef(new OgLocationLiteral(1, false))));
         info.Advance(1);
         info.CfaExpression(n.cfa, OgLocationExprRef(new OgLocationLoad(spPlusOne, 2, 3)));
         // The literal takes unsigned bits and a flag: -3 goes in as 0xFFFFFFFFFFFFFFFD with the
         // flag set, whereas the 1 above has it clear.
         info.Assign(n.a, OgLocationExprRef(new OgLocationBinaryOp(
                              1, OgLocationExprRef(new OgLocationFrameAddress(n.cfa)),
                              OgLocationExprRef(new OgLocationLiteral(std::uint64_t(-3), true)))));
         return info;
       },
       {}},
  };
  for (const Case& c : cases) {
    // The builders are shared by all cases, and each case declares its names and its block f
    // again, so every case starts from a reset.
    AcCfiBuilders::Current().Reset();
    const Names names;
    const OgCallFrameInfo original = c.make(names);
    std::string text;
    const std::vector<AcCfiLine::Handed> handed = RoundTrip(original, c.labels, text);
    EXPECT_TRUE(recorder.Take().empty()) << c.name << "\n" << text;
    // This must end the test on failure, because the checks below read the first element.
    ASSERT_EQ(handed.size(), 1u) << c.name << "\n" << text;
    const OgCallFrameInfo& again = handed[0].information;
    EXPECT_EQ(again.CodeSize(), original.CodeSize()) << c.name;
    EXPECT_EQ(again.IsPicker(), original.IsPicker()) << c.name;
    EXPECT_EQ(handed[0].conditional, !c.labels.empty()) << c.name;
    EXPECT_EQ(handed[0].labels, c.labels) << c.name;
    // Rows are compared, not directives, so a different sequence with the same effect passes. The
    // bound includes the code size, so changes at the very end count too.
    for (uint32_t offset = 0; offset <= original.CodeSize(); ++offset)
      EXPECT_TRUE(OgCfiRowData::RowAt(again, offset) == OgCfiRowData::RowAt(original, offset))
          << c.name << " at " << offset << "\n" << text;
  }
}

}  // namespace

namespace {

// The one pending block that names its function stands for it: its NoCalls lines and call
// lines name no caller; beside a second pending block they do.
TEST(CfiCallLines, TheCallerIsNamedUnlessTheOnePendingBlockNamesIt) {
  const Names n;
  OgCfiListingDirectives directives("CFI", "//", false,
                                    [](std::ostream& out, const std::string& line) { out << line << "\n"; });
  std::ostringstream callFrames, body;
  EXPECT_TRUE(directives.CallerNamed());
  // The blocks differ in size, 4 and 2 bytes, so that g ends while f is still pending.
  directives.BeginBlock(OgCallFrameInfo(BaseCommon(n), 4, {nullptr, "f"}), "f", {}, callFrames, body, {"f"});
  EXPECT_FALSE(directives.CallerNamed());
  directives.BeginBlock(OgCallFrameInfo(BaseCommon(n), 2, {nullptr, "g"}), "g", {}, callFrames, body, {"g"});
  EXPECT_TRUE(directives.CallerNamed());
  const std::string text = body.str();
  EXPECT_NE(text.find("CFI Function f\nCFI NoCalls\n"), std::string::npos) << text;
  // Only the second block's lines carry a block name and the caller; f's lines were written while
  // it was alone and stay short.
  EXPECT_NE(text.find("CFI (cfiBlock1) Function g\nCFI (cfiBlock1) NoCalls g\n"), std::string::npos) << text;
  // Two bytes use up g and leave f two more, so f is again the one pending block.
  directives.Advance(2, body);
  EXPECT_FALSE(directives.CallerNamed());  // g's block ended
}

}  // namespace

// What the recording operations of a segment part make of their arguments: normalised lines,
// mode lines, user inline assembler blocks with their labels, the size of a block before it
// is placed, and the size check of a part's lines.
#include "compiler_core/diag/cmdline/ClGroupParser.h"
#include "compiler_core/output/generator/OgMessages.h"
#include "compiler_core/output/generator/OgOutputConcrete.h"
#include "compiler_core/output/generator/OgTextNormalisation.h"
#include "tests/compiler_core/output/generator/PartTables.h"
#include "tests/compiler_core/output/generator/RecordingAssembler.h"
#include "tests/support/ConsoleStop.h"
#include "tests/support/FoldedText.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>

namespace {

using testing::HasSubstr;
using Lines = std::vector<std::string>;

// Runs the action with both streams captured and returns standard output followed by standard
// error, so the order between the two streams is lost. The text is folded, and expected messages
// are therefore written with single blanks.
std::string Printed(const std::function<void()>& action) {
  testing::internal::CaptureStdout();
  testing::internal::CaptureStderr();
  action();
  return FoldedText(testing::internal::GetCapturedStdout() + testing::internal::GetCapturedStderr());
}

TEST(OgTextNormalisation, LinesAreIndentedByEightSpacesAndTheirTabsExpanded) {
  struct Case {
    const char* text;
    const char* line;
  };
  for (const Case& c : std::vector<Case>{
           {"NOP", "        NOP"},
           {"\tNOP", "        NOP"},
           {"  NOP", "        NOP"},
           {"        NOP", "        NOP"},
           {"          NOP", "          NOP"},
           {"\tLD\tA, #1", "        LD      A, #1"},
           {"\tLDW\tX, #2", "        LDW     X, #2"},
           {"\tDC8\t\"a\tb\"", "        DC8     \"a\tb\""},
           {"\tNOP\t; one\tbyte", "        NOP     ; one   byte"},
           {"\tNOP\t/* x\ty */", "        NOP     /* x\ty */"},
           {"", ""},
       })
    EXPECT_EQ(OgNormaliseText(std::string(c.text)), c.line) << c.text;
}

// The spaces take the position of the tab they replace.
TEST(OgTextNormalisation, EveryCharacterKeepsItsSourcePosition) {
  // One position for each of the eight characters, tabs included. The first tab (column 1) becomes
  // indices 0 to 7, "LD" 8 and 9, the second tab (column 4) 10 to 15, and "A" lands at 16.
  std::vector<DiSourcePosition> positions;
  for (uint32_t column = 1; column <= 8; ++column) positions.emplace_back(3, column, nullptr);
  const BeSourceMappedText text("\tLD\tA, 1", positions);
  const BeSourceMappedText line = OgNormaliseText(text);
  ASSERT_EQ(line.Text(), "        LD      A, 1");
  EXPECT_EQ(line.PositionAt(0).Column(), 1u);
  EXPECT_EQ(line.PositionAt(8).Column(), 2u);  // L
  EXPECT_EQ(line.PositionAt(15).Column(), 4u);  // the second tab's spaces
  EXPECT_EQ(line.PositionAt(16).Column(), 5u);  // A
}

TEST(OgSegmentPartContent, TheFirstModeIsAlwaysRecordedAndARepeatNever) {
  PartTables tables;
  OgNormalSegmentPart part("CODE", 1, 1, 0, 2, 0);
  // Three calls naming mode 1 leave one ModeChange line, and it stands although the part already
  // starts in that mode. The two calls with 9 leave one more, after the text.
  part.StartInMode(1);
  part.SetMode(1);
  part.SetMode(1);
  part.AddText("NOP", 1);
  part.SetMode(9);
  part.SetMode(9);
  EXPECT_EQ(tables.Replay(part), (Lines{"BeginRelocSegment CODE align=1 order=2 root=0", "ModeChange 1",
                                        "Bytes '        NOP' 1", "ModeChange 9"}));
}

class InlineBlock : public testing::Test {
protected:
  // The services must be in place before a test adds a block, because AddInlineAssembler measures
  // its lines at once. The messages are registered for the test that expects Og011.
  InlineBlock() {
    RegisterOgMessages();
    OgSegmentPartConcrete::Services services = tables.Services();
    services.assembler = &assembler;
    part.UseServices(services);
  }

  // The user lines the part holds, as the replay hands them on.
  Lines UserLines() {
    Lines lines;
    // Keeps the lines that start with "Bytes", so segment, mode and label lines of the log don't
    // disturb the comparison.
    for (const std::string& line : tables.Replay(part))
      if (line.rfind("Bytes", 0) == 0) lines.push_back(line);
    return lines;
  }

  // The part holds a pointer to the assembler, so it is declared last and destroyed first.
  PartTables tables;
  RecordingAssembler assembler;
  OgNormalSegmentPart part{"CODE", 1, 1, 0, 2, 0};
};

// Every definition of a numeric label is a label of its own: "1b" names the one before the
// line, "1f" the next one, also on the line that defines a 1.
TEST_F(InlineBlock, NumericLabelsNameTheDefinitionBeforeOrAfter) {
  // The sizes add up as 1 + 2 + 2 + 1 + 2 = 8, with NOP taking one byte and JRA two. The second
  // definition of 1 stands behind the first three instructions, at offset 5.
  const uint32_t size =
      part.AddInlineAssembler(BeSourceMappedText("1: NOP\n JRA 1b\n JRA 1f\n1: NOP\n JRA 1b", DiSourcePosition()), nullptr);
  EXPECT_EQ(size, 8u);
  EXPECT_EQ(part.Size(), 8u);
  // The assembler sees lines whose own label is cut off and whose references are already replaced
  // by the generated names.
  EXPECT_EQ(assembler.measured, (Lines{"        NOP", "        JRA ?1_0", "        JRA ?1_1", "        NOP",
                                       "        JRA ?1_1"}));
  tables.Emit(part);
  EXPECT_EQ(tables.labels.DefinitionOf(*tables.labels.FindByName("?1_0")).offset, 0u);
  EXPECT_EQ(tables.labels.DefinitionOf(*tables.labels.FindByName("?1_1")).offset, 5u);
}

TEST_F(InlineBlock, NamedLabelsBecomeLocalLabelsOfTheirOwnInEachBlock) {
  part.AddInlineAssembler(BeSourceMappedText("x: NOP\n JRA x", DiSourcePosition()), nullptr);
  part.AddInlineAssembler(BeSourceMappedText("x:\nNOP\n JRA x\n JRA y", DiSourcePosition()), nullptr);
  EXPECT_EQ(assembler.measured,
            (Lines{"        NOP", "        JRA ??x", "        NOP", "        JRA ??x_1", "        JRA y"}))
      << "a first word moves off the line's start; a name no block defines stays";
  EXPECT_EQ(part.Size(), 8u) << "a line with only a label adds nothing";
}

// The position comes from the block's mapper, else from the part's latest statement.
TEST_F(InlineBlock, ALabelDefinedTwiceIsReportedOnceAndDefinedOnce) {
  InOwnProcess([&] {
    class Mapper final : public BeSourceMapper {
    public:
      DiSourcePosition PositionOf(const DiSourceRange& range) const override { return range.Start(); }
    } mapper;
    std::vector<DiSourcePosition> positions;
    const std::string text = "x: NOP\nx: NOP";
    for (size_t i = 0; i < text.size(); ++i) positions.emplace_back(7, static_cast<uint32_t>(i + 1), nullptr);
    const std::string printed =
        Printed([&] { part.AddInlineAssembler(BeSourceMappedText(text, positions), &mapper); });
    EXPECT_THAT(printed, HasSubstr("Error[Og011]: Label \"x\" defined more than once in inline assembler statement"));
    // Equal first and last finds mean a single report. Both would also be equal if nothing were
    // found, so this relies on the expectation before it.
    EXPECT_EQ(printed.find("Og011"), printed.rfind("Og011")) << "once: " << printed;
    tables.Emit(part);
    EXPECT_EQ(UserLines(), (Lines{"Bytes '        NOP' 1", "Bytes '        NOP' 1"}));
    // The first definition wins: the second x would have given offset 1. Both instructions stay in
    // the part.
    EXPECT_EQ(tables.labels.DefinitionOf(*tables.labels.FindByName("??x")).offset, 0u);
  });
}

// Parts that the recording assembler checks.
class OgSegmentPartCheck : public testing::Test {
protected:
  OgSegmentPartCheck() {
    RegisterOgMessages();
    services.assembler = &assembler;
  }
  // Builds a part from the arguments, gives it the checking services and keeps it in the fixture.
  // The returned reference stays valid when more parts are made, since growing the vector moves
  // the pointers and not the parts.
  template <class Part, class... Arguments>
  Part& Make(Arguments... arguments) {
    parts.push_back(std::make_unique<Part>(arguments...));
    parts.back()->UseServices(services);
    return static_cast<Part&>(*parts.back());
  }

  // The order matters: services is initialised from tables, and parts comes last so that the parts
  // are destroyed before what their services point to.
  PartTables tables;
  RecordingAssembler assembler;
  OgSegmentPartConcrete::Services services = tables.Services();
  std::vector<std::unique_ptr<OgSegmentPartConcrete>> parts;
};

TEST_F(OgSegmentPartCheck, LinesAreAssembledAtTheirFinalOffsetsAndModes) {
  // The origin 16 puts NOP at 16 and JRA at 17. SetOffset(40) is absolute for this part, so CALL
  // lands at 40 and not at 16 + 40. Mode 9 stays in force across the new origin.
  OgCommonSegmentPart& part = Make<OgCommonSegmentPart>("C", 1u, 16u, 3, 0, 0);
  part.AddText("NOP", 1);
  part.SetMode(9);
  part.AddText("JRA x", 2);
  part.SetOffset(40);
  part.AddAnnotation("mark");
  part.AddText("CALL f", 3);
  part.RunAssembler(false);
  EXPECT_EQ(assembler.assembled, (Lines{"16 0         NOP", "17 9         JRA x", "40 9         CALL f"}))
      << "a common part starts at its origin; origin, mode and annotation lines are not assembled";
}

TEST_F(OgSegmentPartCheck, ASizeThatDiffersIsTheUsersErrorOrTheCompilersFault) {
  InOwnProcess([&] {
    OgNormalSegmentPart& part = Make<OgNormalSegmentPart>("CODE", 1u, 1, 0, 2, 0);
    part.AddInlineAssembler(BeSourceMappedText(" CALL far\n NOP", DiSourcePosition()), nullptr);
    part.AddText("NOP", 1);
    // Set after the block was measured, so the size recorded for the line and the size it now
    // assembles to differ. The key is the normalised line with its eight spaces.
    assembler.assembleAs["        CALL far"] = 4;
    const std::string printed = Printed([&] { part.RunAssembler(false); });
    EXPECT_THAT(printed, HasSubstr("Error[Og010]: Inline assembler instruction does not have a unique size: "
                                   "\" CALL far\""))
        << "the report folds blanks";
    // The two NOP lines behind the mismatch are still assembled. A mismatch in a user line is
    // reported as an error, whereas one in an AddText line, as below, ends in an internal error.
    EXPECT_EQ(assembler.assembled.size(), 3u) << "the check goes on";

    OgNormalSegmentPart& made = Make<OgNormalSegmentPart>("CODE", 1u, 1, 0, 2, 0);
    // Recorded with size 1 but assembled to nothing, and still the report names the CALL line
    // behind it.
    made.AddText("ALIGN 2", 1);
    made.AddText("CALL f", 2);
    EXPECT_THAT(StopReport([&] { made.RunAssembler(false); }),
                HasSubstr(InternalErrorReport(
                    "Size mismatch for \" CALL f\", inserted as 2 bytes, assembled as 3 bytes")))
        << "a line that assembles to nothing is never compared";
  });
}

class InlineAssemblerSize : public testing::Test {
protected:
  InlineAssemblerSize() {
    // The factory is in the settings before the output is built from them. It is also what fills
    // the assembler pointer, which is null until then, so tests use it after BeginModule.
    settings.SetAssemblerFactory(std::make_shared<RecordingAssemblerFactory>(assembler));
    output = std::make_unique<OgOutputConcrete>(settings, writers);
  }

  uint32_t SizeOf(const std::string& text) {
    // No case expects 99, so a call that leaves the size unwritten shows up. The result must be
    // the very pointer passed in.
    uint32_t size = 99;
    EXPECT_EQ(output->InlineAssemblerSize(&size, text, 1), &size);
    return size;
  }

  // The settings are built from the four options and the output from settings and writers, so the
  // members stand in that order and the output is destroyed first.
  ClAny hook, kobin, elf, both;
  OgSettingsConcrete settings{hook, kobin, elf, both};
  LoggingWriters writers;
  RecordingAssembler* assembler = nullptr;
  std::unique_ptr<OgOutputConcrete> output;
};

TEST_F(InlineAssemblerSize, EachLineIsSizedOnItsOwnWithoutItsLabel) {
  output->BeginModule(nullptr);
  struct Case {
    const char* text;
    uint32_t size;
    Lines measured;
  };
  // Here lines keep a single leading blank, and resolved labels are put in backquotes instead of
  // getting generated names. In the third case the last "1f" has no 1 after it and stays as
  // written; the sizes are 2 + 2 + 1 + 2 + 2 = 9.
  for (const Case& c : std::vector<Case>{
           {"NOP\nNOP", 2, {" NOP", " NOP"}},
           {"x:\nNOP", 1, {" NOP"}},
           {"1:\n JRA 1b\n JRA 1f\n1: NOP\n JRA 1f\nx: JRA 1b", 9,
            {" JRA `1b`", " JRA `1f`", " NOP", " JRA 1f", " JRA `1b`"}},
           // A label called like a register is still the label; other names stay.
           {"x: NOP\n JRA x\n JRA xl\n CALL `x`", 8, {" NOP", " JRA `x`", " JRA xl", " CALL `x`"}},
           {"", 0, {}},
       }) {
    // The record grows with each call, so it is emptied to hold the lines of one case.
    assembler->measured.clear();
    EXPECT_EQ(SizeOf(c.text), c.size) << c.text;
    EXPECT_EQ(assembler->measured, c.measured) << c.text;
  }
  uint32_t size = 0;
  EXPECT_EQ(*output->InlineAssemblerSizeOf(&size, "CALL f", 1), 3u);
}

}  // namespace

// The adapter's side of front-end diagnostics: the three message tables with their default
// levels, the front end's line sequence behind console positions, and source lines of it.
#include "compiler_core/diag/DiFile.h"
#include "compiler_core/diag/MsConsole.h"
#include "compiler_core/parser/tqf/error/fe_messages.h"
#include "compiler_core/parser/tqf/il/source_position.h"
#include "compiler_core/parser/tqf/il_alloc/il_entries.h"
#include "compiler_core/parser/tqf_specific/PaConsoleApplicationInterface.h"
#include "compiler_core/parser/tqf_specific/PaPreIncludeLines.h"
#include "compiler_core/parser/tqf_specific/PaSourceLineSequenceTQF.h"
#include "tests/compiler_core/parser/tqf/FrontEndTestSupport.h"
#include "tests/support/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace {

MsgId Id(int32_t number) { return fe_message_id(uint32_t(number)); }

TEST(PaMessageTables, TheCatalogueIsRegisteredUnderThreePrefixes) {
  MsConsole& console = MsConsole::Instance();
  EXPECT_EQ(console.TagText(Id(2102)), "Pe2102");
  EXPECT_EQ(console.TagText(Id(2103)), "Pa001");
  EXPECT_EQ(console.TagText(Id(2235)), "Pm001");
  EXPECT_STREQ(console.MessageText(Id(ec_comment_unclosed_at_eof)), "comment unclosed at end of file");
  EXPECT_STREQ(console.MessageText(Id(2234)), fe_message_texts[2234]);
  EXPECT_STREQ(console.MessageText(Id(2389)), fe_message_texts[2389]);
  MsgId parsed;
  ASSERT_TRUE(console.ParseTag("pm155", parsed));
  EXPECT_EQ(parsed, Id(2389));
}

// Each table ends at its last number: one more would read past the catalogue (the last
// Pm number is the catalogue's null end entry).
TEST(PaMessageTables, EachTableEndsAtItsLastNumber) {
  MsConsole& console = MsConsole::Instance();
  MsgId parsed;
  for (const char* tag : {"Pe2102", "Pa132", "Pm156"}) EXPECT_TRUE(console.ParseTag(tag, parsed)) << tag;
  for (const char* tag : {"Pe2103", "Pa133", "Pm157"}) EXPECT_FALSE(console.ParseTag(tag, parsed)) << tag;
}

TEST(PaMessageTables, SomeMessagesHaveLevelsOfTheirOwn) {
  MsConsole& console = MsConsole::Instance();
  DiSourceRange none;
  // An implicit function declaration is a warning whatever severity it is issued with.
  EXPECT_FALSE(console.IsError(MsConsole::kDiscretionaryError, Id(ec_implicit_func_decl), none));
  EXPECT_TRUE(console.IsShown(MsConsole::kRemark, Id(ec_implicit_func_decl), none));
  // The Embedded C++ restrictions are errors that no option lowers.
  for (int32_t number = 875; number <= 882; ++number) {
    EXPECT_TRUE(console.IsError(MsConsole::kWarning, Id(number), none)) << number;
    EXPECT_FALSE(console.SetTagLevel(Id(number), MsConsole::kRemark)) << number;
  }
  // The potential portability problems are not shown.
  for (int32_t number = 1373; number <= 1375; ++number)
    EXPECT_FALSE(console.IsShown(MsConsole::kWarning, Id(number), none)) << number;
}

class FrontEndLines : public IlMemoryFixture {
protected:
  FrontEndLines() {
    source_position_init_for_compilation();
    mainPath_ = folder_ / "main.c";
    incPath_ = folder_ / "inc.h";
    std::ofstream(mainPath_) << "int a;\n#include \"inc.h\"\nint b;\n";
    std::ofstream(incPath_) << "  int c;\n";
    source_file_entry* main;
    source_file_entry* inc;
    make_source_file_entry(nullptr, 1, 1, "main.c", mainPath_.c_str(), nullptr, &main, false, false, false, false,
                           false, false, false);
    make_source_file_entry(main, 3, 1, "inc.h", incPath_.c_str(), nullptr, &inc, false, false, false, false, false,
                           false, false);
    close_source_file(inc, 3);
    resume_source_file_lines(main, 4, 3);
    close_source_file(main, 4);
  }

  static DiSourcePosition Line(uint32_t seq, uint32_t column = 1) {
    source_position at = {seq, uint16_t(column), 0, 0, -1};
    return pa_source_position(&at);
  }

  // A folder of its own: the cases of this fixture run side by side as processes of their own.
  TemporaryFolder folder_{"kvc-front-end-lines"};
  std::string mainPath_;
  std::string incPath_;
};

TEST_F(FrontEndLines, SequenceNumbersMapToFilesAndLines) {
  EXPECT_TRUE(pa_source_position(nullptr).IsNone());
  EXPECT_EQ(Line(4).LineNumber(), 3u);
  EXPECT_EQ(Line(3).LineNumber(), 1u);
  EXPECT_EQ(Line(3).Depth(), 2u);
  EXPECT_EQ(Line(4).Depth(), 1u);
  EXPECT_TRUE(Line(5).IsAtEnd());
  ASSERT_NE(Line(1).File(), nullptr);
  EXPECT_EQ(Line(1).File()->Name(), "main.c");
  EXPECT_EQ(Line(1).File(), Line(4).File());  // one file object per file
  EXPECT_EQ(Line(3).File()->Name(), "inc.h");
  EXPECT_EQ(Line(1).NextLineStart().Line(), 2u);
  // Only positions of this sequence are front-end positions.
  source_position back = pa_front_end_position(Line(4, 2));
  EXPECT_EQ(back.seq, 4u);
  EXPECT_EQ(back.column, 2);
  EXPECT_EQ(pa_front_end_position(DiSourcePosition(4, 2, nullptr)).seq, 0u);
}

TEST_F(FrontEndLines, ADeclarationStandsWhereItsExtraRecordSaysElseAtItsPosition) {
  source_corresp header{};
  header.position = {3, 3, 0, 0, -1};
  EXPECT_EQ(pa_declaration_range(header), DiSourceRange(Line(3, 3)));
  decl_source_ranges ranges{};
  header.decl_ranges = &ranges;
  // An extra record without a range leaves the declaration at its position.
  EXPECT_EQ(pa_declaration_range(header), DiSourceRange(Line(3, 3)));
  ranges.ranges[0] = {{1, 1, 0, 0, -1}, {4, 6, 0, 0, -1}};
  EXPECT_EQ(pa_declaration_range(header), DiSourceRange(Line(1), Line(4, 6)));
}

TEST_F(FrontEndLines, TheConsoleGetsTheLinesAsTheFilesHoldThem) {
  PaConsoleApplicationInterface& application = PaConsoleApplicationInterface::Instance();
  std::string text;
  ASSERT_TRUE(application.GetSourceLine(Line(3), text));
  EXPECT_EQ(text, "  int c;");
  std::ostringstream echo;
  application.WriteSourceLine(Line(3, 3), echo);
  EXPECT_EQ(echo.str(), "    int c;\n    ^\n");
  EXPECT_FALSE(application.GetSourceLine(Line(5), text));  // the end of the source has no line
}

// The pre-include text takes raw sequence numbers 1 to 3 before main.c: positions in it have
// no line, and main.c keeps the line indexes it has without it.
class PreIncludedLines : public IlMemoryFixture {
protected:
  PreIncludedLines() {
    source_position_init_for_compilation();
    pa_reset_pre_include_lines();
    for (uint32_t raw : {1u, 1u, 2u, 3u, 3u}) pa_note_pre_include_line(raw);
    source_file_entry* main;
    make_source_file_entry(nullptr, 4, 1, "main.c", "main.c", nullptr, &main, false, false, false, false, false,
                           false, false);
    close_source_file(main, 6);
  }
  ~PreIncludedLines() override { pa_reset_pre_include_lines(); }

  static DiSourcePosition Raw(uint32_t seq) {
    source_position at = {seq, 1, 0, 0, -1};
    return pa_source_position(&at);
  }
};

TEST_F(PreIncludedLines, UserLinesKeepTheirIndexes) {
  EXPECT_TRUE(Raw(2).IsNone());
  EXPECT_EQ(Raw(4).Line(), 1u);
  EXPECT_EQ(Raw(4).LineNumber(), 1u);
  EXPECT_EQ(Raw(5).LineNumber(), 2u);
  EXPECT_EQ(Raw(4).File()->Name(), "main.c");
  EXPECT_EQ(pa_front_end_position(Raw(5)).seq, 5u);
}

TEST(PreIncludeRuns, LaterRunsContinueTheNumbering) {
  pa_reset_pre_include_lines();
  for (uint32_t raw : {1u, 2u, 3u, 7u, 8u}) pa_note_pre_include_line(raw);
  struct Case {
    uint32_t raw, index;
  };
  for (const Case& c : std::vector<Case>{{0, 0}, {1, 0}, {3, 0}, {4, 1}, {6, 3}, {7, 0}, {8, 0}, {9, 4}, {12, 7}}) {
    EXPECT_EQ(pa_line_index_of_raw(c.raw), c.index) << c.raw;
    if (c.index != 0) {
      EXPECT_EQ(pa_raw_of_line_index(c.index), c.raw) << c.index;
    }
  }
  pa_reset_pre_include_lines();
  EXPECT_EQ(pa_line_index_of_raw(5), 5u);
}

}  // namespace

// The front end's source files as the object writers walk them, and the questions asked of a
// console position's source: whether it has any, and its text.
#include "compiler_core/diag/DiFile.h"
#include "compiler_core/parser/tqf/il/source_position.h"
#include "compiler_core/parser/tqf_specific/PaRawLineTexts.h"
#include "compiler_core/parser/tqf_specific/PaSourceLineSequenceTQF.h"
#include "tests/compiler_core/parser/tqf/FrontEndTestSupport.h"
#include "tests/support/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

namespace {

using Strings = std::vector<std::string>;

class Recorder : public DiSourceLineSequence::Builder {
public:
  void EnterFile(uint32_t line, uint32_t column, DiFile* file) override {
    calls.push_back("enter " + std::to_string(line) + " " + std::to_string(column) + " " + file->Name());
  }
  void LeaveFile() override { calls.push_back("leave"); }
  void LineDirective(uint32_t line, DiFile* file, uint32_t newLine) override {
    calls.push_back("directive " + std::to_string(line) + " " + file->Name() + " " + std::to_string(newLine));
  }
  Strings calls;
};

// Raw sequence numbers:
//   1-2   pre.h      read ahead of main.c's own lines (skip bit 0x10)
//   3-4   main.c 1-2 (line 2 includes inc.h)
//   5     inc.h  1
//   6     main.c 3   (includes hidden.h)
//   7     hidden.h   (skip bit 0x20: not a file of the unit's own)
//   8     main.c 4   (a line directive)
//   9-10  "renamed.c" 20-21, the directive's stretch of main.c
//   12-13 second.c   the second primary file, flagged 0x80 (11 stands for the end of main.c)
class SourceFiles : public IlMemoryFixture {
protected:
  SourceFiles() {
    source_position_init_for_compilation();
    const bool no = false, yes = true;
    source_file_entry *main, *pre, *inc, *hidden, *renamed, *second;
    make_source_file_entry(nullptr, 1, 1, "main.c", "/src/main.c", nullptr, &main, no, no, no, no, no, no, no);
    make_source_file_entry(main, 1, 1, "pre.h", "/src/pre.h", nullptr, &pre, no, no, yes, no, no, no, no);
    close_source_file(pre, 2);
    resume_source_file_lines(main, 3, 1);
    make_source_file_entry(main, 5, 1, "inc.h", "/src/inc.h", nullptr, &inc, no, no, no, no, no, no, no);
    close_source_file(inc, 5);
    resume_source_file_lines(main, 6, 3);
    make_source_file_entry(main, 7, 1, "hidden.h", "/src/hidden.h", nullptr, &hidden, no, no, no, yes, no, no, no);
    close_source_file(hidden, 7);
    resume_source_file_lines(main, 8, 4);
    make_source_file_entry(main, 9, 20, "renamed.c", nullptr, nullptr, &renamed, no, no, no, no, no, no, no);
    close_source_file(renamed, 10);
    close_source_file(main, 10);
    make_source_file_entry(nullptr, 12, 1, "second.c", "/src/second.c", nullptr, &second, no, no, no, no, no, no, yes);
    close_source_file(second, 13);
  }

  static DiSourcePosition Line(uint32_t seq, uint32_t column = 1) {
    source_position at = {seq, uint16_t(column), 0, 0, -1};
    return pa_source_position(&at);
  }
};

TEST_F(SourceFiles, TheWalkGoesThroughThePrimaryFilesAndWhatTheyIncluded) {
  Recorder recorder;
  const DiSourceLineSequence& sequence = source_line_sequence();
  sequence.Replay(recorder);
  // A primary file is handed its place in the list of primary files; a file read ahead of the
  // lines of the file it belongs to gets line 0; an included file the line that included it.
  // A line directive tells the line it stands on and the line it sets.
  EXPECT_EQ(recorder.calls, (Strings{"enter 0 0 main.c", "enter 0 0 pre.h", "leave", "enter 2 0 inc.h", "leave",
                                     "directive 4 renamed.c 20", "leave", "enter 1 0 second.c", "leave"}));
  // The walk hands out the same file objects as the lines do.
  struct SameFile : Recorder {
    void EnterFile(uint32_t, uint32_t, DiFile* file) override { files.push_back(file); }
    std::vector<DiFile*> files;
  } files;
  sequence.Replay(files);
  ASSERT_EQ(files.files.size(), 4u);
  EXPECT_EQ(files.files[0], Line(3).File());
  EXPECT_EQ(files.files[2], Line(5).File());
}

TEST_F(SourceFiles, APositionHasNoSourceOnlyInAFlaggedFileOrWithoutALine) {
  EXPECT_FALSE(pa_position_without_source(Line(3)));
  EXPECT_TRUE(pa_position_without_source(Line(12)));
  EXPECT_TRUE(pa_position_without_source(DiSourcePosition(0, 4, &source_line_sequence())));
  EXPECT_FALSE(pa_position_without_source(DiSourcePosition()));
}

TEST_F(SourceFiles, ARecordSpansFromItsStartToItsEndPosition) {
  source_range record = {{3, 2, 0, 0, -1}, {5, 7, 0, 0, -1}};
  EXPECT_EQ(pa_record_range(record), DiSourceRange(Line(3, 2), Line(5, 7)));
}

// An ordinary file's lines are the texts kept as written; a system header's are read again.
class SourceLineTexts : public IlMemoryFixture {
protected:
  SourceLineTexts() {
    source_position_init_for_compilation();
    pa_reset_raw_line_texts();
    std::ofstream(folder_.path() / "sys.h") << "int s ?\?= 1;\n";
    systemPath_ = (folder_.path() / "sys.h").string();
    source_file_entry *main, *system;
    make_source_file_entry(nullptr, 1, 1, "main.c", "/nowhere/main.c", nullptr, &main, false, false, false, false,
                           false, false, false);
    make_source_file_entry(main, 2, 1, "sys.h", systemPath_.c_str(), nullptr, &system, false, false, false, false,
                           false, true, false);
    close_source_file(system, 2);
    resume_source_file_lines(main, 3, 2);
    close_source_file(main, 3);
  }
  ~SourceLineTexts() override { pa_reset_raw_line_texts(); }

  TemporaryFolder folder_{"kvc-source-line-texts"};
  std::string systemPath_;
};

TEST_F(SourceLineTexts, OrdinaryLinesAreTheKeptTextsSystemHeadersAreReadAgain) {
  source_position first = {1, 1, 0, 0, -1}, header = {2, 5, 0, 0, -1};
  EXPECT_EQ(pa_source_line_text(pa_source_position(&first)), "");  // nothing kept for it
  EXPECT_EQ(pa_source_line_text(pa_source_position(&header)), "int s ?\?= 1;");
  EXPECT_EQ(pa_raw_line_text(3), nullptr);
}

}  // namespace

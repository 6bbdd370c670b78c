// The include stack: files searched along the directory list, nested deeper than the files
// a process keeps open, skipped when they are once-only, refused when they include
// themselves ten times; dependency lines; positions that lead back to file and line.
#include "tests/compiler_core/parser/tqf/lexical/LexerFixture.h"

#include "compiler_core/diag/MsConsoleException.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

namespace {

using Strings = std::vector<std::string>;

// Tests open files by hand with open_source_file, which puts them on top of the text given to
// Source. Reading then drains the topmost file first and falls back to the one below it.
class SourceInput : public LexerFixture {
protected:
  SourceInput() { Mode(ld_ansi_c); }

  // File and line of the current token.
  std::string Where() {
    const char* name;
    const char* full;
    uint32_t line;
    bool at_end;
    // A token's seq does not name a file by itself; this call turns it into the file and the line
    // within that file.
    seq_to_file_name_and_line(curr_token.start.seq, &name, &full, &line, &at_end);
    // Only the last part of the path is kept, so that expectations do not depend on the directory
    // the files were written to.
    return std::filesystem::path(name).filename().string() + ":" + std::to_string(line);
  }
};

TEST_F(SourceInput, ChainsDeeperThanTheOpenFilesReadBackInOrder) {
  Source("main\n");
  // Each file is opened before anything is read from the one below, so the files come back in
  // reverse order, each from its first line: f11.h first, f0.h last, then main.
  for (int i = 0; i < 12; ++i) {
    std::string name = "f" + std::to_string(i) + ".h";
    ASSERT_TRUE(open_source_file(File(name, "in" + std::to_string(i) + "\n\nafter" + std::to_string(i) + "\n").c_str(),
                                 -1, false, false));
  }
  // The primary source and twelve headers.
  EXPECT_EQ(include_stack.size(), 13u);
  Strings seen;
  while (get_token() != tok_end_of_source) seen.push_back(std::string(curr_token.locator.identifier->spelling) + "@" + Where());
  // Two tokens from each of twelve files and one from the primary source. The check is fatal
  // because the lines below index the list; f0.h, the last header, fills places 22 and 23.
  ASSERT_EQ(seen.size(), 25u);
  EXPECT_EQ(seen[0], "in11@f11.h:1");
  EXPECT_EQ(seen[1], "after11@f11.h:3");
  EXPECT_EQ(seen[2], "in10@f10.h:1");
  EXPECT_EQ(seen[23], "after0@f0.h:3");
  EXPECT_EQ(seen[24], "main@t.c:1");
}

TEST_F(SourceInput, AFileIncludingItselfStopsAtTheTenthCopy) {
  Source("x\n");
  std::string path = File("self.h", "y\n");
  // Ten copies may be open at once. The eleventh attempt prints a fatal error and throws instead
  // of returning false.
  for (int i = 0; i < 10; ++i) ASSERT_TRUE(open_source_file(path.c_str(), -1, false, false));
  EXPECT_THROW(open_source_file(path.c_str(), -1, false, false), MsConsoleException);
  EXPECT_NE(TakePrinted().find("Fatal error[Pe003]"), std::string::npos);
}

TEST_F(SourceInput, AOnceOnlyHeaderIsNotReadAgainNorListedAsADependency) {
  std::FILE* dependencies = std::tmpfile();
  // Set before Source, because the primary file's own line comes first in the output.
  source_input_settings.dependencies = true;
  source_input_settings.dependency_stream = dependencies;
  source_input_settings.dependency_target = "t.o";
  Source("x\n");
  std::string path = File("once.h", "y\n");
  ASSERT_TRUE(open_source_file(path.c_str(), -1, false, false));
  // The newly opened header is on top of the stack, so this marks once.h itself. The next attempt
  // returns false and pushes nothing, which is why "y" is read once and the path is listed once.
  include_stack.back().header->flags |= hrf_once;
  EXPECT_FALSE(open_source_file(path.c_str(), -1, false, false));
  EXPECT_EQ(Names(), (Strings{"y", "x"}));
  // The same stream is read back, so it has to return to its beginning first.
  std::rewind(dependencies);
  char text[4096] = {};
  size_t length = std::fread(text, 1, sizeof text - 1, dependencies);
  std::fclose(dependencies);
  std::string written(text, length);
  EXPECT_EQ(written, "t.o: " + File("t.c", "x\n") + "\nt.o: " + path + "\n");
}

TEST_F(SourceInput, TheSearchListIsTriedInOrderWithTheHeaderSuffixes) {
  File("one/a.h", "from_one\n");
  File("two/b.hpp", "from_two\n");
  // The name "b" exists in neither directory as such; it is found as two/b.hpp through the second
  // directory and the second suffix. The calls here pass 0 where those with a complete path pass
  // -1.
  source_input_settings.search_list = {{(directory_ / "one").string(), false}, {(directory_ / "two").string(), false}};
  source_input_settings.header_suffixes = parse_suffix_list(".h:.hpp");
  Source("x\n");
  ASSERT_TRUE(open_source_file("b", 0, false, false));
  ASSERT_TRUE(open_source_file("a.h", 0, false, false));
  // This call passes true as its last argument, and the failure is reported together with the
  // places searched. Nothing is pushed, so the tokens afterwards come from a.h, opened last, then
  // b.hpp, then the primary source.
  EXPECT_FALSE(open_source_file("missing.h", 0, false, true));
  std::string printed = TakePrinted();
  EXPECT_NE(printed.find("Error[Pe1696]"), std::string::npos) << printed;
  EXPECT_NE(printed.find("searched:"), std::string::npos) << printed;
  EXPECT_EQ(Names(), (Strings{"from_one", "from_two", "x"}));
}

TEST_F(SourceInput, PreincludeFilesAreReadInTurnAheadOfTheSource) {
  // The second is found through the search list; a guarded-away third adds nothing.
  std::string once = File("once.h", "never\n");
  source_input_settings.search_list = {{(directory_ / "inc").string(), false}};
  source_input_settings.preinclude_files = {File("first.h", "a\n"), "second.h", once};
  File("inc/second.h", "b\n\nc\n");
  Source("main\n");
  // Marks the third file once-only before its turn comes, so its token "never" must not turn up.
  find_header_record(once, true)->flags |= hrf_once;
  // Only the first file is opened by hand; the second follows by itself when the first has ended,
  // ahead of the primary source.
  ASSERT_TRUE(open_next_preinclude());
  EXPECT_FALSE(preinclude_list_exhausted());
  Strings seen;
  while (get_token() != tok_end_of_source) seen.push_back(std::string(curr_token.locator.identifier->spelling) + "@" + Where());
  EXPECT_EQ(seen, (Strings{"a@first.h:1", "b@second.h:1", "c@second.h:3", "main@t.c:1"}));
  EXPECT_TRUE(preinclude_list_exhausted());
  EXPECT_FALSE(open_next_preinclude());
}

// The precompiled header is written once, when its stop file has ended and the primary source
// is on top again, after the includers between them.
TEST_F(SourceInput, TheHeaderStopPointWritesThePrecompiledHeaderBackInThePrimarySource) {
  // Static pointers to the local lists, because the hook is a plain function pointer and cannot
  // capture them.
  static Strings* seen_at_dump = nullptr;
  static Strings* seen = nullptr;
  Strings tokens;
  Strings dumped;
  seen = &tokens;
  seen_at_dump = &dumped;
  void (*saved)() = dump_precompiled_header;
  // Copies the tokens read so far, which fixes the moment of the call. A further call after "main"
  // had been read would overwrite the list and fail the check.
  dump_precompiled_header = [] { *seen_at_dump = *seen; };
  Source("main\n");
  std::string outer = File("outer.h", "o\n");
  std::string stop = File("stop.h", "s\n");
  // The stop file is given as an absolute path without "." or ".." parts.
  precompiled_header_stop.header_stop_file = std::filesystem::absolute(stop).lexically_normal().string();
  ASSERT_TRUE(open_source_file(outer.c_str(), -1, false, false));
  ASSERT_TRUE(open_source_file(stop.c_str(), -1, false, false));
  while (get_token() != tok_end_of_source) tokens.push_back(curr_token.locator.identifier->spelling);
  EXPECT_EQ(tokens, (Strings{"s", "o", "main"}));
  // Not {"s"} alone: the call waits until outer.h, which lies between the stop file and the
  // primary source, has ended too. The name is emptied afterwards, so the stop point cannot be met
  // twice.
  EXPECT_EQ(dumped, (Strings{"s", "o"}));
  EXPECT_TRUE(precompiled_header_stop.header_stop_file.empty());
  dump_precompiled_header = saved;
}

// Empty entries count except before a leading colon: ".h::" has two behind ".h", and the second
// falls away as a duplicate. An empty list still gives one empty suffix, which means the name as
// it stands.
TEST(SuffixLists, BlanksDuplicatesAndALeadingColonAreDropped) {
  EXPECT_EQ(parse_suffix_list(":.h : .hpp:.h"), (Strings{".h", ".hpp"}));
  EXPECT_EQ(parse_suffix_list(""), Strings{""});
  EXPECT_EQ(parse_suffix_list(".h::"), (Strings{".h", ""}));
}

}  // namespace

// Files on the host: opening with a status, output files that may not replace the source,
// closing with error detection, directories, file times, text lines, escaped texts and the
// include-directory list.
#include "compiler_core/parser/tqf/error/file_errors.h"
#include "compiler_core/parser/tqf/fe_settings/fe_settings.h"
#include "compiler_core/parser/tqf/host_envir/host_files.h"
#include "compiler_core/parser/tqf/host_envir/include_dirs.h"
#include "compiler_core/parser/tqf/mem_manage/mem_manage.h"
#include "tests/support/ConsoleStop.h"
#include "tests/support/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <sys/stat.h>

namespace {

// The folder the tests' files are written in, removed when the program ends.
const TemporaryFolder& Folder() {
  // The folder is made at the first call and shared by the tests, which is why each of them picks
  // file names of its own.
  static const TemporaryFolder folder("hostfiles");
  return folder;
}

std::string TempFile(const std::string& name, const std::string& contents) {
  std::string path = Folder() / name;
  // The temporary stream is destroyed at the end of this statement, so the contents are flushed
  // and the file closed before the path is returned.
  std::ofstream(path, std::ios::binary) << contents;
  return path;
}

TEST(HostFiles, OpeningReportsWhyItFailed) {
  file_status status{};
  EXPECT_EQ(open_input_file("", &status), nullptr);
  EXPECT_EQ(status.flags, uint32_t(fsf_invalid_name));

  std::string missing = Folder() / "kv-no-such-file.c";
  EXPECT_EQ(open_input_file(missing.c_str(), &status), nullptr);
  EXPECT_EQ(status.flags, uint32_t(fsf_not_found));
  EXPECT_EQ(status.error_number, ENOENT);

  // On Linux fopen can open a directory for reading and only the read fails, so a null result here
  // needs a check beyond the open itself.
  std::string directory = Folder().path().string();
  EXPECT_EQ(open_input_file(directory.c_str(), &status), nullptr);
  EXPECT_EQ(status.flags, uint32_t(fsf_directory));

  // A plain file used as a directory makes the system answer ENOTDIR, not ENOENT, so this is
  // reported as a system error and not as a file that was not found.
  std::string below_a_file = TempFile("kv-plain.c", "x") + "/inner.h";
  EXPECT_EQ(open_input_file(below_a_file.c_str(), &status), nullptr);
  EXPECT_EQ(status.flags, uint32_t(fsf_system_error));
  EXPECT_EQ(status.error_number, ENOTDIR);

  std::FILE* file = open_input_file(TempFile("kv-source.c", "int x;\n").c_str(), &status);
  ASSERT_NE(file, nullptr);
  // The status still held the previous failure, so 0 shows that a successful open clears the
  // flags.
  EXPECT_EQ(status.flags, 0u);
  std::fclose(file);
}

TEST(HostFiles, AnOutputFileNeverReplacesThePrimarySource) {
  std::string source = TempFile("kv-primary.c", "int x;\n");
  primary_source_file_name = source.c_str();
  file_status status{};
  EXPECT_EQ(open_output_file(source.c_str(), false, false, &status), nullptr);
  EXPECT_EQ(status.flags, uint32_t(fsf_invalid_name));
  // The contents are read back because a null result alone would not show that the file was left
  // alone: opening it for writing would already have emptied it.
  std::ifstream kept(source);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(kept), {}), "int x;\n");

  std::string output = Folder() / "kv-out.i";
  std::FILE* file = open_output_file(output.c_str(), true, true, &status);
  ASSERT_NE(file, nullptr);
  // Starts at a value that is not success, so the 0 below must have been written by the close.
  int error = -1;
  std::fputs("text", file);
  EXPECT_EQ(close_file_checked(file, &error), 0);
  EXPECT_EQ(error, 0);
  // The global points into the local string, so it has to be cleared before that string goes away.
  primary_source_file_name = nullptr;
}

TEST(HostFiles, ClosingDetectsAFailedWrite) {
  int error = 0;
  // A null file counts as closed without error, so a caller need not test for it.
  EXPECT_EQ(close_file_checked(nullptr, &error), 0);
  // Writes to this Linux device fail with ENOSPC. The short text only reaches the stream's buffer
  // at fputs, so the failure first shows when closing flushes it.
  std::FILE* full = std::fopen("/dev/full", "w");
  ASSERT_NE(full, nullptr);
  std::fputs("lost", full);
  EXPECT_EQ(close_file_checked(full, &error), 1);
  EXPECT_EQ(error, ENOSPC);
}

TEST(HostFiles, DirectoriesAndTimes) {
  std::string before = get_current_directory();
  EXPECT_EQ(before, std::filesystem::current_path().string());
  EXPECT_NE(StopReport([] { change_directory("/kv/no/such/dir"); })
                .find("\"/kv/no/such/dir\" is not a valid directory"),
            std::string::npos);

  std::string source = TempFile("kv-timed.c", "");
  int64_t time = -1;
  EXPECT_TRUE(get_file_time(source.c_str(), &time));
  struct stat info;
  ASSERT_EQ(::stat(source.c_str(), &info), 0);
  EXPECT_EQ(time, int64_t(info.st_mtime));
  // A directory has a time of its own but is refused here, and the time is set to 0, so the value
  // of the earlier call does not linger.
  EXPECT_FALSE(get_file_time(Folder().path().c_str(), &time));
  EXPECT_EQ(time, 0);
  // The second argument asks for the text without its line feed; with false, the line feed is
  // there. A file that does not exist gives null and not an empty text.
  const char* text = file_time_text(source.c_str(), true);
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(std::strchr(text, '\n'), nullptr);
  EXPECT_NE(std::strchr(file_time_text(source.c_str(), false), '\n'), nullptr);
  EXPECT_EQ(file_time_text("/kv/no/such/file", true), nullptr);
}

// An empty line, and one of blanks only, come back as "", while null marks the end of the file; a
// loop must test for null and not for an empty text. The last line counts although no line feed
// ends it.
TEST(HostFiles, TextLinesLoseTheirLineFeedAndTrailingBlanks) {
  std::FILE* file = std::fopen(TempFile("kv-lines.txt", "a b  \n\n\t\nlast\t").c_str(), "rb");
  ASSERT_NE(file, nullptr);
  for (const char* expected : {"a b", "", "", "last"}) {
    const char* line = read_text_line(file);
    ASSERT_NE(line, nullptr);
    EXPECT_STREQ(line, expected);
  }
  EXPECT_EQ(read_text_line(file), nullptr);
  std::fclose(file);
}

// The count leaves out the terminating null: a\"b\\c has 7 characters. The quotes flag escapes
// both quotes and backslashes; the printable flag writes control and non-ASCII bytes as escapes,
// such as \001 and \377. With neither, the text passes unchanged.
TEST(HostFiles, EscapedTexts) {
  struct Case {
    const char* text;
    bool quotes;
    bool printable;
    const char* escaped;
    size_t characters;
  };
  for (const Case& test : {Case{"a\"b\\c", true, false, "a\\\"b\\\\c", 7}, Case{"a\"b", false, false, "a\"b", 3},
                           Case{"x\ny\001", false, true, "x\\ny\\001", 8}, Case{"x\ny", false, false, "x\ny", 3},
                           Case{"\xFF", true, true, "\\377", 4}}) {
    // The size asked for is smaller than some results, which run to 8 characters, so the buffer
    // must grow while it is being filled.
    text_buffer* buffer = alloc_text_buffer(4);
    EXPECT_EQ(escape_text(test.text, buffer, test.quotes, test.printable), test.characters) << test.escaped;
    EXPECT_STREQ(buffer->data, test.escaped);
  }
  EXPECT_STREQ(escaped_text("say \"hi\"\n"), "say \\\"hi\\\"\\n");
}

// The directory list and the search flag are global, so the list is emptied before and after each
// test and the flag is put back.
class IncludeDirectories : public testing::Test {
protected:
  IncludeDirectories() { reset_include_directories(); }
  ~IncludeDirectories() override {
    reset_include_directories();
    search_source_directory_first = true;
  }
  // Writes the list from head to tail as "text=value ", so that one comparison checks the order,
  // the values and the length together.
  static std::string Listed() {
    std::string text;
    for (dir_list_node* node = include_directories.head; node; node = node->next)
      text += std::string(node->text) + "=" + std::to_string(node->value) + " ";
    return text;
  }
};

TEST_F(IncludeDirectories, IncludedFilesStackTheirDirectoriesInFront) {
  add_include_directory("src/", 0);
  add_include_directory("inc/", 0);
  // The entries from here on are the configured ones. "src/" in front of them is the source's own
  // place, which the next call replaces by "main/".
  include_directories.setup_part = include_directories.head->next;
  set_first_include_directory("main/");
  enter_include_directory("main/sub/", 7);
  EXPECT_EQ(Listed(), "main/sub/=7 main/=0 inc/=0 ");
  // Leaving drops the front entry, checks that the one below is the directory named, and stores
  // the given value in it: "main/" goes from 0 to 3.
  leave_include_directory("main/", 3);
  EXPECT_EQ(Listed(), "main/=3 inc/=0 ");
  // Pushing and dropping work at the head and must leave the tail where it was.
  EXPECT_EQ(include_directories.tail->next, nullptr);
  EXPECT_STREQ(include_directories.tail->text, "inc/");
  enter_include_directory("a/", 1);
  // Below "a/" lies "main/", so returning to "elsewhere/" means that enter and leave calls did not
  // pair up, and this stops the run.
  EXPECT_NE(StopReport([] { leave_include_directory("elsewhere/", 0); })
                .find("leave_include_directory: include directory stack out of step"),
            std::string::npos);
}

TEST_F(IncludeDirectories, NothingIsStackedWhenTheSourceDirectoryIsNotSearchedFirst) {
  search_source_directory_first = false;
  add_include_directory("inc/", 0);
  enter_include_directory("sub/", 1);
  // The name matches nothing on the list, yet no report follows: with the flag off, leaving does
  // nothing, just as entering did.
  leave_include_directory("other/", 1);
  EXPECT_EQ(Listed(), "inc/=0 ");
  dir_list_node* head = nullptr;
  dir_list_node* tail = nullptr;
  // The first push onto an empty list sets both ends; later ones move only the head.
  push_include_directory("b/", &head, &tail);
  push_include_directory("a/", &head, &tail);
  EXPECT_STREQ(head->text, "a/");
  EXPECT_STREQ(tail->text, "b/");
}

}  // namespace

// File names and paths: their parts, normalisation under a drive, a UNC or a POSIX current
// directory, same-file comparison, joining, and names with double-byte characters.
#include "compiler_core/parser/tqf/host_envir/host_paths.h"
#include "compiler_core/parser/tqf/host_envir/multibyte.h"
#include "compiler_core/parser/tqf/mem_manage/mem_manage.h"
#include "tests/compiler_core/parser/tqf/FrontEndTestSupport.h"
#include "tests/support/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cstring>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

namespace {

// The separator stays in the result: in "dir/file.c" it is at offset 3, so 4 characters are taken.
// A name without a separator gives an empty string.
std::string DirectoryPart(const char* name) {
  const char* separator = last_path_separator(name);
  return separator ? std::string(name, size_t(separator - name) + 1) : std::string();
}

TEST(HostPaths, PartsOfNames) {
  struct Case {
    const char* name;
    const char* directory;
    const char* file;
    const char* extension;
  };
  // The colon after a drive letter ends the directory part as a slash does. A dot in a directory,
  // as in "d.x/noext", starts no extension, and of several dots in the file name the last one
  // counts.
  for (const Case& test : {Case{"dir/file.c", "dir/", "file.c", ".c"}, Case{"a\\b\\c.h", "a\\b\\", "c.h", ".h"},
                           Case{"X:name", "X:", "name", ""}, Case{"-", "", "-", ""},
                           Case{"plain", "", "plain", ""}, Case{"d.x/noext", "d.x/", "noext", ""},
                           Case{"a.b.c", "", "a.b.c", ".c"}}) {
    EXPECT_EQ(DirectoryPart(test.name), test.directory) << test.name;
    EXPECT_STREQ(file_name_part(test.name), test.file) << test.name;
    EXPECT_STREQ(file_extension(test.name), test.extension) << test.name;
  }
  EXPECT_TRUE(is_absolute_path("/a"));
  EXPECT_TRUE(is_absolute_path("\\a"));
  // A drive letter and colon are enough, even with no slash behind them.
  EXPECT_TRUE(is_absolute_path("C:a"));
  EXPECT_FALSE(is_absolute_path("a/b"));
}

TEST(HostPaths, ReplacingExtensionsKeepsTheFileNamePartWithinTheLimit) {
  EXPECT_STREQ(replace_extension("dir/file.c", ".obj"), "file.obj");
  EXPECT_STREQ(replace_extension("noext", ".o"), "noext.o");
  // The file name part is held to 255 characters: the 300 letters are cut to 251 so that the 4 of
  // ".obj" fit whole. The directory is dropped, as in the first case.
  std::string long_name = "d/" + std::string(300, 'n') + ".c";
  std::string replaced = replace_extension(long_name.c_str(), ".obj");
  EXPECT_EQ(replaced, std::string(251, 'n') + ".obj");

  text_buffer* buffer = alloc_text_buffer(16);
  const char* path = "out/a.b.c";
  // The terminating null is added as well, because set_path_suffix expects a terminated path in
  // the buffer; after the reset below there is none and the call stops.
  add_to_text_buffer(buffer, path, std::strlen(path) + 1);
  // Unlike replace_extension, this takes the suffix without its dot and keeps the directory. An
  // empty suffix removes the dot too.
  set_path_suffix("lst", buffer);
  EXPECT_STREQ(buffer->data, "out/a.b.lst");
  set_path_suffix("", buffer);
  EXPECT_STREQ(buffer->data, "out/a.b");
  reset_text_buffer(buffer);
  EXPECT_NE(StopReport([&] { set_path_suffix("x", buffer); }).find("set_path_suffix: buffer holds no terminated path"),
            std::string::npos);
}

// A backslash in the directory makes the joint a backslash, otherwise it is a slash. A separator
// already at the end is not doubled, and an empty directory adds none.
TEST(HostPaths, JoiningUsesTheDirectorysOwnSeparator) {
  EXPECT_STREQ(join_path("inc", "a.h", nullptr), "inc/a.h");
  EXPECT_STREQ(join_path("inc/", "a.h", nullptr), "inc/a.h");
  EXPECT_STREQ(join_path("C:\\inc", "a.h", nullptr), "C:\\inc\\a.h");
  EXPECT_STREQ(join_path("C:\\inc\\", "a.h", nullptr), "C:\\inc\\a.h");
  EXPECT_STREQ(join_path("", "a.h", nullptr), "a.h");
}

class CurrentDirectory : public IlMemoryFixture {
protected:
  ~CurrentDirectory() override { host_current_directory = nullptr; }
  std::string Normalized(const char* current, const char* name, bool force_absolute = false) {
    host_current_directory = current;
    text_buffer* buffer = alloc_text_buffer(8);
    normalize_path(buffer, name, force_absolute);
    // The buffer's length counts the terminating null, so the last byte in use must be that null.
    EXPECT_EQ(buffer->data[buffer->length - 1], '\0');
    return buffer->data;
  }
};

// Backslashes become slashes, and repeated or trailing ones vanish. A ".." at the root is dropped:
// from C:\w, three steps up and "y" give "C:/y". A name that starts with a separator but has no
// drive takes only the drive from the current directory.
TEST_F(CurrentDirectory, NormalisedPaths) {
  struct Case {
    const char* current;
    const char* name;
    const char* normalized;
  };
  for (const Case& test : {Case{"C:\\w", "a/b/../c/./d", "C:/w/a/c/d"}, Case{"C:\\w", "C:\\..\\x", "C:/x"},
                           Case{"C:\\w", "..\\..\\..\\y", "C:/y"}, Case{"D:\\x", "\\dir\\f", "D:/dir/f"},
                           Case{"D:\\x", "E:/p//q/", "E:/p/q"},
                           Case{"/home/u", "x/../y", "/home/u/y"}, Case{"/home/u", "/a/./b", "/a/b"},
                           Case{"/home/u", "/..", "/"}, Case{"/", "a", "/a"}}) {
    EXPECT_EQ(Normalized(test.current, test.name), test.normalized) << test.current << " + " << test.name;
  }
  // Forced, a relative name starts at the root of the current directory.
  EXPECT_EQ(Normalized("C:\\w", "a", true), "C:/a");
  EXPECT_EQ(Normalized("/home/u", "a", true), "/a");
  // The name is absolute here and would not need the current directory, yet that directory is
  // still required to be absolute.
  EXPECT_NE(StopReport([&] { Normalized("relative", "/a"); }).find("normalize_path: current directory is not absolute"),
            std::string::npos);
}

// The result is 0 for the same file and 1 for different ones, as with strcmp, so it must not be
// read as a truth value. Both names are normalised first, and with a drive as current directory
// case does not matter. The strip flag removes the angle brackets or quotes around a name.
TEST_F(CurrentDirectory, NamesOfTheSameFile) {
  host_current_directory = "C:\\w";
  struct Case {
    const char* a;
    const char* b;
    bool strip;
    int match;
  };
  for (const Case& test : {Case{"Inc\\File.H", "inc/file.h", false, 0}, Case{"a/x.h", "b/x.h", false, 1},
                           Case{"<x.h>", "\"x.h\"", true, 0}, Case{"x.h", "y.h", false, 1},
                           Case{"x.h", "./sub/../X.H", false, 0}, Case{"C:\\w\\x.h", "x.h", false, 0}}) {
    EXPECT_EQ(file_names_match(test.a, test.b, test.strip, false), test.match) << test.a << " vs " << test.b;
  }
  EXPECT_EQ(same_path("C:/W/A", "c:\\w\\a", false), 0);
}

// The tests compare pointers, not texts: one directory gives one pointer within a list, whatever
// file it was taken from. The flag picks the list, so pointers from the two lists differ even for
// equal names. A name without a directory gives "", not null.
TEST_F(CurrentDirectory, DirectoryNamesAreInternedOncePerList) {
  const char* first = intern_directory_name("inc/a.h", false);
  EXPECT_STREQ(first, "inc/");
  EXPECT_EQ(intern_directory_name("inc/b.h", false), first);
  EXPECT_STREQ(intern_directory_name("a.h", false), "");
  const char* permanent = intern_directory_name("inc/c.h", true);
  EXPECT_NE(permanent, first);
  EXPECT_EQ(intern_directory_name("inc/d.h", true), permanent);
}

TEST(HostPaths, CompletedPaths) {
  // The variable may be set where the tests run and would switch completion off, so it is removed
  // first.
  unsetenv("PA_NO_COMPLETE_PATHS");
  std::string expected = std::filesystem::current_path().string() + "/sub/f.c";
  EXPECT_EQ(std::string(complete_file_path("sub/./f.c", true)), expected);
  EXPECT_STREQ(complete_file_path("-", true), "-");
  // Being defined is enough, even with an empty value; the name then comes back as it was given.
  setenv("PA_NO_COMPLETE_PATHS", "", 1);
  EXPECT_STREQ(complete_file_path("sub/f.c", true), "sub/f.c");
  unsetenv("PA_NO_COMPLETE_PATHS");
}

// A double-byte character whose trail byte is the backslash code stays inside its component.
TEST(HostPaths, TrailBytesAreNoSeparators) {
  const TemporaryFolder folder("kv-locale");
  const std::string directory = folder.path().string();
  // The locale is built in the test's own folder, as a system need not have one with double-byte
  // characters installed.
  std::string command = "localedef -i ja_JP -f SHIFT_JIS " + directory + "/ja_JP.SJIS >/dev/null 2>&1";
  // localedef warns that the character map is not ASCII compatible (0x5C is a yen sign).
  [[maybe_unused]] int status = std::system(command.c_str());
  // What counts is whether the locale was written; the exit status alone does not tell, since
  // warnings can change it.
  if (!std::filesystem::exists(directory + "/ja_JP.SJIS")) GTEST_SKIP() << "no double-byte locale can be made here";
  // The C library looks up locales in this directory, so it must be set before setlocale is
  // called.
  setenv("LOCPATH", directory.c_str(), 1);
  if (!std::setlocale(LC_CTYPE, "ja_JP.SJIS")) GTEST_SKIP() << "the double-byte locale does not load";
  // The bytes 0x83 0x5C form one character, and 0x5C alone is the backslash. A search byte by byte
  // would split the name there and return ".h".
  const char* name = "dir/\x83\x5C.h";
  EXPECT_STREQ(file_name_part(name), "\x83\x5C.h");
  EXPECT_EQ(last_path_separator(name), name + 3);
  const char* text = "\x83\x5C\x5C";
  EXPECT_EQ(find_char(text, '\\'), text + 2);
  // Offset 1 lies inside the first character, so the boundary falls back to its start at 0.
  EXPECT_EQ(char_boundary_at_most(text, 1), 0u);
  // The locale belongs to the whole process and would change how later tests read bytes.
  std::setlocale(LC_CTYPE, "C");
  unsetenv("LOCPATH");
}

TEST(Multibyte, LengthsValuesAndSearches) {
  ASSERT_TRUE(std::setlocale(LC_CTYPE, "C.UTF-8"));
  bool invalid = false;
  EXPECT_EQ(multibyte_char_length("\xC3\xA9x", &invalid), 2u);
  EXPECT_FALSE(invalid);
  // A lead byte at the end of the text is a character of its own, and invalid.
  EXPECT_EQ(multibyte_char_length("\xC3", &invalid), 1u);
  EXPECT_TRUE(invalid);
  // Cleared by hand so that the check below does not see the result of the invalid byte before it.
  invalid = false;
  // The end of a text still has length 1, so a loop that steps by this length must test for the
  // terminating null itself.
  EXPECT_EQ(multibyte_char_length("", &invalid), 1u);
  EXPECT_FALSE(invalid);
  uint32_t value = 1;
  // The three bytes carry 0x2, 0x02 and 0x2C, and 0x2000 + (0x02 << 6) + 0x2C = 0x20AC.
  EXPECT_EQ(multibyte_char_value("\xE2\x82\xAC", &value, &invalid), 3u);
  EXPECT_EQ(value, 0x20ACu);
  // An invalid byte gives the value 0 but still the length 1, so a scan moves on past it.
  EXPECT_EQ(multibyte_char_value("\xFF", &value, &invalid), 1u);
  EXPECT_EQ(value, 0u);
  EXPECT_TRUE(invalid);

  const char* text = "a\xC3\xA9/b/c";
  EXPECT_EQ(find_char(text, '/'), text + 3);
  EXPECT_EQ(find_last_char(text, '/'), text + 5);
  // The search covers the bytes at 0, 1 and 2; the first slash is at 3, just outside.
  EXPECT_EQ(find_char_in(text, 3, '/'), nullptr);
  EXPECT_EQ(char_boundary_at_most(text, 2), 1u);
  EXPECT_EQ(char_boundary_at_most(text, 3), 3u);
  // The result is the difference of the first unequal bytes taken as unsigned, 127 here; as signed
  // characters it would be negative. Bytes past the given length are not looked at, as the next
  // check shows.
  EXPECT_EQ(bytes_equal_length("ab\x80", "ab\x01", 3), 0x80 - 0x01);
  EXPECT_EQ(bytes_equal_length("abc", "abd", 2), 0);
  std::setlocale(LC_CTYPE, "C");
}

}  // namespace

// Path texts by the Windows rules: making and splitting paths, parents,
// normalising, absolute paths and argument variables.
#include "driver/framework/util/GePaths.h"

#include <gtest/gtest.h>

namespace {

// Compares path functions with expected texts, in which normalised and absolute paths come out
// with backslashes even when the input uses slashes. Most tests walk a table of narrow strings and
// use Wide to repeat the call on the wide overload, so both must agree. Wide copies char by char,
// which holds only for ASCII, so the table rows have to stay ASCII.
std::wstring Wide(const std::string& text) { return std::wstring(text.begin(), text.end()); }

// An absolute path or one starting with an argument variable ignores the base, while "\sub" has no
// drive and is appended to it. The joined text is then normalised: "C:\base" with "..\x" gives
// "C:\x", and a second ".." would climb above the drive, so the result is empty.
TEST(GePaths, MakeAbsolutePath) {
  const struct {
    const char* base;
    const char* path;
    const char* result;
  } cases[] = {
      {"C:\\base", "sub\\file.txt", "C:\\base\\sub\\file.txt"},
      {"C:\\base\\", "\\sub", "C:\\base\\sub"},
      {"C:\\base", "D:\\x", "D:\\x"},
      {"C:\\base", "D:/x/./y", "D:\\x\\y"},
      {"C:\\base", "$PROJ_DIR$\\x", "$PROJ_DIR$\\x"},
      {"C:\\base", "..\\x", "C:\\x"},
      {"C:\\base", "..\\..\\x", ""},
      {"", "x", "x"},
      {"C:/base", "//server/share", "\\\\server\\share"},
      {"/tmp/base", "a/b", "\\tmp\\base\\a\\b"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(GeMakeAbsolutePath(c.base, c.path), c.result) << c.base << " + " << c.path;
    EXPECT_EQ(GeMakeAbsolutePath(Wide(c.base), Wide(c.path)), Wide(c.result));
  }
}

// In "C:/a/./b/../c" the "." is dropped and ".." removes b, leaving "C:\a\c". The first component
// can't be removed: "a\..\b" fails, and so does the second ".." of "C:\a\..\..\b", which would
// take away the drive.
TEST(GePaths, NormalizePath) {
  const struct {
    const char* path;
    const char* result;
    bool ok;
  } cases[] = {
      {"C:/a/./b/../c", "C:\\a\\c", true},
      {"C:\\", "C:", true},
      {"a\\..\\b", "", false},
      {"C:\\a\\..\\..\\b", "", false},
      {"\\\\server\\share\\.\\dir", "\\\\server\\share\\dir", true},
      {"a\\\\b", "a\\\\b", true},  // the empty component stays
      {"a\\b\\", "a\\b", true},
      {"", "", true},
  };
  for (const auto& c : cases) {
    // Starts non-empty so that a failed call is seen to clear the result rather than leave the old
    // text.
    std::string result = "old";
    EXPECT_EQ(GeNormalizePath(c.path, result), c.ok) << c.path;
    EXPECT_EQ(result, c.result) << c.path;
    std::wstring wide;
    EXPECT_EQ(GeNormalizePath(Wide(c.path), wide), c.ok);
    EXPECT_EQ(wide, Wide(c.result));
  }
}

// A parent that is a drive root keeps its backslash, "C:\", and one trailing separator on the path
// is ignored. A path with no parent to cut off, such as "abc", comes back unchanged.
TEST(GePaths, ParentDirectory) {
  const struct {
    const char* path;
    const char* parent;
  } cases[] = {
      {"C:\\a\\b", "C:\\a"}, {"C:\\a", "C:\\"}, {"C:\\a\\", "C:\\"},  {"abc", "abc"},
      {"dir\\\\", "dir\\\\"}, {"a/b", "a"},      {"\\a", ""},          {"\\\\server\\x", "\\\\server"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(GeGetParentDirectory(c.path), c.parent) << c.path;
    EXPECT_EQ(GeGetParentDirectory(Wide(c.path)), Wide(c.parent));
  }
}

TEST(GePaths, MakePath) {
  // Missing punctuation is filled in: a colon after the drive, a backslash after the directory and
  // a dot before the extension. Parts that already have theirs, as in the next call, are joined
  // unchanged.
  EXPECT_EQ(GeMakePath("C", "\\dir", "name", "txt"), "C:\\dir\\name.txt");
  EXPECT_EQ(GeMakePath("C:", "dir/", "n", ".x"), "C:dir/n.x");
  EXPECT_EQ(GeMakePath("", "", "n", ""), "n");
  // The longest result is 259 characters. One more gives an empty string, not a shortened path.
  EXPECT_EQ(GeMakePath("", "", std::string(259, 'n'), ""), std::string(259, 'n'));
  EXPECT_EQ(GeMakePath("", "", std::string(260, 'n'), ""), "");
  EXPECT_EQ(GeMakePath(L"D", L"x", L"y", L"z"), L"D:x\\y.z");
}

// The four parts joined together give the path back, as the drive keeps its colon, the directory
// its last separator and the extension its dot. Only the last dot after the last separator starts
// an extension, so "dir.d/name" has none and ".hidden" is all extension.
TEST(GePaths, SplitPath) {
  const struct {
    const char* path;
    const char* drive;
    const char* directory;
    const char* name;
    const char* extension;
  } cases[] = {
      {"C:\\dir\\sub\\name.ext", "C:", "\\dir\\sub\\", "name", ".ext"},
      {"dir.d/name", "", "dir.d/", "name", ""},
      {"name.tar.gz", "", "", "name.tar", ".gz"},
      {".hidden", "", "", "", ".hidden"},
      {"C:name", "C:", "", "name", ""},
  };
  for (const auto& c : cases) {
    std::string drive, directory, name, extension;
    GeSplitPath(c.path, drive, directory, name, extension);
    EXPECT_EQ(drive, c.drive) << c.path;
    EXPECT_EQ(directory, c.directory) << c.path;
    EXPECT_EQ(name, c.name) << c.path;
    EXPECT_EQ(extension, c.extension) << c.path;
  }
  // Filled beforehand so that the overlong path below is seen to clear all four outputs; the
  // joined text is empty only if each part is.
  std::string drive = "x", directory = "x", name = "x", extension = "x";
  GeSplitPath("C:\\" + std::string(600, 'd') + "\\name.ext", drive, directory, name, extension);
  EXPECT_EQ(drive + directory + name + extension, "");
  std::wstring wd, wdir, wname, wext;
  GeSplitPath(L"C:\\d\\n.e", wd, wdir, wname, wext);
  EXPECT_EQ(wd + L"|" + wdir + L"|" + wname + L"|" + wext, L"C:|\\d\\|n|.e");
}

TEST(GePaths, PartsOfAPath) {
  EXPECT_EQ(GeChangeExtension("C:\\a\\b.sim", "dll"), "C:\\a\\b.dll");
  EXPECT_EQ(GeChangeExtension("b", ".cfg"), "b.cfg");
  // The trailing separator stays, unlike in GeGetParentDirectory, which gives "C:\a" for "C:\a\b".
  EXPECT_EQ(GeGetDirectory("C:\\a\\b.sim"), "C:\\a\\");
  EXPECT_EQ(GeGetDirectory(L"x/y"), L"x/");
  EXPECT_EQ(GeGetFileName("C:\\a\\b.sim"), "b.sim");
}

TEST(GePaths, AbsoluteAndArgumentVariables) {
  EXPECT_TRUE(GeIsAbsolutePath("C:\\x"));
  EXPECT_TRUE(GeIsAbsolutePath("c:/x"));
  EXPECT_TRUE(GeIsAbsolutePath("\\\\server"));
  EXPECT_TRUE(GeIsAbsolutePath("//server"));
  // A drive without a separator depends on that drive's current directory, and a single leading
  // backslash depends on the current drive, so neither is absolute.
  EXPECT_FALSE(GeIsAbsolutePath("C:x"));
  EXPECT_FALSE(GeIsAbsolutePath("\\x"));
  EXPECT_TRUE(GeHasArgumentVariable("$TOOLKIT_DIR$\\inc"));
  EXPECT_TRUE(GeHasArgumentVariable("a\\$FILE_DIR$"));
  // The name between the dollar signs must be upper case, and the closing dollar sign is required.
  EXPECT_FALSE(GeHasArgumentVariable("$proj_dir$\\x"));
  EXPECT_FALSE(GeHasArgumentVariable("$PROJ_DIR\\x"));
}

}  // namespace

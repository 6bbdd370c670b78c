// File and directory functions on a scratch tree: creating, copying, emptying and
// searching directories, UTF-8 files, the temporary directory and shell folders.
#include "driver/framework/util/GeFileSystem.h"
#include "driver/framework/util/GeFiles.h"
#include "driver/framework/util/GePaths.h"
#include "driver/framework/util/GeShellFolders.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace fs = std::filesystem;

namespace {

class GeFilesTest : public testing::Test {
protected:
  void SetUp() override {
    root_ = fs::path(testing::TempDir()) /
            ("gefiles_" + std::to_string(getpid()) + "_" + testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(root_);
    fs::create_directories(root_);
  }
  void TearDown() override { fs::remove_all(root_); }

  std::string At(const std::string& relative) const { return (root_ / relative).string(); }
  void Write(const std::string& relative, const std::string& bytes) const {
    fs::create_directories(fs::path(At(relative)).parent_path());
    std::ofstream(At(relative), std::ios::binary) << bytes;
  }
  std::string Read(const std::string& relative) const {
    std::ifstream file(At(relative), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
  }

  fs::path root_;
};

std::vector<std::string> FileNames(const std::vector<std::string>& paths) {
  std::vector<std::string> names;
  for (const std::string& path : paths) names.push_back(GeGetFileName(path));
  return names;
}

TEST(GeFileSystem, WildcardsFollowTheWindowsRules) {
  const struct {
    const char* pattern;
    const char* name;
    bool match;
  } cases[] = {
      {"*.*", "noext", true}, {"*.txt", "A.TXT", true}, {"a?c", "abc", true},       {"a?c", "ac", false},
      {"*b*", "abc", true},   {"*.txt", "x.txt.bak", false}, {"*", "", true},        {"x*y*z", "xaybz", true},
  };
  for (const auto& c : cases) EXPECT_EQ(GeMatchWildcard(c.pattern, c.name), c.match) << c.pattern << " " << c.name;
  EXPECT_EQ(GeSystemPath("a\\b/c"), "a/b/c");
}

TEST_F(GeFilesTest, CreateDirectoriesMakesEveryLevel) {
  EXPECT_TRUE(GeCreateDirectories(At("a") + "\\b\\c"));
  EXPECT_TRUE(fs::is_directory(At("a/b/c")));
  EXPECT_TRUE(GeCreateDirectories(At("a/b/c")));
  Write("file", "x");
  EXPECT_TRUE(GeCreateDirectories(At("file")));  // exists, as a file
  EXPECT_FALSE(GeCreateDirectories(At("file/sub")));
}

TEST_F(GeFilesTest, CreateDirectoriesOfABareNameCreatesItWhereItStands) {
  const fs::path before = fs::current_path();
  fs::current_path(root_);
  const bool created = GeCreateDirectories("bare");
  fs::current_path(before);
  EXPECT_TRUE(created);
  EXPECT_TRUE(fs::is_directory(At("bare")));
}

TEST_F(GeFilesTest, CopyDirectoryLeavesOutDotNames) {
  Write("src/a.txt", "A");
  Write("src/.gitignore", "ignored");
  Write("src/.svn/entries", "ignored");
  Write("src/sub/b.txt", "B");
  fs::permissions(At("src/sub/b.txt"), fs::perms::owner_read);
  std::string error = "untouched";
  EXPECT_TRUE(GeCopyDirectory(At("src"), At("dst") + "\\copy", &error));
  EXPECT_EQ(error, "untouched");
  EXPECT_EQ(Read("dst/copy/a.txt"), "A");
  EXPECT_EQ(Read("dst/copy/sub/b.txt"), "B");
  EXPECT_FALSE(fs::exists(At("dst/copy/.gitignore")));
  EXPECT_FALSE(fs::exists(At("dst/copy/.svn")));
  EXPECT_TRUE((fs::status(At("dst/copy/sub/b.txt")).permissions() & fs::perms::owner_write) != fs::perms::none);
}

TEST_F(GeFilesTest, CopyDirectoryReportsTheFailingFileOfASubdirectory) {
  Write("src/a.txt", "A");
  Write("src/sub/b.txt", "B");
  fs::create_directories(At("dst/sub/b.txt"));  // a directory where the file must go
  std::string error;
  EXPECT_FALSE(GeCopyDirectory(At("src"), At("dst"), &error));
  const std::string head = " Failed to copy file: \"" + At("dst") + "\\sub\\b.txt\"\n Reason: ";
  ASSERT_EQ(error.substr(0, head.size()), head);
  const std::string reason = error.substr(head.size());  // the system's own words
  ASSERT_FALSE(reason.empty());
  EXPECT_EQ(std::string("\r\n ").find(reason.back()), std::string::npos);
  EXPECT_FALSE(GeCopyDirectory(At("missing"), At("dst2"), nullptr));
}

TEST_F(GeFilesTest, DeleteDirectoryContentsNeverFollowsLinks) {
  Write("outside/keep.txt", "keep");
  Write("dir/a.txt", "a");
  Write("dir/sub/deeper/b.txt", "b");
  fs::create_directory_symlink(At("outside"), At("dir/sub/link"));
  EXPECT_TRUE(GeDeleteDirectoryContents(At("dir")));
  EXPECT_TRUE(fs::is_directory(At("dir")));
  EXPECT_TRUE(fs::is_empty(At("dir")));
  EXPECT_EQ(Read("outside/keep.txt"), "keep");
  EXPECT_FALSE(GeDeleteDirectoryContents(At("missing")));
  Write("wide/x", "x");
  EXPECT_TRUE(GeDeleteDirectoryContents(std::wstring(L"") + fs::path(At("wide")).wstring()));
  EXPECT_TRUE(fs::is_empty(At("wide")));
}

TEST_F(GeFilesTest, FindFilesAndDirectoriesAtEveryLevel) {
  Write("a/x.txt", "");
  Write("a/b/y.TXT", "");
  Write("a/b/z.dat", "");
  Write("a/b/c/w.txt", "");
  fs::create_directories(At("a/b/c/d.txt"));
  std::vector<std::string> paths;
  EXPECT_EQ(GeFindFiles("*.txt", At("a"), paths, false), 1);
  EXPECT_EQ(FileNames(paths), (std::vector<std::string>{"x.txt"}));
  paths.clear();
  EXPECT_EQ(GeFindFiles("*.txt", At("a"), paths, true), 3);
  EXPECT_EQ(FileNames(paths), (std::vector<std::string>{"x.txt", "y.TXT", "w.txt"}));
  for (const std::string& path : paths) EXPECT_TRUE(GeFileReadable(path)) << path;
  paths.clear();
  EXPECT_EQ(GeFindDirectories("*", At("a"), paths, true), 3);
  EXPECT_EQ(FileNames(paths), (std::vector<std::string>{"b", "c", "d.txt"}));
  for (const std::string& path : paths) EXPECT_TRUE(fs::is_directory(GeSystemPath(path))) << path;
}

TEST_F(GeFilesTest, Utf8Files) {
  Write("bad", "\xff");
  Write("good", "h\xc3\xa9");
  Write("empty", "");
  std::wstring text = L"unchanged";
  EXPECT_FALSE(GeReadUtf8File(At("bad"), text));
  EXPECT_EQ(text, L"unchanged");
  EXPECT_FALSE(GeReadUtf8File(At("missing"), text));
  EXPECT_FALSE(GeReadUtf8File(root_.string(), text));
  EXPECT_EQ(text, L"unchanged");
  EXPECT_TRUE(GeReadUtf8File(At("good"), text));
  EXPECT_EQ(text, L"h\u00e9");
  EXPECT_TRUE(GeReadUtf8File(At("empty"), text));
  EXPECT_EQ(text, L"");

  EXPECT_TRUE(GeWriteUtf8File(At("out"), L"\u00e9\u20ac"));
  EXPECT_EQ(Read("out"), "\xc3\xa9\xe2\x82\xac");
  EXPECT_FALSE(GeWriteUtf8File(At("out"), L""));
  EXPECT_TRUE(fs::exists(At("out")));
  EXPECT_EQ(Read("out"), "");
  EXPECT_FALSE(GeWriteUtf8File(At("no/such/dir/out"), L"x"));
}

TEST_F(GeFilesTest, Readable) {
  Write("file", "x");
  EXPECT_TRUE(GeFileReadable(At("file")));
  EXPECT_FALSE(GeFileReadable(At("missing")));
  EXPECT_FALSE(GeFileReadable(root_.string()));
}

TEST(GeTempDirectory, CreatesTheSubdirectory) {
  const std::string temp = GeGetTempDirectory("");
  ASSERT_FALSE(temp.empty());
  EXPECT_TRUE(fs::is_directory(temp));
  const std::string sub = "gefiles_temp_" + std::to_string(getpid());
  const std::string path = GeGetTempDirectory(sub + "\\inner");
  EXPECT_EQ(GeGetFileName(path), "inner");
  EXPECT_TRUE(fs::is_directory(GeSystemPath(path)));
  fs::remove_all(GeSystemPath(GeGetParentDirectory(path)));
}

TEST(GeShellFolders, WithoutTheLibraryEveryFolderIsUnknown) {
  std::string path = "old";
  EXPECT_FALSE(GeShellFolders::Instance().GetPersonalFolder(path));
  EXPECT_EQ(path, "");
  EXPECT_FALSE(GeShellFolders::Instance().GetAppDataFolder(path));
  EXPECT_FALSE(GeShellFolders::Instance().GetFolderPath(35, path));
}

}  // namespace

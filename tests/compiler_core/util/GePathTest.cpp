// Paths: extension and join rules, the output-path rule against real directories, the
// executable's own path and the file queries that must not throw.
#include "compiler_core/util/GePath.h"

#include <gtest/gtest.h>

#include <boost/filesystem.hpp>

#include <fstream>

namespace {

GePath P(const char* text) { return GePath::FromString(text); }

// The dot in "dir.x" must not count as an extension, so "dir.x/file" gains ".o" at its end. The
// name ".." has no extension to replace either: it stays whole and ".o" follows, which makes
// "...o".
TEST(GePathTest, ReplaceExtensionLooksOnlyAtTheFileName) {
  struct Case {
    const char* path;
    const char* extension;
    const char* expected;
  };
  const Case cases[] = {
      {"dir.x/file", ".o", "dir.x/file.o"},
      {"a.b.c", ".o", "a.b.o"},
      {"a.c", "o", "a"},           // no dot: the old extension goes, nothing is added
      {"a.c", "x.tar.gz", "a.gz"},  // from the last dot on
      {"..", ".o", "...o"},
  };
  for (const Case& c : cases) EXPECT_EQ(P(c.path).ReplaceExtension(c.extension).ToString(), c.expected) << c.path;
  EXPECT_EQ(P("dir.x/file").Extension(), "");
  EXPECT_EQ(P("a.b.c").Extension(), ".c");
  EXPECT_EQ(P("src/main.c").StemPath().ToString(), "main");
}

TEST(GePathTest, JoinInsertsOneSeparator) {
  EXPECT_EQ(GePath::Join(P("a/"), P("b")).ToString(), "a/b");
  EXPECT_EQ(GePath::Join(P("a"), P("b")).ToString(), "a/b");
  // An empty side adds no separator; otherwise "" joined with "b" would become the absolute path
  // "/b".
  EXPECT_EQ(GePath::Join(P("a"), P("")).ToString(), "a");
  EXPECT_EQ(GePath::Join(P(""), P("b")).ToString(), "b");
  EXPECT_TRUE(P("a/b") == P("a/b"));
  EXPECT_FALSE(P("A") == P("a"));
}

// Relative values are looked up in the working directory, so each test gets a fresh one that holds
// just the directory "obj".
class DeriveOutputPathTest : public testing::Test {
protected:
  DeriveOutputPathTest() {
    directory = boost::filesystem::temp_directory_path() / boost::filesystem::unique_path("gepath-%%%%%%");
    boost::filesystem::create_directories(directory / "obj");
    boost::filesystem::current_path(directory);
  }
  ~DeriveOutputPathTest() override {
    // Step out first: some platforms refuse to remove a process's working directory.
    boost::filesystem::current_path(boost::filesystem::temp_directory_path());
    boost::filesystem::remove_all(directory);
  }
  static std::string Derive(const char* value, const char* plusBase) {
    return DeriveOutputPath(value, "src/main.c", ".o", plusBase).ToString();
  }
  boost::filesystem::path directory;
};

// "out" and "obj" differ only in what is on disk: "obj" is a directory and receives main.o, while
// "out" does not exist and is taken as a file name lacking an extension. "+" stands for plusBase,
// but with an empty base it is an ordinary name.
TEST_F(DeriveOutputPathTest, EveryFormOfTheValue) {
  EXPECT_EQ(Derive("", ""), "main.o");
  EXPECT_EQ(Derive("out", ""), "out.o");
  EXPECT_EQ(Derive("out.bin", ""), "out.bin");
  EXPECT_EQ(Derive("obj", ""), "obj/main.o");
  EXPECT_EQ(Derive("-", ""), "-");
  EXPECT_EQ(Derive("+", "build/prog"), "build/prog.o");
  EXPECT_EQ(Derive("+", ""), "+.o");
}

TEST_F(DeriveOutputPathTest, QueriesAndRenames) {
  // The temporary stream closes at the end of the statement, so the 4 bytes are written before
  // FileSize asks.
  std::ofstream("from") << "text";
  GePath from = P("from");
  EXPECT_TRUE(from.Exists());
  EXPECT_FALSE(from.IsDirectory());
  EXPECT_TRUE(P("obj").IsDirectory());
  EXPECT_EQ(from.FileSize(), 4u);
  EXPECT_FALSE(P("missing").Exists());
  EXPECT_TRUE(from.Complete().IsAbsolute());

  std::ofstream("taken") << "x";
  EXPECT_FALSE(from.RenameTo(P("taken")));  // the target exists
  EXPECT_FALSE(P("missing").RenameTo(P("new")));
  // Works only because the refused rename above left "from" in place.
  EXPECT_TRUE(from.RenameTo(P("new")));
  EXPECT_TRUE(P("new").Remove());
  EXPECT_FALSE(P("new").Remove());
}

TEST(GePathTest, TheExecutableIsTheRunningProgram) {
  GePath executable = GePath::ExecutablePath();
  ASSERT_TRUE(executable.IsAbsolute());
  // Ties the test to the name its binary is built under.
  EXPECT_EQ(executable.Filename().ToString(), "kvc_util_test");
  EXPECT_TRUE(executable.ParentPath().IsDirectory());
}

}  // namespace

// When two names reach one file: links and other spellings of existing files, and the
// normalised paths of files that do not exist yet.
#include "compiler_core/driver/SuInputFiles.h"
#include "tests/support/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>


namespace {

namespace fs = std::filesystem;

// Gives each test a temporary folder with two files of equal text, a hard and a symbolic link to
// the first, and a link to a subfolder, then asks SuSameFile about pairs of names. One test walks
// a table of full paths, the other compares relative names with full ones. SetUp creates neither
// new.o nor new.c, so pairs with them cover names without a file.
class SuSameFileTest : public testing::Test {
protected:
  void SetUp() override {
    fs::create_directories(directory / "sub");
    std::ofstream(directory / "x.c") << "int x;\n";
    std::ofstream(directory / "y.c") << "int x;\n";
    fs::create_hard_link(directory / "x.c", directory / "hard.c");
    fs::create_symlink(directory / "x.c", directory / "soft.c");
    fs::create_directory_symlink(directory / "sub", directory / "alias");
  }

  std::string At(const std::string& name) const { return (directory / name).string(); }

  const TemporaryFolder folder{"su-same-file"};
  // Declared after folder because members are initialised in that order and this refers to its
  // path.
  const fs::path& directory = folder.path();
};

TEST_F(SuSameFileTest, Cases) {
  struct Case {
    const char* a;
    const char* b;
    bool same;
  } cases[] = {
      {"x.c", "x.c", true},
      {"x.c", "sub/../x.c", true},
      {"x.c", "hard.c", true},
      {"x.c", "soft.c", true},
      {"x.c", "y.c", false},          // same contents, another file
      {"x.c", "new.c", false},        // only one exists
      {"new.o", "sub/../new.o", true},
      {"sub/new.o", "alias/new.o", true},
      {"new.o", "new.c", false},
  };
  for (const Case& c : cases) EXPECT_EQ(SuSameFile(At(c.a), At(c.b)), c.same) << c.a << " " << c.b;
}

TEST_F(SuSameFileTest, RelativeNamesAreTakenFromTheCurrentDirectory) {
  fs::path previous = fs::current_path();
  // The current directory belongs to the whole process, hence the restore below; EXPECT, unlike
  // ASSERT, lets a failed check still reach it.
  fs::current_path(directory);
  EXPECT_TRUE(SuSameFile("x.c", At("x.c")));
  EXPECT_TRUE(SuSameFile("./new.o", At("new.o")));
  fs::current_path(previous);
}

}  // namespace

// Output files: a file replaces its target only on a successful close and leaves it
// untouched otherwise; failures report the console's "Ms" messages.
#include "compiler_core/diag/MsConsole.h"
#include "compiler_core/diag/MsConsoleException.h"
#include "compiler_core/diag/MsConsoleMessages.h"
#include "compiler_core/diag/MsOutputStream.h"
#include "tests/support/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <boost/filesystem.hpp>

#include <fstream>
#include <sstream>

namespace fs = boost::filesystem;

namespace {

std::string Contents(const fs::path& path) {
  std::ifstream in(path.string());
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

class MsOutputStreamTest : public testing::Test {
protected:
  MsOutputStreamTest() {
    static bool registered = [] {
      MsConsole::Instance().AddSubSystemWithoutFlags(kMsPrefixKey, kMsMessageTexts, 1, kMsMessageCount, "Ms",
                                                     nullptr);
      MsConsole::Instance().SetErrorLimit(0);
      return true;
    }();
    (void)registered;
  }

  size_t FileCount() const { return size_t(std::distance(fs::directory_iterator(directory), {})); }
  std::string Target() const { return (directory / "target.txt").string(); }

  const TemporaryFolder folder{"msout"};
  const fs::path directory{folder.path().string()};
};

TEST_F(MsOutputStreamTest, FilesComeIntoBeingOnlyWhenClosed) {
  {
    MsOutputStream output(Target(), true);
    output.Stream() << "dropped";
  }
  EXPECT_FALSE(fs::exists(Target()));
  {
    MsOutputStream output(Target(), true);
    output.Stream() << "kept";
    output.Close();
  }
  EXPECT_EQ(Contents(Target()), "kept");
}

TEST_F(MsOutputStreamTest, AnExistingTargetChangesOnlyOnClose) {
  std::ofstream(Target()) << "old";
  {
    MsOutputStream output(Target(), true);
    output.Stream() << "new";
    EXPECT_EQ(Contents(Target()), "old");
    EXPECT_EQ(FileCount(), 2u);
  }
  EXPECT_EQ(Contents(Target()), "old");
  EXPECT_EQ(FileCount(), 1u);

  MsOutputStream output(Target(), false);
  output.Stream() << "new";
  output.Close();
  EXPECT_EQ(Contents(Target()), "new");
  EXPECT_EQ(FileCount(), 1u);
}

TEST_F(MsOutputStreamTest, AWriteFailureKeepsTheOldTarget) {
  std::ofstream(Target()) << "old";
  uint32_t errors = MsConsole::Instance().ErrorCount();
  for (std::ios::iostate failure : {std::ios::badbit, std::ios::failbit}) {
    MsOutputStream output(Target(), true);
    output.Stream() << "partial";
    output.Stream().setstate(failure);
    output.Close();
  }
  EXPECT_EQ(MsConsole::Instance().ErrorCount(), errors + 2);
  EXPECT_EQ(Contents(Target()), "old");
  EXPECT_EQ(FileCount(), 1u);
}

TEST_F(MsOutputStreamTest, AFailedCommitIsAnError) {
  uint32_t errors = MsConsole::Instance().ErrorCount();
  MsOutputStream output(std::string("/dev/full"), true);
  output.Stream() << "no room";
  output.Close();
  EXPECT_EQ(MsConsole::Instance().ErrorCount(), errors + 1);
  EXPECT_TRUE(fs::is_other(fs::path("/dev/full")));
}

TEST_F(MsOutputStreamTest, AFileThatCannotBeOpenedStopsTheRun) {
  std::string unreachable = (directory / "no" / "such" / "dir" / "x.txt").string();
  EXPECT_THROW(MsOutputStream(unreachable, true), MsConsoleException);
  EXPECT_THROW(MsOutputStream(directory.string(), true), MsConsoleException);
  EXPECT_EQ(MsOutputStream::TryOpen(GePath::FromString(unreachable), true, {}), nullptr);
}

TEST_F(MsOutputStreamTest, TheConsoleIsOnlyForText) {
  MsOutputStream console("-", true);
  EXPECT_EQ(&console.Stream(), &MsConsole::Instance().OutputStream());
  EXPECT_THROW(MsOutputStream("-", false), MsConsoleException);
}

}  // namespace

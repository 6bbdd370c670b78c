// Output files against every kind of target: what the name reaches after a commit, after an
// abandoned write and after a refusal; nothing but the target ever changes.
#include "compiler_core/util/outfile/GeRunFiles.h"
#include "compiler_core/util/outfile/GeOutputFile.h"
#include "tests/support/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <thread>

namespace fs = std::filesystem;

namespace {

// Runs GeOutputFile against real files, links, pipes and devices, then looks at the file system
// itself. The usual path is to open an output on a name, write through its descriptor with Put,
// call Commit and compare contents and lstat results. Where an inner scope surrounds the output,
// its destructor has run before the checks. Noted inputs and the input refusal outlive a single
// output, so the fixture resets them between tests. Two tests fork, because a dropped user id
// could not be taken back in the test process.
std::string Contents(const std::string& path) {
  std::ifstream in(path);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// The temporary stream closes at the end of the statement, so the text has left its buffer before
// the next step reads or links the file.
void Write(const std::string& path, const std::string& text) { std::ofstream(path) << text; }

// A failed assertion leaves only this helper; the calling test carries on with its next line.
void Put(GeOutputFile& output, const std::string& text) {
  ASSERT_EQ(::write(output.Descriptor(), text.data(), text.size()), ssize_t(text.size()));
}

// Uses lstat so that a symbolic link is described itself, not what it points to. For a missing
// name the zeroed structure comes back, and every S_IS check on it is false.
struct stat Status(const std::string& path) {
  struct stat status {};
  ::lstat(path.c_str(), &status);
  return status;
}

class GeOutputFileTest : public testing::Test {
protected:
  void SetUp() override { GeForgetRunFiles(); }
  void TearDown() override {
    GeForgetRunFiles();
    GeOutputFile::SetInputRefusal(nullptr);
  }

  size_t FileCount() const { return size_t(std::distance(fs::directory_iterator(folder.path()), {})); }

  // Must stay declared before target, which is built from it.
  const TemporaryFolder folder{"outfile"};
  const std::string target = folder / "target";
};

// How each kind of target is prepared and what must hold of it after a commit.
TEST_F(GeOutputFileTest, ACommitWritesThroughWhatTheNameReaches) {
  struct Case {
    const char* kind;
    std::function<void(const std::string& dir, const std::string& target)> prepare;
    std::function<void(const std::string& dir, const std::string& target)> check;
  };
  const Case cases[] = {
      {"new file", [](auto&, auto&) {}, [](auto&, auto& t) { EXPECT_TRUE(S_ISREG(Status(t).st_mode)); }},
      {"plain file", [](auto&, auto& t) { Write(t, "old text that is longer"); },
       [](auto&, auto& t) { EXPECT_EQ(Status(t).st_nlink, 1u); }},
      {"symbolic link",
       [](auto& d, auto& t) {
         Write(d + "/real", "old");
         // The link text is relative and resolves against the folder of the link, so it reaches
         // d/real.
         fs::create_symlink("real", t);
       },
       [](auto& d, auto& t) {
         EXPECT_TRUE(S_ISLNK(Status(t).st_mode));
         EXPECT_EQ(Contents(d + "/real"), "new");
       }},
      {"dangling link", [](auto&, auto& t) { fs::create_symlink("later", t); },
       [](auto& d, auto& t) {
         EXPECT_TRUE(S_ISLNK(Status(t).st_mode));
         EXPECT_EQ(Contents(d + "/later"), "new");
       }},
      {"hard link",
       [](auto& d, auto& t) {
         Write(t, "old");
         fs::create_hard_link(t, d + "/other");
       },
       [](auto& d, auto& t) {
         // Equal inodes show that the existing file was written into. A new file renamed over the
         // target would leave the other name with the old text.
         EXPECT_EQ(Status(t).st_ino, Status(d + "/other").st_ino);
         EXPECT_EQ(Contents(d + "/other"), "new");
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    TemporaryFolder dir("outfile-case");
    std::string path = dir / "target";
    c.prepare(dir.path().string(), path);
    {
      // The output ends with this scope, so the search below also covers what its destructor
      // leaves behind.
      GeOutputFile output(path);
      Put(output, "new");
      EXPECT_EQ(output.Commit().status, GeOutputFile::Status::kDone);
    }
    EXPECT_EQ(Contents(path), "new");
    c.check(dir.path().string(), path);
    for (const fs::directory_entry& entry : fs::directory_iterator(dir.path()))
      EXPECT_NE(entry.path().filename().string().substr(0, 3), "tmp") << "a temporary file was left";
  }
}

TEST_F(GeOutputFileTest, WithoutACommitTheTargetStaysAsItWas) {
  Write(target, "old");
  // The second name makes this the hard-link case, whose commit keeps the inode; the old text must
  // survive there too.
  fs::create_hard_link(target, folder / "other");
  {
    GeOutputFile replaced(folder / "plain");
    Put(replaced, "new");
    GeOutputFile linked(target);
    Put(linked, "new");
  }
  EXPECT_FALSE(fs::exists(folder / "plain"));
  EXPECT_EQ(Contents(target), "old");
  // Only the target and its hard link: neither the uncommitted name nor a temporary file remains.
  EXPECT_EQ(FileCount(), 2u);
}

TEST_F(GeOutputFileTest, AReplacementKeepsThePermissions) {
  Write(target, "old");
  ::chmod(target.c_str(), 0640);
  GeOutputFile output(target);
  Put(output, "new");
  ASSERT_EQ(output.Commit().status, GeOutputFile::Status::kDone);
  // The mode also carries the file type, which the mask removes: a regular file reads 0100640, and
  // 0100640 & 07777 is 0640.
  EXPECT_EQ(Status(target).st_mode & 07777, 0640u);
}

TEST_F(GeOutputFileTest, DevicesAndPipesStayWhatTheyAre) {
  {
    GeOutputFile output("/dev/null");
    Put(output, "gone");
    EXPECT_EQ(output.Commit().status, GeOutputFile::Status::kDone);
  }
  {
    GeOutputFile output("/dev/full");
    // Put demands a complete write, so the bytes are accepted here and the lack of room has to
    // come out of Commit.
    Put(output, "no room");
    GeOutputFile::Result result = output.Commit();
    EXPECT_EQ(result.status, GeOutputFile::Status::kFailed);
    EXPECT_EQ(result.error, ENOSPC);
  }
  EXPECT_TRUE(S_ISCHR(Status("/dev/full").st_mode));

  std::string fifo = folder / "fifo";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  std::string received;
  // Opening a pipe for writing normally waits for a reader, so the reader needs its own thread. It
  // reads until the writing end is closed, which is why the output's scope ends before the join.
  std::thread reader([&] { received = Contents(fifo); });
  {
    GeOutputFile output(fifo);
    Put(output, "through the pipe");
    EXPECT_EQ(output.Commit().status, GeOutputFile::Status::kDone);
  }
  reader.join();
  EXPECT_EQ(received, "through the pipe");
  EXPECT_TRUE(S_ISFIFO(Status(fifo).st_mode));

  // A device node of our own, where the system lets the test make one.
  std::string device = folder / "null";
  if (::mknod(device.c_str(), S_IFCHR | 0666, makedev(1, 3)) == 0) {
    GeOutputFile output(device);
    Put(output, "gone");
    EXPECT_EQ(output.Commit().status, GeOutputFile::Status::kDone);
    EXPECT_TRUE(S_ISCHR(Status(device).st_mode));
  }
}

TEST_F(GeOutputFileTest, TargetsThatCannotBeWrittenAreRefusedUntouched) {
  fs::create_directory(folder / "dir");
  // Caught by hand, not with EXPECT_THROW, because the error number is checked as well.
  try {
    GeOutputFile output(folder / "dir");
    ADD_FAILURE() << "a folder was accepted";
  } catch (const GeOutputFileError& error) {
    EXPECT_EQ(error.error, EISDIR);
  }
  EXPECT_THROW(GeOutputFile(folder / "no/such/dir/x"), GeOutputFileError);
  EXPECT_TRUE(fs::is_directory(folder / "dir"));

  // A read-only file, as a user who may not write it (a child that drops its privileges).
  Write(target, "kept");
  ::chmod(target.c_str(), 0444);
  ::chmod(folder.path().c_str(), 0777);
  // The folder is open to everyone, so only the mode of the file can cause the refusal. The child
  // answers through its exit code, as a gtest failure recorded there would not reach the parent,
  // and _exit keeps it from running the fixture's destructors.
  pid_t child = ::fork();
  if (child == 0) {
    // Root passes permission checks, so it must change user first. Another user can stay as it is,
    // since mode 0444 denies writing even to the owner.
    if (::getuid() == 0 && ::setuid(65534) != 0) ::_exit(10);
    try {
      GeOutputFile output(target);
      ::_exit(11);
    } catch (const GeOutputFileError& error) {
      ::_exit(error.error == EACCES ? 0 : 12);
    }
  }
  int status = 0;
  ::waitpid(child, &status, 0);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
  EXPECT_EQ(Contents(target), "kept");
  EXPECT_EQ(FileCount(), 2u);
}

// As a user who may write the file but not the folder it is in: written in place.
TEST_F(GeOutputFileTest, AWritableFileInAFolderThatIsNotIsWrittenInPlace) {
  // Both the chown and the setuid below need root.
  if (::getuid() != 0) GTEST_SKIP() << "needs a user to drop to";
  fs::create_directory(folder / "locked");
  std::string file = folder / "locked/file";
  Write(file, "old");
  ::chown(file.c_str(), 65534, 65534);
  ::chmod((folder / "locked").c_str(), 0755);
  ::chmod(folder.path().c_str(), 0755);
  // The child owns the file, but the folder belongs to root with mode 0755: it can pass through,
  // yet cannot create or rename an entry there.
  pid_t child = ::fork();
  if (child == 0) {
    if (::setuid(65534) != 0) ::_exit(10);
    try {
      GeOutputFile output(file);
      if (::write(output.Descriptor(), "new", 3) != 3) ::_exit(11);
      ::_exit(output.Commit().status == GeOutputFile::Status::kDone ? 0 : 12);
    } catch (const GeOutputFileError&) {
      ::_exit(13);
    }
  }
  int status = 0;
  ::waitpid(child, &status, 0);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
  EXPECT_EQ(Contents(file), "new");
  EXPECT_EQ(size_t(std::distance(fs::directory_iterator(folder / "locked"), {})), 1u);
}

TEST_F(GeOutputFileTest, AnOutputReachingAnInputIsRefusedUnderAnyName) {
  Write(target, "input");
  fs::create_hard_link(target, folder / "hard");
  fs::create_symlink("target", folder / "soft");
  ASSERT_TRUE(GeNoteInputFile(target));
  EXPECT_FALSE(GeNoteInputFile(folder / "hard"));  // one file, noted once
  for (const char* name : {"target", "hard", "soft"}) {
    SCOPED_TRACE(name);
    GeOutputFile output(folder / name);
    Put(output, "output");
    GeOutputFile::Result result = output.Commit();
    EXPECT_EQ(result.status, GeOutputFile::Status::kIsInput);
    // The result names the input as it was noted, whichever name the output used.
    EXPECT_EQ(result.input, target);
  }
  EXPECT_EQ(Contents(target), "input");
  EXPECT_EQ(FileCount(), 3u);

  // Static, so that the lambda can reach it without a capture.
  static std::string refused;
  GeOutputFile::SetInputRefusal([](const std::string& output, const std::string&) { refused = output; });
  GeOutputFile output(folder / "soft");
  EXPECT_TRUE(output.Commit().reported);
  // The refusal receives the output name as given, not the file behind the link.
  EXPECT_EQ(refused, folder / "soft");
  EXPECT_EQ(FileCount(), 3u);
}

}  // namespace

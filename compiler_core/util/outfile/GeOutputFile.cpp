// Output files: the choice between replacing and writing through, the temporary file beside
// the target (made exclusively under a name no other process can prepare), the content kept
// in memory for a target written in place, and every write and close checked.
#include "compiler_core/util/outfile/GeOutputFile.h"

#include "compiler_core/util/outfile/GeRunFiles.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <random>

namespace {

GeOutputFile::InputRefusal inputRefusal = nullptr;

[[noreturn]] void Refuse(int error) { throw GeOutputFileError(error); }

std::string Folder(const std::string& path) {
  size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

// Six characters that another process cannot guess, so the name cannot be prepared in
// advance; the exclusive create makes a clash harmless anyway.
std::string TemporaryName(const std::string& folder) {
  static constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
  static std::mt19937 generator{std::random_device{}()};
  std::string name = folder + "/tmp";
  for (int i = 0; i < 6; ++i) name += kAlphabet[generator() % 62];
  return name + "." + std::to_string(getpid());
}

bool WriteAll(int descriptor, const char* data, size_t size) {
  while (size > 0) {
    ssize_t written = ::write(descriptor, data, size);
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return false;
    data += written;
    size -= size_t(written);
  }
  return true;
}

// Copies `from` (read from its start) to `to`; false with errno set on a failure.
bool CopyContent(int from, int to) {
  if (::lseek(from, 0, SEEK_SET) < 0) return false;
  char chunk[65536];
  for (;;) {
    ssize_t count = ::read(from, chunk, sizeof chunk);
    if (count < 0 && errno == EINTR) continue;
    if (count < 0) return false;
    if (count == 0) return true;
    if (!WriteAll(to, chunk, size_t(count))) return false;
  }
}

}  // namespace

GeOutputFileError::GeOutputFileError(int error) : std::runtime_error(std::strerror(error)), error(error) {}

void GeOutputFile::SetInputRefusal(InputRefusal refusal) { inputRefusal = refusal; }

GeOutputFile::GeOutputFile(std::string path) : path_(std::move(path)) {
  struct stat link {};
  bool named = ::lstat(path_.c_str(), &link) == 0;
  bool isLink = named && S_ISLNK(link.st_mode);
  struct stat target = link;
  bool exists = named && (!isLink || ::stat(path_.c_str(), &target) == 0);  // a dangling link reaches nothing
  if (exists && S_ISDIR(target.st_mode)) Refuse(EISDIR);
  if (exists && ::access(path_.c_str(), W_OK) != 0) Refuse(errno);

  // A dangling link is written through as well: its target comes into being.
  bool replace = !named || (S_ISREG(link.st_mode) && link.st_nlink == 1);
  if (replace) {
    do {
      temporary_ = TemporaryName(Folder(path_));
      descriptor_ = ::open(temporary_.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    } while (descriptor_ < 0 && errno == EEXIST);
    if (descriptor_ < 0) {
      int error = errno;
      temporary_.clear();
      // A file the user may write in a folder they may not: written in place.
      if (!exists) Refuse(error);
    }
  }
  if (descriptor_ < 0) {
    descriptor_ = ::memfd_create("output", MFD_CLOEXEC);
    if (descriptor_ < 0) Refuse(errno);
    return;
  }
  // The replacement keeps the permissions the old file had.
  if (exists) ::fchmod(descriptor_, link.st_mode & 07777);
}

GeOutputFile::~GeOutputFile() { Abandon(); }

void GeOutputFile::Abandon() {
  if (descriptor_ >= 0) ::close(descriptor_);
  descriptor_ = -1;
  if (!temporary_.empty()) ::unlink(temporary_.c_str());
  temporary_.clear();
}

GeOutputFile::Result GeOutputFile::Commit() {
  if (std::optional<std::string> input = GeInputFileAt(path_)) {
    Abandon();
    if (inputRefusal) inputRefusal(path_, *input);
    return {Status::kIsInput, 0, *input, inputRefusal != nullptr};
  }
  if (temporary_.empty()) return WriteThrough();
  int descriptor = descriptor_;
  descriptor_ = -1;
  if (::close(descriptor) != 0 || std::rename(temporary_.c_str(), path_.c_str()) != 0) {
    int error = errno;
    Abandon();
    return {Status::kFailed, error, {}};
  }
  temporary_.clear();
  GeNoteOutputWritten(path_);
  return {};
}

GeOutputFile::Result GeOutputFile::WriteThrough() {
  int target = ::open(path_.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
  bool done = target >= 0 && CopyContent(descriptor_, target);
  int error = errno;
  if (target >= 0 && ::close(target) != 0 && done) {
    done = false;
    error = errno;
  }
  Abandon();
  if (done) {
    GeNoteOutputWritten(path_);
    return {};
  }
  return {Status::kFailed, error, {}};
}

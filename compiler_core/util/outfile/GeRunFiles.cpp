// The record of the run's input files, in first-read order, and of its outputs.
#include "compiler_core/util/outfile/GeRunFiles.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <vector>

namespace {

struct FileIdentity {
  dev_t device;
  ino_t inode;
  std::string name;
};

std::vector<FileIdentity>& Inputs() {
  static std::vector<FileIdentity> inputs;
  return inputs;
}

std::vector<std::string>& Outputs() {
  static std::vector<std::string> outputs;
  return outputs;
}

// The files the run wrote, by identity: a name of an output may be spelled another way.
std::vector<FileIdentity>& Written() {
  static std::vector<FileIdentity> written;
  return written;
}

const FileIdentity* FindIn(const std::vector<FileIdentity>& files, const struct stat& status) {
  auto found = std::find_if(files.begin(), files.end(), [&](const FileIdentity& file) {
    return file.device == status.st_dev && file.inode == status.st_ino;
  });
  return found == files.end() ? nullptr : &*found;
}

const FileIdentity* Find(const struct stat& status) { return FindIn(Inputs(), status); }

}  // namespace

bool GeNoteInputFile(const std::string& path) {
  struct stat status;
  if (::stat(path.c_str(), &status) != 0 || Find(status)) return false;
  Inputs().push_back({status.st_dev, status.st_ino, path});
  return true;
}

std::optional<std::string> GeInputFileAt(const std::string& path) {
  struct stat status;
  if (::stat(path.c_str(), &status) != 0) return std::nullopt;
  if (const FileIdentity* input = Find(status)) return input->name;
  return std::nullopt;
}

void GeForgetRunFiles() {
  Inputs().clear();
  Outputs().clear();
  Written().clear();
}

void GeNoteOutputFile(const std::string& path) {
  // The records are made before the handler is registered, so they outlive it at exit.
  static const bool settledAtExit = (Inputs(), Outputs(), Written(), std::atexit([] { GeSettleOutputs(true); }), true);
  (void)settledAtExit;
  if (!path.empty() && path != "-") Outputs().push_back(path);
}

void GeNoteOutputWritten(const std::string& path) {
  struct stat status;
  if (::stat(path.c_str(), &status) == 0) Written().push_back({status.st_dev, status.st_ino, path});
}

void GeSettleOutputs(bool failed) {
  for (const std::string& path : Outputs()) {
    struct stat status;
    if (!failed) break;
    if (::lstat(path.c_str(), &status) != 0 || !S_ISREG(status.st_mode) || status.st_nlink != 1) continue;
    if (Find(status) || FindIn(Written(), status) || ::access(path.c_str(), W_OK) != 0) continue;
    ::unlink(path.c_str());
  }
  Outputs().clear();
}

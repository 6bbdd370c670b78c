// One output file of a tool, written so that nothing the name reaches is destroyed: a new or
// plain file is written beside its target and renamed over it once complete; a device, a
// pipe, a symbolic link, a hard-linked file and a file in a folder that takes no new file are
// written through in place, after the whole content is ready. No output may reach one of the
// run's input files.
#pragma once

#include <stdexcept>
#include <string>

// A target that cannot be written; what() is the system's reason for `error`.
struct GeOutputFileError : std::runtime_error {
  explicit GeOutputFileError(int error);
  int error;
};

class GeOutputFile {
public:
  enum class Status { kDone, kIsInput, kFailed };
  struct Result {
    Status status = Status::kDone;
    int error = 0;      // kFailed: the system's error number
    std::string input;  // kIsInput: the input the output reaches
    bool reported = false;  // kIsInput: the refusal was reported
  };

  // Reports an output that reaches an input of the run (nothing is written); outputs are
  // committed while a run winds down, so it must not throw.
  using InputRefusal = void (*)(const std::string& output, const std::string& input);
  static void SetInputRefusal(InputRefusal refusal);

  // Refuses (GeOutputFileError) a folder, a target the user may not write, and a place where
  // no file can be made.
  explicit GeOutputFile(std::string path);
  // Without a successful Commit the target is left as it was and nothing is left behind.
  ~GeOutputFile();
  GeOutputFile(const GeOutputFile&) = delete;
  GeOutputFile& operator=(const GeOutputFile&) = delete;

  const std::string& Path() const { return path_; }
  // Where the content goes until Commit; the writer owns neither it nor its duplicates.
  int Descriptor() const { return descriptor_; }

  // Puts the content written to Descriptor() at the target.
  Result Commit();

private:
  Result WriteThrough();
  void Abandon();

  std::string path_;
  std::string temporary_;  // empty when the target is written in place
  int descriptor_ = -1;
};

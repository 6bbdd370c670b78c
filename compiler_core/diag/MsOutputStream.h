// The one way the compiler opens an output file (list files, dependency lists, dumps,
// objects). "-" is the console's output stream; any other file comes into being only when
// it is closed successfully, and never destroys what its name reaches (GeOutputFile). Open,
// write and close failures become the console's "Ms" messages naming the file.
#pragma once

#include "compiler_core/diag/DiSourcePosition.h"
#include "compiler_core/diag/MsConsoleMessages.h"
#include "compiler_core/diag/MsgId.h"
#include "compiler_core/util/GePath.h"

#include <iosfwd>
#include <memory>
#include <string>

// The messages a file reports when it cannot be opened, written or closed; a subsystem with
// its own file messages passes them in place of the console's.
struct MsFileMessages {
  MsgId cannotOpen = kMsCannotOpenForWriting;
  MsgId problemWriting = kMsProblemWriting;
  MsgId problemClosing = kMsProblemClosing;
  // With the system's reason as a second argument.
  MsgId cannotOpenBecause = kMsCannotOpenForWritingBecause;
  MsgId problemWritingBecause = kMsProblemWritingBecause;
};

class MsOutputStream {
public:
  class OutFile {
  public:
    virtual ~OutFile() = default;
    virtual void Close() = 0;
    virtual std::ostream& Stream() = 0;
  };

  // A failure to open reports Ms003 or Ms008 and stops the run (MsConsoleException).
  MsOutputStream(const std::string& name, bool text);
  MsOutputStream(const GePath& path, bool text);
  // A failure to open reports messages.cannotOpen with the file's name and answers null; the
  // run goes on.
  static std::unique_ptr<MsOutputStream> TryOpen(const GePath& path, bool text, const MsFileMessages& messages);
  // Without Close, what was written is discarded.
  ~MsOutputStream();
  MsOutputStream(const MsOutputStream&) = delete;
  MsOutputStream& operator=(const MsOutputStream&) = delete;

  std::ostream& Stream() { return file_->Stream(); }
  void Close() { file_->Close(); }

private:
  explicit MsOutputStream(std::unique_ptr<OutFile> file) : file_(std::move(file)) {}

  std::unique_ptr<OutFile> file_;
};

// Opens the completed path; throws GeOutputFileError (with the system's reason) or another
// standard exception on failure.
std::unique_ptr<MsOutputStream::OutFile> OpenOutputFile(const GePath& path, bool text,
                                                        const MsFileMessages& messages = {});

// Reports `id` as an error with `name` (and `reason`) as its arguments.
void ReportFileMessage(MsgId id, const std::string& name, const DiSourceRange& range,
                       const std::string& reason = "");
void ReportCannotOpenForWriting(const std::string& name, const DiSourceRange& range);

// Path functions that report a failure as the fatal error Ms006 at `range` and then answer
// the empty path.
GePath PathFromText(const std::string& text, const DiSourceRange& range);
GePath DeriveOutputPathChecked(const std::string& value, const DiSourceRange& range, const std::string& source,
                               const std::string& defaultExtension, const std::string& plusBase);

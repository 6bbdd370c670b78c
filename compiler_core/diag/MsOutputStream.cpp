// Output files: the console file and files on disk. A file on disk is written through a
// GeOutputFile, so a failed write or close leaves the target as it was and nothing beside it.
#include "compiler_core/diag/MsOutputStream.h"

#include "compiler_core/diag/MsConsole.h"
#include "compiler_core/diag/MsConsoleException.h"
#include "compiler_core/diag/MsConsoleMessages.h"
#include "compiler_core/util/FatalGeneralError.h"
#include "compiler_core/util/outfile/GeOutputFile.h"

#include <ext/stdio_filebuf.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <ostream>
#include <stdexcept>
#include <unistd.h>

namespace {

bool Failed(const std::ios& stream) { return stream.fail() || stream.bad(); }

// The console's stream ends on the standard output, which may be a closed pipe or a full
// disk: its failure is the run's too.
class ConsoleFile final : public MsOutputStream::OutFile {
public:
  explicit ConsoleFile(const MsFileMessages& messages) : messages_(messages) {}

  void Close() override {
    MsConsole::Instance().OutputStream().flush();
    errno = 0;
    bool failed = !std::cout.flush() || std::fflush(stdout) != 0 || std::ferror(stdout);
    if (!failed) return;
    int error = errno;
    if (error == 0)
      ReportFileMessage(messages_.problemWriting, "-", {});
    else
      ReportFileMessage(messages_.problemWritingBecause, "-", {}, std::strerror(error));
  }
  std::ostream& Stream() override { return MsConsole::Instance().OutputStream(); }

private:
  MsFileMessages messages_;
};

class DiskFile final : public MsOutputStream::OutFile {
public:
  DiskFile(const GePath& target, const MsFileMessages& messages)
      : target_(target.ToString()), messages_(messages), file_(std::make_unique<GeOutputFile>(target_)) {
    int descriptor = ::dup(file_->Descriptor());
    if (descriptor < 0) throw GeOutputFileError(errno);
    buffer_ = std::make_unique<__gnu_cxx::stdio_filebuf<char>>(descriptor, std::ios::out);
    stream_ = std::make_unique<std::ostream>(buffer_.get());
  }

  std::ostream& Stream() override { return *stream_; }

  void Close() override {
    std::unique_ptr<GeOutputFile> file = std::move(file_);
    std::unique_ptr<std::ostream> stream = std::move(stream_);
    std::unique_ptr<__gnu_cxx::stdio_filebuf<char>> buffer = std::move(buffer_);
    if (!file) return;
    if (Failed(*stream)) {
      ReportFileMessage(messages_.problemWriting, target_, {});
      return;
    }
    if (!stream->flush() || !buffer->close()) {
      ReportFileMessage(messages_.problemClosing, target_, {});
      return;
    }
    GeOutputFile::Result result = file->Commit();
    switch (result.status) {
      case GeOutputFile::Status::kDone: MsConsole::Instance().ReportOutputFile(target_); return;
      case GeOutputFile::Status::kIsInput:
        if (!result.reported) ReportFileMessage(messages_.cannotOpen, target_, {});
        return;
      case GeOutputFile::Status::kFailed:
        ReportFileMessage(messages_.problemWritingBecause, target_, {}, std::strerror(result.error));
        return;
    }
  }

private:
  std::string target_;
  MsFileMessages messages_;
  std::unique_ptr<GeOutputFile> file_;
  std::unique_ptr<__gnu_cxx::stdio_filebuf<char>> buffer_;
  std::unique_ptr<std::ostream> stream_;
};

[[noreturn]] void StopAfterOpenFailure(const std::string& name, const std::exception& failure) {
  if (dynamic_cast<const GeOutputFileError*>(&failure))
    ReportFileMessage(kMsCannotOpenForWritingBecause, name, {}, failure.what());
  else
    ReportCannotOpenForWriting(name, {});
  throw MsConsoleException{};
}

}  // namespace

MsOutputStream::MsOutputStream(const std::string& name, bool text) {
  if (name == "-") {
    if (!text) FatalGeneralErrorF("MsOutputStream: console opened in non-text mode");
    file_ = std::make_unique<ConsoleFile>(MsFileMessages{});
    return;
  }
  try {
    file_ = OpenOutputFile(GePath::FromString(name), text);
  } catch (const std::exception& failure) {
    StopAfterOpenFailure(name, failure);
  }
}

MsOutputStream::MsOutputStream(const GePath& path, bool text) {
  try {
    file_ = OpenOutputFile(path, text);
  } catch (const std::exception& failure) {
    StopAfterOpenFailure(path.ToString(), failure);
  }
}

MsOutputStream::~MsOutputStream() = default;

std::unique_ptr<MsOutputStream> MsOutputStream::TryOpen(const GePath& path, bool text,
                                                        const MsFileMessages& messages) {
  try {
    return std::unique_ptr<MsOutputStream>(new MsOutputStream(OpenOutputFile(path, text, messages)));
  } catch (const GeOutputFileError& failure) {
    ReportFileMessage(messages.cannotOpenBecause, path.ToString(), {}, failure.what());
  } catch (const std::exception&) {
    ReportFileMessage(messages.cannotOpen, path.ToString(), {});
  }
  return nullptr;
}

std::unique_ptr<MsOutputStream::OutFile> OpenOutputFile(const GePath& path, bool text,
                                                        const MsFileMessages& messages) {
  (void)text;  // no text translation on this platform
  return std::make_unique<DiskFile>(path.Complete(), messages);
}

void ReportFileMessage(MsgId id, const std::string& name, const DiSourceRange& range, const std::string& reason) {
  MsConsole::Instance().ReportStrings(MsConsole::kError, id, range, name, reason);
}

void ReportCannotOpenForWriting(const std::string& name, const DiSourceRange& range) {
  ReportFileMessage(kMsCannotOpenForWriting, name, range);
}

GePath PathFromText(const std::string& text, const DiSourceRange& range) {
  try {
    return GePath::FromString(text);
  } catch (const std::exception&) {
    MsConsole::Instance().ReportStrings(MsConsole::kFatalError, kMsIllegalPath, range, text, "");
    return GePath();
  }
}

GePath DeriveOutputPathChecked(const std::string& value, const DiSourceRange& range, const std::string& source,
                               const std::string& defaultExtension, const std::string& plusBase) {
  try {
    return DeriveOutputPath(value, source, defaultExtension, plusBase);
  } catch (const std::exception&) {
    MsConsole::Instance().ReportStrings(MsConsole::kFatalError, kMsIllegalPath, range, value, "");
    return GePath();
  }
}

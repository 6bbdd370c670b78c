// Output files: the console file, files written in place and temporary files. Temporary
// files are created exclusively under unpredictable names beside their target and replace
// it with one atomic rename, so a failed write or close leaves the old target untouched.
#include "compiler_core/diag/MsOutputStream.h"

#include "compiler_core/util/FatalGeneralError.h"
#include "compiler_core/diag/MsConsole.h"
#include "compiler_core/diag/MsConsoleException.h"
#include "compiler_core/diag/MsConsoleMessages.h"

#include <ext/stdio_filebuf.h>

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <fstream>
#include <random>
#include <stdexcept>
#include <unistd.h>

namespace {

std::ios::openmode FileMode(bool text) {
  return text ? std::ios::out | std::ios::trunc : std::ios::out | std::ios::trunc | std::ios::binary;
}

bool Failed(const std::ios& stream) { return stream.fail() || stream.bad(); }

class ConsoleFile final : public MsOutputStream::OutFile {
public:
  void Close() override { MsConsole::Instance().OutputStream().flush(); }
  std::ostream& Stream() override { return MsConsole::Instance().OutputStream(); }
};

class VolatileFile final : public MsOutputStream::OutFile {
public:
  VolatileFile(const GePath& path, bool text, const MsFileMessages& messages) : path_(path), messages_(messages) {
    path_.Remove();
    stream_ = OpenOutputStream(path_, FileMode(text));
    if (Failed(*stream_)) {
      stream_.reset();
      RemoveFileQuietly(path_);
      throw std::runtime_error("open failed");
    }
  }

  ~VolatileFile() override {
    if (!stream_) return;
    stream_.reset();
    RemoveFileQuietly(path_);
  }

  std::ostream& Stream() override { return *stream_; }

  void Close() override {
    GePath path;
    path.Swap(path_);
    std::unique_ptr<std::ofstream> stream = std::move(stream_);
    if (Failed(*stream)) {
      ReportFileMessage(messages_.problemWriting, path.ToString(), {});
      stream.reset();
      RemoveFileQuietly(path);
      return;
    }
    stream->flush();
    stream->close();
    if (Failed(*stream)) {
      ReportFileMessage(messages_.problemClosing, path.ToString(), {});
      stream.reset();
      RemoveFileQuietly(path);
      return;
    }
    MsConsole::Instance().ReportOutputFile(path.ToString());
  }

private:
  GePath path_;
  MsFileMessages messages_;
  std::unique_ptr<std::ofstream> stream_;
};

// Six characters that another process cannot guess, so the name cannot be prepared in
// advance; the exclusive create below makes a clash harmless anyway.
std::string TemporaryName() {
  static constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
  static std::mt19937 generator{std::random_device{}()};
  std::string name = "tmp";
  for (int i = 0; i < 6; ++i) name += kAlphabet[generator() % 62];
  return name + "." + std::to_string(getpid());
}

class TempFile final : public MsOutputStream::OutFile {
public:
  TempFile(const GePath& target, bool text, const MsFileMessages& messages) : target_(target), messages_(messages) {
    (void)text;  // no text translation on this platform
    int fd = -1;
    do {
      temporary_ = GePath::Join(target_.ParentPath(), GePath::FromString(TemporaryName()));
      fd = open(temporary_.ToString().c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    } while (fd < 0 && errno == EEXIST);
    if (fd < 0) {
      temporary_ = GePath();
      throw std::runtime_error("open failed");
    }
    buffer_ = std::make_unique<__gnu_cxx::stdio_filebuf<char>>(fd, std::ios::out);
    stream_ = std::make_unique<std::ostream>(buffer_.get());
  }

  ~TempFile() override {
    stream_.reset();
    buffer_.reset();
    if (!temporary_.IsEmpty()) RemoveFileQuietly(temporary_);
  }

  std::ostream& Stream() override { return *stream_; }

  void Close() override {
    GePath temporary;
    temporary.Swap(temporary_);
    std::unique_ptr<std::ostream> stream = std::move(stream_);
    std::unique_ptr<__gnu_cxx::stdio_filebuf<char>> buffer = std::move(buffer_);
    if (Failed(*stream)) {
      ReportFileMessage(messages_.problemWriting, target_.ToString(), {});
    } else if (!stream->flush() || !buffer->close()) {
      ReportFileMessage(messages_.problemClosing, target_.ToString(), {});
    } else if (std::rename(temporary.ToString().c_str(), target_.ToString().c_str()) != 0) {
      ReportFileMessage(messages_.problemClosing, target_.ToString(), {});
    } else {
      MsConsole::Instance().ReportOutputFile(target_.ToString());
      return;
    }
    stream.reset();
    buffer.reset();
    RemoveFileQuietly(temporary);
  }

private:
  GePath target_;
  MsFileMessages messages_;
  GePath temporary_;
  std::unique_ptr<__gnu_cxx::stdio_filebuf<char>> buffer_;
  std::unique_ptr<std::ostream> stream_;
};

[[noreturn]] void StopAfterOpenFailure(const std::string& name) {
  ReportCannotOpenForWriting(name, {});
  throw MsConsoleException{};
}

}  // namespace

MsOutputStream::MsOutputStream(const std::string& name, bool text, bool useTemporary) {
  if (name == "-") {
    if (!text) FatalGeneralErrorF("MsOutputStream: console opened in non-text mode");
    file_ = std::make_unique<ConsoleFile>();
    return;
  }
  try {
    file_ = OpenOutputFile(GePath::FromString(name), text, useTemporary);
  } catch (const std::exception&) {
    StopAfterOpenFailure(name);
  }
}

MsOutputStream::MsOutputStream(const GePath& path, bool text, bool useTemporary) {
  try {
    file_ = OpenOutputFile(path, text, useTemporary);
  } catch (const std::exception&) {
    StopAfterOpenFailure(path.ToString());
  }
}

MsOutputStream::~MsOutputStream() = default;

std::unique_ptr<MsOutputStream> MsOutputStream::TryOpen(const GePath& path, bool text, bool useTemporary,
                                                        const MsFileMessages& messages) {
  try {
    return std::unique_ptr<MsOutputStream>(new MsOutputStream(OpenOutputFile(path, text, useTemporary, messages)));
  } catch (const std::exception&) {
    ReportFileMessage(messages.cannotOpen, path.ToString(), {});
    return nullptr;
  }
}

std::unique_ptr<MsOutputStream::OutFile> OpenOutputFile(const GePath& path, bool text, bool useTemporary,
                                                        const MsFileMessages& messages) {
  GePath complete = path.Complete();
  if (useTemporary) return std::make_unique<TempFile>(complete, text, messages);
  return std::make_unique<VolatileFile>(complete, text, messages);
}

void ReportFileMessage(MsgId id, const std::string& name, const DiSourceRange& range) {
  MsConsole::Instance().ReportStrings(MsConsole::kError, id, range, name, "");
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

void RemoveFileQuietly(const GePath& path) {
  try {
    path.Remove();
  } catch (...) {
  }
}

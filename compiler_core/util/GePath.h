// The compiler's file-path value: names of source, output, list and dependency files and of
// the executable travel as GePath. Wraps a filesystem path and adds file queries that do
// not throw, file streams, the running executable's location and the output-path rule.
// Paths are byte strings with "/" as the separator on this platform.
#pragma once

#include <cstdint>
#include <fstream>
#include <iosfwd>
#include <memory>
#include <string>

namespace boost::filesystem {
class path;
}

class GePath {
public:
  GePath();
  GePath(const GePath& other);
  GePath& operator=(const GePath& other);
  ~GePath();
  explicit GePath(const std::wstring& text);
  explicit GePath(const wchar_t* text);

  static GePath FromString(const std::string& text);
  static GePath FromCString(const char* text);

  std::string ToString() const;
  // Characters that the user's locale cannot represent become "?".
  std::wstring ToWString() const;
  void Swap(GePath& other) noexcept { path_.swap(other.path_); }
  bool IsEmpty() const;

  bool operator==(const GePath& other) const;
  bool operator<(const GePath& other) const;

  GePath ParentPath() const;
  GePath Filename() const;
  GePath StemPath() const;
  std::string Extension() const;  // with its dot; empty when there is none
  // Drops the file name's extension, then appends `extension` from its last "." on
  // (nothing when it holds no ".").
  GePath ReplaceExtension(const std::string& extension) const;
  GePath ReplaceExtension(const std::wstring& extension) const;
  static GePath Join(const GePath& a, const GePath& b);
  void Append(const GePath& b);
  bool IsAbsolute() const;
  GePath Complete() const;  // absolute, relative to the current directory

  // Never throw: any failure answers false.
  bool Exists() const;
  bool RenameTo(const GePath& target) const;  // false when the target exists or this does not
  // These throw boost::filesystem::filesystem_error on an operating-system failure.
  bool IsDirectory() const;
  uint64_t FileSize() const;
  int64_t LastWriteTime() const;  // seconds since 1970
  bool Remove() const;            // false when nothing was there

  // The running program's own file, asked from the operating system (not from argument 0,
  // which a protocol switch replaces and which is a bare name when found through PATH).
  // Empty when the system cannot tell or the name does not fit.
  static GePath ExecutablePath();

private:
  std::unique_ptr<boost::filesystem::path> path_;
};

std::ostream& operator<<(std::ostream& stream, const GePath& path);

// New streams on the path; a failed open leaves the stream in the failed state.
std::unique_ptr<std::ofstream> OpenOutputStream(const GePath& path, std::ios::openmode mode);
std::unique_ptr<std::ifstream> OpenInputStream(const GePath& path, std::ios::openmode mode);

// The path of an output file from the value of its option: the source's file name with the
// default extension when the value is empty; "-" for standard output; with "+" the
// alternative base; inside a directory the value names; else the value itself, given the
// default extension when it has none. Filesystem failures propagate as exceptions.
GePath DeriveOutputPath(const std::string& value, const std::string& source, const std::string& defaultExtension,
                        const std::string& plusBase);

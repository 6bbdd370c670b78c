// GePath over boost::filesystem, the narrow and wide conversions, the executable's path
// from /proc and the output-path rule.
#include "compiler_core/util/GePath.h"

#include <boost/filesystem.hpp>

#include <climits>
#include <cwchar>
#include <ostream>
#include <unistd.h>

namespace fs = boost::filesystem;

namespace {

// Wide text in the user's locale; a character it cannot represent becomes "?".
std::string NarrowFromWide(const std::wstring& text) {
  std::string result;
  std::mbstate_t state{};
  char bytes[MB_LEN_MAX];
  for (wchar_t c : text) {
    size_t length = std::wcrtomb(bytes, c, &state);
    // After a failed conversion the shift state is unspecified, so it is reset before the next
    // character.
    if (length == size_t(-1)) {
      result += '?';
      state = {};
      continue;
    }
    result.append(bytes, length);
  }
  return result;
}

// Decodes in the user's locale and turns each byte it cannot decode into one "?", so bad input
// never stops the conversion.
std::wstring WideFromNarrow(const std::string& text) {
  std::wstring result;
  std::mbstate_t state{};
  const char* next = text.data();
  const char* end = text.data() + text.size();
  while (next < end) {
    wchar_t c;
    size_t length = std::mbrtowc(&c, next, size_t(end - next), &state);
    // -1 reports an invalid sequence and -2 one cut off by the end of the text. Both skip a single
    // byte, so decoding resumes at the next one.
    if (length == size_t(-1) || length == size_t(-2)) {
      result += L'?';
      state = {};
      ++next;
      continue;
    }
    // mbrtowc returns 0 for a null character. It is kept, and the step of one byte keeps the loop
    // moving.
    result += length == 0 ? L'\0' : c;
    next += length == 0 ? 1 : length;
  }
  return result;
}

std::string FilenameText(const std::string& path) {
  size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The position of the file name's extension dot in `path`, or npos.
size_t ExtensionDot(const std::string& path) {
  // The search is confined to the last component, so a dot in a directory name does not count. For
  // "a.b/c.txt" the name starts at 4, its dot is at 1, and the result is 5.
  size_t nameStart = path.rfind('/');
  nameStart = nameStart == std::string::npos ? 0 : nameStart + 1;
  std::string name = path.substr(nameStart);
  // These names mean directories, so their dots start no extension. A leading dot otherwise does:
  // ".profile" is all extension.
  if (name == "." || name == "..") return std::string::npos;
  size_t dot = name.rfind('.');
  return dot == std::string::npos ? dot : nameStart + dot;
}

}  // namespace

GePath::GePath() : path_(std::make_unique<fs::path>()) {}
GePath::GePath(const GePath& other) : path_(std::make_unique<fs::path>(*other.path_)) {}
GePath& GePath::operator=(const GePath& other) {
  // Copying before the swap leaves this path unchanged if the copy throws, and makes
  // self-assignment harmless.
  GePath copy(other);
  Swap(copy);
  return *this;
}
// Defined here because unique_ptr needs the complete boost path type to delete it; the header only
// declares that type.
GePath::~GePath() = default;
GePath::GePath(const std::wstring& text) : path_(std::make_unique<fs::path>(NarrowFromWide(text))) {}
GePath::GePath(const wchar_t* text) : GePath(std::wstring(text ? text : L"")) {}

GePath GePath::FromString(const std::string& text) {
  GePath path;
  *path.path_ = text;
  return path;
}

GePath GePath::FromCString(const char* text) { return FromString(text ? text : ""); }

std::string GePath::ToString() const { return path_->string(); }
std::wstring GePath::ToWString() const { return WideFromNarrow(path_->string()); }
bool GePath::IsEmpty() const { return path_->empty(); }
bool GePath::operator==(const GePath& other) const { return *path_ == *other.path_; }
bool GePath::operator<(const GePath& other) const { return *path_ < *other.path_; }

GePath GePath::ParentPath() const { return FromString(path_->parent_path().string()); }
GePath GePath::Filename() const { return FromString(path_->filename().string()); }
// Cuts at the last dot only: "dir/archive.tar.gz" gives "archive.tar".
GePath GePath::StemPath() const {
  std::string name = FilenameText(ToString());
  size_t dot = ExtensionDot(name);
  return FromString(dot == std::string::npos ? name : name.substr(0, dot));
}

std::string GePath::Extension() const {
  std::string text = ToString();
  size_t dot = ExtensionDot(text);
  return dot == std::string::npos ? std::string() : text.substr(dot);
}

// Only the part of `extension` from its last dot counts: "dir/a.c" with "list.lst" gives
// "dir/a.lst", and with "lst" just "dir/a".
GePath GePath::ReplaceExtension(const std::string& extension) const {
  std::string text = ToString();
  size_t dot = ExtensionDot(text);
  if (dot != std::string::npos) text.erase(dot);
  size_t newDot = extension.rfind('.');
  if (newDot != std::string::npos) text += extension.substr(newDot);
  return FromString(text);
}

GePath GePath::ReplaceExtension(const std::wstring& extension) const {
  return ReplaceExtension(NarrowFromWide(extension));
}

GePath GePath::Join(const GePath& a, const GePath& b) {
  GePath result(a);
  result.Append(b);
  return result;
}

void GePath::Append(const GePath& b) { *path_ /= *b.path_; }
bool GePath::IsAbsolute() const { return path_->is_absolute(); }
GePath GePath::Complete() const { return FromString(fs::system_complete(*path_).string()); }

bool GePath::Exists() const {
  try {
    boost::system::error_code error;
    fs::file_status status = fs::status(*path_, error);
    // A status that cannot be determined counts as absent, like a missing file.
    return status.type() != fs::status_error && status.type() != fs::file_not_found;
  } catch (const std::exception&) {
    return false;
  }
}

// Exists() goes first, so a missing path answers false; the second status query has no error code
// and can throw.
bool GePath::IsDirectory() const { return Exists() && fs::is_directory(fs::status(*path_)); }
uint64_t GePath::FileSize() const { return fs::file_size(*path_); }
int64_t GePath::LastWriteTime() const { return int64_t(fs::last_write_time(*path_)); }
bool GePath::Remove() const { return fs::remove(*path_); }

bool GePath::RenameTo(const GePath& target) const {
  // A POSIX rename replaces an existing target file, so the target is checked beforehand.
  if (target.Exists() || !Exists()) return false;
  try {
    fs::rename(*path_, *target.path_);
    return true;
  } catch (const std::exception&) {
    return false;
  }
}

GePath GePath::ExecutablePath() {
  constexpr size_t kBufferSize = 2000;
  char buffer[kBufferSize];
  ssize_t length = readlink("/proc/self/exe", buffer, kBufferSize);
  // readlink adds no terminator and cuts long names silently. A completely filled buffer may hold
  // a cut name, so it counts as failure; 1999 bytes is the longest accepted.
  if (length <= 0 || size_t(length) >= kBufferSize) return GePath();
  try {
    return FromString(std::string(buffer, size_t(length)));
  } catch (const std::exception&) {
    return GePath();
  }
}

std::ostream& operator<<(std::ostream& stream, const GePath& path) { return stream << path.ToString(); }

std::unique_ptr<std::ofstream> OpenOutputStream(const GePath& path, std::ios::openmode mode) {
  return std::make_unique<std::ofstream>(path.ToString(), mode | std::ios::out);
}

std::unique_ptr<std::ifstream> OpenInputStream(const GePath& path, std::ios::openmode mode) {
  return std::make_unique<std::ifstream>(path.ToString(), mode | std::ios::in);
}

GePath DeriveOutputPath(const std::string& value, const std::string& source, const std::string& defaultExtension,
                        const std::string& plusBase) {
  // Only the file name of the source is kept, so "src/a.c" with ".o" gives "a.o", relative to the
  // current directory.
  GePath fallback = GePath::FromString(source).Filename().ReplaceExtension(defaultExtension);
  if (value.empty()) return fallback;
  if (value == "-") return GePath::FromString("-");
  // With an empty `plusBase`, "+" goes on to be treated as an ordinary file name.
  if (value == "+" && !plusBase.empty()) return GePath::FromString(plusBase).ReplaceExtension(defaultExtension);
  GePath path = GePath::FromString(value);
  // Tested before the extension, so an existing directory "build.d" receives the file inside it.
  // If "out" is a directory the result is "out/a.o", otherwise "out.o".
  if (path.IsDirectory()) return GePath::Join(path, fallback);
  if (path.Extension().empty()) return path.ReplaceExtension(defaultExtension);
  return path;
}

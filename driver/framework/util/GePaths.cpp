// Path texts. Narrow and wide forms share one body over the character type;
// making and splitting paths keep the fixed buffer sizes of the system's own
// routines, so a part too long for them fails the same way.
#include "driver/framework/util/GePaths.h"

#include <cstring>
#include <vector>

#include "driver/framework/util/GeTextConvert.h"

namespace {

constexpr std::size_t kMaxPath = 260;
constexpr std::size_t kMaxDrive = 6;
constexpr std::size_t kMaxPart = 512;  // directory, name and extension

template <class Char>
bool IsSeparator(Char c) {
  return c == '\\' || c == '/';
}

template <class String>
bool IsAbsolute(const String& path) {
  if (path.size() >= 3 && path[1] == ':' && IsSeparator(path[2])) return true;
  return path.size() >= 2 && ((path[0] == '\\' && path[1] == '\\') || (path[0] == '/' && path[1] == '/'));
}

template <class String>
bool HasArgumentVariable(const String& path) {
  static const char* const kNames[] = {
#define GE_ARGUMENT_VARIABLE(name) name,
#include "driver/framework/util/GeArgumentVariables.def"
  };
  for (const char* name : kNames) {
    if (path.find(String(name, name + std::strlen(name))) != String::npos) return true;
  }
  return false;
}

template <class String>
String ParentDirectory(const String& path) {
  String text = path;
  if (!text.empty() && IsSeparator(text.back())) text.pop_back();
  std::size_t at = String::npos;
  for (std::size_t i = text.size(); i-- > 0;) {
    if (IsSeparator(text[i])) {
      at = i;
      break;
    }
  }
  if (at == String::npos || at + 1 == text.size()) return path;
  String parent = text.substr(0, at);
  if (!parent.empty() && (parent.back() == ':' || parent.back() == '\\')) parent += '\\';
  return parent;
}

template <class String>
bool Normalize(const String& path, String& result) {
  std::size_t from = 0;
  const bool network = path.size() > 2 && path[0] == '\\' && path[1] == '\\';
  if (network) from = 2;
  std::vector<String> components;
  const String dot(1, '.');
  const String dotDot(2, '.');
  auto take = [&](String component) {
    if (component == dot) return true;
    if (component != dotDot) {
      components.push_back(std::move(component));
      return true;
    }
    if (components.size() < 2) return false;
    components.pop_back();
    return true;
  };
  std::size_t start = from;
  for (std::size_t i = from; i <= path.size(); ++i) {
    const bool atEnd = i == path.size();
    if (!atEnd && !IsSeparator(path[i])) continue;
    // A final separator opens no further component; doubled ones give empty ones.
    if (!(atEnd && i == start) && !take(path.substr(start, i - start))) {
      result.clear();
      return false;
    }
    start = i + 1;
  }
  String joined;
  if (network) joined.assign(2, '\\');
  for (std::size_t k = 0; k < components.size(); ++k) {
    if (k > 0) joined += '\\';
    joined += components[k];
  }
  result = std::move(joined);
  return true;
}

template <class String>
String MakeAbsolute(String base, String path) {
  String result;
  if (IsAbsolute(path) || HasArgumentVariable(path)) {
    Normalize(path, result);
    return result;
  }
  if (!path.empty() && IsSeparator(path.front())) path.erase(0, 1);
  if (!base.empty() && !IsSeparator(base.back())) base += '\\';
  Normalize(base + path, result);
  return result;
}

}  // namespace

std::string GeMakePath(std::string drive, std::string directory, std::string name, std::string extension) {
  std::string path;
  if (!drive.empty()) {
    path += drive[0];
    path += ':';
  }
  path += directory;
  if (!directory.empty() && !IsSeparator(directory.back())) path += '\\';
  path += name;
  if (!extension.empty()) {
    if (extension[0] != '.') path += '.';
    path += extension;
  }
  if (path.size() >= kMaxPath) return std::string();
  return path;
}

std::wstring GeMakePath(const std::wstring& drive, const std::wstring& directory, const std::wstring& name,
                        const std::wstring& extension) {
  return GeToWide(GeMakePath(GeToNarrow(drive), GeToNarrow(directory), GeToNarrow(name), GeToNarrow(extension)));
}

void GeSplitPath(const std::string& path, std::string& drive, std::string& directory, std::string& name,
                 std::string& extension) {
  std::size_t rest = 0;
  std::string parts[4];
  if (path.size() >= 2 && path[1] == ':') {
    parts[0] = path.substr(0, 2);
    rest = 2;
  }
  std::size_t nameStart = rest;
  std::size_t dot = std::string::npos;
  for (std::size_t i = rest; i < path.size(); ++i) {
    if (IsSeparator(path[i])) {
      nameStart = i + 1;
    } else if (path[i] == '.') {
      dot = i;
    }
  }
  parts[1] = path.substr(rest, nameStart - rest);
  // A dot before the last separator belongs to the directory.
  if (dot == std::string::npos || dot < nameStart) dot = path.size();
  parts[2] = path.substr(nameStart, dot - nameStart);
  parts[3] = path.substr(dot);
  const std::size_t limits[4] = {kMaxDrive, kMaxPart, kMaxPart, kMaxPart};
  for (int k = 0; k < 4; ++k) {
    if (parts[k].size() >= limits[k]) {
      for (std::string& part : parts) part.clear();
      break;
    }
  }
  drive = parts[0];
  directory = parts[1];
  name = parts[2];
  extension = parts[3];
}

void GeSplitPath(const std::wstring& path, std::wstring& drive, std::wstring& directory, std::wstring& name,
                 std::wstring& extension) {
  std::string parts[4];
  GeSplitPath(GeToNarrow(path), parts[0], parts[1], parts[2], parts[3]);
  drive = GeToWide(parts[0]);
  directory = GeToWide(parts[1]);
  name = GeToWide(parts[2]);
  extension = GeToWide(parts[3]);
}

std::string GeChangeExtension(const std::string& path, const std::string& extension) {
  std::string drive, directory, name, oldExtension;
  GeSplitPath(path, drive, directory, name, oldExtension);
  return GeMakePath(drive, directory, name, extension);
}

std::string GeGetDirectory(const std::string& path) {
  std::string drive, directory, name, extension;
  GeSplitPath(path, drive, directory, name, extension);
  return drive + directory;
}

std::wstring GeGetDirectory(const std::wstring& path) { return GeToWide(GeGetDirectory(GeToNarrow(path))); }

std::string GeGetFileName(const std::string& path) {
  std::string drive, directory, name, extension;
  GeSplitPath(path, drive, directory, name, extension);
  return name + extension;
}

std::wstring GeGetParentDirectory(const std::wstring& path) { return ParentDirectory(path); }
std::string GeGetParentDirectory(const std::string& path) { return ParentDirectory(path); }

bool GeNormalizePath(const std::wstring& path, std::wstring& result) { return Normalize(path, result); }
bool GeNormalizePath(const std::string& path, std::string& result) { return Normalize(path, result); }

std::wstring GeMakeAbsolutePath(const std::wstring& base, const std::wstring& path) {
  return MakeAbsolute(base, path);
}
std::string GeMakeAbsolutePath(const std::string& base, const std::string& path) { return MakeAbsolute(base, path); }

bool GeIsAbsolutePath(const std::string& path) { return IsAbsolute(path); }
bool GeHasArgumentVariable(const std::string& path) { return HasArgumentVariable(path); }

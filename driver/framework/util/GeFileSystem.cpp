// Path translation, directory listing and wildcard matching.
#include "driver/framework/util/GeFileSystem.h"

#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <memory>

// Translates paths, lists directories in name order and matches names against wildcards. The
// listing translates its own path, so callers may pass either kind of slash.
std::string GeSystemPath(const std::string& path) {
  std::string system = path;
  std::replace(system.begin(), system.end(), '\\', '/');
  return system;
}

bool GeListDirectory(const std::string& directory, std::vector<GeDirectoryEntry>& entries) {
  std::string folder = GeSystemPath(directory.empty() ? std::string(".") : directory);
  std::unique_ptr<DIR, int (*)(DIR*)> listing(opendir(folder.c_str()), closedir);
  // Here entries still has its old contents; a failure during reading leaves a partial, unsorted
  // list instead.
  if (!listing) return false;
  if (folder.back() != '/') folder += '/';
  entries.clear();
  for (;;) {
    // readdir answers null both at the end and on an error, and only errno tells them apart, so it
    // is cleared before each call.
    errno = 0;
    const dirent* entry = readdir(listing.get());
    if (!entry) break;
    const std::string name = entry->d_name;
    if (name == "." || name == "..") continue;
    const std::string full = folder + name;
    struct stat own {};
    struct stat target {};
    // lstat looks at the link itself and stat at its target: a link to a directory sets both
    // flags, a broken link only isLink.
    const bool isLink = lstat(full.c_str(), &own) == 0 && S_ISLNK(own.st_mode);
    const bool isDirectory = stat(full.c_str(), &target) == 0 && S_ISDIR(target.st_mode);
    entries.push_back(GeDirectoryEntry{name, isDirectory, isLink});
  }
  if (errno != 0) return false;
  std::sort(entries.begin(), entries.end(),
            [](const GeDirectoryEntry& a, const GeDirectoryEntry& b) { return a.name < b.name; });
  return true;
}

namespace {

bool SameLetter(char a, char b) {
  // The casts keep bytes above 127 from reaching tolower as negative values, which it does not
  // accept.
  return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
}

bool Match(const char* pattern, const char* name) {
  // Backtracks to the last "*" only, which is enough for "*" and "?".
  const char* star = nullptr;
  const char* resume = nullptr;
  while (*name) {
    if (*pattern == '*') {
      star = pattern++;
      resume = name;
    } else if (*pattern && (*pattern == '?' || SameLetter(*pattern, *name))) {
      ++pattern;
      ++name;
    } else if (star) {
      // The last star takes in one more character and matching restarts behind it. For "*ab" and
      // "aab", "b" fails on the second "a", so the star takes the first "a" and "ab" matches the
      // rest.
      pattern = star + 1;
      name = ++resume;
    } else {
      return false;
    }
  }
  while (*pattern == '*') ++pattern;
  return *pattern == 0;
}

}  // namespace

bool GeMatchWildcard(const std::string& pattern, const std::string& name) {
  // Match alone would demand a dot in the name.
  if (pattern == "*.*") return true;
  return Match(pattern.c_str(), name.c_str());
}

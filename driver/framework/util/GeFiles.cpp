// The file and directory functions over the Linux file system.
#include "driver/framework/util/GeFiles.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "driver/framework/util/GeFileSystem.h"
#include "driver/framework/util/GePaths.h"
#include "driver/framework/util/GeTextConvert.h"

namespace {

// Searches, copies and empties directory trees by recursing over the sorted entries of
// GeListDirectory, and reads and writes whole UTF-8 files. Paths are joined in the drivers' form
// and go through GeSystemPath at the system call. Searching and deleting do not enter linked
// directories, but copying does, so a link to a directory arrives as a real directory.
bool MakeDirectory(const std::string& path) { return mkdir(GeSystemPath(path).c_str(), 0777) == 0; }

std::string SystemMessage(int code) {
  std::string message = std::error_code(code, std::generic_category()).message();
  // Cut before trimming, so that blanks laid bare by the cut are removed as well.
  if (message.size() > 1023) message.resize(1023);
  while (!message.empty() && (message.back() == '\r' || message.back() == '\n' || message.back() == ' '))
    message.pop_back();
  return message;
}

std::string CopyFailure(int code, const std::string& path) {
  // Without an error code there is no reason to name, and the text ends in a line feed; with one
  // it ends in the reason.
  if (code == 0) return " Failed to copy file \"" + path + "\"\n";
  return " Failed to copy file: \"" + path + "\"\n Reason: " + SystemMessage(code);
}

// The folder to list and the wildcard of a pattern joined to its directory.
void SplitSearch(const std::string& directory, const std::string& pattern, std::string& folder, std::string& mask) {
  const std::string search = GeMakeAbsolutePath(directory, pattern);
  const auto at = search.find_last_of("\\/");
  folder = at == std::string::npos ? std::string() : search.substr(0, at + 1);
  mask = at == std::string::npos ? search : search.substr(at + 1);
}

// Serves both public searches. It appends the matches of one directory first and then those of its
// subdirectories, each in name order, and a directory that cannot be listed adds nothing.
int Find(const std::string& pattern, const std::string& directory, std::vector<std::string>& paths, bool recurse,
         bool directories) {
  int count = 0;
  std::string folder, mask;
  SplitSearch(directory, pattern, folder, mask);
  std::vector<GeDirectoryEntry> entries;
  if (GeListDirectory(folder, entries)) {
    for (const GeDirectoryEntry& entry : entries) {
      // When files are wanted, whatever is not a directory passes, a broken link included.
      if (entry.isDirectory != directories || !GeMatchWildcard(mask, entry.name)) continue;
      paths.push_back(GeMakeAbsolutePath(directory, entry.name));
      ++count;
    }
  }
  // Lists again without the mask, because subdirectories are entered whether or not their own
  // names match.
  if (!recurse || !GeListDirectory(directory, entries)) return count;
  for (const GeDirectoryEntry& entry : entries) {
    // A linked directory may lead back up the tree.
    if (entry.isDirectory && !entry.isLink)
      count += Find(pattern, GeMakeAbsolutePath(directory, entry.name), paths, true, directories);
  }
  return count;
}

}  // namespace

bool GeFileReadable(const std::string& path) {
  const std::string system = GeSystemPath(path);
  std::error_code ignored;
  // Needed first because a directory can be opened for reading like a file.
  if (std::filesystem::is_directory(system, ignored)) return false;
  return std::ifstream(system).is_open();
}

bool GeCreateDirectories(const std::string& path) {
  std::error_code ignored;
  // An existing path ends the climb: for "a/b/c" with only "a" present, "b" is created and then
  // "c".
  if (std::filesystem::exists(GeSystemPath(path), ignored)) return true;
  const std::string parent = GeGetParentDirectory(path);
  // A bare name is its own parent: it is created where it stands.
  if (parent != path && !GeCreateDirectories(parent)) return false;
  return MakeDirectory(path);
}

bool GeCopyDirectory(std::string source, const std::string& target, std::string* error) {
  // The target is created before the source is listed, so it remains even when the source cannot
  // be read.
  if (!GeCreateDirectories(target)) return false;
  std::vector<GeDirectoryEntry> entries;
  if (!GeListDirectory(source, entries)) return false;
  for (const GeDirectoryEntry& entry : entries) {
    if (entry.name[0] == '.') continue;
    const std::string from = source + "\\" + entry.name;
    const std::string to = target + "\\" + entry.name;
    if (entry.isDirectory) {
      // An existing directory is accepted, so copying onto an earlier copy merges: files of the
      // same name are replaced and others in the target stay.
      if (!MakeDirectory(to) && errno != EEXIST) return false;
      // The first failure ends the whole copy and leaves what was copied so far. Only a failing
      // file copy sets error, so a caller can get false with error untouched.
      if (!GeCopyDirectory(from, to, error)) return false;
      continue;
    }
    std::error_code failure;
    const bool copied = std::filesystem::copy_file(GeSystemPath(from), GeSystemPath(to),
                                                   std::filesystem::copy_options::overwrite_existing, failure);
    if (!copied) {
      // The path in the text is the target's, not the source's.
      if (error) *error = CopyFailure(failure.value(), to);
      return false;
    }
    // The copy is writable whatever the original was.
    std::filesystem::permissions(GeSystemPath(to), std::filesystem::perms::owner_write,
                                 std::filesystem::perm_options::add, failure);
  }
  return true;
}

bool GeDeleteDirectoryContents(const std::string& directory) {
  std::string folder, mask;
  // Only the folder is used; the mask is not applied, so names beginning with a dot are deleted
  // too.
  SplitSearch(directory, "*.*", folder, mask);
  std::vector<GeDirectoryEntry> entries;
  if (!GeListDirectory(folder, entries)) return false;
  for (const GeDirectoryEntry& entry : entries) {
    const std::string path = GeMakeAbsolutePath(directory, entry.name);
    if (entry.isDirectory && !entry.isLink) {
      GeDeleteDirectoryContents(path);
      // rmdir removes only an empty directory, so the contents go first; if something in there
      // could not be deleted, the directory stays.
      rmdir(GeSystemPath(path).c_str());
      continue;
    }
    // For a link, unlink removes the link and leaves its target alone.
    unlink(GeSystemPath(path).c_str());
  }
  return true;
}

bool GeDeleteDirectoryContents(const std::wstring& directory) { return GeDeleteDirectoryContents(GeToNarrow(directory)); }

std::string GeGetTempDirectory(const std::string& subdirectory) {
  std::error_code failure;
  std::string path = std::filesystem::temp_directory_path(failure).string();
  // Must precede path.back(), since the path is empty after a failure.
  if (failure) return std::string();
  if (path.back() != '/') path += '/';
  if (!subdirectory.empty()) path = GeMakeAbsolutePath(path, subdirectory);
  // Without a subdirectory the result ends in "/", which was added above where missing.
  return GeCreateDirectories(path) ? path : std::string();
}

int GeFindFiles(const std::string& pattern, const std::string& directory, std::vector<std::string>& paths,
                bool recurse) {
  return Find(pattern, directory, paths, recurse, false);
}

int GeFindDirectories(const std::string& pattern, const std::string& directory, std::vector<std::string>& paths,
                      bool recurse) {
  return Find(pattern, directory, paths, recurse, true);
}

bool GeReadUtf8File(const std::string& path, std::wstring& text) {
  std::ifstream file(GeSystemPath(path), std::ios::binary);
  if (!file.is_open()) return false;
  // A folder opens like a file and fails at the first read, which the stream buffer throws.
  std::string bytes;
  try {
    bytes.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
  } catch (const std::ios_base::failure&) {
    return false;
  }
  // Decoding goes into a string of its own, so a failure halfway leaves the caller's text as it
  // was.
  std::wstring decoded;
  if (!GeDecodeUtf8(bytes.data(), bytes.size(), decoded)) return false;
  text = std::move(decoded);
  return true;
}

bool GeWriteUtf8File(const std::string& path, const std::wstring& text) {
  std::ofstream file(GeSystemPath(path), std::ios::binary | std::ios::trunc);
  if (!file.is_open()) return false;
  std::string bytes;
  // The file is already truncated at this point: a text that is empty or cannot be encoded answers
  // false and leaves an empty file.
  if (!GeEncodeUtf8(text.data(), text.size(), bytes) || bytes.empty()) return false;
  file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  // Closing writes out what is still buffered, so an error such as a full disk may show only now;
  // fail must be asked afterwards.
  file.close();
  return !file.fail();
}

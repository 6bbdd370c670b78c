// File and directory functions on paths by the drivers' rules (see GePaths.h):
// creating, copying, emptying and searching directories, the temporary
// directory, and whole UTF-8 text files.
#pragma once

#include <string>
#include <vector>

// True when the file can be opened for reading.
bool GeFileReadable(const std::string& path);
// Creates the directory and every missing parent; true when it exists afterwards.
bool GeCreateDirectories(const std::string& path);
// Copies the tree below source into target, leaving out every name that begins
// with "."; on a failing file copy, error (when given) receives a text naming the
// file and the reason.
bool GeCopyDirectory(std::string source, const std::string& target, std::string* error);
// Deletes everything below the directory (which stays), never following a link;
// single failures are ignored. False when the directory cannot be listed.
bool GeDeleteDirectoryContents(const std::string& directory);
bool GeDeleteDirectoryContents(const std::wstring& directory);
// The system's temporary directory, or the subdirectory below it, created when
// missing; empty when it cannot be created.
std::string GeGetTempDirectory(const std::string& subdirectory);
// Appends the files (directories) matching the wildcard pattern in the directory,
// and with recurse in every directory below it; answers how many were appended.
int GeFindFiles(const std::string& pattern, const std::string& directory, std::vector<std::string>& paths,
                bool recurse);
int GeFindDirectories(const std::string& pattern, const std::string& directory, std::vector<std::string>& paths,
                      bool recurse);

// False, with text unchanged, when the file cannot be read or is not UTF-8.
bool GeReadUtf8File(const std::string& path, std::wstring& text);
// Creates or truncates the file; false when nothing could be written (an empty
// text included). No byte-order mark.
bool GeWriteUtf8File(const std::string& path, const std::wstring& text);

// Where the drivers' paths meet the Linux file system: the path translation and
// directory listings with the Windows wildcard rules that the file functions
// build on.
#pragma once

#include <string>
#include <vector>

// The path for the system's calls: every "\" becomes "/".
std::string GeSystemPath(const std::string& path);

struct GeDirectoryEntry {
  std::string name;
  bool isDirectory;  // also through a link
  bool isLink;
};

// The entries of a directory except "." and "..", sorted by name, so that every
// walk over them is the same on every machine. False when it cannot be listed.
bool GeListDirectory(const std::string& directory, std::vector<GeDirectoryEntry>& entries);

// "*" any run of characters, "?" any one, letters in either case; "*.*" matches
// every name, with or without a dot.
bool GeMatchWildcard(const std::string& pattern, const std::string& name);

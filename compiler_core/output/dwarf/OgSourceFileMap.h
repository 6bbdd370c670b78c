// The source files of a module and their numbers, as the KOBIN line record, the DWARF file
// tables and the macro information give them. Files are kept by identity and in the order
// they were first entered, so that equal paths number the same way in every run.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <unordered_map>
#include <vector>

#include "compiler_core/diag/DiFile.h"
#include "compiler_core/util/GeRcPtr.h"

class OgSourceFileMap {
 public:
  // Enters the file with number 0, or sets the number of a file already there to 0; no file
  // enters nothing.
  void EnterWithZero(DiFile* file);
  // The file's number; a new file gets the next number (the map's size). No file is 0.
  std::uint32_t NumberOf(DiFile* file);
  bool Contains(const DiFile* file) const { return positions_.count(file) != 0; }
  // Numbers the files 0, 1, ... in path order; files of equal path keep the order of entry.
  void NumberByPath();

  std::size_t Size() const { return entries_.size(); }
  // The files ordered by number.
  std::vector<DiFile*> InNumberOrder() const;

 private:
  struct Entry {
    GeRcPtr<DiFile> file;
    std::uint32_t number;
  };
  std::vector<Entry> entries_;  // in order of entry
  std::unordered_map<const DiFile*, std::size_t> positions_;  // lookups only, never walked
};

// Directory parts of paths (byte-wise order) with their numbers from 1.
using OgSourceDirectories = std::map<std::string, std::uint32_t>;

struct OgSourcePathParts {
  std::string directory;  // up to and including the last "/" or "\", empty without one
  std::string name;
};
OgSourcePathParts OgSplitSourcePath(const std::string& path);

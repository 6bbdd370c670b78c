// Runs the outside reader of DWARF on written objects: what a command prints on its standard
// output, and whether the reader is installed at all.
#pragma once

#include <array>
#include <cstdio>
#include <memory>
#include <string>

inline std::string CommandOutput(const std::string& command) {
  std::string text;
  std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
  if (!pipe) return text;
  std::array<char, 4096> buffer;
  while (size_t n = fread(buffer.data(), 1, buffer.size(), pipe.get())) text.append(buffer.data(), n);
  return text;
}

inline bool HasOutsideReader() { return !CommandOutput("command -v llvm-dwarfdump").empty(); }

// Reading the symbol table (".symtab"), the section headers and the line tables
// (".debug_line") of an ELF file,
// 32- or 64-bit, either byte order: what the kernel needs to know a program's
// symbols. Every offset and size is checked against the file.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace platform::kernel {

struct ElfSection {
  std::string name;
  uint64_t address;
  uint64_t size;
};

struct ElfSymbol {
  std::string name;
  uint64_t value;
  uint64_t size;
  uint8_t type;
  uint8_t binding;
  uint16_t section;
};

struct ElfImage {
  std::vector<ElfSection> sections;
  std::vector<ElfSymbol> symbols;
  bool bigEndian = false;
  std::vector<uint8_t> debugLine;  // the ".debug_line" section, empty when there is none
  // The other debug sections (".debug_info", ".debug_frame", ...) by name.
  std::map<std::string, std::vector<uint8_t>> debugSections;
  // What could not be read and was left out: a program without symbols or lines still
  // loads and runs.
  std::vector<std::string> warnings;
};

// The image, or nothing and a one-line error when the file is no ELF file or its section
// table cannot be read.
std::optional<ElfImage> ReadElfSymbols(const std::vector<uint8_t>& bytes, std::string& error);
std::optional<ElfImage> ReadElfFile(const std::string& path, std::string& error);

}  // namespace platform::kernel

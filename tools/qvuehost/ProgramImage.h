// The bytes a debugger downloads into its target: the loadable segments of an ELF file or
// the data records of an Intel HEX file.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

struct ProgramImage {
  // Consecutive bytes by start address.
  std::map<uint32_t, std::vector<uint8_t>> blocks;
  // The ELF file's entry point; a HEX file has none.
  std::optional<uint32_t> entry;
  // The blocks of ELF segments that may not be executed; a HEX file's records are all
  // taken for code.
  std::set<uint32_t> dataBlocks;
  bool elf = false;
};

// The file's image; nothing and a one-line error when it cannot be read.
std::optional<ProgramImage> ReadProgramImage(const std::string& path, std::string& error);

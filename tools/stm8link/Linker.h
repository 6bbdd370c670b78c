// One link: objects and archives in; the ELF executable, its Intel HEX image and the map file
// out, as bytes. The program stm8link and the tests call it; it touches no file.
#pragma once

#include "tools/stm8link/FinalSymbols.h"
#include "tools/stm8link/MemoryMap.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace stm8link {

struct InputFile {
  std::string name;  // as messages give it
  std::shared_ptr<const std::vector<uint8_t>> bytes;
};

struct LinkOutputs {
  std::vector<uint8_t> elf;
  std::string hex;
  std::string map;
  // For programs that load the image themselves: its bytes by load address, and the symbols.
  std::map<uint32_t, std::vector<uint8_t>> image;
  std::vector<FinalSymbol> symbols;
};

// Throws ElfRead::FormatError for a damaged input and LinkError for everything else that
// stops the link. `outputName` names the executable in the map file.
LinkOutputs Link(const std::vector<InputFile>& inputs, const MemoryMap& map, const std::string& outputName);

}  // namespace stm8link

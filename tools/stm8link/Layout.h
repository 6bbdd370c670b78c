// The layout of the output: every kept section of the program in an output section at its
// address, by the memory map's rules; the linker's own sections (the init table, CSTACK);
// the load images of the sections the start-up copies; the merged debug sections; and the
// values of the range symbols ("<section>$$Base", "$$Limit", "$$Length").
#pragma once

#include "tools/stm8link/MemoryMap.h"
#include "tools/stm8link/Program.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace stm8link {

struct InputPiece {
  size_t object = 0;
  uint32_t section = 0;
  uint32_t offset = 0;  // in the output section
};

struct OutputSection {
  enum class Init { None, Copy, Clear };
  std::string name;
  uint32_t type = kShtProgbits;
  uint32_t flags = 0;
  uint32_t address = 0;  // for a debug section 0
  uint32_t size = 0;
  uint32_t align = 1;
  std::optional<size_t> region;
  bool absolute = false;
  bool debug = false;
  Init init = Init::None;
  uint32_t loadAddress = 0;  // of a copied section's image in flash
  std::vector<InputPiece> inputs;
  std::vector<uint8_t> bytes;  // the contents, once relocated (the init table's from the layout)

  bool HasContents() const { return type != kShtNobits; }
  uint32_t End() const { return address + size; }
};

struct Layout {
  // Alloc sections in placement order (the rules' order, then absolute sections), then the
  // debug sections in the order their names first appear.
  std::vector<OutputSection> sections;
  uint32_t entry = 0;
};

// Places the program by the map and defines the range symbols it uses. Placement faults
// (no rule, overlaps, overflows, limits) are LinkErrors.
Layout PlaceProgram(Program& program, const MemoryMap& map);

}  // namespace stm8link

// The parts the stand-in library knows, from their public datasheets: where each kind of
// memory lies. Every part has the STM8S option-byte block and the CPU register block.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace vendordebug {

enum class VdArea { Ram, Eeprom, Options, Io, BootRom, CpuRegisters, Flash };

struct VdRange {
  VdArea area;
  uint32_t first;
  uint32_t last;
};

struct VdProfile {
  std::string name;
  std::vector<VdRange> ranges;  // in address order
  uint32_t RamTop() const;
  // The range that holds the address, or null.
  const VdRange* Find(uint64_t address) const;
};

const std::vector<VdProfile>& KnownProfiles();
const VdProfile* FindProfile(const std::string& name);

// The STM8S option bytes.
constexpr uint32_t kOptionFirst = 0x4800;
constexpr uint32_t kOptionLast = 0x487F;

}  // namespace vendordebug

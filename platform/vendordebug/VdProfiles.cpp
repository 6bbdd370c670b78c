// Memory layouts of the known parts.
#include "platform/vendordebug/VdProfiles.h"

namespace vendordebug {

namespace {

VdProfile MakeProfile(const char* name, uint32_t ramLast, uint32_t eepromLast, uint32_t flashLast) {
  return {name,
          {{VdArea::Ram, 0x0000, ramLast},
           {VdArea::Eeprom, 0x4000, eepromLast},
           {VdArea::Options, kOptionFirst, kOptionLast},
           {VdArea::Io, 0x5000, 0x57FF},
           {VdArea::BootRom, 0x6000, 0x67FF},
           {VdArea::CpuRegisters, 0x7F00, 0x7FFF},
           {VdArea::Flash, 0x8000, flashLast}}};
}

}  // namespace

uint32_t VdProfile::RamTop() const { return ranges.front().last; }

const VdRange* VdProfile::Find(uint64_t address) const {
  for (const VdRange& range : ranges)
    if (range.first <= address && address <= range.last) return &range;
  return nullptr;
}

const std::vector<VdProfile>& KnownProfiles() {
  static const std::vector<VdProfile> profiles = {
      MakeProfile("STM8S208RB", 0x17FF, 0x47FF, 0x27FFF),  // 6 KB RAM, 2 KB EEPROM, 128 KB flash
      MakeProfile("STM8S105C6", 0x07FF, 0x43FF, 0xFFFF),   // 2 KB RAM, 1 KB EEPROM, 32 KB flash
      MakeProfile("STM8S103F3", 0x03FF, 0x427F, 0x9FFF),   // 1 KB RAM, 640 B EEPROM, 8 KB flash
      MakeProfile("STM8S003F3", 0x03FF, 0x407F, 0x9FFF),   // 1 KB RAM, 128 B EEPROM, 8 KB flash
  };
  return profiles;
}

const VdProfile* FindProfile(const std::string& name) {
  for (const VdProfile& profile : KnownProfiles())
    if (profile.name == name) return &profile;
  return nullptr;
}

}  // namespace vendordebug

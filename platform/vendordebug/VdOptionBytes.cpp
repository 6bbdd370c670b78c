// The option model: each option is a byte, shown by name, with its complement where the
// part keeps one.
#include "platform/vendordebug/VdOptionBytes.h"

#include <cstdlib>

namespace vendordebug {

namespace {

constexpr uint32_t kRopAddress = 0x4800;
constexpr uint8_t kRopOn = 0xAA;
constexpr uint32_t kBootAddress = 0x487E;
constexpr uint8_t kBootOn = 0x55;

struct OptionEntry {
  const char* name;
  uint32_t address;
  bool switchOnly;  // OFF/ON rather than a number
};

// "-list" and "-show" answer in this order. The numeric entries sit at odd addresses because the
// byte after each holds its complement.
const OptionEntry kOptionEntries[] = {
    {"ROP", kRopAddress, true}, {"UBC", 0x4801, false},   {"AFR", 0x4803, false},         {"WDG", 0x4805, false},
    {"CLK", 0x4807, false},     {"HSECNT", 0x4809, false}, {"BOOTLOADER", kBootAddress, true},
};

const OptionEntry* FindOption(const std::string& name) {
  for (const OptionEntry& entry : kOptionEntries)
    if (name == entry.name) return &entry;
  return nullptr;
}

// The value written at the address for a switch option: ROP alone is stored plain.
uint8_t SwitchByte(const OptionEntry& entry, bool on) {
  if (entry.address == kRopAddress) return on ? kRopOn : 0x00;
  return on ? kBootOn : 0x00;
}

}  // namespace

void VdOptionBytes::Initialize() {
  write_(kRopAddress, 0x00);
  // Five pairs, from 0x4801/0x4802 to 0x4809/0x480A: value 0x00, complement 0xFF.
  for (uint32_t address = 0x4801; address <= 0x480A; address += 2) {
    write_(address, 0x00);
    write_(address + 1, 0xFF);
  }
  write_(kBootAddress, 0x00);
  write_(kBootAddress + 1, 0x00);
}

// Reads the stored byte, not pending_, so a protection change counts only once "-end" has written
// it.
bool VdOptionBytes::ProtectionSet() const { return read_(kRopAddress) == kRopOn; }

std::string VdOptionBytes::Show(const std::string& name) const {
  // The name must come from kOptionEntries, since the lookup is not checked; Command passes only
  // names from that table.
  const OptionEntry& entry = *FindOption(name);
  // A value set since "-begin" is shown in place of the stored one.
  const auto pending = pending_.find(entry.address);
  const uint8_t byte = pending != pending_.end() ? pending->second : read_(entry.address);
  // Any byte other than the exact ON value shows as OFF.
  if (entry.switchOnly) return byte == SwitchByte(entry, true) ? "ON" : "OFF";
  return std::to_string(byte);
}

bool VdOptionBytes::Set(const std::string& name, const std::string& value, std::string& error) {
  const OptionEntry* entry = FindOption(name);
  if (!entry) {
    error = "unknown option " + name;
    return false;
  }
  if (entry->switchOnly) {
    if (value != "ON" && value != "OFF") {
      error = "option " + name + " takes OFF or ON, not " + value;
      return false;
    }
    pending_[entry->address] = SwitchByte(*entry, value == "ON");
    // ON stores the pair 0x55/0xAA. OFF stores 0x00 in both bytes, as Initialize does, rather than
    // a complement.
    if (entry->address == kBootAddress) pending_[kBootAddress + 1] = value == "ON" ? 0xAA : 0x00;
    return true;
  }
  char* end = nullptr;
  // Base 0 takes "16", "0x10" and "020" alike. "-1" wraps to a huge number and fails the range
  // check. For an empty value `end` stays null, so value.empty() must be tested before *end.
  const unsigned long number = value.empty() ? 256 : std::strtoul(value.c_str(), &end, 0);
  if (value.empty() || *end || number > 0xFF) {
    error = "option " + name + " takes a number from 0 to 255, not " + value;
    return false;
  }
  // For 0x12 the pair becomes 0x12 and 0xED. A refused value returns before this, so earlier
  // changes stay pending and the sequence stays open.
  pending_[entry->address] = static_cast<uint8_t>(number);
  pending_[entry->address + 1] = static_cast<uint8_t>(~number);
  return true;
}

bool VdOptionBytes::Command(const std::vector<std::string>& words, std::vector<std::string>& answer,
                            std::string& error) {
  const std::string verb = words.empty() ? std::string() : words[0];
  if (verb == "-list" && words.size() == 1) {
    for (const OptionEntry& entry : kOptionEntries)
      answer.push_back(std::string(entry.name) + (entry.switchOnly ? ":OFF,ON" : ":[INTEGER]"));
    return true;
  }
  if (verb == "-show" && words.size() == 1) {
    for (const OptionEntry& entry : kOptionEntries) answer.push_back(std::string(entry.name) + ":" + Show(entry.name));
    return true;
  }
  if (verb == "-begin" && words.size() == 1) {
    open_ = true;
    // A second "-begin" drops whatever was set but not yet written.
    pending_.clear();
    return true;
  }
  if (verb == "-set" && words.size() == 3) {
    if (!open_) {
      error = "mcuoption -set without -begin";
      return false;
    }
    return Set(words[1], words[2], error);
  }
  if (verb == "-end" && words.size() == 1) {
    if (!open_) {
      error = "mcuoption -end without -begin";
      return false;
    }
    // Must be read before the writes: only the step from protected to unprotected erases. Writing
    // ROP OFF to a part that was already open leaves flash and EEPROM alone.
    const bool wasProtected = ProtectionSet();
    for (const auto& [address, byte] : pending_) write_(address, byte);
    if (wasProtected && !ProtectionSet()) erase_();
    open_ = false;
    pending_.clear();
    return true;
  }
  error = "mcuoption: expected -list, -show, -begin, -set NAME VALUE or -end";
  return false;
}

}  // namespace vendordebug

// The STM8S option bytes behind "mcuoption": read-out protection at 0x4800 stored plain
// (0xAA protects), the option bytes 0x4801 to 0x480A each with its complement after it,
// and the bootloader pair 0x487E/0x487F. Changes between "-begin" and "-end" are kept
// aside; "-end" writes them. Protection takes effect at the next reset; switching it off
// erases flash and EEPROM.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace vendordebug {

class VdOptionBytes {
public:
  // `read` and `write` reach the target's memory; `erase` clears flash and EEPROM.
  VdOptionBytes(std::function<uint8_t(uint32_t)> read, std::function<void(uint32_t, uint8_t)> write,
                std::function<void()> erase)
      : read_(std::move(read)), write_(std::move(write)), erase_(std::move(erase)) {}

  // Writes the factory values.
  void Initialize();
  // One "mcuoption" command (the words after it); answer lines, or false with `error`.
  bool Command(const std::vector<std::string>& words, std::vector<std::string>& answer, std::string& error);
  bool ProtectionSet() const;

private:
  bool Set(const std::string& name, const std::string& value, std::string& error);
  std::string Show(const std::string& name) const;

  std::function<uint8_t(uint32_t)> read_;
  std::function<void(uint32_t, uint8_t)> write_;
  std::function<void()> erase_;
  bool open_ = false;
  std::map<uint32_t, uint8_t> pending_;
};

}  // namespace vendordebug

// The link errors and the texts they are made of: places in an object ("m.o(.text+0x1d)") and
// hexadecimal numbers. Errors are collected while a step runs, so one run reports every
// undefined symbol or relocation out of range, and the step then stops the link.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

namespace stm8link {

struct ObjectFile;

// One or more messages, each without the "stm8link: " the program puts before it.
class LinkError : public std::runtime_error {
public:
  explicit LinkError(std::vector<std::string> messages);
  explicit LinkError(const std::string& message) : LinkError(std::vector<std::string>{message}) {}
  const std::vector<std::string>& Messages() const { return messages_; }

private:
  std::vector<std::string> messages_;
};

class Diagnostics {
public:
  void Error(std::string message) { messages_.push_back(std::move(message)); }
  // Ends the step: throws the messages collected so far, if there are any.
  void Check();

private:
  std::vector<std::string> messages_;
};

// "0x1d".
std::string Hex(uint64_t value);
// "0x001D", the width a map file lines up.
std::string Address(uint64_t value, int digits = 6);
// "m.o(.text+0x1d)"; the section alone without an offset when `withOffset` is false.
std::string Place(const ObjectFile& object, uint32_t section, uint32_t offset, bool withOffset = true);

}  // namespace stm8link

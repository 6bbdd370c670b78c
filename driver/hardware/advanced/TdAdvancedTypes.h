// The break conditions of the on-chip debug module that advanced breakpoints select: per
// type its texts, whether it watches an access, and the comparator kind the debug module
// is programmed with; and the value texts of the breakpoint page.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace TdAdvancedBreakpoint {

constexpr uint32_t kTypeCount = 10;
constexpr uint32_t kAccessCount = 3;
// The comparator kind of a type outside the table: no condition the module knows.
constexpr uint32_t kUnknownKind = 23;
// A request of an advanced kind is this plus the kind.
constexpr uint32_t kRequestKindBase = 100;

struct TypeRow {
  unsigned listText;
  // The access index (0 write, 1 read, 2 read/write) adds to the kind.
  bool withAccess;
  uint32_t kind;
  unsigned format;
  unsigned firstLabel;
  unsigned secondLabel;
};

// Null outside the table.
const TypeRow* TypeAt(uint32_t type);
uint32_t AdvancedKind(uint32_t type, uint32_t access);
// The type's description filled with the two value texts and the access tag; empty for a
// type outside the table.
std::string Description(uint32_t type, uint32_t access, const std::string& first, const std::string& second);
// "0", else hexadecimal with "0x".
std::string ValueText(uint32_t value);
// A C number: "0x" hexadecimal, a leading 0 octal, else decimal; the whole text, within
// 32 bits. None for anything else.
std::optional<uint32_t> ReadValue(const std::string& text);

}  // namespace TdAdvancedBreakpoint

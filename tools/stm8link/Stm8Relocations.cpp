// The table of STM8 relocation types 0-14. The selections of bytes and words, DIR32 and PCREL32
// are not range-checked: they take part of a value, or all 32 bits of it, on purpose.
#include "tools/stm8link/Stm8Relocations.h"

#include <array>

namespace stm8link {
namespace {

constexpr int64_t k2p23 = int64_t(1) << 23;

constexpr std::array<RelocationKind, 15> kKinds = {{
    {"R_STM8_NONE", 0, false, 0, false, 0, 0},
    {"R_STM8_DIR32", 4, false, 0, false, 0, 0},
    {"R_STM8_DIR8", 1, false, 0, true, -128, 255},
    {"R_STM8_DIR16", 2, false, 0, true, -32768, 65535},
    {"R_STM8_DIR24", 3, false, 0, true, -k2p23, 2 * k2p23 - 1},
    {"R_STM8_PCREL8", 1, true, 0, true, -128, 127},
    {"R_STM8_PCREL16", 2, true, 0, true, -32768, 32767},
    {"R_STM8_PCREL24", 3, true, 0, true, -k2p23, k2p23 - 1},
    {"R_STM8_PCREL32", 4, true, 0, false, 0, 0},
    {"R_STM8_DIR8_BYTE1", 1, false, 0, false, 0, 0},
    {"R_STM8_DIR8_BYTE2", 1, false, 8, false, 0, 0},
    {"R_STM8_DIR8_BYTE3", 1, false, 16, false, 0, 0},
    {"R_STM8_DIR8_BYTE4", 1, false, 24, false, 0, 0},
    {"R_STM8_DIR16_LWRD", 2, false, 0, false, 0, 0},
    {"R_STM8_DIR16_HWRD", 2, false, 16, false, 0, 0},
}};

}  // namespace

const RelocationKind* FindRelocation(uint8_t type) { return type < kKinds.size() ? &kKinds[type] : nullptr; }

std::optional<uint32_t> FieldValue(const RelocationKind& kind, int64_t value) {
  if (kind.checked && (value < kind.low || value > kind.high)) return std::nullopt;
  const uint64_t bits = static_cast<uint64_t>(value) >> kind.shift;
  return kind.width >= 4 ? static_cast<uint32_t>(bits) : static_cast<uint32_t>(bits & ((1u << 8 * kind.width) - 1));
}

int64_t FieldAddend(const RelocationKind& kind, const uint8_t* field) {
  if (kind.width == 0) return 0;
  uint64_t value = 0;
  for (int i = 0; i < kind.width; ++i) value = value << 8 | field[i];
  const int bits = 8 * kind.width;
  const uint64_t sign = uint64_t(1) << (bits - 1);
  return static_cast<int64_t>((value ^ sign) - sign);
}

void PatchField(const RelocationKind& kind, uint8_t* field, uint32_t value) {
  for (int i = kind.width - 1; i >= 0; --i, value >>= 8) field[i] = static_cast<uint8_t>(value);
}

std::string RangeText(const RelocationKind& kind) {
  return std::to_string(kind.low) + ".." + std::to_string(kind.high);
}

}  // namespace stm8link

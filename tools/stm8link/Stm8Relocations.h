// The STM8 relocation types: what each computes from S (the symbol), A (the addend) and P
// (the place), how wide its field is and which range the result must lie in.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace stm8link {

struct RelocationKind {
  const char* name;
  int width;          // bytes patched, most significant first; 0 patches nothing
  bool pcRelative;    // S + A - P, else S + A
  int shift;          // the field takes the value shifted right by this many bits
  bool checked;       // the value must lie in [low, high]
  int64_t low;
  int64_t high;
};

// The kind of a type, or null for a type that is not an STM8 relocation.
const RelocationKind* FindRelocation(uint8_t type);

// The field's bytes for a value, or nothing when a checked value is out of range.
std::optional<uint32_t> FieldValue(const RelocationKind& kind, int64_t value);

// A REL addend: the field in place, read as a signed number of its width.
int64_t FieldAddend(const RelocationKind& kind, const uint8_t* field);

// Writes the value into the field, most significant byte first.
void PatchField(const RelocationKind& kind, uint8_t* field, uint32_t value);

// "-128..127", for range messages.
std::string RangeText(const RelocationKind& kind);

}  // namespace stm8link

// The signature of a compilation unit that lives in a COMDAT group of its own: a CRC-64 of
// everything the unit's entries wrote, combined with the signatures of the units it refers
// to, so that two modules describing the same thing the same way name their groups alike.
#pragma once

#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "compiler_core/output/elf/ElfObject.h"

class ElfUnitSignature {
 public:
  // A unit as the naming of groups sees it: its number in the unit table, its signature (none
  // for a unit without one) and the symbol that names its group.
  struct Unit {
    uint32_t number;
    ElfUnitSignature* signature;
    ElfObject::Symbol* groupSymbol;
  };

  explicit ElfUnitSignature(std::string name) : name_(std::move(name)) {}

  const std::string& Name() const { return name_; }
  uint64_t Value() const { return value_; }

  void AbsorbBytes(const uint8_t* bytes, size_t size);
  // The children flag, the tag (most significant byte first) and the entry's bytes.
  void AbsorbEntry(bool children, uint32_t tag, const uint8_t* bytes, size_t size);
  // The referenced unit's name joins the value; the unit joins the reference set.
  void AbsorbReference(const Unit& referenced);

  // Combines the values of units that refer to each other and names every group symbol
  // "<name>.<signature text>". The units are those of the writer's table, in table order.
  static void NameGroups(const std::vector<Unit>& units);
  // 11 characters, 6 bits each, of the alphabet "1234567890_$A-Za-z".
  static std::string SignatureText(uint64_t value);
  // CRC-64/ECMA-182: polynomial 0x42F0E1EBA9EA3693, initial 0, no reflection, no final xor.
  static uint64_t Crc64(uint64_t value, const uint8_t* bytes, size_t size);

 private:
  std::string name_;
  uint64_t value_ = 0;
  std::set<uint32_t> references_;  // unit numbers, so that the order is the same in every run
};

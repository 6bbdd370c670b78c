// Unit signatures: the CRC, the walk that combines the signatures of units referring to each
// other, and the text that names a group.
#include "compiler_core/output/dwarf/ElfUnitSignature.h"

#include <algorithm>
#include <array>
#include <map>

namespace {

// Computes a table-driven CRC over what each unit absorbs and turns it into the name of the unit's
// group. Entries and references must all be absorbed first; NameGroups then mixes the values of
// referenced units into those that refer to them and sets the symbol names. It changes the values
// in place, so it is meant to run once over the whole table.
constexpr uint64_t kPolynomial = 0x42F0E1EBA9EA3693;

const std::array<uint64_t, 256>& CrcTable() {
  static const std::array<uint64_t, 256> table = [] {
    std::array<uint64_t, 256> t{};
    for (uint64_t i = 0; i < 256; ++i) {
      // The byte starts at the top because the CRC runs most significant bit first. For i = 1 the
      // bit reaches the top after seven shifts and the eighth leaves just the polynomial.
      uint64_t crc = i << 56;
      for (int bit = 0; bit < 8; ++bit) crc = (crc & (uint64_t(1) << 63)) ? (crc << 1) ^ kPolynomial : crc << 1;
      t[i] = crc;
    }
    return t;
  }();
  return table;
}

}  // namespace

// Passing the former result as value continues the CRC, so absorbing bytes in pieces gives the
// same value as absorbing them at once.
uint64_t ElfUnitSignature::Crc64(uint64_t value, const uint8_t* bytes, size_t size) {
  const std::array<uint64_t, 256>& table = CrcTable();
  for (size_t i = 0; i < size; ++i) value = (value << 8) ^ table[((value >> 56) ^ bytes[i]) & 0xFF];
  return value;
}

void ElfUnitSignature::AbsorbBytes(const uint8_t* bytes, size_t size) { value_ = Crc64(value_, bytes, size); }

void ElfUnitSignature::AbsorbEntry(bool children, uint32_t tag, const uint8_t* bytes, size_t size) {
  const uint8_t head[] = {uint8_t(children ? 1 : 0), uint8_t(tag >> 24), uint8_t(tag >> 16), uint8_t(tag >> 8),
                          uint8_t(tag)};
  AbsorbBytes(head, sizeof head);
  AbsorbBytes(bytes, size);
}

void ElfUnitSignature::AbsorbReference(const Unit& referenced) {
  // A unit without a signature has no name to give.
  if (referenced.signature) {
    const std::string& name = referenced.signature->Name();
    AbsorbBytes(reinterpret_cast<const uint8_t*>(name.data()), name.size());
  }
  // The number is kept for NameGroups and stays out of the CRC. Repeated references absorb the
  // name again but are listed once.
  references_.insert(referenced.number);
}

void ElfUnitSignature::NameGroups(const std::vector<Unit>& units) {
  std::map<uint32_t, const Unit*> byNumber;
  std::vector<const Unit*> signed_;
  for (const Unit& unit : units) {
    byNumber[unit.number] = &unit;
    if (unit.signature) signed_.push_back(&unit);
  }
  auto byName = [](const Unit* a, const Unit* b) { return a->signature->Name() < b->signature->Name(); };
  std::stable_sort(signed_.begin(), signed_.end(), byName);
  // The references of a unit that have a signature, by name.
  auto referencesOf = [&](const Unit* unit) {
    std::vector<const Unit*> result;
    for (uint32_t number : unit->signature->references_) {
      auto referenced = byNumber.find(number);
      if (referenced != byNumber.end() && referenced->second->signature) result.push_back(referenced->second);
    }
    std::stable_sort(result.begin(), result.end(), byName);
    return result;
  };

  // Depth first in name order, a unit before the units it refers to.
  std::vector<const Unit*> walk;
  std::map<uint32_t, bool> visited;
  for (const Unit* start : signed_) {
    std::vector<const Unit*> stack{start};
    while (!stack.empty()) {
      const Unit* unit = stack.back();
      stack.pop_back();
      // A unit can be on the stack several times before its first visit; this check also ends
      // cycles.
      if (visited[unit->number]) continue;
      visited[unit->number] = true;
      walk.push_back(unit);
      const std::vector<const Unit*> next = referencesOf(unit);
      // Pushed in reverse, so that the first name is popped first.
      stack.insert(stack.end(), next.rbegin(), next.rend());
    }
  }
  std::reverse(walk.begin(), walk.end());

  // If A and B refer to each other, the one handled first sees only the other's own value; the
  // second pass brings it the combined one.
  for (int pass = 0; pass < 2; ++pass) {
    for (const Unit* unit : walk) {
      for (uint32_t number : unit->signature->references_) {
        auto referenced = byNumber.find(number);
        if (referenced == byNumber.end() || !referenced->second->signature) continue;
        const uint64_t value = referenced->second->signature->value_;
        uint8_t bytes[8];
        // Shifts fix the order, low byte first, whatever the host's byte order.
        for (int i = 0; i < 8; ++i) bytes[i] = uint8_t(value >> (8 * i));
        unit->signature->AbsorbBytes(bytes, sizeof bytes);
      }
    }
  }
  for (const Unit* unit : walk)
    if (unit->groupSymbol) unit->groupSymbol->SetName(unit->signature->Name() + "." + SignatureText(unit->signature->value_));
}

std::string ElfUnitSignature::SignatureText(uint64_t value) {
  static constexpr char kAlphabet[] = "1234567890_$ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
  std::string text;
  auto put = [&](uint64_t bits) { text += kAlphabet[bits & 0x3F]; };
  // Five characters take bits 32 to 61 and the next five bits 0 to 29. The last joins the leftover
  // bits 30, 31, 62 and 63. A value of 1 gives "11111211111".
  for (int shift = 32; shift <= 56; shift += 6) put(value >> shift);
  for (int shift = 0; shift <= 24; shift += 6) put(value >> shift);
  put(((value >> 30) & 0x3) | ((value >> 62) << 2));
  return text;
}

// Masks from the units, blocking counts from mask overlaps, meets from shared registers.
#include "tools/selgen/SelRegisters.h"

#include <algorithm>
#include <set>

namespace selgen {

namespace {

// Derives the register tables from a finished Grammar. DescribeRegisters first builds a bit mask
// of units per register, then visits each ordered pair of classes, using Overlap on those masks
// for the blocking counts and comparing register sets for the meets. The masks have equal length,
// which Overlap needs because it indexes both by the size of the first.
bool Overlap(const std::vector<uint32_t>& a, const std::vector<uint32_t>& b) {
  for (size_t i = 0; i < a.size(); ++i)
    if (a[i] & b[i]) return true;
  return false;
}

}  // namespace

RegisterDescription DescribeRegisters(const Grammar& g) {
  auto fail = [&](const std::string& text) { throw GrammarError{g.file + ": " + text}; };
  RegisterDescription d;
  // Rounds up to whole words: 33 units give 64 / 32 = 2. At least one word is kept even without
  // units.
  d.maskWords = std::max<uint32_t>(1, uint32_t((g.units.size() + 31) / 32));
  for (const Register& reg : g.registers) {
    std::vector<uint32_t> mask(d.maskWords, 0);
    // Unit 37 becomes bit 5 of word 1.
    for (int32_t unit : reg.units) mask[unit / 32] |= uint32_t(1) << (unit % 32);
    for (int32_t part : {reg.low, reg.high}) {
      if (part < 0) continue;
      const std::vector<uint32_t>& partMask = d.masks[part];
      for (size_t i = 0; i < mask.size(); ++i)
        if ((partMask[i] & mask[i]) != partMask[i])
          fail("register " + reg.name + ": its half " + g.registers[part].name + " is not part of it");
    }
    d.masks.push_back(mask);
  }
  const size_t n = g.classes.size();
  d.blocking.assign(n * n, 0);
  d.meet.assign(n * n, -1);
  for (size_t row = 0; row < n; ++row) {
    for (size_t column = 0; column < n; ++column) {
      // The worst case over the column's values counts: if one overlaps two registers of the row
      // class and another overlaps one, the entry is 2.
      int16_t most = 0;
      for (int32_t value : g.classes[column].registers) {
        int16_t count = 0;
        for (int32_t reg : g.classes[row].registers) count += Overlap(d.masks[value], d.masks[reg]) ? 1 : 0;
        most = std::max(most, count);
      }
      // Row: the class whose registers a value of the column class occupies.
      d.blocking[row * n + column] = most;
      std::set<int32_t> shared;
      const std::set<int32_t> columnSet(g.classes[column].registers.begin(), g.classes[column].registers.end());
      for (int32_t reg : g.classes[row].registers)
        if (columnSet.count(reg)) shared.insert(reg);
      if (shared.empty()) continue;
      // The first class with exactly the shared registers wins; the sets make listing order
      // irrelevant.
      for (size_t c = 0; c < n && d.meet[row * n + column] < 0; ++c) {
        const std::set<int32_t> members(g.classes[c].registers.begin(), g.classes[c].registers.end());
        if (members == shared) d.meet[row * n + column] = int16_t(c);
      }
      if (d.meet[row * n + column] < 0)
        fail("classes " + g.classes[row].name + " and " + g.classes[column].name + " share registers no class holds");
    }
  }
  return d;
}

}  // namespace selgen

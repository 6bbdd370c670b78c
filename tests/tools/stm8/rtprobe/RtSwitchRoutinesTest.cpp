// The value-lookup switch routines on the simulator core: tables of 1, 2, 3, 17 and 255 cases
// with consecutive and sparse values, a case 0, the largest value, and a single case 0; every
// 8-bit switch value, and for 16 bits the edges and random values, finds its case's label or
// the default's.
#include "compiler_core/stm8/libfun/TaLibfun.h"
#include "tests/tools/stm8/rtprobe/RtFrameBench.h"

#include <gtest/gtest.h>

#include <map>
#include <set>

namespace {

// The table's address goes to the routine in X for 8-bit values and in Y for 16-bit ones.
constexpr uint32_t kTable = 0x400;
constexpr uint16_t kDefault = 0xD00D;

// Case values to labels; the labels are the values' images, far from the default's.
std::map<uint32_t, uint16_t> Cases(const std::set<uint32_t>& values) {
  // Because 7 is odd, different values keep different labels even after the cut to 16 bits, so a
  // hit on the wrong entry shows. Value 5 gets 0x8023; 0xFFFF wraps to 0x7FF9.
  std::map<uint32_t, uint16_t> cases;
  for (uint32_t value : values) cases[value] = uint16_t(0x8000 + value * 7);
  return cases;
}

// Each entry is the value in one or two bytes and then a 2-byte label, all most significant byte
// first. A single 8-bit case 5 gives 05 80 23, followed by the default's 00 D0 0D.
std::vector<uint8_t> Table(const std::map<uint32_t, uint16_t>& cases, uint32_t valueBytes) {
  std::vector<uint8_t> table;
  const auto entry = [&](uint32_t value, uint16_t label) {
    if (valueBytes == 2) table.push_back(uint8_t(value >> 8));
    table.push_back(uint8_t(value));
    table.push_back(uint8_t(label >> 8));
    table.push_back(uint8_t(label));
  };
  // The map yields the values in ascending order, so a case 0 comes first. Such a table has two
  // entries of value 0, and the test expects the label of the first, not the default at the end.
  for (auto [value, label] : cases) entry(value, label);
  entry(0, kDefault);
  return table;
}

std::vector<std::set<uint32_t>> Tables(uint32_t top, std::mt19937_64& random) {
  std::vector<std::set<uint32_t>> tables = {{0}, {top}, {0, top}, {1, 2, 3}, {0, 5, top}};
  // A set drops duplicates, so the random ones are drawn until the size is reached, which needs at
  // least 255 possible values. With 8-bit values, `many` leaves exactly one value of 256 to the
  // default.
  std::set<uint32_t> consecutive, sparse, many;
  for (uint32_t v = 40; v < 57; ++v) consecutive.insert(v);
  while (sparse.size() < 17) sparse.insert(uint32_t(random() % (top + 1)));
  while (many.size() < 255) many.insert(uint32_t(random() % (top + 1)));
  tables.insert(tables.end(), {consecutive, sparse, many});
  return tables;
}

TEST(RtSwitchRoutines, EverySwitchValueFindsItsLabelOrTheDefault) {
  std::mt19937_64 random(124);
  for (const RtFlavour& flavour : kRtFlavours) {
    RtBench& bench = FrameBench(flavour.library);
    for (bool wide : {false, true}) {
      const RtContract contract =
          FromExpansion(wide ? TaLibfun::Switch16Lookup() : TaLibfun::Switch8Lookup(), wide ? 4 : 3);
      const uint32_t top = wide ? 0xFFFF : 0xFF;
      for (const std::set<uint32_t>& values : Tables(top, random)) {
        const std::map<uint32_t, uint16_t> cases = Cases(values);
        RtSetup setup;
        setup.memory = {{kTable, Table(cases, wide ? 2 : 1)}};
        std::vector<uint32_t> probes;
        if (wide) {
          probes = {0, 1, 0x7F, 0x80, 0xFF, 0x100, 0x7FFF, 0x8000, 0xFFFE, 0xFFFF};
          // Neighbours of a case catch a match that is off by one; the mask wraps them, so 0 is
          // probed with 0xFFFF below it and 0xFFFF with 0 above it.
          for (uint32_t value : values) probes.insert(probes.end(), {value, (value + 1) & 0xFFFF, (value - 1) & 0xFFFF});
          for (int32_t i = 0; i < 10000; ++i) probes.push_back(uint32_t(random() & 0xFFFF));
        } else {
          for (uint32_t value = 0; value < 256; ++value) probes.push_back(value);
        }
        int32_t i = 0;
        for (uint32_t value : probes) {
          RtState in = RandomState(random);
          // The random state comes first and is overwritten only in the two registers the routine
          // reads its arguments from.
          if (wide) in.x = uint16_t(value), in.y = uint16_t(kTable);
          else in.a = uint8_t(value), in.x = uint16_t(kTable);
          const RtRun run = bench.Call(contract, flavour.far, in, {}, setup, flavour.far ? RtOrigin(i++ % 3) : RtOrigin::kRam);
          ASSERT_TRUE(run.faults.empty()) << flavour.name << " " << contract.name << " value " << value << Faults(run);
          // The expectation comes from the map, independent of the table's byte layout.
          const auto found = cases.find(value);
          const uint16_t expected = found == cases.end() ? kDefault : found->second;
          ASSERT_EQ(run.out.x, expected) << flavour.name << " " << contract.name << " value " << value << " in "
                                         << cases.size() << " cases";
        }
      }
    }
  }
}

}  // namespace

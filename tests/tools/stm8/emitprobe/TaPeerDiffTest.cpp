// The simulator core against the peer simulator sstm8 over the random cases of the value
// effects run, and over indexed addresses that carry past 64 KB; a short batch here, many
// in the slow set.
#include "tests/tools/stm8/emitprobe/TaPeerBatch.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

constexpr size_t kBatch = 300;  // as many as fit between 0x8100 and 64 KB

void ExpectAgreement(const std::vector<TaDiffCase>& cases) {
  for (const std::string& line : TaComparePeerBatch(cases, KV_SSTM8)) ADD_FAILURE() << line;
}

TEST(TaPeerDiff, AgreesWithSstm8) { ExpectAgreement(TaDrawDiffCases(94, 100)); }

// An indexed address is formed over 24 bits: past 0xFFFF it reaches 0x10001, not ?b1. ?b1
// holds 0x5A and 0x10001 another byte, so a wrap shows in A, X or ?b1.
TEST(TaPeerDiff, IndexedAddressesCarryPast64K) {
  std::vector<TaDiffCase> cases;
  // The store comes last: a wrap would show in ?b1; a carry writes flash, which only the core
  // takes, and no later case reads it.
  for (const char* text : {"LD A, (L:0xFFF1,Y)", "LD A, ([S:?w1.w],Y)", "LDW X, (L:0xFFF1,X)", "LD (L:0xFFF1,Y), A"}) {
    TaDiffCase c{text, {}};
    c.start.registers = {{"A", 0x33}, {"X", 0x0010}, {"Y", 0x0010}, {"SP", 0x1000}, {"CC", 0x28}};
    for (uint32_t address = 0; address < 0x1800; ++address) c.start.memory[address] = 0;
    c.start.memory[1] = 0x5A;
    c.start.memory[2] = 0xFF;  // ?w1
    c.start.memory[3] = 0xF1;
    cases.push_back(c);
  }
  ExpectAgreement(cases);
}

// KV_PEER_BATCHES sets the number of batches of the long run (30 by default).
TEST(TaPeerDiffLong, AgreesWithSstm8) {
  const char* batches = std::getenv("KV_PEER_BATCHES");
  const unsigned count = batches ? unsigned(std::strtoul(batches, nullptr, 10)) : 30;
  for (unsigned batch = 0; batch < count; ++batch) {
    SCOPED_TRACE("batch " + std::to_string(batch));
    ExpectAgreement(TaDrawDiffCases(9400 + batch, kBatch));
  }
}

}  // namespace

// The simulator core against the peer simulator sstm8 over the random cases of the value
// effects run, and over indexed addresses that carry past 64 KB; a short batch here, the
// long run's 100,000 in the slow set.
#include "tests/tools/stm8/emitprobe/TaPeerBatch.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <map>

namespace {

constexpr size_t kBatch = 300;  // as many as fit between 0x8100 and 64 KB

void ExpectAgreement(const std::vector<TaDiffCase>& cases) {
  for (const std::string& line : TaComparePeerBatch(cases, KV_SSTM8)) ADD_FAILURE() << line;
}

TEST(TaPeerDiff, AgreesWithSstm8) { ExpectAgreement(TaDrawDiffCases(94, 100)); }

// A case from zeroed RAM but for the bytes given.
TaDiffCase Case(const char* text, std::map<std::string, uint32_t> registers, std::map<uint32_t, uint8_t> bytes) {
  TaDiffCase c{text, {}};
  c.start.registers = std::move(registers);
  for (uint32_t address = 0; address < 0x1800; ++address) c.start.memory[address] = 0;
  for (const auto& [address, value] : bytes) c.start.memory[address] = value;
  return c;
}

// An indexed address is formed over 24 bits: past 0xFFFF it reaches 0x10001, not ?b1. ?b1
// holds 0x5A and 0x10001 another byte, so a wrap shows in A, X or ?b1.
TEST(TaPeerDiff, IndexedAddressesCarryPast64K) {
  std::vector<TaDiffCase> cases;
  // The store comes last: a wrap would show in ?b1; a carry writes flash, which only the core
  // takes, and no later case reads it.
  for (const char* text : {"LD A, (L:0xFFF1,Y)", "LD A, ([S:?w1.w],Y)", "LDW X, (L:0xFFF1,X)", "LD (L:0xFFF1,Y), A"})
    cases.push_back(Case(text, {{"A", 0x33}, {"X", 0x0010}, {"Y", 0x0010}, {"SP", 0x1000}, {"CC", 0x28}},
                         {{1, 0x5A}, {2, 0xFF}, {3, 0xF1}}));  // ?b1, then ?w1
  ExpectAgreement(cases);
}

// A zero divisor leaves the operands as they were and sets C on both, from flags that are
// all set and all clear.
TEST(TaPeerDiff, DivisionByZero) {
  std::vector<TaDiffCase> cases;
  for (uint32_t cc : {0xBFu, 0x00u})
    for (const char* text : {"DIV X, A", "DIV Y, A", "DIVW X, Y"})
      cases.push_back(Case(text, {{"A", 0}, {"X", 0x1234}, {"Y", 0}, {"SP", 0x1000}, {"CC", cc}}, {}));
  ExpectAgreement(cases);
}

// The interrupt state read through the stack (PUSH CC; POP A; AND A,#0x28) and written back
// keeping every other bit of CC, the code of the intrinsics' rules 723 and 724, from every mask
// and flag pattern: the peer leaves what the core leaves, which the rules' own runs check.
TEST(TaPeerDiff, TheInterruptStateReadAndWritten) {
  std::vector<TaDiffCase> cases;
  for (uint32_t cc : {0x00u, 0x08u, 0x20u, 0x28u, 0x97u, 0xBFu})
    for (uint32_t a : {0x00u, 0x28u, 0xD7u, 0xFFu})
      for (const char* text : {"\tPUSH CC\n\tPOP A\n\tAND A, #0x28\n\tLD S:?b5, A",
                               "\tPUSH CC\n\tAND A, #0x28\n\tLD S:?b5, A\n\tPOP A\n\tAND A, #-0x29\n\tOR A, S:?b5\n"
                               "\tPUSH A\n\tPOP CC"})
        cases.push_back(Case(text, {{"A", a}, {"X", 0x0010}, {"Y", 0x0020}, {"SP", 0x1000}, {"CC", cc}}, {}));
  ExpectAgreement(cases);
}

// The instructions of the long value-effects run (its seed, in its order), 100,000 of
// them; KV_PEER_CASES sets the count.
TEST(TaPeerDiffLong, AgreesWithSstm8) {
  const char* count = std::getenv("KV_PEER_CASES");
  const size_t cases = count ? size_t(std::strtoull(count, nullptr, 10)) : 100000;
  TaDiffCaseDraw draw(9494);
  for (size_t done = 0, batch = 0; done < cases; done += kBatch, ++batch) {
    SCOPED_TRACE("batch " + std::to_string(batch));
    ExpectAgreement(draw.Next(std::min(kBatch, cases - done)));
  }
}

}  // namespace

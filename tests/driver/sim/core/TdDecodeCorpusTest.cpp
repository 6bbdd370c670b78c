// Every instruction form of the decode table, assembled by a peer assembler: each decodes
// to its source's mnemonic and operands, with the assembled length. The corpus covers every
// row, so a form the table gets wrong or misses shows up here.
#include "driver/sim/core/TdDecodeTable.h"
#include "driver/sim/core/TdDisassembly.h"
#include "driver/sim/core/TdOpCode.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

// The second name of an encoding with two decodes as the first.
std::string FirstName(std::string source) {
  static const std::map<std::string, std::string> kFirst = {
      {"sll", "sla"}, {"sllw", "slaw"}, {"jrt", "jra"}, {"jruge", "jrnc"}, {"jrult", "jrc"}};
  std::string mnemonic = source.substr(0, source.find(' '));
  auto it = kFirst.find(mnemonic);
  return it == kFirst.end() ? source : it->second + source.substr(mnemonic.size());
}

TEST(TdDecodeCorpus, EveryAssembledFormDecodesToItsSource) {
  std::ifstream in(SIM_CORE_INPUTS "/decode-corpus.txt");
  ASSERT_TRUE(in) << "decode-corpus.txt is missing";
  std::set<const Stm8Instruction*> rowsSeen;
  std::set<std::string> mnemonicsSeen;
  size_t lines = 0;
  for (std::string line; std::getline(in, line); ++lines) {
    size_t tab = line.find('\t');
    ASSERT_NE(std::string::npos, tab) << line;
    std::istringstream hex(line.substr(0, tab));
    std::vector<uint8_t> bytes;
    for (unsigned b; hex >> std::hex >> b;)
      bytes.push_back(uint8_t(b));
    const std::string source = line.substr(tab + 1);

    TdOpCode record;
    record.byteCount = 5;
    std::copy(bytes.begin(), bytes.end(), record.bytes);
    record.Decode();
    EXPECT_EQ(FirstName(source), TdDisassemblyText(record)) << line;
    EXPECT_EQ(bytes.size(), record.length) << line;
    rowsSeen.insert(TdFindDecodeRow(record.bytes[0], record.bytes[1]));
    mnemonicsSeen.insert(source.substr(0, source.find(' ')));
  }
  EXPECT_EQ(629u, lines);
  // Every row that can be reached, and every mnemonic name.
  std::set<const Stm8Instruction*> reachable;
  for (const Stm8Instruction& row : Stm8Instructions())
    reachable.insert(TdWalkDecodeRows(row.prefix ? row.prefix : row.opcode, row.opcode));
  EXPECT_EQ(reachable, rowsSeen);
  EXPECT_EQ(size_t(kStm8MnemonicCount - 1), mnemonicsSeen.size());
}

}  // namespace

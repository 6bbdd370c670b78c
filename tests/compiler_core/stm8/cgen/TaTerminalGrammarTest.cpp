// The labelling's terminals against the selection grammar: every terminal the STM8 labelling
// can answer has rules (so a state), and the grammar names no terminal the labelling never
// answers.
#include "compiler_core/stm8/select/TCgTable_P01.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <string>

namespace {

const std::set<int32_t>& AnsweredTerminals() {
  static const std::set<int32_t> terminals = {
#define TA_TERMINAL(number, name) number,
#include "compiler_core/stm8/cgen/TaTerminals.def"
#undef TA_TERMINAL
  };
  return terminals;
}

bool HasRules(int32_t terminal) {
  return terminal >= 0 && terminal < kStm8Listing.terminalCount && kStm8Listing.terminalNames[terminal][0] != '\0';
}

// A tree reaching a terminal without rules would stop with "TCgTable_P01: terminal N has no rules
// in the STM8 grammar".
TEST(TaTerminalGrammar, EveryAnsweredTerminalHasRules) {
  for (int32_t terminal : AnsweredTerminals()) EXPECT_TRUE(HasRules(terminal)) << "terminal " << terminal << " has no rules";
}

TEST(TaTerminalGrammar, TheGrammarNamesOnlyAnsweredTerminals) {
  for (int32_t terminal = 0; terminal < kStm8Listing.terminalCount; ++terminal) {
    if (!HasRules(terminal)) continue;
    EXPECT_TRUE(AnsweredTerminals().count(terminal))
        << "the grammar has rules for terminal " << terminal << " (" << kStm8Listing.terminalNames[terminal]
        << "), which the labelling never answers";
  }
}

}  // namespace

// The labelling's terminals against the selection grammar: every terminal the STM8 labelling
// can answer has rules (so a state), and the grammar names no terminal the labelling never
// answers. The terminals whose rows are still to be written are listed here, each with what
// fills it, and the list must shrink as they come.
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

// Rows of the selection grammar not written yet: the labelling answers these, and a tree
// reaching one stops with "TCgTable_P01: the rules of terminal N: not built yet".
const std::set<int32_t> kRowsToCome = {
    282,  // a long parameter copied from an 8-bit address: the long-argument rules
};

bool HasRules(int32_t terminal) {
  return terminal >= 0 && terminal < kStm8Listing.terminalCount && kStm8Listing.terminalNames[terminal][0] != '\0';
}

TEST(TaTerminalGrammar, EveryAnsweredTerminalHasRulesButTheListedOnes) {
  for (int32_t terminal : AnsweredTerminals()) {
    if (kRowsToCome.count(terminal))
      EXPECT_FALSE(HasRules(terminal)) << "terminal " << terminal << " has rules now: take it off the list";
    else
      EXPECT_TRUE(HasRules(terminal)) << "terminal " << terminal << " has no rules";
  }
  for (int32_t terminal : kRowsToCome) EXPECT_TRUE(AnsweredTerminals().count(terminal)) << terminal;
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

// The selection automaton as the table generator writes it, and the table class that walks it:
// per terminal the class maps of its children and its transitions, per state a goal row, per
// goal row and goal a derivation, and the derivations themselves (pattern shapes first, then
// derivation steps). Every target table is one of these over its own generated data.
#pragma once

#include "compiler_core/codegen/CgTable.h"

#include <cstdint>

struct CgOperatorEntry {
  // Classes of the first-child map: the row length of a two-child transition array.
  int32_t stride;
  // Per state its class as this terminal's child (1-based, 0: cannot be that child); a leaf
  // terminal has neither map, a one-child terminal only the first.
  const int8_t* firstMap;
  const int8_t* secondMap;
  // State + 1 per class (pair); 0: no state.
  const int16_t* transitions;
};

// A pattern shape: the children's goals + 1 (0: no such child); a derivation step: the
// action number + 1 and the inner derivation + 1.
struct CgDerivation {
  int16_t first;
  int16_t second;
};

struct CgAutomaton {
  int32_t terminalCount;
  const CgOperatorEntry* operators;
  int32_t stateCount;
  int32_t goalCount;
  // Per state its row of the goal table; per row and goal the derivation + 1 (0: none).
  const int16_t* goalRows;
  const int16_t* goalTable;
  // Derivations below `shapeCount` are pattern shapes.
  int32_t shapeCount;
  int32_t derivationCount;
  const CgDerivation* derivations;
};

// The grammar behind a generated table, for tools and tests that print or check derivations.
struct CgGrammarRule {
  int32_t action;  // -1: the rule runs no action
  int32_t goal;
  int32_t terminal;  // -1 for a chain rule
  int32_t from;      // the chain rule's goal; -1 for a base rule
  int32_t bytes;
  int32_t cycles;
  const char* text;
};

struct CgGrammarListing {
  int32_t ruleCount;
  const CgGrammarRule* rules;
  int32_t terminalCount;
  const char* const* terminalNames;  // "" for a number without terminal
  int32_t goalCount;
  const char* const* goalNames;
};

class CgGeneratedTable : public CgTable {
 public:
  CgGeneratedTable(const CgTableDescriptor* descriptor, const CgAutomaton* automaton)
      : CgTable(descriptor), automaton_(automaton) {}

  int32_t Transition2(int32_t terminal, int32_t firstState, int32_t secondState) const override;
  int32_t Transition1(int32_t terminal, int32_t childState) const override;
  int32_t Transition0(int32_t terminal) const override;
  int32_t Rule(int32_t state, int32_t goal, int32_t& firstGoal, int32_t& secondGoal) const override;
  int32_t InnerRule(int32_t derivation) const override;
  int32_t RuleAction(int32_t derivation) const override;

  const CgAutomaton& Automaton() const { return *automaton_; }

 private:
  const CgOperatorEntry& Operator(int32_t terminal) const;

  const CgAutomaton* automaton_;
};

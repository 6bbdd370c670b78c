// Labelling and rule lookup over the generated automaton: pure table indexing.
#include "compiler_core/codegen/CgGeneratedTable.h"

#include "compiler_core/util/FatalGeneralError.h"

const CgOperatorEntry& CgGeneratedTable::Operator(int32_t terminal) const {
  if (terminal < 0 || terminal >= automaton_->terminalCount) FatalGeneralErrorF("Illegal terminal (%d)", terminal);
  return automaton_->operators[terminal];
}

int32_t CgGeneratedTable::Transition2(int32_t terminal, int32_t firstState, int32_t secondState) const {
  const CgOperatorEntry& entry = Operator(terminal);
  if (!entry.firstMap || !entry.secondMap) FatalGeneralError("Wrong arity (2)");
  if (firstState < 0 || secondState < 0) return -1;
  const int32_t first = entry.firstMap[firstState];
  const int32_t second = entry.secondMap[secondState];
  if (first == 0 || second == 0) return -1;
  return entry.transitions[(second - 1) * entry.stride + (first - 1)] - 1;
}

int32_t CgGeneratedTable::Transition1(int32_t terminal, int32_t childState) const {
  const CgOperatorEntry& entry = Operator(terminal);
  if (!entry.firstMap || entry.secondMap) FatalGeneralError("Wrong arity (1)");
  if (childState < 0) return -1;
  const int32_t first = entry.firstMap[childState];
  if (first == 0) return -1;
  return entry.transitions[first - 1] - 1;
}

int32_t CgGeneratedTable::Transition0(int32_t terminal) const {
  const CgOperatorEntry& entry = Operator(terminal);
  if (entry.firstMap || entry.secondMap) FatalGeneralError("Wrong arity (0)");
  return entry.transitions[0] - 1;
}

int32_t CgGeneratedTable::Rule(int32_t state, int32_t goal, int32_t& firstGoal, int32_t& secondGoal) const {
  const CgAutomaton& a = *automaton_;
  if (state < 0 || state >= a.stateCount || goal < 0 || goal >= a.goalCount)
    FatalGeneralErrorF("Illegal state (%d) or goal (%d)", state, goal);
  const int32_t derivation = a.goalTable[a.goalRows[state] * a.goalCount + goal] - 1;
  if (derivation < 0) return -1;
  int32_t inner = derivation;
  while (inner >= a.shapeCount) inner = a.derivations[inner].second - 1;
  firstGoal = a.derivations[inner].first - 1;
  secondGoal = a.derivations[inner].second - 1;
  return derivation;
}

int32_t CgGeneratedTable::InnerRule(int32_t derivation) const {
  if (derivation < automaton_->shapeCount) return -1;
  return automaton_->derivations[derivation].second - 1;
}

int32_t CgGeneratedTable::RuleAction(int32_t derivation) const {
  if (derivation < automaton_->shapeCount) FatalGeneralError("No rule");
  return automaton_->derivations[derivation].first - 1;
}

// The bottom-up selection automaton of a grammar, computed offline: a state is a terminal with,
// per goal, the cheapest way to reach it (cost relative to the cheapest goal of the state, and
// the rule). A child state is seen by its parent only through its projection onto the goals the
// parent's rules ask at that position; equal projections form one class. The construction is a
// worklist over new states and classes, capped in states, and checks that the grammar labels
// and reduces every tree its sorts allow.
#pragma once

#include "tools/selgen/SelGrammar.h"

#include <map>
#include <vector>

namespace selgen {

struct Item {
  bool present = false;
  Cost cost;
  int32_t rule = -1;
};

struct State {
  int32_t terminal = -1;
  std::vector<Item> items;  // per goal
};

// The projections of one operand position of one terminal.
struct Position {
  std::vector<bool> relevant;                   // per goal
  std::vector<std::vector<Item>> classes;       // class c + 1 -> its representative projection
  std::vector<int32_t> classOf;                 // per state: 0 or class + 1
};

struct Operator {
  Position first, second;
  // Leaf: one entry; one child: per class; two children: (second - 1) * stride + (first - 1).
  std::map<std::pair<int32_t, int32_t>, int32_t> transitions;  // (first class, second class) -> state
};

// A derivation: a pattern shape {first child goal + 1, second + 1} below the shape count, a step
// {action + 1, inner + 1} above.
struct Derivation {
  int32_t first = 0;
  int32_t second = 0;
};

struct Automaton {
  std::vector<State> states;
  std::vector<Operator> operators;  // per terminal
  std::vector<Derivation> derivations;
  int32_t shapeCount = 0;
  std::vector<std::vector<int32_t>> stateDerivations;  // per state and goal: derivation, -1 none
  std::vector<bool> ruleUsed;
};

struct AutomatonLimits {
  size_t maxStates = 30000;
  int maxClasses = 127;
};

// Throws GrammarError naming what fails.
Automaton BuildAutomaton(const Grammar& grammar, const AutomatonLimits& limits = {});

}  // namespace selgen

// A selection grammar as the table generator reads it: terminals with the sorts of their value
// and their children, goals, the register file (resource units, registers, classes), the
// register-variable terminals, and the rules with their costs and routines.
#pragma once

#include <cstdint>
#include <istream>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace selgen {

// Bytes first, cycles second.
struct Cost {
  int64_t bytes = 0;
  int64_t cycles = 0;

  friend bool operator<(const Cost& a, const Cost& b) {
    return a.bytes != b.bytes ? a.bytes < b.bytes : a.cycles < b.cycles;
  }
  friend bool operator==(const Cost& a, const Cost& b) { return a.bytes == b.bytes && a.cycles == b.cycles; }
  friend Cost operator+(const Cost& a, const Cost& b) { return {a.bytes + b.bytes, a.cycles + b.cycles}; }
  friend Cost operator-(const Cost& a, const Cost& b) { return {a.bytes - b.bytes, a.cycles - b.cycles}; }
};

struct Terminal {
  int32_t number = -1;
  std::string name;
  std::string sort;
  std::vector<std::string> childSorts;
  int32_t order = 0;
  int line = 0;
  int Arity() const { return int(childSorts.size()); }
};

struct Goal {
  int32_t number = -1;
  std::string name;
  // Declared for its number while the rules that derive it are still to be written.
  bool pending = false;
};

struct Register {
  std::string name;
  std::vector<int32_t> units;
  int32_t low = -1;
  int32_t high = -1;
};

struct RegisterClass {
  int32_t number = -1;
  std::string name;
  std::vector<int32_t> registers;
  int32_t replacement = -1;
  int32_t weight = 0;
};

// The six copies of a derivation step's value propagation.
enum class Propagation { kNone, kValue, kFirstChildValue, kRecord, kSwappedChildren, kValueAndFirstChild, kFourth };

struct Rule {
  int index = 0;
  int line = 0;
  // -1 for a rule without action: its derivation runs nothing of its own.
  int32_t action = -1;
  int32_t goal = -1;
  // A chain rule derives `goal` from `from`; a base rule matches `terminal` with its children
  // reduced to `children`.
  int32_t from = -1;
  int32_t terminal = -1;
  std::vector<int32_t> children;
  Cost cost;
  Propagation propagation = Propagation::kNone;
  std::string allocation;
  std::string emission;
  std::string comment;
  // A rule that must never be chosen: the generator fails when a derivation takes it.
  bool never = false;
  bool IsChain() const { return from >= 0; }
  // The routine name that stands for "this action's routines are not written yet".
  static constexpr const char* kPending = "pending";
};

struct Grammar {
  std::string file;
  std::string startSort = "stmt";
  int32_t defaultOrder = 0;
  std::vector<Terminal> terminals;  // by number; unnamed numbers have an empty name
  std::vector<Goal> goals;          // by number
  std::vector<std::string> units;
  std::vector<Register> registers;
  std::vector<RegisterClass> classes;  // by number
  std::map<int32_t, int32_t> regvars;  // terminal -> class
  std::vector<Rule> rules;

  // "NAME(children)" or "<goal>" with the rule's goal in front.
  std::string RuleText(const Rule& rule) const;
};

// Reads the whole grammar; a fault is reported as "file:line: text" through the exception.
struct GrammarError {
  std::string text;
};
Grammar ReadGrammar(std::istream& in, const std::string& file);

}  // namespace selgen

// The rules of the grammar that a test can drive with operands alone: every operand position a
// register of its goal's class, an immediate or a frame slot. Both the run-everything enumerator
// and the row-cost check walk the table through these shapes, and read what each rule asks the
// allocator for from the recording allocator's log.
#pragma once

#include "compiler_core/codegen/CgGeneratedTable.h"
#include "compiler_core/stm8/model/TaOp.h"
#include "tests/compiler_core/stm8/select/TaActionFixture.h"

#include <map>
#include <optional>
#include <regex>
#include <string>
#include <vector>

// What stands in a rule's operand position.
struct TaOperandKind {
  int32_t cls = -1;  // a register of this class, or
  TaOp fixed;        // this immediate or frame slot
};

inline std::optional<TaOperandKind> TaKindOfGoal(const std::string& goal) {
  static const std::map<std::string, int32_t> classes = {{"r8", 0},  {"a", 4}, {"b", 6},   {"xl", 5}, {"r16", 1},
                                                         {"xy", 9},  {"x", 7}, {"y", 8},   {"w", 10}, {"e", 2},
                                                         {"e0", 11}, {"l", 3}, {"l0", 12}, {"l1", 13}};
  static const std::map<std::string, TaOp> fixed = {
      {"imm8", TaOp::MakeImm(8, 0x40)},        {"imm16", TaOp::MakeImm(16, 0x140)},
      {"imm24", TaOp::MakeImm(24, 0x140)},     {"imm32", TaOp::MakeImm(32, 0x12345678)},
      {"k8", TaOp::MakeImm(8, 0x5A)},          {"k8_0", TaOp::MakeImm(8, 0)},
      {"k8_1", TaOp::MakeImm(8, 1)},           {"k16", TaOp::MakeImm(16, 0x1234)},
      {"k16_0", TaOp::MakeImm(16, 0)},         {"k16_1", TaOp::MakeImm(16, 1)},
      {"k16_2", TaOp::MakeImm(16, 2)},         {"k16_ffff", TaOp::MakeImm(16, 0xFFFF)},
      {"k16_fffe", TaOp::MakeImm(16, 0xFFFE)}, {"stackaddr", Frame(4)}};
  if (auto c = classes.find(goal); c != classes.end()) return TaOperandKind{c->second, {}};
  if (auto f = fixed.find(goal); f != fixed.end()) return TaOperandKind{-1, f->second};
  return std::nullopt;
}

// A rule as the listing gives it: "goal <- TERMINAL(first, second)" or "goal <- <from>".
struct TaRuleShape {
  int32_t action;
  bool chain;
  std::vector<TaOperandKind> operands;
};

inline std::optional<TaRuleShape> TaShapeOf(const CgGrammarRule& rule) {
  static const std::regex chain(R"(^\w+ <- <(\w+)>$)"), base(R"(^\w+ <- \w+\((\w+)(?:, (\w+))?\)$)");
  std::smatch match;
  const std::string text = rule.text;
  TaRuleShape shape{rule.action, false, {}};
  std::vector<std::string> goals;
  if (std::regex_match(text, match, chain)) {
    shape.chain = true;
    goals.push_back(match[1]);
  } else if (std::regex_match(text, match, base)) {
    goals.push_back(match[1]);
    if (match[2].matched) goals.push_back(match[2]);
  } else {
    return std::nullopt;
  }
  for (const std::string& goal : goals) {
    std::optional<TaOperandKind> kind = TaKindOfGoal(goal);
    if (!kind) return std::nullopt;
    shape.operands.push_back(*kind);
  }
  return shape;
}

// A register the allocation routine asked for, in creation order: its class, whether the
// allocator may leave it unassigned, and the node it is defined from (an operand's name, "f" or
// "s", another made node's, or empty).
struct TaAskedRegister {
  int32_t cls;
  bool optional;
  std::string source;
};

inline std::vector<TaAskedRegister> TaAskedRegisters(const std::vector<std::string>& log) {
  static const std::regex made(R"(^new_regvar(_value)?_C01\((\d+), .*\) (n\d+)$)"),
      defines(R"(^defines_C01\((n\d+), (\w+), .*\)$)");
  std::vector<TaAskedRegister> asked;
  std::map<std::string, size_t> byName;
  for (const std::string& line : log) {
    std::smatch match;
    if (std::regex_match(line, match, made)) {
      byName[match[3]] = asked.size();
      asked.push_back({std::stoi(match[2]), match[1].matched, ""});
    } else if (std::regex_match(line, match, defines) && byName.count(match[1])) {
      asked[byName[match[1]]].source = match[2];
    }
  }
  return asked;
}

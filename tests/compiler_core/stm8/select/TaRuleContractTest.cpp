// Every rule of the grammar whose operands are registers, immediates or frame slots, run under
// many allocator outcomes on the simulator core: each operand in registers of its goal's class,
// each register the rule asks for given any register of its class (an optional one none too).
// Whatever the outcome, the code may change only the operands', the asked-for and the result's
// registers and the destination memory; SP comes back. Rules that call the library or need a
// label or a tree of their own are left to their own tests.
#include "compiler_core/codegen/CgSelectionRecord.h"
#include "compiler_core/stm8/select/TCgTable_P01.h"
#include "tests/compiler_core/stm8/select/TaActionFixture.h"
#include "tests/compiler_core/stm8/select/TaProbeRegisters.h"
#include "tests/compiler_core/stm8/select/TaRecordingRegal.h"

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <random>
#include <regex>
#include <set>

namespace {

using Lines = std::vector<std::string>;

// What stands in a rule's operand position.
struct OperandKind {
  int32_t cls = -1;  // a register of this class, or
  TaOp fixed;        // this immediate or frame slot
};

std::optional<OperandKind> KindOfGoal(const std::string& goal) {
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
  if (auto c = classes.find(goal); c != classes.end()) return OperandKind{c->second, {}};
  if (auto f = fixed.find(goal); f != fixed.end()) return OperandKind{-1, f->second};
  return std::nullopt;
}

// A rule as the listing gives it: "goal <- TERMINAL(first, second)" or "goal <- <from>".
struct RuleShape {
  int32_t action;
  bool chain;
  std::vector<OperandKind> operands;
};

std::optional<RuleShape> ShapeOf(const CgGrammarRule& rule) {
  static const std::regex chain(R"(^\w+ <- <(\w+)>$)"), base(R"(^\w+ <- \w+\((\w+)(?:, (\w+))?\)$)");
  std::smatch match;
  const std::string text = rule.text;
  RuleShape shape{rule.action, false, {}};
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
    std::optional<OperandKind> kind = KindOfGoal(goal);
    if (!kind) return std::nullopt;
    shape.operands.push_back(*kind);
  }
  return shape;
}

class TaRuleContractTest : public TaActionFixture {
protected:
  const CgTableDescriptor& d = *TCgTable_P01::Instance().Descriptor();
  const TCgTable_P01& table = TCgTable_P01::Instance();

  std::vector<int32_t> Members(int32_t cls) const {
    std::vector<int32_t> members;
    for (int i = 0; i < d.classCounts[cls]; ++i) members.push_back(int32_t(d.classLists[cls][i] - d.registers));
    return members;
  }
  static SmallBitSet Bytes(const TaOp& op) {
    SmallBitSet set(TaReg::kCount);
    if (op.IsReg() || op.IsVReg()) {
      set.Insert(op.RegisterIndex());
      TaReg::ReduceToLeaves(set);
    }
    return set;
  }
};

struct Made {
  int32_t cls;
  bool optional;
};

TEST_F(TaRuleContractTest, RulesTouchOnlyTheirRegistersAndTheirDestination) {
  PaType* pointer = PointerInto(5);
  CgCvm* node = Keep(maker.MakeLoad(Int(), Const(pointer, 0x40), pointer, CgAccessRef()));
  static const std::regex made(R"(^new_regvar(_value)?_C01\((\d+), .*\) n\d+$)");
  std::mt19937 random(111);
  size_t rules = 0, runs = 0;
  std::set<int32_t> seen;
  for (int32_t i = 0; i < kStm8Listing.ruleCount; ++i) {
    const CgGrammarRule& rule = kStm8Listing.rules[i];
    if (rule.action < 0 || !seen.insert(rule.action).second || !d.codeActions[rule.action]) continue;
    const std::optional<RuleShape> shape = ShapeOf(rule);
    if (!shape) continue;
    // What the rule asks the allocator for.
    TaRecordingRegal regal;
    CgSelectionRecord first{nullptr, nullptr, regal.Operand("f")}, second{nullptr, nullptr, regal.Operand("s")};
    CgSelectionRecord in{&first, shape->operands.size() > 1 ? &second : nullptr, node};
    CgSelectionRecord out{nullptr, nullptr, nullptr};
    if (shape->chain) in = first;
    try {
      table.RunAllocationAction(rule.action, &in, &out);
    } catch (...) {
      continue;
    }
    std::vector<Made> asked;
    for (const std::string& line : regal.log) {
      std::smatch match;
      if (std::regex_match(line, match, made)) asked.push_back({std::stoi(match[2]), match[1].matched});
    }
    bool counted = false;
    for (int trial = 0; trial < 24; ++trial) {
      // An outcome: operands in distinct registers of their class, each asked-for register any
      // of its class (none for an optional one, now and then).
      std::vector<TaOp> operands;
      SmallBitSet taken(TaReg::kCount);
      bool possible = true;
      for (const OperandKind& kind : shape->operands) {
        if (kind.cls < 0) {
          // Frame slots near and beyond the reach of (offset,SP).
          operands.push_back(kind.fixed.IsPlus() ? Frame(trial % 3 == 0 ? 300 : trial % 3 == 1 ? 253 : 4) : kind.fixed);
          continue;
        }
        std::vector<int32_t> members = Members(kind.cls);
        std::shuffle(members.begin(), members.end(), random);
        TaOp chosen;
        for (int32_t reg : members) {
          const TaOp op = TaOp::FromRegisterIndex(TaReg::FromRegalNumber(reg).Number());
          if (Bytes(op).Disjoint(taken)) {
            chosen = op;
            break;
          }
        }
        if (chosen.IsEmpty()) possible = false;
        taken.UnionWith(Bytes(chosen));
        operands.push_back(chosen);
      }
      if (!possible) break;
      std::deque<int32_t> queue;
      for (const Made& m : asked) {
        const std::vector<int32_t> members = Members(m.cls);
        queue.push_back(m.optional && random() % 3 == 0 ? -1 : members[random() % members.size()]);
      }
      Forget();
      regal.registers = queue;
      TaOp held[2] = {operands[0], operands.size() > 1 ? operands[1] : TaOp()};
      CgSelectionRecord a{nullptr, nullptr, &held[0]}, b{nullptr, nullptr, &held[1]};
      CgSelectionRecord input{&a, operands.size() > 1 ? &b : nullptr, node}, output{nullptr, nullptr, nullptr};
      if (shape->chain) input = a;
      try {
        table.RunCodeAction(rule.action, &input, &output);
      } catch (...) {
        break;  // the rule needs what the stand-in tree lacks
      }
      const std::string text = RunText();
      if (text.find("CALL") != std::string::npos || text.find("JP") != std::string::npos ||
          text.find("JR") != std::string::npos || text.find("BTJ") != std::string::npos)
        break;
      // What the code may change: operands, asked-for and result registers.
      SmallBitSet allowed(TaReg::kCount);
      for (const TaOp& op : operands) allowed.UnionWith(Bytes(op));
      for (int32_t reg : queue)
        if (reg >= 0) allowed.UnionWith(Bytes(TaOp::FromRegisterIndex(TaReg::FromRegalNumber(reg).Number())));
      // A register goal's value is its operand; a condition or an effect holds none.
      const std::optional<OperandKind> result = KindOfGoal(kStm8Listing.goalNames[rule.goal]);
      if (output.value && result && result->cls >= 0) allowed.UnionWith(Bytes(*static_cast<TaOp*>(output.value)));
      TaProbeMachine start;
      start.registers = {{"SP", 0x1000}, {"A", random() & 0xFF}, {"X", random() & 0xFFFF}, {"Y", random() & 0xFFFF}};
      for (uint32_t byte = 0; byte < 16; ++byte) start.memory[byte] = uint8_t(random());
      // An operand may be a pointer: each holds an address in the destination windows.
      for (const TaOp& op : operands)
        if ((op.IsReg() || op.IsVReg()) && op.SizeInBits() <= 16)
          TaPutRegister(start, op, op.SizeInBits() == 8 ? 0x40 : 0x140);
      const TaProbeOutcome run = TaProbeRun(text, start);
      ASSERT_EQ(run.error, "") << rule.text << "\n" << text;
      ++runs;
      counted = true;
      EXPECT_EQ(run.sp, 0x1000u) << rule.text << "\n" << text;
      const std::pair<uint32_t, uint32_t> cpu[] = {{TaReg::kA, run.a},
                                                   {TaReg::kXH, run.x >> 8},
                                                   {TaReg::kXL, run.x & 0xFF},
                                                   {TaReg::kYH, run.y >> 8},
                                                   {TaReg::kYL, run.y & 0xFF}};
      const uint32_t before[] = {start.registers["A"], start.registers["X"] >> 8, start.registers["X"] & 0xFF,
                                 start.registers["Y"] >> 8, start.registers["Y"] & 0xFF};
      for (size_t k = 0; k < 5; ++k) {
        if (!allowed.Contains(cpu[k].first)) {
          EXPECT_EQ(cpu[k].second, before[k]) << rule.text << ": " << TaReg(cpu[k].first).Name() << "\n" << text;
        }
      }
      for (uint32_t byte = 0; byte < 16; ++byte) {
        if (!allowed.Contains(TaReg::kB0 + byte)) {
          EXPECT_EQ(run.Byte(byte), start.memory[byte]) << rule.text << ": ?b" << byte << "\n" << text;
        }
      }
      // Memory: only the destinations the operands name (0x40.., 0x140.., the frame slot).
      for (uint32_t at = 0x10; at < run.ramAfter.size() && at < 0x1000 - 64; ++at) {
        const bool destination = (at >= 0x40 && at < 0x48) || (at >= 0x140 && at < 0x148);
        if (!destination) {
          ASSERT_EQ(run.ramAfter[at], run.ramBefore[at]) << rule.text << ": byte " << at << "\n" << text;
        }
      }
    }
    rules += counted ? 1 : 0;
  }
  EXPECT_GT(rules, 100u) << runs << " runs";
}

}  // namespace

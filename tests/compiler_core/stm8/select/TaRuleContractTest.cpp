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
#include "tests/compiler_core/stm8/select/TaRuleShapes.h"

#include <gtest/gtest.h>

#include <optional>
#include <random>
#include <set>

namespace {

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

TEST_F(TaRuleContractTest, RulesTouchOnlyTheirRegistersAndTheirDestination) {
  PaType* pointer = PointerInto(5);
  CgCvm* node = Keep(maker.MakeLoad(Int(), Const(pointer, 0x40), pointer, CgAccessRef()));
  std::mt19937 random(111);
  size_t rules = 0, runs = 0;
  std::set<int32_t> seen;
  for (int32_t i = 0; i < kStm8Listing.ruleCount; ++i) {
    const CgGrammarRule& rule = kStm8Listing.rules[i];
    if (rule.action < 0 || !seen.insert(rule.action).second || !d.codeActions[rule.action]) continue;
    const std::optional<TaRuleShape> shape = TaShapeOf(rule);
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
    const std::vector<TaAskedRegister> asked = TaAskedRegisters(regal.log);
    bool counted = false;
    // Frame slots within the reach of (offset,SP), at its edge from 250 to 260 and beyond it.
    static const int64_t offsets[] = {4, 250, 251, 252, 253, 254, 255, 256, 257, 258, 259, 260, 300};
    for (int trial = 0; trial < 26; ++trial) {
      // An outcome: operands in distinct registers of their class, each asked-for register any
      // of its class (none for an optional one, now and then).
      std::vector<TaOp> operands;
      SmallBitSet taken(TaReg::kCount);
      bool possible = true;
      for (const TaOperandKind& kind : shape->operands) {
        if (kind.cls < 0) {
          operands.push_back(kind.fixed.IsPlus() ? Frame(offsets[trial % std::size(offsets)]) : kind.fixed);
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
      for (const TaAskedRegister& m : asked) {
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
      const std::optional<TaOperandKind> result = TaKindOfGoal(kStm8Listing.goalNames[rule.goal]);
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

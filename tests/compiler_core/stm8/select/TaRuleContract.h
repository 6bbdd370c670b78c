// The run-everything enumerator: every rule of the grammar whose operands are registers,
// immediates or frame slots, run on the simulator core under allocator outcomes (each operand
// in a register of its goal's class, each register the rule asks for any register of its
// class, an optional one none too, frame slots near, at and beyond the reach of (offset,SP)).
// Whatever the outcome, the code may change only the operands', the asked-for and the result's
// registers and the destination memory; SP comes back. Rules that call the library or need a
// label or a tree of their own are left to their own tests.
#pragma once

#include "compiler_core/codegen/CgSelectionRecord.h"
#include "compiler_core/stm8/select/TCgTable_P01.h"
#include "tests/compiler_core/stm8/select/TaActionFixture.h"
#include "tests/compiler_core/stm8/select/TaProbeRegisters.h"
#include "tests/compiler_core/stm8/select/TaRecordingRegal.h"
#include "tests/compiler_core/stm8/select/TaRuleShapes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <functional>
#include <optional>
#include <random>
#include <set>
#include <vector>

// One allocator outcome: the operands the rule finds, the registers it is given in creation
// order (-1: none).
struct TaAllocatorOutcome {
  std::vector<TaOp> operands;
  std::deque<int32_t> queue;
};

class TaRuleContractFixture : public TaActionFixture {
protected:
  using Outcomes = std::function<std::vector<TaAllocatorOutcome>(const TaRuleShape&, const std::vector<TaAskedRegister>&)>;

  // Frame slots within the reach of (offset,SP), at its edge from 250 to 260 and beyond it.
  static constexpr int64_t kOffsets[] = {4, 250, 251, 252, 253, 254, 255, 256, 257, 258, 259, 260, 300};

  const CgTableDescriptor& d = *TCgTable_P01::Instance().Descriptor();
  const TCgTable_P01& table = TCgTable_P01::Instance();
  std::mt19937 random{111};

  std::vector<int32_t> Members(int32_t cls) const {
    std::vector<int32_t> members;
    for (int i = 0; i < d.classCounts[cls]; ++i) members.push_back(int32_t(d.classLists[cls][i] - d.registers));
    return members;
  }
  static TaOp RegisterOf(int32_t regal) { return TaOp::FromRegisterIndex(TaReg::FromRegalNumber(regal).Number()); }
  static SmallBitSet Bytes(const TaOp& op) {
    SmallBitSet set(TaReg::kCount);
    if (op.IsReg() || op.IsVReg()) {
      set.Insert(op.RegisterIndex());
      TaReg::ReduceToLeaves(set);
    }
    return set;
  }

  // Every outcome: each operand in each register of its class apart from the operands before it
  // (a frame slot at each offset), each asked-for register each of its class and none for an
  // optional one; beyond `cap` outcomes an even spread of them.
  std::vector<TaAllocatorOutcome> AllOutcomes(const TaRuleShape& shape, const std::vector<TaAskedRegister>& asked,
                                              size_t cap) {
    std::vector<std::vector<TaOp>> operandChoices;
    for (const TaOperandKind& kind : shape.operands) {
      std::vector<TaOp> choices;
      if (kind.cls >= 0)
        for (int32_t reg : Members(kind.cls)) choices.push_back(RegisterOf(reg));
      else if (kind.fixed.IsPlus())
        for (int64_t offset : kOffsets) choices.push_back(Frame(offset));
      else
        choices.push_back(kind.fixed);
      operandChoices.push_back(choices);
    }
    std::vector<std::vector<int32_t>> queueChoices;
    for (const TaAskedRegister& m : asked) {
      std::vector<int32_t> choices = Members(m.cls);
      if (m.optional) choices.push_back(-1);
      queueChoices.push_back(choices);
    }
    uint64_t total = 1;
    for (const auto& c : operandChoices) total *= c.size();
    for (const auto& c : queueChoices) total *= c.size();
    const uint64_t stride = total > cap ? (total + cap - 1) / cap : 1;
    std::vector<TaAllocatorOutcome> outcomes;
    for (uint64_t n = 0; n < total; n += stride) {
      TaAllocatorOutcome outcome;
      uint64_t rest = n;
      SmallBitSet taken(TaReg::kCount);
      bool apart = true;
      for (const auto& choices : operandChoices) {
        const TaOp op = choices[rest % choices.size()];
        rest /= choices.size();
        apart = apart && Bytes(op).Disjoint(taken);
        taken.UnionWith(Bytes(op));
        outcome.operands.push_back(op);
      }
      for (const auto& choices : queueChoices) {
        outcome.queue.push_back(choices[rest % choices.size()]);
        rest /= choices.size();
      }
      if (apart) outcomes.push_back(outcome);
    }
    return outcomes;
  }

  // Runs every rule of the shapes under the outcomes `outcomes` gives it and checks what each
  // run changed; answers the number of rules run.
  size_t CheckRules(const Outcomes& outcomes, size_t& runs) {
    PaType* pointer = PointerInto(5);
    CgCvm* node = Keep(maker.MakeLoad(Int(), Const(pointer, 0x40), pointer, CgAccessRef()));
    size_t rules = 0;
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
      bool counted = false;
      for (const TaAllocatorOutcome& outcome : outcomes(*shape, TaAskedRegisters(regal.log))) {
        const Ran ran = Check(rule, *shape, node, outcome, regal);
        if (ran == Ran::kNotHere) break;
        if (ran == Ran::kRefused) continue;
        ++runs;
        counted = true;
      }
      rules += counted ? 1 : 0;
    }
    return rules;
  }

private:
  // How a run went: run and checked; the outcome refused by the routine (an internal error for
  // registers the allocator would not give it, such as none for a register it must have); the
  // rule is none to run here (it calls, jumps or needs a tree of its own).
  enum class Ran { kChecked, kRefused, kNotHere };

  Ran Check(const CgGrammarRule& rule, const TaRuleShape& shape, CgCvm* node, const TaAllocatorOutcome& outcome,
            TaRecordingRegal& regal) {
    const std::vector<TaOp>& operands = outcome.operands;
    Forget();
    regal.registers = outcome.queue;
    TaOp held[2] = {operands[0], operands.size() > 1 ? operands[1] : TaOp()};
    CgSelectionRecord a{nullptr, nullptr, &held[0]}, b{nullptr, nullptr, &held[1]};
    CgSelectionRecord input{&a, operands.size() > 1 ? &b : nullptr, node}, output{nullptr, nullptr, nullptr};
    if (shape.chain) input = a;
    try {
      table.RunCodeAction(rule.action, &input, &output);
    } catch (...) {
      return Ran::kRefused;
    }
    const std::string text = RunText();
    if (text.find("CALL") != std::string::npos || text.find("JP") != std::string::npos ||
        text.find("JR") != std::string::npos || text.find("BTJ") != std::string::npos)
      return Ran::kNotHere;
    // What the code may change: operands, asked-for and result registers.
    SmallBitSet allowed(TaReg::kCount);
    for (const TaOp& op : operands) allowed.UnionWith(Bytes(op));
    for (int32_t reg : outcome.queue)
      if (reg >= 0) allowed.UnionWith(Bytes(RegisterOf(reg)));
    // A register goal's value is its operand; a condition or an effect holds none.
    const std::optional<TaOperandKind> result = TaKindOfGoal(kStm8Listing.goalNames[rule.goal]);
    if (output.value && result && result->cls >= 0) allowed.UnionWith(Bytes(*static_cast<TaOp*>(output.value)));
    TaProbeMachine start;
    start.registers = {{"SP", 0x1000}, {"A", random() & 0xFF}, {"X", random() & 0xFFFF}, {"Y", random() & 0xFFFF}};
    for (uint32_t byte = 0; byte < 16; ++byte) start.memory[byte] = uint8_t(random());
    // An operand may be a pointer: each holds an address in the destination windows.
    for (const TaOp& op : operands)
      if ((op.IsReg() || op.IsVReg()) && op.SizeInBits() <= 16) TaPutRegister(start, op, op.SizeInBits() == 8 ? 0x40 : 0x140);
    const TaProbeOutcome run = TaProbeRun(text, start);
    EXPECT_EQ(run.error, "") << rule.text << "\n" << text;
    EXPECT_EQ(run.sp, 0x1000u) << rule.text << "\n" << text;
    const std::pair<uint32_t, uint32_t> cpu[] = {
        {TaReg::kA, run.a}, {TaReg::kXH, run.x >> 8}, {TaReg::kXL, run.x & 0xFF}, {TaReg::kYH, run.y >> 8}, {TaReg::kYL, run.y & 0xFF}};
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
    // Memory: only the destinations the operands name (0x40.., 0x140.., the frame slot); the
    // first byte that differs ends the rule's runs.
    for (uint32_t at = 0x10; at < run.ramAfter.size() && at < 0x1000 - 64; ++at) {
      const bool destination = (at >= 0x40 && at < 0x48) || (at >= 0x140 && at < 0x148);
      if (!destination && run.ramAfter[at] != run.ramBefore[at]) {
        ADD_FAILURE() << rule.text << ": byte " << at << "\n" << text;
        return Ran::kNotHere;
      }
    }
    return Ran::kChecked;
  }
};

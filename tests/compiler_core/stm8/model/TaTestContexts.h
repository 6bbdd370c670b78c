// A small machine state for the value effects of instructions: the concrete registers and
// flags by number, the composite registers read and written through their parts, and memory
// as a map of bytes, with the input and output contexts over them. Like the tracker, a run
// first gives every register the instruction defines an unknown value.
#pragma once

#include "compiler_core/stm8/model/TaInstr.h"
#include "compiler_core/stm8/model/TaReg.h"

#include <algorithm>
#include <map>
#include <optional>
#include <vector>

class TaTestState {
public:
  // Registers and flags by register number (composites through their parts), memory bytes.
  std::map<uint32_t, uint64_t> registers;
  std::map<uint32_t, uint8_t> memory;
  // One past the highest byte an access reached, and whether memory was left unknown.
  uint32_t reach = 0;
  bool memoryUnknown = false;

  // The parts of a composite register, least significant first, with their bit offsets.
  static std::vector<std::pair<uint32_t, uint32_t>> Parts(uint32_t reg) {
    if (reg == TaReg::kCC) {
      static const uint32_t kBits[] = {0, 1, 2, 3, 4, 5, 7};  // C Z N I0 H I1, then V at bit 7
      std::vector<std::pair<uint32_t, uint32_t>> flags;
      for (uint32_t flag = TaReg::kFlagC; flag <= TaReg::kFlagV; ++flag) flags.push_back({flag, kBits[flag - 6]});
      return flags;
    }
    const TaReg r(reg);
    if (!r.HasParts()) return {{reg, 0}};
    std::vector<std::pair<uint32_t, uint32_t>> parts = Parts(r.Low().Number());
    for (auto [part, offset] : Parts(r.High().Number())) parts.push_back({part, offset + r.Low().SizeInBits()});
    return parts;
  }
};

class TaTestMemory final : public EctMemoryInterface {
public:
  explicit TaTestMemory(TaTestState& state) : state_(state), bytes_(state.memory) {}
  EctValueNumberRef LoadInd(uint32_t bytes, EctValueNumberRef address, bool) override {
    uint64_t value = 0;
    for (uint32_t i = 0; i < bytes; ++i) value = value << 8 | Byte(Address(address, bytes) + i);
    ++loads;
    return EctValueNumberRef::FromConstant(value);
  }
  void StoreInd(uint32_t bytes, EctValueNumberRef address, const EctValueNumberRef& value, bool) override {
    const uint64_t v = value.GetValue64(64, false);
    for (uint32_t i = 0; i < bytes; ++i) bytes_[Address(address, bytes) + i] = uint8_t(v >> (8 * (bytes - 1 - i)));
    ++stores;
  }
  void UseAliasedMemory() override { ++aliasedUses; }
  void DefAliasedMemory() override {
    ++aliasedDefs;
    state_.memoryUnknown = true;
  }
  void UseMemory(uint32_t, EctValueNumberRef) override {}
  void DefMemory(uint32_t, EctValueNumberRef) override { state_.memoryUnknown = true; }
  void FlushMemory() override { state_.memoryUnknown = true; }

  int loads = 0, stores = 0, aliasedUses = 0, aliasedDefs = 0;

private:
  uint32_t Address(const EctValueNumberRef& address, uint32_t bytes) {
    const uint32_t at = uint32_t(address.GetValue64(24, false));
    state_.reach = std::max(state_.reach, at + bytes);
    return at;
  }
  uint8_t Byte(uint32_t address) const {
    auto found = bytes_.find(address);
    return found == bytes_.end() ? 0 : found->second;
  }
  TaTestState& state_;
  std::map<uint32_t, uint8_t>& bytes_;
};

// Values of registers in a state: composites read and written through their parts, each
// part cut to its width. A register without a value reads as unknown.
class TaTestContext : public EctInputContext {
public:
  explicit TaTestContext(TaTestState& state) : state_(state), memory_(state) {}

  EctValueNumberRef GetValue(uint32_t resource) override {
    uint64_t value = 0;
    for (auto [part, offset] : TaTestState::Parts(resource)) {
      auto found = state_.registers.find(part);
      if (found == state_.registers.end() || found->second == kUnknown) return EctValueNumberRef::MakeUnknown(8);
      value |= found->second << offset;
    }
    return EctValueNumberRef::FromConstant(value);
  }
  void SetValue(uint32_t resource, const EctValueNumberRef& value) override {
    for (auto [part, offset] : TaTestState::Parts(resource))
      state_.registers[part] =
          value.IsConstant() ? (value.GetValue64(64, false) >> offset) & Mask(TaReg(part).SizeInBits()) : kUnknown;
  }
  EctMemoryInterface* Memory(uint32_t) override { return &memory_; }

  static constexpr uint64_t kUnknown = ~uint64_t(0);

private:
  static uint64_t Mask(uint32_t bits) { return (uint64_t(1) << bits) - 1; }
  TaTestState& state_;

public:
  TaTestMemory memory_;
};

class TaTestOutput final : public EctOutputContext {
public:
  explicit TaTestOutput(TaTestState& state) : context_(state) {}
  EctValueNumberRef GetValue(uint32_t resource) override { return context_.GetValue(resource); }
  void SetValue(uint32_t resource, const EctValueNumberRef& value) override { context_.SetValue(resource, value); }
  EctMemoryInterface* Memory(uint32_t space) override { return context_.Memory(space); }
  TaTestMemory& Bytes() { return context_.memory_; }

private:
  TaTestContext context_;
};

// Applies a value effect, `apply(input, output)`, to a copy of the state, as the tracker does:
// the registers of `defined` are unknown until it writes them. Answers the state after it.
template <class Apply>
TaTestState ApplyWith(SmallBitSet defined, const TaTestState& before, Apply apply, bool* known = nullptr) {
  TaTestState input = before, output = before;
  TaReg::ReduceToLeaves(defined);
  for (uint32_t reg : defined) output.registers[reg] = TaTestContext::kUnknown;
  TaTestContext in(input);
  TaTestOutput out(output);
  const bool applied = apply(in, out);
  if (known) *known = applied;
  output.reach = std::max(output.reach, input.reach);
  output.memoryUnknown |= input.memoryUnknown;
  return output;
}

// The instruction's value effect applied to a copy of the state.
inline TaTestState ApplyTo(const TaInstr& instruction, const TaTestState& before, bool* known = nullptr) {
  SmallBitSet used, defined;
  instruction.UseDef(used, defined);
  return ApplyWith(
      defined, before, [&](EctInputContext& in, EctOutputContext& out) { return instruction.Apply(in, out); }, known);
}

// Assembling and running probe lines on the simulator core.
#include "tools/stm8/emitprobe/TaProbeRun.h"

#include "compiler_core/stm8/model/TaReg.h"
#include "driver/sim/core/TdStandaloneCore.h"
#include "tools/stm8/emitprobe/TaProbeAssembler.h"

#include <cstdio>

namespace {

// Probe text is assembled for kStart, closed with a BREAK and run on a fresh simulator core, and
// the registers and RAM it leaves become the outcome. TaProbeProgram's constructor keeps either
// the bytes or an error, and TaProbeRun looks at that error before it calls Run, which does not
// look itself. Run loads code, then memory, then registers, and takes one RAM copy on each side of
// the execution. Text and Value work from what Run stored.
constexpr uint32_t kStart = 0x8000;
constexpr uint32_t kRamEnd = 0x1800;
constexpr uint8_t kBreak = 0x8B;

std::vector<uint8_t> Ram(TdState& state) {
  std::vector<uint8_t> bytes(kRamEnd);
  state.Memory().Read(0, kRamEnd, bytes.data(), true);
  return bytes;
}

}  // namespace

std::string TaProbeOutcome::Text() const {
  char line[96];
  std::snprintf(line, sizeof line, "A=0x%02X X=0x%04X Y=0x%04X SP=0x%04X CC=0x%02X\n", a, x, y, sp, cc);
  std::string text = line;
  // The bound is ramAfter, which stays empty when a run fails, so ramBefore is indexed only where
  // both copies exist. A byte rewritten with its old value is not listed.
  for (uint32_t address = 0; address < ramAfter.size(); ++address) {
    if (ramAfter[address] == ramBefore[address]) continue;
    std::snprintf(line, sizeof line, "mem 0x%04X=0x%02X\n", address, ramAfter[address]);
    text += line;
  }
  return text;
}

uint32_t TaProbeOutcome::Value(uint32_t reg) const {
  // Indexed by the distance from kFlagC. CC has no flag in bit 6, so V, the seventh entry, maps to
  // bit 7: with CC=0x82, kFlagV reads 1.
  static const uint32_t kFlagBits[] = {0, 1, 2, 3, 4, 5, 7};  // C Z N I0 H I1 V
  switch (reg) {
    case TaReg::kA: return a;
    case TaReg::kXL: return x & 0xFF;
    case TaReg::kXH: return x >> 8;
    case TaReg::kYL: return y & 0xFF;
    case TaReg::kYH: return y >> 8;
    case TaReg::kSP: return sp;
    default:
      if (reg >= TaReg::kFlagC && reg <= TaReg::kFlagV) return cc >> kFlagBits[reg - TaReg::kFlagC] & 1;
      // A number below kB0 wraps to a huge address, on which Byte throws std::out_of_range.
      return Byte(reg - TaReg::kB0);
  }
}

std::map<std::string, int64_t> TaProbeNames(const std::map<std::string, int64_t>& values) {
  std::map<std::string, int64_t> names = values;
  // A wide virtual register lies at its most significant byte.
  for (uint32_t n = TaReg::kB0; n < TaReg::kCount; ++n) {
    if (!TaReg(n).IsVirtual()) continue;
    TaReg first(n);
    while (first.SizeInBits() > 8) first = first.High();
    // For ?w1 the loop steps once to its high byte ?b2, giving address 2. Assignment lets a
    // virtual register replace an entry of the same name in `values`.
    names[TaReg(n).Name()] = first.Number() - TaReg::kB0;
  }
  return names;
}

TaProbeProgram::TaProbeProgram(const std::string& text, const std::map<std::string, int64_t>& values) {
  TaProbeAssembler assembler(TaProbeNames(values));
  TaProbeAssembler::Result code = assembler.Assemble(text, kStart);
  if (!code.ok) {
    error_ = "the assembler refuses the text";
    return;
  }
  bytes_ = std::move(code.bytes);
  bytes_.push_back(kBreak);
}

TaProbeOutcome TaProbeRun(const std::string& text, const TaProbeMachine& start,
                          const std::map<std::string, int64_t>& values) {
  const TaProbeProgram program(text, values);
  if (!program.Error().empty()) {
    TaProbeOutcome outcome;
    outcome.error = program.Error();
    return outcome;
  }
  return program.Run(start);
}

TaProbeOutcome TaProbeProgram::Run(const TaProbeMachine& start) const {
  TaProbeOutcome outcome;
  TdStandaloneCore core;
  TdState& state = core.State();
  core.Load(kStart, bytes_);
  // Loaded after the code, so a start byte at a code address replaces that code byte.
  for (const auto& [address, byte] : start.memory) core.Load(address, std::vector<uint8_t>{byte});
  static const std::map<std::string, std::pair<TdRegisterIndex, uint32_t>> kRegisters = {
      {"A", {TdRegA, 8}}, {"X", {TdRegX, 16}}, {"Y", {TdRegY, 16}}, {"SP", {TdRegSP, 16}}, {"CC", {TdRegCC, 8}}};
  for (const auto& [name, value] : start.registers) {
    auto reg = kRegisters.find(name);
    if (reg == kRegisters.end()) {
      outcome.error = "no register " + name;
      return outcome;
    }
    state.SetRegister(reg->second.first, value, reg->second.second);
  }
  state.SetPc(kStart);
  // Taken after the start memory is in place, so that those bytes do not count as changes.
  outcome.ramBefore = Ram(state);
  uint64_t executed = 0;
  core.Run(1'000'000, executed);
  // The BREAK is the last byte: three bytes of code make size 4 and an expected PC of 0x8003. Any
  // other PC leaves the registers at 0 and ramAfter empty.
  if (state.GetPcValue() != kStart + bytes_.size() - 1) {
    char where[80];
    std::snprintf(where, sizeof where, "the run stopped at 0x%X, not at the BREAK", unsigned(state.GetPcValue()));
    outcome.error = where;
    return outcome;
  }
  outcome.a = state.A();
  outcome.x = state.X();
  outcome.y = state.Y();
  outcome.sp = state.SP();
  outcome.cc = state.CC();
  outcome.ramAfter = Ram(state);
  return outcome;
}

// The registers a prologue saves and its epilogue restores: the machine registers first as
// whole registers, then the virtual registers covered by the widest registers that fit, and
// at the end a jump to a library epilogue when the first registers saved allow one.
#include "compiler_core/stm8/emit/TaGen.h"

#include "compiler_core/debuginfo/BtTransferList.h"
#include "compiler_core/stm8/emit/TaGenSettings.h"
#include "compiler_core/stm8/emit/TaInstrFactory.h"
#include "compiler_core/stm8/function/TaFrameTransfers.h"
#include "compiler_core/stm8/function/TaTargetSettings.h"
#include "compiler_core/stm8/libfun/TaLibfun.h"
#include "compiler_core/stm8/model/TaReg.h"

#include <vector>

namespace {

constexpr uint32_t kW4 = TaReg::kW0 + 4, kW6 = TaReg::kW0 + 6, kL2 = TaReg::kL0 + 2, kL3 = TaReg::kL0 + 3;

// Widest first, so that four bytes of one ?lN go as one register and not as two words.
const std::vector<uint32_t>& VirtualSaveOrder() {
  static const std::vector<uint32_t> order = [] {
    std::vector<uint32_t> registers;
    for (uint32_t reg = TaReg::kL0; reg <= TaReg::kL3; ++reg) registers.push_back(reg);
    for (uint32_t reg = TaReg::kE0; reg < TaReg::kL0; ++reg) registers.push_back(reg);
    for (uint32_t reg = TaReg::kW0; reg < TaReg::kE0; ++reg) registers.push_back(reg);
    for (uint32_t reg = TaReg::kB0; reg <= TaReg::kB15; ++reg) registers.push_back(reg);
    return registers;
  }();
  return order;
}

void PushMachineRegister(uint32_t reg, TaSaveTransfer& tracker, std::vector<uint32_t>& saved) {
  const TaOp operand = TaOp::MakeRealRegister(reg);
  if (reg == TaReg::kX || reg == TaReg::kY) TaInstrFactory::PUSHW(operand);
  else TaInstrFactory::PUSH(operand);
  BtTransferList list;
  tracker.Push(list, reg);
  TaInstrFactory::AttachTransfer(list, 0);
  saved.push_back(reg);
}

// A library epilogue returns the way the library routines are called, so a function that
// returns otherwise (a near function of the medium and large code models) pops its own.
bool ReturnsLikeTheLibrary(const TaTargetSettings& settings) { return settings.IsFar() == TaGenCallsAreFar(); }

}  // namespace

namespace TaGen {

void SaveRegisterSet(const SmallBitSet& registers, int32_t bytesAtEntry) {
  TaTargetSettings& settings = TaGenSettings("TaGen::SaveRegisterSet");
  TaSaveTransfer tracker(1 - bytesAtEntry);
  std::vector<uint32_t> saved;
  if (registers.Contains(TaReg::kCC)) PushMachineRegister(TaReg::kCC, tracker, saved);
  if (registers.Contains(TaReg::kA)) PushMachineRegister(TaReg::kA, tracker, saved);
  if (registers.Contains(TaReg::kXL) || registers.Contains(TaReg::kXH)) PushMachineRegister(TaReg::kX, tracker, saved);
  if (registers.Contains(TaReg::kYL) || registers.Contains(TaReg::kYH)) PushMachineRegister(TaReg::kY, tracker, saved);
  SmallBitSet remaining(registers);
  TaReg::ReduceToLeaves(remaining);
  for (uint32_t reg : VirtualSaveOrder()) {
    SmallBitSet parts = TaReg::Leaves(reg);
    SmallBitSet missing(parts);
    missing.Subtract(remaining);
    if (!missing.Empty()) continue;
    SaveOneRegister(reg, tracker);
    remaining.Subtract(parts);
    saved.push_back(reg);
  }
  settings.SavedRegisters() = std::move(saved);
  settings.SetSavedFrameOffset(tracker.Offset());
}

bool RestoreSavedRegisters(bool allowLibraryEpilogue) {
  TaTargetSettings& settings = TaGenSettings("TaGen::RestoreSavedRegisters");
  const std::vector<uint32_t> saved = settings.SavedRegisters();
  uint32_t first = TaReg::kNone;
  uint32_t second = TaReg::kNone;
  if (allowLibraryEpilogue && ReturnsLikeTheLibrary(settings) && !saved.empty() &&
      (saved[0] == kW4 || saved[0] == kL2)) {
    first = saved[0];
    if (saved.size() > 1 && first == kL2 && (saved[1] == kL3 || saved[1] == kW6)) second = saved[1];
  }
  const size_t covered = first == TaReg::kNone ? 0 : second == TaReg::kNone ? 1 : 2;
  TaSaveTransfer tracker(settings.SavedFrameOffset());
  for (size_t i = saved.size(); i > covered; --i) RestoreOneRegister(saved[i - 1], tracker);
  if (first == TaReg::kNone) return false;
  LibCallOrJump(TaLibfun::Epilogue(first, second), {}, true, false, false, false);
  return true;
}

}  // namespace TaGen

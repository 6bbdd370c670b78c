// Saving and restoring one register in a prologue or epilogue: a virtual register byte by
// byte when the function is compiled for speed, else by its library routine. Each push or pop,
// and each routine call, records how it moves SP and where the bytes it saves are.
#include "compiler_core/stm8/emit/TaGen.h"

#include "compiler_core/util/FatalGeneralError.h"
#include "compiler_core/debuginfo/BtTransferList.h"
#include "compiler_core/stm8/emit/TaGenSettings.h"
#include "compiler_core/stm8/emit/TaInstrFactory.h"
#include "compiler_core/stm8/function/TaFrameTransfers.h"
#include "compiler_core/stm8/function/TaTargetSettings.h"
#include "compiler_core/stm8/libfun/TaLibfun.h"
#include "compiler_core/stm8/model/TaReg.h"

#include <vector>

namespace {

bool SavedInline(TaReg reg, const char* routine) {
  return reg.SizeInBits() == 8 || TaGenSettings(routine).IsCompiledForSpeed();
}

// The library routine that pushes or pops a wide virtual register.
const TaLibfun::Base& Routine(uint32_t reg, bool push) {
  switch (TaReg(reg).SizeInBits()) {
    case 16: return push ? TaLibfun::Push16(reg) : TaLibfun::Pop16(reg);
    case 24: return push ? TaLibfun::Push24(reg) : TaLibfun::Pop24(reg);
    case 32: return push ? TaLibfun::Push32(reg) : TaLibfun::Pop32(reg);
    default:
      FatalGeneralErrorF("`anonymous-namespace'::%s: unimplemented size.", push ? "SaveOneRegister" : "RestoreOneRegister");
  }
}

void Attach(void (TaSaveTransfer::*record)(BtTransferList&, uint32_t), TaSaveTransfer& records, uint32_t reg) {
  BtTransferList list;
  (records.*record)(list, reg);
  TaInstrFactory::AttachTransfer(list, 0);
}

}  // namespace

namespace TaGen {

void SaveOneRegister(uint32_t reg, TaSaveTransfer& records) {
  if (!TaReg(reg).IsVirtual()) FatalGeneralError("`anonymous-namespace'::SaveOneRegister: expected vreg.");
  if (!SavedInline(reg, "SaveOneRegister")) {
    LibCall(Routine(reg, true));
    return Attach(&TaSaveTransfer::Push, records, reg);
  }
  // Each push moves SP: the rows between them must see every byte.
  for (TaReg byte : TaPushOrder(reg)) {
    TaInstrFactory::PUSH(TaOp::MakeVirtualRegister(byte.Number()));
    Attach(&TaSaveTransfer::Push, records, byte.Number());
  }
}

void RestoreOneRegister(uint32_t reg, TaSaveTransfer& records) {
  if (TaReg(reg).IsVirtual()) {
    if (!SavedInline(reg, "RestoreOneRegister")) {
      LibCall(Routine(reg, false));
      return Attach(&TaSaveTransfer::Pop, records, reg);
    }
    const std::vector<TaReg> bytes = TaPushOrder(reg);
    for (auto byte = bytes.rbegin(); byte != bytes.rend(); ++byte) {
      TaInstrFactory::POP(TaOp::MakeVirtualRegister(byte->Number()));
      Attach(&TaSaveTransfer::Pop, records, byte->Number());
    }
    return;
  }
  const TaOp operand = TaOp::MakeRealRegister(reg);
  switch (reg) {
    case TaReg::kX:
    case TaReg::kY: TaInstrFactory::POPW(operand); break;
    case TaReg::kA:
    case TaReg::kCC: TaInstrFactory::POP(operand); break;
    default: return;
  }
  Attach(&TaSaveTransfer::Pop, records, reg);
}

}  // namespace TaGen

// The makers that check their operands: register transfers, constant loads, the stack
// adjustment, and the library calls and jumps with the stack change of their routine.
#include "compiler_core/stm8/emit/TaInstrFactory.h"

#include "compiler_core/util/FatalGeneralError.h"
#include "compiler_core/stm8/emit/TaPseudo.h"
#include "compiler_core/stm8/emit/TaStackChange.h"
#include "compiler_core/stm8/model/TaLibfunBase.h"
#include "compiler_core/stm8/model/TaReg.h"

namespace {

// The transfers, constant loads and stack adjustment check their operands first and stop with a
// fatal error before an instruction exists. Each maker then builds one instruction, hands it to
// Insert and returns the result. A pseudo instruction refers to a shared variant object, which
// holds the rules for expanding it later. Where `record` is set, the stack change is recorded
// after the insertion.
bool IsRegisterOperand(const TaOp& op) { return op.IsReg() || op.IsVReg(); }

// `name` serves only the error messages, while `far` and `speed` pick the variant, so callers must
// keep them in step: "P_TFRF" goes with far = true. Virtual registers pass too.
TaInstr* Transfer(const char* name, bool far, bool speed, const TaOp& dst, const TaOp& src) {
  if (!IsRegisterOperand(dst)) FatalGeneralErrorF("TaInstrFactory::%s: Dst not reg.", name);
  if (!IsRegisterOperand(src)) FatalGeneralErrorF("TaInstrFactory::%s: Src not reg.", name);
  // Apply takes the width from the destination and the expansion takes it from the source, so
  // unequal widths would make the two disagree.
  if (dst.SizeInBits() != src.SizeInBits()) FatalGeneralErrorF("TaInstrFactory::%s: Size mismatch.", name);
  return TaInstrFactory::Insert(TaInstr::CreatePseudo(&TaPseudo::Transfer(far, speed), dst, src));
}

const char* LoadConstantName(bool scratchA, bool scratchX) {
  if (scratchA) return scratchX ? "P_LDC_AX" : "P_LDC_A";
  return scratchX ? "P_LDC_X" : "P_LDC";
}

TaInstr* Library(int32_t opcode, const TaLibfun::Base& expansion, const TaOp& data, bool record) {
  TaInstr* made = TaInstrFactory::Insert(TaInstr::CreateLibcall(opcode, &expansion, data));
  if (record) TaRecordStackChange(expansion.StackDelta());
  return made;
}

}  // namespace

TaInstr* TaInstrFactory::P_TFR(const TaOp& dst, const TaOp& src) { return Transfer("P_TFR", false, false, dst, src); }
TaInstr* TaInstrFactory::P_TFRF(const TaOp& dst, const TaOp& src) { return Transfer("P_TFRF", true, false, dst, src); }
TaInstr* TaInstrFactory::P_TFR_SPEED(const TaOp& dst, const TaOp& src) {
  return Transfer("P_TFR_SPEED", false, true, dst, src);
}
TaInstr* TaInstrFactory::P_TFRF_SPEED(const TaOp& dst, const TaOp& src) {
  return Transfer("P_TFRF_SPEED", true, true, dst, src);
}

TaInstr* TaInstrFactory::P_LDC(const TaOp& dst, const TaOp& src, bool scratchA, bool scratchX) {
  const char* name = LoadConstantName(scratchA, scratchX);
  if (!IsRegisterOperand(dst)) FatalGeneralErrorF("TaInstrFactory::%s: Dst not reg.", name);
  // IsImm comes first, so Value is asked only of an immediate. The expansion needs a plain number,
  // so an immediate without a constant value is refused.
  if (!src.IsImm() || !src.Value(false).IsConstant()) FatalGeneralErrorF("TaInstrFactory::%s: Src not constant.", name);
  if (dst.SizeInBits() != src.SizeInBits()) FatalGeneralErrorF("TaInstrFactory::%s: Size mismatch.", name);
  // Three-byte constants are loaded byte by byte by their rules; no sequence exists for them.
  if (dst.SizeInBits() == 24) FatalGeneralErrorF("TaInstrFactory::%s: 24-bit constant", name);
  // The chosen variant's UseDef reports A or X as written when its scratch flag is set, so the
  // caller must hold nothing live there.
  return Insert(TaInstr::CreatePseudo(&TaPseudo::LoadConstant(scratchA, scratchX), dst, src));
}

TaInstr* TaInstrFactory::P_LDC(const TaOp& dst, const TaOp& src) { return P_LDC(dst, src, false, false); }
TaInstr* TaInstrFactory::P_LDC_A(const TaOp& dst, const TaOp& src) { return P_LDC(dst, src, true, false); }
TaInstr* TaInstrFactory::P_LDC_X(const TaOp& dst, const TaOp& src) { return P_LDC(dst, src, false, true); }
TaInstr* TaInstrFactory::P_LDC_AX(const TaOp& dst, const TaOp& src) { return P_LDC(dst, src, true, true); }

// The sign of `src` gives the direction: 300 expands to ADD 255 and ADD 45, -300 to SUB 255 and
// SUB 45.
TaInstr* TaInstrFactory::P_ADJUST_SP(const TaOp& dst, const TaOp& src, bool record) {
  if (!dst.IsRegister(TaReg::kSP)) FatalGeneralError("TaInstrFactory::P_ADJUST_SP: dst not SP");
  TaInstr* made = Insert(TaInstr::CreatePseudo(&TaPseudo::AdjustSp(), dst, src));
  if (record) TaRecordStackChange(TaCheckedStackAmount("P_ADJUST_SP", src));
  return made;
}

// There are no operands because the expansion works on CC and A alone; A must hold nothing live
// here.
TaInstr* TaInstrFactory::P_DIV_WORKAROUND() { return Insert(TaInstr::CreatePseudo(&TaPseudo::DivWorkaround(), {}, {})); }

TaInstr* TaInstrFactory::P_LIBCALL(const TaLibfun::Base& expansion, bool record) {
  return Library(kLibcall, expansion, {}, record);
}
TaInstr* TaInstrFactory::P_LIBCALLF(const TaLibfun::Base& expansion, bool record) {
  return Library(kLibcallf, expansion, {}, record);
}
TaInstr* TaInstrFactory::P_LIBCALL(const TaLibfun::Base& expansion, const TaOp& data, bool record) {
  return Library(kLibcall, expansion, data, record);
}
TaInstr* TaInstrFactory::P_LIBCALLF(const TaLibfun::Base& expansion, const TaOp& data, bool record) {
  return Library(kLibcallf, expansion, data, record);
}
TaInstr* TaInstrFactory::P_LIBJUMP(const TaLibfun::Base& expansion, bool record) {
  return Library(kLibjump, expansion, {}, record);
}
TaInstr* TaInstrFactory::P_LIBJUMPF(const TaLibfun::Base& expansion, bool record) {
  return Library(kLibjumpf, expansion, {}, record);
}

// The stack routines: SP adjustments, the frame, argument blocks and byte pushes and pops, with
// the stack model of the function being generated.
#include "compiler_core/stm8/emit/TaGen.h"

#include "compiler_core/util/FatalGeneralError.h"
#include "compiler_core/stm8/emit/TaGenSettings.h"
#include "compiler_core/stm8/emit/TaInstrFactory.h"
#include "compiler_core/stm8/function/TaTargetSettings.h"
#include "compiler_core/stm8/model/TaReg.h"

namespace {

const TaOp& A() {
  static const TaOp a = TaOp::MakeRealRegister(TaReg::kA);
  return a;
}

bool IsLowByte(uint32_t reg) { return reg == TaReg::kXL || reg == TaReg::kYL; }
bool IsHighByte(uint32_t reg) { return reg == TaReg::kXH || reg == TaReg::kYH; }
bool IsIndexByte(const TaOp& op) { return op.IsReg() && (IsLowByte(op.RegisterIndex()) || IsHighByte(op.RegisterIndex())); }

// A push or a pop of a byte; a byte of X or Y goes through A, and A and the other byte of
// the word get their values back.
void StackByte(const TaOp& operand, TaInstr* (*maker)(const TaOp&, bool)) {
  if (!IsIndexByte(operand)) return void(maker(operand, true));
  TaGen::Twist(operand);
  maker(A(), true);
  TaGen::Untwist(operand);
}

}  // namespace

namespace TaGen {

void AdjustSp(int32_t n) {
  if (n == 0) return;
  TaInstrFactory::P_ADJUST_SP(TaOp::MakeRealRegister(TaReg::kSP), TaOp::MakeImm(16, n), true);
}

void ReserveFrame(uint32_t n) {
  TaGenSettings("TaGen::ReserveFrame").SetFrameSize(n);
  AdjustSp(-int32_t(n));
}

void ReleaseFrame() {
  const TaTargetSettings& settings = TaGenSettings("TaGen::ReleaseFrame");
  AdjustSp(int32_t(settings.SavedBytes() + settings.FrameSize()));
}

void AddSavedBytes(uint32_t reg) { TaGenSettings("TaGen::AddSavedBytes").AddSavedBytes(TaReg(reg).SizeInBytes()); }

void OpenArgumentBlock() { TaGenSettings("TaGen::OpenArgumentBlock").Stack().Push(TaTargetSettings::kArgumentBlock, 0); }

void CloseArgumentBlock() {
  BeStack& stack = TaGenSettings("TaGen::CloseArgumentBlock").Stack();
  AdjustSp(int32_t(stack.PopToElement(TaTargetSettings::kArgumentBlock)));
}

void Twist(const TaOp& byte) {
  const uint32_t reg = byte.RegisterIndex();
  if (IsLowByte(reg)) return void(TaInstrFactory::EXG(A(), byte));
  if (IsHighByte(reg)) return void(TaInstrFactory::RLWA(byte.Parent(), A()));
  FatalGeneralError("`anonymous-namespace'::Twist: Unexpected twist");
}

void Untwist(const TaOp& byte) {
  const uint32_t reg = byte.RegisterIndex();
  if (IsLowByte(reg)) return void(TaInstrFactory::EXG(A(), byte));
  if (IsHighByte(reg)) return void(TaInstrFactory::RRWA(byte.Parent(), A()));
  FatalGeneralError("`anonymous-namespace'::Untwist: Unexpected untwist");
}

void Push8(const TaOp& operand, bool track) {
  StackByte(operand, &TaInstrFactory::PUSH);
  if (track) TaPushBytes(1);
}

void Pop8(const TaOp& operand, bool track) {
  StackByte(operand, &TaInstrFactory::POP);
  if (track) TaPopBytes(1);
}

void Push16(const TaOp& operand, bool track) {
  TaInstrFactory::PUSHW(operand, true);
  if (track) TaPushBytes(2);
}

void Pop16(const TaOp& operand, bool track) {
  TaInstrFactory::POPW(operand, true);
  if (track) TaPopBytes(2);
}

}  // namespace TaGen

// Register transfers, clears, and the pushes and pops of operands of every width with the
// function's stack model: a pushed value lies with its most significant byte at the lowest
// address, whichever way its bytes went.
#include "compiler_core/stm8/select/TaAction.h"

#include "compiler_core/lowlevel/BeStack.h"
#include "compiler_core/stm8/data/TaModel.h"
#include "compiler_core/stm8/emit/TaGen.h"
#include "compiler_core/stm8/emit/TaInstrFactory.h"
#include "compiler_core/stm8/function/TaTargetSettings.h"
#include "compiler_core/stm8/libfun/TaLibfun.h"
#include "compiler_core/stm8/model/TaReg.h"
#include "compiler_core/util/FatalGeneralError.h"

#include <vector>

namespace {

bool Speed() {
  const TaTargetSettings* function = TaTargetSettings::Instance();
  return function && function->IsCompiledForSpeed();
}

// The bytes of a virtual register or an immediate, least significant first.
std::vector<TaOp> BytesUpward(const TaOp& operand) {
  switch (operand.SizeInBits()) {
    case 8: return {operand};
    case 16: return {operand.Low(), operand.High()};
    case 24: return {operand.Low().Low(), operand.Low().High(), operand.High()};
    case 32: return {operand.Low().Low(), operand.Low().High(), operand.High().Low(), operand.High().High()};
    default: return {};
  }
}

const TaLibfun::Base& StackRoutine(bool push, const TaOp& reg) {
  const uint32_t number = reg.RegisterIndex();
  switch (reg.SizeInBits()) {
    case 16: return push ? TaLibfun::Push16(number) : TaLibfun::Pop16(number);
    case 24: return push ? TaLibfun::Push24(number) : TaLibfun::Pop24(number);
    case 32: return push ? TaLibfun::Push32(number) : TaLibfun::Pop32(number);
    default: FatalGeneralError("Unimplemented!?");
  }
}

// One direction of Push and Pop: a pop walks the same bytes from the other end.
void StackOperand(bool push, const TaOp& operand, bool track) {
  const auto byteWise = [&](const TaOp& op, const char* unimplemented) {
    std::vector<TaOp> bytes = BytesUpward(op);
    if (bytes.empty()) FatalGeneralError(unimplemented);
    if (push)
      for (const TaOp& byte : bytes) TaGen::Push8(byte, track);
    else
      for (auto byte = bytes.rbegin(); byte != bytes.rend(); ++byte) TaGen::Pop8(*byte, track);
  };
  if (operand.IsReg()) {
    const uint32_t bits = operand.SizeInBits();
    if (bits == 8) return push ? TaGen::Push8(operand, track) : TaGen::Pop8(operand, track);
    if (bits == 16) return push ? TaGen::Push16(operand, track) : TaGen::Pop16(operand, track);
    FatalGeneralError("We have no rreg larger than 16 bits...");
  }
  if (operand.IsVReg()) {
    if (operand.SizeInBits() == 8 || Speed()) return byteWise(operand, "Unimplemented!?");
    TaGen::LibCall(StackRoutine(push, operand), false, track);
    return;
  }
  if (operand.IsImm()) {
    if (!push) FatalGeneralError("Unimplemented");
    return byteWise(operand, "Unimplemented!");
  }
  FatalGeneralError("Unimplemented");
}

}  // namespace

namespace TaAction {

void Transfer(const TaOp& destination, const TaOp& source) {
  if (destination == source) return;
  const bool far = TaIsFarCodeModel() || TaIsLargeDataModel();
  if (Speed())
    far ? TaInstrFactory::P_TFRF_SPEED(destination, source) : TaInstrFactory::P_TFR_SPEED(destination, source);
  else
    far ? TaInstrFactory::P_TFRF(destination, source) : TaInstrFactory::P_TFR(destination, source);
}

void Clear(const TaOp& destination) {
  const uint32_t bits = destination.SizeInBits();
  if (bits != 8 && bits != 16 && bits != 32) FatalGeneralError("TaAction::Clear: bad dst size");
  TaInstrFactory::P_LDC(destination, TaOp::MakeImm(bits, 0));
}

void Push(const TaOp& operand, bool track) { StackOperand(true, operand, track); }
void Pop(const TaOp& operand, bool track) { StackOperand(false, operand, track); }
void PopIf(bool track, const TaOp& operand) { Pop(operand, track); }

void PushByte(const TaOp& byte, bool track) {
  // PUSH takes A, an immediate or a byte at a constant long address; any other byte goes
  // through A: a place for it first (holding A), A saved above it, the byte stored into the
  // place, A back.
  if (!byte.IsInd() || byte.Child().IsImm()) return TaGen::Push8(byte, track);
  const TaOp a = TaOp::FromRegisterIndex(TaReg::kA);
  TaGen::Push8(a, track);
  TaGen::Push8(a, false);
  TaInstrFactory::LD(a, byte);
  TaInstrFactory::LD(PushedOperand(2), a);
  TaGen::Pop8(a, false);
}

void PushWord(const TaOp& indexRegister, bool track) { TaGen::Push16(indexRegister, track); }

bool SaveRegisterOnce(TaOp*& slot, uint32_t reg) {
  if (slot) return false;
  slot = new TaOp(TaOp::FromRegisterIndex(reg));
  Push(*slot, true);
  return true;
}

void AdjustStack(int32_t n) {
  TaGen::AdjustSp(n);
  TaTargetSettings* function = TaTargetSettings::Instance();
  if (!function) FatalGeneralError("TaAction::AdjustStack: no function");
  BeStack& stack = function->Stack();
  if (n > 0) {
    for (int32_t left = n; left > 0;) left -= int32_t(stack.Pop());
  } else {
    stack.Push(TaTargetSettings::kBytes, uint32_t(-n));
  }
}

}  // namespace TaAction

// Frame addresses: the placeholder Plus(offset, Fp) the selection rules carry until the bytes
// on the stack at the point of use are known, frozen into SP offsets; the operand utilities the
// address rules build on; the folding of two immediates.
#include "compiler_core/codegen/BeCvm.h"
#include "compiler_core/codegen/CgLocation.h"
#include "compiler_core/stm8/function/TaTargetSettings.h"
#include "compiler_core/stm8/model/TaReg.h"
#include "compiler_core/stm8/select/TaAction.h"
#include "compiler_core/util/FatalGeneralError.h"

#include <string>

namespace {

// Builds Plus(offset, Fp) placeholders, shifts them, and turns them into SP-relative memory
// operands. FrozenOffset does the conversion for both freeze routines, reading the frame mark at
// the moment of the call, so a freeze belongs right where the operand is used. The 8-bit route
// answers an out-of-reach offset with an empty operand so that callers can fall back; the 16-bit
// route stops instead.
[[noreturn]] void Stop(const char* routine, const char* text) {
  FatalGeneralError((std::string("TaAction::") + routine + text).c_str());
}

// The address's offset from SP: its left immediate plus the bytes above the frame base.
int64_t FrozenOffset(const TaOp& frameAddress, const char* routine) {
  if (!frameAddress.IsPlus()) Stop(routine, ": not Plus");
  if (!frameAddress.Right().IsFp()) Stop(routine, ": not Fp");
  const EctValueNumberRef left = frameAddress.Left().Value(false);
  if (!left.IsConstant()) Stop(routine, ": offset not constant");
  const TaTargetSettings* function = TaTargetSettings::Instance();
  if (!function) Stop(routine, ": no function");
  // The sum is kept in 64 bits so that a negative or oversized result reaches the callers' range
  // checks unwrapped: a left immediate of 3 with a mark of 5 gives 8.
  return int64_t(left.GetValue64(64, true)) + int64_t(TaTargetSettings::Instance()->FrameMarkOffset());
}

}  // namespace

namespace TaAction {

TaOp FreezeSpToImm8(const TaOp& frameAddress, uint32_t extraBytes) {
  const int64_t offset = FrozenOffset(frameAddress, "FreezeSpToImm8");
  // extraBytes keeps the last byte of a wider operand reachable too: with 1, offset 254 passes
  // (254 + 1 = 255) and 255 does not. Zero is refused because SP points at the next free byte.
  if (offset < 1 || offset > 255 - int64_t(extraBytes)) return {};
  return TaOp::MakeImm(8, offset);
}

TaOp FreezeSpToImm16(const TaOp& frameAddress) {
  const int64_t offset = FrozenOffset(frameAddress, "FreezeSpToImm16");
  if (offset < 0 || offset > 0xFFFF) Stop("FreezeSpToImm16", ":bad offset");
  return TaOp::MakeImm(frameAddress.Left().SizeInBits(), offset);
}

TaOp StackOperand8(const TaOp& frameAddress, bool isVolatile, uint32_t extraBytes) {
  const TaOp offset = FreezeSpToImm8(frameAddress, extraBytes);
  if (offset.IsEmpty()) return {};
  return TaOp::MakeInd(0, TaOp::MakePlus(16, 24, offset, TaOp::FromRegisterIndex(TaReg::kSP)), isVolatile);
}

TaOp PushedOperand(int64_t offset) {
  return TaOp::MakeInd(0, TaOp::MakePlus(16, 24, TaOp::MakeImm(8, offset), TaOp::FromRegisterIndex(TaReg::kSP)), false);
}

// indexRegister must already hold a copy of SP, taken at the same stack depth at which the offset
// is frozen.
TaOp StackOperand16(const TaOp& frameAddress, const TaOp& indexRegister, bool isVolatile) {
  return TaOp::MakeInd(0, TaOp::MakePlus(16, 24, FreezeSpToImm16(frameAddress), indexRegister), isVolatile);
}

TaOp MakeRelAddr(const BeCvm& node) {
  const BeLocation* location = node.Location();
  int32_t offset = 0;
  if (!location || !location->FramePointerOffset(offset))
    FatalGeneralError("TaAction::MakeRelAddr - not a relative address");
  return TaOp::MakePlus(16, 16, TaOp::MakeImm(16, offset), TaOp::MakeFp());
}

TaOp StaticAddressOperand(uint32_t bits, const BeCvm& node) {
  const BeLocation* location = node.Location();
  if (!location) FatalGeneralError("TaAction::StaticAddressOperand: no location");
  return TaOp::Imm(bits, EctValueNumberRef::MakeLocation(24, location->MakePaLocation()));
}

TaOp AddOffset(const TaOp& operand, int64_t offset) { return operand.AddOffsetToValue(offset); }

// Only the left side moves, so Plus(4, Fp) with 1 becomes Plus(5, Fp) and can still be frozen
// later.
TaOp AddOffsetToLeft(const TaOp& plus, int64_t offset) {
  return TaOp::MakePlus(plus.SizeInBits(), plus.AdditionSizeInBits(), plus.Left().AddOffsetToValue(offset),
                        plus.Right());
}

TaOp WithAddition24(const TaOp& plus) { return plus.SetAdditionSizeInBits(24); }

// Both accepted kinds add; kind 14 demands equal widths, while kind 57 lets them differ and a's
// width decides the result.
TaOp FoldBinary(const BeCvm& node, const TaOp& a, const TaOp& b) {
  if (node.Kind() == 14) {
    if (a.SizeInBits() != b.SizeInBits()) FatalGeneralError("TaAction::FoldBinary: Bad sizes");
  } else if (node.Kind() != 57) {
    FatalGeneralError("TaAction::FoldBinary: Unimplemented flag");
  }
  return TaOp::Imm(a.SizeInBits(), a.Value(false) + b.Value(false));
}

}  // namespace TaAction

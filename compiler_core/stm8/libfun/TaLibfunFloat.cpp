// The floating-point expansions, made from the rows of the routines' contract table like the
// integer ones. None is modelled for the tracker: every register the routine defines holds
// an unknown value after the call.
#include "compiler_core/stm8/libfun/TaLibfunFloat.h"
#include "compiler_core/stm8/libfun/TaLibfunImpl.h"

#include "compiler_core/util/FatalGeneralError.h"

#include <string>

namespace {

// The operands' part of a routine's name; the arithmetic's begins with its result, ?l0.
std::string FloatSuffix(TaLibfun::Operand32 operand, bool withResult) {
  static const char* const kSuffixes[] = {"_l0_l1", "_l0_0x", "_l0_dc32", "_dc32_l1"};
  return std::string(withResult ? "_l0" : "") + kSuffixes[int(operand)];
}

}  // namespace

namespace TaLibfun {

const Base& CastFloatToInt32(bool isSigned) {
  return ta_libfun::ContractRoutine(isSigned ? "?fcasts32f32_l0_l0" : "?fcastu32f32_l0_l0");
}
const Base& CastFloatToInt16(bool isSigned) {
  return ta_libfun::ContractRoutine(isSigned ? "?fcasts16f32_x_l0" : "?fcastu16f32_x_l0");
}
const Base& CastInt32ToFloat(bool isSigned) {
  return ta_libfun::ContractRoutine(isSigned ? "?fcastf32s32_l0_l0" : "?fcastf32u32_l0_l0");
}
const Base& CastInt16ToFloat(bool isSigned) {
  return ta_libfun::ContractRoutine(isSigned ? "?fcastf32s16_l0_x" : "?fcastf32u16_l0_x");
}

const Base& Float32(FloatOp op, Operand32 operand) {
  static const char* const kNames[] = {"?fadd32", "?fsub32", "?fmul32", "?fdiv32"};
  if (operand == Operand32::kConstantFirst && op != FloatOp::kSub && op != FloatOp::kDiv)
    FatalGeneralErrorF("TaLibfun::Float32: no %s%s routine", kNames[int(op)], FloatSuffix(operand, true).c_str());
  return ta_libfun::ContractRoutine(kNames[int(op)] + FloatSuffix(operand, true));
}

const Base& FloatCmp(FloatCompare compare, Operand32 operand) {
  static const char* const kNames[] = {"?fcmpeq32_c", "?fcmpge32_c", "?fcmplt32_c"};
  if (operand == Operand32::kConstantFirst)
    FatalGeneralErrorF("TaLibfun::FloatCmp: no %s%s routine", kNames[int(compare)], FloatSuffix(operand, false).c_str());
  return ta_libfun::ContractRoutine(kNames[int(compare)] + FloatSuffix(operand, false));
}

const Base& FloatIsZero(bool atX) {
  return ta_libfun::ContractRoutine(atX ? "?fcmpeq32_c_0x_fzero" : "?fcmpeq32_c_l0_fzero");
}

}  // namespace TaLibfun

// The runtime-library expansions of single-precision floating point: conversions between
// floats and integers, the four arithmetic operations and the three compares, all on floats
// in ?l0 and ?l1 (IEEE binary32, most significant byte first). Each getter returns the
// routine's shared instance.
#pragma once

#include "compiler_core/stm8/libfun/TaLibfunArith.h"
#include "compiler_core/stm8/model/TaLibfunBase.h"

namespace TaLibfun {

// Float in ?l0 to a 32-bit integer in ?l0 or a 16-bit one in X, truncated toward zero and
// saturated; and back, rounded to nearest even.
const Base& CastFloatToInt32(bool isSigned);
const Base& CastFloatToInt16(bool isSigned);
const Base& CastInt32ToFloat(bool isSigned);
const Base& CastInt16ToFloat(bool isSigned);

// ?l0 = ?l0 op operand (?l1, the 4 bytes at (0,X), the constant after the call), or the
// constant op ?l1 for the operations that do not commute; asking for another stops.
enum class FloatOp { kAdd, kSub, kMul, kDiv };
const Base& Float32(FloatOp op, Operand32 operand);

// ?l0 against ?l1, the bytes at (0,X) or the constant; the answer is in the flags: Z for
// equal, C for less than, C clear for greater or equal (a NaN is none of them).
enum class FloatCompare { kEq, kGe, kLt };
const Base& FloatCmp(FloatCompare compare, Operand32 operand);
// Z when ?l0, or the 4 bytes at (0,X), is +0 or -0.
const Base& FloatIsZero(bool atX);

}  // namespace TaLibfun

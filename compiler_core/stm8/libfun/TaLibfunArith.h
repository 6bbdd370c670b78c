// The runtime-library expansions of integer arithmetic, logic, compares and division: the
// 8- and 16-bit routines on A, X, Y and ?b0/?w0/?e0, and the 32-bit ones on ?l0 and ?l1.
// Each getter returns the routine's shared instance.
#pragma once

#include "compiler_core/stm8/model/TaLibfunBase.h"

namespace TaLibfun {

// XL = A / ?b0 and A = ?b0 % A, signed; X = X * ?w0; X = X / Y and Y = X % Y, signed.
const Base& Sdiv8();
const Base& Smod8();
const Base& Mul16();
const Base& Sdiv16();
const Base& Smod16();
// X = X op the word after the call, through ?w0.
enum class LogicOp { kAnd, kOr, kXor };
const Base& Logic16(LogicOp op);
// X = A sign-extended.
const Base& Sext16();
// The flags of the unsigned compare of the 3 bytes at (0,X) with ?e0.
const Base& Ucmp24();

// Where a 32-bit routine finds its other operand: ?l1, the 4 bytes at (0,X), the 32-bit
// constant after the call as the second operand, or that constant as the first operand
// (the result is always ?l0's, or ?l1's for the remainders).
enum class Operand32 { kL1, kAtX, kConstant, kConstantFirst };

// ?l0 = ?l0 op operand. Not every form exists: the bitwise operations have no constant form
// and only subtraction takes the constant first; asking for another stops.
enum class Binop32Kind { kAdd, kSub, kMul, kAnd, kOr, kXor };
const Base& Binop32(Binop32Kind kind, Operand32 operand);
// ?l0 = -?l0, ~?l0, X or A sign-extended; ?l0's low A bits sign-extended.
const Base& Neg32();
const Base& Not32();
const Base& Sext32FromX();
const Base& Sext32FromA();
const Base& SignExtendBitfield32();
// The flags of ?l0 - operand (?l1 or the bytes at (0,X)), as a full subtraction leaves them.
const Base& Cmp32(bool isSigned, Operand32 operand);

// Every form leaves the quotient in ?l0 and the remainder in ?l1; the kind says which one
// the caller wants (the routine's name). Operands: ?l1, the constant, the constant first.
enum class Divide32Kind { kSdiv, kSmod, kUdiv, kUmod };
const Base& Divide32(Divide32Kind kind, Operand32 operand);

}  // namespace TaLibfun

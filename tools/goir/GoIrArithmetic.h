// The interpreter's arithmetic, written apart from the IR's constant folding so that a fault
// in either shows as a difference: host integers masked to the type's width under the C rules
// (wrap-around, truncating division, arithmetic shift of signed values), and host float or
// double arithmetic for the floating types.
#pragma once

#include <cstdint>

class PaType;

// What the interpreter needs to know of a type: its width in bytes (0 for void), whether it
// is floating, signed or the boolean type.
struct GoIrType {
  uint32_t size = 0;
  bool isFloat = false;
  bool isSigned = false;
  bool isBool = false;
  // Structures, unions and arrays: their value is the address of their bytes.
  bool isAggregate = false;
};

GoIrType GoIrTypeOf(PaType* type);

uint64_t GoIrMask(uint64_t bits, uint32_t size);
int64_t GoIrSigned(uint64_t bits, uint32_t size);
// The value as the type reads it, widened to 64 bits (sign-extended when signed).
uint64_t GoIrWiden(uint64_t bits, const GoIrType& type);
bool GoIrIsTrue(uint64_t bits, const GoIrType& type);
// A value of type `from` converted to `to`.
uint64_t GoIrConvert(uint64_t bits, const GoIrType& from, const GoIrType& to);

enum class GoIrArithmeticFault { none, divide_by_zero };

// The operation of kind 14 (negation), 15 (complement) or 82 (logical not).
uint64_t GoIrUnary(int32_t kind, uint64_t a, const GoIrType& type);
// The operation of kind 16-20, 26, 27 or 30-32 on two values of `type`; a shift count is a
// value of `countType`.
uint64_t GoIrBinary(int32_t kind, uint64_t a, uint64_t b, const GoIrType& type, const GoIrType& countType,
                    GoIrArithmeticFault* fault);
// The compare of kind 37-42 of two values of `type`. A reversed floating compare is the
// negation of the opposite compare, so it holds when the operands are unordered (save eq).
bool GoIrCompare(int32_t kind, uint64_t a, uint64_t b, const GoIrType& type, bool reversed);
// old + step for the increments: an integer step, converted to the type first.
uint64_t GoIrStep(uint64_t old, int64_t step, const GoIrType& type);

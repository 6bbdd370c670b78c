// The interpreter's arithmetic on host integers and host floating point.
#include "tools/goir/GoIrArithmetic.h"

#include "compiler_core/optimizer/ir/GoCvm.h"
#include "compiler_core/parser/tqf_specific/objects/PaType.h"

#include <cmath>
#include <cstring>

namespace {

// Computes on values held as 64-bit patterns, with a GoIrType saying how many bytes count and how
// to read them. Integer operations widen their operands to 64 bits by sign or zero extension,
// calculate there and mask the result back to the type's width. Floating operations pass through a
// host double and return to the pattern of a float for 4-byte types, or of a double otherwise.
// Operands may carry stray bits above their width, since widening and masking discard them.
double ToHost(uint64_t bits, const GoIrType& type) {
  if (type.size == 4) {
    float f;
    const uint32_t word = static_cast<uint32_t>(bits);
    std::memcpy(&f, &word, sizeof f);
    return f;
  }
  double d;
  std::memcpy(&d, &bits, sizeof d);
  return d;
}

// Rounds to float for 4-byte types and leaves the upper half of the result zero: 1.0 becomes
// 0x3F800000. Any other size gets the double's pattern.
uint64_t FromHost(double value, const GoIrType& type) {
  if (type.size == 4) {
    const float f = static_cast<float>(value);
    uint32_t word;
    std::memcpy(&word, &f, sizeof word);
    return word;
  }
  uint64_t bits;
  std::memcpy(&bits, &value, sizeof bits);
  return bits;
}

// Division by zero raises no fault here; it gives an infinity or NaN as the host does. The default
// is the remainder, so the caller must pass only kinds from go_add to go_rem.
uint64_t FloatBinary(int32_t kind, double a, double b, const GoIrType& type) {
  switch (kind) {
  case go_add: return FromHost(a + b, type);
  case go_sub: return FromHost(a - b, type);
  case go_mul: return FromHost(a * b, type);
  case go_div: return FromHost(a / b, type);
  default: return FromHost(std::fmod(a, b), type);
  }
}

uint32_t Bits(const GoIrType& type) { return type.size * 8; }

}  // namespace

// A null, void or function type keeps size 0, which GoIrConvert treats as having no value.
GoIrType GoIrTypeOf(PaType* type) {
  GoIrType info;
  if (!type || type->AsVoid() || type->AsFunction()) return info;
  info.size = static_cast<uint32_t>(type->Size());
  info.isFloat = type->AsFloat() != nullptr;
  info.isBool = type->AsInteger() && type->BasicTypeKind() == pa_bool;
  // Anything wider than 8 bytes cannot fit a 64-bit pattern, so it is handled by address like the
  // true aggregates.
  info.isAggregate = type->AsAggregate() || type->AsArray() || info.size > 8;
  // Bool and every non-integer type, pointers included, count as unsigned and are therefore
  // zero-extended.
  info.isSigned = type->AsInteger() && !info.isBool && type->IsSigned();
  return info;
}

// Widths of 8 and more return early because shifting by 64 is undefined. Size 1 turns 0x1FF into
// 0xFF, and size 0 gives 0.
uint64_t GoIrMask(uint64_t bits, uint32_t size) { return size >= 8 ? bits : bits & ((uint64_t(1) << (size * 8)) - 1); }

// Moves the type's sign bit to bit 63 and shifts back arithmetically: 0x80 of size 1 goes up by 56
// and returns as -128. Size 0 is let through because it would need a shift by 64.
int64_t GoIrSigned(uint64_t bits, uint32_t size) {
  if (size == 0 || size >= 8) return static_cast<int64_t>(bits);
  const uint32_t shift = 64 - size * 8;
  return static_cast<int64_t>(bits << shift) >> shift;
}

uint64_t GoIrWiden(uint64_t bits, const GoIrType& type) {
  return type.isSigned ? static_cast<uint64_t>(GoIrSigned(bits, type.size)) : GoIrMask(bits, type.size);
}

// The floating test follows C: negative zero is false and NaN is true.
bool GoIrIsTrue(uint64_t bits, const GoIrType& type) {
  if (type.isFloat) return ToHost(bits, type) != 0.0;
  return GoIrMask(bits, type.size) != 0;
}

uint64_t GoIrConvert(uint64_t bits, const GoIrType& from, const GoIrType& to) {
  if (to.size == 0) return 0;
  // Bool tests the whole source value before any narrowing, so 256 and 0.5 both become 1.
  if (to.isBool) return GoIrIsTrue(bits, from) ? 1 : 0;
  if (from.isFloat && to.isFloat) return FromHost(ToHost(bits, from), to);
  if (from.isFloat) {
    const double value = std::trunc(ToHost(bits, from));
    // Out of range is undefined in C; the nearest representable value stands in.
    if (to.isSigned) {
      // For a 1-byte target the limit is 128 and the range -128 to 127: 300.7 ends as 127, and
      // -3.9 is cut to -3, stored as 0xFD.
      const double limit = std::ldexp(1.0, static_cast<int>(Bits(to)) - 1);
      const double clamped = std::fmin(std::fmax(value, -limit), limit - 1);
      return GoIrMask(static_cast<uint64_t>(static_cast<int64_t>(clamped)), to.size);
    }
    const double limit = std::ldexp(1.0, static_cast<int>(Bits(to)));
    // Small negative values wrap, so -1.0 gives 0xFF in one byte, whereas 300.0 stops at 255 on
    // the next line.
    if (value <= -1.0) return GoIrMask(static_cast<uint64_t>(static_cast<int64_t>(value)), to.size);
    return GoIrMask(static_cast<uint64_t>(std::fmin(value, limit - 1)), to.size);
  }
  // The source's signedness decides the extension and the target only the cut: 0xFF from a signed
  // byte becomes 0xFFFF in two bytes, from an unsigned one 0x00FF.
  const uint64_t wide = GoIrWiden(bits, from);
  if (to.isFloat) {
    const double value = from.isSigned ? static_cast<double>(static_cast<int64_t>(wide)) : static_cast<double>(wide);
    return FromHost(value, to);
  }
  return GoIrMask(wide, to.size);
}

uint64_t GoIrUnary(int32_t kind, uint64_t a, const GoIrType& type) {
  // Tested first because it applies to floating operands too and yields 0 or 1, not a value of the
  // operand's type.
  if (kind == go_logical_not) return GoIrIsTrue(a, type) ? 0 : 1;
  if (type.isFloat) return FromHost(-ToHost(a, type), type);
  if (kind == go_negate) return GoIrMask(0 - a, type.size);
  // A bool's complement is its negation, taken on its low bit as the output normalises it.
  if (type.isBool) return (a & 1) ^ 1;
  return GoIrMask(~a, type.size);
}

uint64_t GoIrBinary(int32_t kind, uint64_t a, uint64_t b, const GoIrType& type, const GoIrType& countType,
                    GoIrArithmeticFault* fault) {
  *fault = GoIrArithmeticFault::none;
  // Relies on the arithmetic kinds being consecutive from go_add to go_rem.
  if (type.isFloat && kind >= go_add && kind <= go_rem) return FloatBinary(kind, ToHost(a, type), ToHost(b, type), type);
  const uint64_t x = GoIrWiden(a, type);
  const uint64_t y = GoIrWiden(b, type);
  switch (kind) {
  case go_add: return GoIrMask(x + y, type.size);
  case go_sub: return GoIrMask(x - y, type.size);
  case go_mul: return GoIrMask(x * y, type.size);
  case go_div:
  case go_rem: {
    // Must come before the host division, which is undefined for a zero divisor. The caller tells
    // this 0 from a real result by the fault alone.
    if (GoIrMask(y, type.size) == 0) {
      *fault = GoIrArithmeticFault::divide_by_zero;
      return 0;
    }
    if (!type.isSigned) return GoIrMask(kind == go_div ? x / y : x % y, type.size);
    const int64_t sx = static_cast<int64_t>(x);
    const int64_t sy = static_cast<int64_t>(y);
    // The one quotient that overflows even 64 bits wraps as the target's would.
    if (sy == -1) return GoIrMask(kind == go_div ? 0 - x : 0, type.size);
    // Truncates toward zero: -7 / 2 gives -3 with remainder -1.
    return GoIrMask(static_cast<uint64_t>(kind == go_div ? sx / sy : sx % sy), type.size);
  }
  case go_shl:
  case go_shr: {
    // The count is read afresh from b under its own type, since y was widened under the type of
    // the left operand.
    const int64_t count = static_cast<int64_t>(GoIrWiden(b, countType));
    // Counts outside 0 to width - 1 are caught here because the host shift is undefined for
    // negative counts or those of 64 and more.
    const bool beyond = count < 0 || count >= static_cast<int64_t>(Bits(type));
    if (kind == go_shl) return beyond ? 0 : GoIrMask(x << count, type.size);
    // The value is already sign-extended, so a shift by 63 leaves pure sign: 0x80 in one byte
    // shifted right by 9 gives 0xFF.
    if (type.isSigned) return GoIrMask(static_cast<uint64_t>(static_cast<int64_t>(x) >> (beyond ? 63 : count)), type.size);
    return beyond ? 0 : GoIrMask(x >> count, type.size);
  }
  case go_and: return GoIrMask(x & y, type.size);
  case go_or: return GoIrMask(x | y, type.size);
  default: return GoIrMask(x ^ y, type.size);
  }
}

bool GoIrCompare(int32_t kind, uint64_t a, uint64_t b, const GoIrType& type, bool reversed) {
  int order;
  if (type.isFloat) {
    const double x = ToHost(a, type);
    const double y = ToHost(b, type);
    // With a NaN no order exists: a plain compare holds only for go_ne, a reversed one for all but
    // go_eq. A reversed go_lt holds because it stands for "not greater or equal".
    if (std::isnan(x) || std::isnan(y)) return reversed ? kind != go_eq : kind == go_ne;
    order = x < y ? -1 : x > y ? 1 : 0;
  } else if (type.isSigned) {
    const int64_t x = GoIrSigned(a, type.size);
    const int64_t y = GoIrSigned(b, type.size);
    order = x < y ? -1 : x > y ? 1 : 0;
  } else {
    const uint64_t x = GoIrMask(a, type.size);
    const uint64_t y = GoIrMask(b, type.size);
    order = x < y ? -1 : x > y ? 1 : 0;
  }
  switch (kind) {
  case go_gt: return order > 0;
  case go_lt: return order < 0;
  case go_ge: return order >= 0;
  case go_le: return order <= 0;
  case go_eq: return order == 0;
  default: return order != 0;
  }
}

// A negative step works through unsigned wrap-around: 0 stepped by -1 in one byte gives 0xFF.
uint64_t GoIrStep(uint64_t old, int64_t step, const GoIrType& type) {
  if (type.isFloat) return FromHost(ToHost(old, type) + static_cast<double>(step), type);
  return GoIrMask(old + static_cast<uint64_t>(step), type.size);
}

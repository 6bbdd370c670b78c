// The rules of the shifts, the comparisons and the casts. Shifts by constants turn into masks
// where they can; a count of 64 or more shifts every bit out; comparisons keep their constant
// second and their operands within the size they compare; zero-extension by a constant count
// is always an AND with a low mask.
#include "compiler_core/lowlevel/ect/EctFactories.h"

using namespace ect;
using Factory = EctValueNumberFactory;
using Op = EctValueConstants;

namespace {

// The width of x's meaningful bits: its size, or the bit count of a zero-extension below it,
// and never more than the size it is read at.
uint32_t MeaningfulWidth(const Ref& x, uint32_t readAt) {
  uint32_t w = x.Size();
  if (IsZeroExtension(x) && BitCount(x) > 0 && BitCount(x) < x.Size()) w = BitCount(x);
  return readAt ? std::min(w, readAt) : w;
}

// Shifts share their normal form: the value's constant taken at the size (never the count's,
// whose every bit counts) and nested shifts of one kind by constant counts joined.
void NormalizeShift(int op, uint32_t s, Ref& a, Ref& b) {
  EctValueNumber::ResizeIfConstant(s, a);
  // (x op c1) op c2 is x op (c1 + c2) when the inner shift is as wide as the request: a left
  // shift may be wider, a right shift must read the same bits.
  const bool joins = op == Op::kLSL ? a.Size() >= s : a.Size() == s;
  if (Is(a, op) && joins && Second(a).IsConstant() && b.IsConstant()) {
    // Counts of 64 or more all shift everything out; the sum must not wrap below that.
    b = Literal(std::min<uint64_t>(std::min<uint64_t>(Bits(Second(a)), 64) + std::min<uint64_t>(Bits(b), 64), 64));
    a = Ref(First(a));
  }
}

// A shift by 0 is its value; a shift by a constant count at which every bit of the value has
// left the size is 0 (a left shift fills the size, a right shift reads no wider than a).
Ref SimplifyShift(int op, uint32_t s, const Ref& a, const Ref& b) {
  if (b.IsConstantEqual(0)) return a;
  if (!b.IsConstant() || a.Size() == 0) return Ref();
  const uint32_t width = op == Op::kLSL ? (s ? s : 64) : std::min(s ? s : 64, a.Size());
  return Bits(b) >= width ? Literal(0) : Ref();
}

// The value widened to the size when it is narrower (zero-extension).
Ref Widened(const Ref& x, uint32_t s, unsigned budget) {
  if (x.IsConstant() || x.Size() >= s) return x;
  return EctValueNumber::CreateCast(s, x.Size(), false, x, budget);
}

}  // namespace

// Left shift.

void Factory::LslFactory::Normalize(int& op, uint32_t s, Ref& a, Ref& b) const { NormalizeShift(op, s, a, b); }

Ref Factory::LslFactory::Simplify(int op, uint32_t s, Ref a, Ref b) const { return SimplifyShift(op, s, a, b); }

Ref Factory::LslFactory::Rewrite(int& op, uint32_t s, Ref& a, Ref& b, unsigned budget) const {
  if (IsZeroExtension(a) && BitCount(a) > 0 && IsWithConstant(First(a), kLSR) && b.IsConstant() &&
      First(a).Size() <= BitCount(a)) {
    const Ref& inner = First(a);
    a = EctValueNumber::CreateWidest(
        kLSR, EctValueNumber::CreateCast(a.Size(), BitCount(a), false, First(inner), Less(budget)), Second(inner),
        Less(budget));
  }
  const int64_t k = ConstantIn(b, 0, 63);
  if (k >= 0 && (IsWithConstant(a, kAnd) || IsWithConstant(a, kIor) || IsWithConstant(a, kXor))) {
    // The mask moves out: (x op c) << k is (x << k) op (c << k), with c kept to a's size.
    const int opa = a.Flag();
    const Ref x = First(a);
    const Ref c = Literal(a.Size() ? Bits(Second(a)) & LowMaskBits(a.Size()) : Bits(Second(a)));
    b = Fold(kLSL, s, c, b);
    const int64_t j = ConstantIn(Second(x), 1, 63);
    if (opa == kAnd && Is(x, kLSR) && k >= 1 && j >= k)
      a = Widened(EctValueNumber::CreateWidest(kLSL, x, Literal(k), Less(budget)), s, Less(budget));
    else
      a = EctValueNumber::CreateWidest(kLSL, Widened(x, s, Less(budget)), Literal(k), Less(budget));
    op = opa;
    return Ref();
  }
  if (k >= 1 && Is(a, kLSR) && ConstantIn(Second(a), 1, 63) > 0) {
    const Ref x = First(a);
    const auto j = uint32_t(ConstantIn(Second(a), 1, 63));
    const uint32_t w = MeaningfulWidth(x, a.Size());
    const auto shift = uint32_t(k);
    b = Literal(BitRange(shift, std::min<uint32_t>(s, w + shift > j ? w + shift - j : 0)));
    if (shift < j) a = Create(kLSR, std::max(s, w), x, Literal(j - shift), Less(budget));
    else if (shift > j) a = Create(kLSL, s, x, Literal(shift - j), Less(budget));
    else a = x;
    op = kAnd;
  }
  return Ref();
}

// Logical right shift.

void Factory::LsrFactory::Normalize(int& op, uint32_t s, Ref& a, Ref& b) const { NormalizeShift(op, s, a, b); }

Ref Factory::LsrFactory::Simplify(int op, uint32_t s, Ref a, Ref b) const { return SimplifyShift(op, s, a, b); }

Ref Factory::LsrFactory::Rewrite(int& op, uint32_t s, Ref& a, Ref& b, unsigned budget) const {
  const int64_t j = ConstantIn(b, 0, 63);
  const uint32_t t = s ? std::min(s, a.Size()) : a.Size();  // the bits of a that are shifted
  if (j >= 1 && Is(a, kLSL) && ConstantIn(Second(a), 1, 63) > 0) {
    const Ref x = First(a);
    const auto k = int64_t(ConstantIn(Second(a), 1, 63));
    const int64_t w = MeaningfulWidth(x, 0);
    const int64_t top = std::min<int64_t>(t, w + k) - j;
    b = Literal(BitRange(unsigned(std::max<int64_t>(k - j, 0)), unsigned(std::max<int64_t>(top, 0))));
    if (k == j) a = x;
    else if (j < k) a = Create(kLSL, s, x, Literal(k - j), Less(budget));
    else a = Create(kLSR, s, x, Literal(j - k), Less(budget));
    op = kAnd;
    return Ref();
  }
  if (IsZeroExtension(a) && BitCount(a) > 0 && ConstantIn(b, 0, 64) >= int64_t(BitCount(a))) return Literal(0);
  if (j >= 0 && IsWithConstant(a, kAnd)) {
    const uint64_t c = Bits(Second(a)) & LowMaskBits(t);
    b = Fold(kLSR, s, Literal(c), b);
    a = EctValueNumber::CreateWidest(kLSR, First(a), Literal(j), Less(budget));
    op = kAnd;
    return Ref();
  }
  if (j >= 0 && (Is(a, kAnd) || Is(a, kIor) || Is(a, kXor)) && First(a).Size() <= t &&
      (Second(a).IsConstant() || Second(a).Size() <= t)) {
    const int opa = a.Flag();
    const Ref x = First(a);
    const Ref y = Second(a).IsConstant() ? Literal(Bits(Second(a)) & LowMaskBits(t)) : Second(a);
    const Ref shiftedY = EctValueNumber::CreateWidest(kLSR, y, Literal(j), Less(budget));
    if (shiftedY.IsConstantEqual(0))
      return opa == kAnd ? Literal(0) : EctValueNumber::CreateWidest(kLSR, x, Literal(j), Less(budget));
    op = opa;
    b = shiftedY;
    a = EctValueNumber::CreateWidest(kLSR, x, Literal(j), Less(budget));
  }
  return Ref();
}

// Arithmetic right shift.

void Factory::AsrFactory::Normalize(int& op, uint32_t s, Ref& a, Ref& b) const { NormalizeShift(op, s, a, b); }

Ref Factory::AsrFactory::Simplify(int, uint32_t, Ref a, Ref b) const {
  if (b.IsConstantEqual(0)) return a;
  return Ref();
}

// Comparisons.

void Factory::CmpFactory::Normalize(int& op, uint32_t s, Ref& a, Ref& b) const {
  if (EctValueNumber::OrderOperands(a, b)) op = EctValueNumber::FlipCondition(op);
  EctValueNumber::ResizeIfConstant(s, a);
  EctValueNumber::ResizeIfConstant(s, b);
  // A comparison node compares its operands' whole values: one wider than the size asked
  // for is cut down to it first.
  for (Ref* operand : {&a, &b})
    if (s > 0 && !operand->IsConstant() && operand->Size() > s)
      *operand = EctValueNumber::CreateLowBits(*operand, s, 10);
}

Ref Factory::CmpFactory::Rewrite(int& op, uint32_t, Ref& a, Ref& b, unsigned) const {
  if (a.SameValue(b) && (op == kCmpEq || op == kCmpNe)) return Literal(op == kCmpEq);
  if ((op == kCmpEq || op == kCmpNe) && b.IsConstantEqual(0) && IsWithConstant(a, kIor) &&
      !Second(a).IsConstantEqual(0))
    return Literal(op == kCmpNe);
  return Ref();
}

// Sign extension.

Ref Factory::SCastFactory::Simplify(int, uint32_t s, Ref a, Ref b) const {
  if (a.Size() == s && IsConstant(b, s)) return a;
  if (IsSignExtension(a) && Second(a).SameValue(b) && a.Size() == s) return a;
  return Ref();
}

Ref Factory::SCastFactory::Rewrite(int&, uint32_t s, Ref& a, Ref& b, unsigned budget) const {
  const int64_t n = ConstantIn(b, 1, 64);
  if (IsSignExtension(a) && n > 0 && n < int64_t(s)) {
    const int64_t m = ConstantIn(Second(a), 1, 64);
    if (m > 0 && m < int64_t(a.Size())) {
      if (n == int64_t(a.Size())) {
        a = Ref(First(a));
        b = Literal(m);
      } else if (n < int64_t(a.Size())) {
        const Ref x = First(a);
        if (m < n) b = Literal(m);
        a = x;
      }
      return Ref();
    }
  }
  if (IsWithConstant(a, kAnd) && a.Size() > 0 && n > 0 && n < int64_t(a.Size())) {
    const uint64_t c = Bits(Second(a));
    if (((c >> (n - 1)) & 1) == 0) return EctValueNumber::CreateCast(s, unsigned(n), false, a, 10);
    return Create(kAnd, s, EctValueNumber::CreateCast(s, unsigned(n), true, First(a), 10),
                  Literal(SignExtend(c, unsigned(n))), Less(budget));
  }
  return Ref();
}

// Zero extension.

void Factory::UCastFactory::Normalize(int& op, uint32_t s, Ref& a, Ref& b) const {
  if (b.IsConstant()) {
    uint64_t n = Bits(b);
    if (n >= 1 && n <= 63 && Is(a, kLSR)) {
      const int64_t k = ConstantIn(Second(a), 1, 63);
      if (k > 0) n = std::min<uint64_t>(n, a.Size() > k ? a.Size() - k : 0);
    }
    op = kAnd;
    b = Ref::LowMask(unsigned(std::min<uint64_t>(n, 64)));
  }
  EctValueNumber::ResizeIfConstant(s, a);
  EctValueNumber::ResizeIfConstant(s, b);
}

Ref Factory::UCastFactory::Simplify(int, uint32_t s, Ref a, Ref b) const {
  if (IsZeroExtension(a) && a.Size() == s && Second(a).SameValue(b)) return a;
  return Ref();
}

Ref Factory::UCastFactory::Rewrite(int&, uint32_t s, Ref& a, Ref& b, unsigned budget) const {
  if (b.IsConstant()) return Create(kAnd, s, a, Ref::LowMask(unsigned(std::min<uint64_t>(Bits(b), 64))), budget);
  return Ref();
}

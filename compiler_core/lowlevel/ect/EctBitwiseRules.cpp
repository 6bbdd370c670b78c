// The rules of and, inclusive or and exclusive or. They keep the masking that byte-wise code
// produces in one shape: zero-extension is an AND with a low mask, masks move inward through
// sums and shifts, and constants keep only the bits that can matter. An operand node is
// opened only when it is at least as wide as the request (it has dropped no bit that counts).
#include "compiler_core/lowlevel/ect/EctFactories.h"

using namespace ect;
using Factory = EctValueNumberFactory;
using Op = EctValueConstants;

namespace {

bool OpensAs(const Ref& x, int op, uint32_t size) { return Is(x, op) && x.Size() >= size; }
bool IsAdditive(const Ref& x) { return Is(x, Op::kAdd) || Is(x, Op::kSub); }
bool IsExtension(const Ref& x) { return IsZeroExtension(x) || IsSignExtension(x); }
// The low mask width of a constant (64 for all ones), else -1.
int MaskWidth(const Ref& x) { return x.LowMaskWidth(); }
// A constant's value kept to the low bits of a node of the given size (all of it for size 0).
uint64_t Within(uint64_t value, uint32_t size) { return size == 0 ? value : value & LowMaskBits(size); }

}  // namespace

// And.

void Factory::AndFactory::Normalize(int& op, uint32_t s, Ref& a, Ref& b) const {
  EctValueNumber::OrderOperands(a, b);
  EctValueNumber::ReassociateConstants(op, s, a, b);
  EctValueNumber::ResizeIfConstant(s, a);
  EctValueNumber::ResizeIfConstant(s, b);
  // The bits a shifted zero-extension can have.
  if (Is(a, kLSL) && b.IsConstant() && IsZeroExtension(First(a))) {
    const Ref& u = First(a);
    const uint32_t n = BitCount(u);
    const int64_t k = ConstantIn(Second(a), 1, 63);
    if (n > 0 && n < u.Size() && k > 0)
      b = Literal(Bits(b) & BitRange(unsigned(k), std::min<unsigned>(s, n + unsigned(k))));
  }
}

Ref Factory::AndFactory::Simplify(int, uint32_t s, Ref a, Ref b) const {
  if (b.SameValue(a)) return a;
  if (b.IsConstantEqual(0)) return Literal(0);
  if (Is(a, kAnd) && (First(a).SameValue(b) || Second(a).SameValue(b))) return a;
  if (Is(b, kAnd) && (First(b).SameValue(a) || Second(b).SameValue(a))) return b;
  if (OpensAs(a, kIor, s) && (First(a).SameValue(b) || Second(a).SameValue(b))) return b;
  if (OpensAs(b, kIor, s) && (First(b).SameValue(a) || Second(b).SameValue(a))) return a;
  if (b.IsConstant() && IsZeroExtension(a) && BitCount(a) > 0 && (Bits(b) & LowMaskBits(BitCount(a))) == 0)
    return Literal(0);
  if ((Is(b, kInv) && First(b).SameValue(a)) || (Is(a, kInv) && First(a).SameValue(b))) return Literal(0);
  if (MaskWidth(b) >= int(a.Size()) && s == a.Size()) return a;
  if (Is(a, kLSR) && s == a.Size()) {
    const int64_t k = ConstantIn(Second(a), 1, 64);
    if (k > 0 && MaskWidth(b) == int(a.Size()) - k) return a;
  }
  if (b.IsConstant() && IsWithConstant(a, kLSL) && ConstantIn(Second(a), 0, 63) >= 0 &&
      (Bits(b) >> ConstantIn(Second(a), 0, 63)) == 0)
    return Literal(0);
  if (IsZeroExtension(a) && BitCount(a) > 0 && a.Size() == s && MaskWidth(b) >= int(BitCount(a))) return a;
  // (x ^ c) & x with c all the size's bits, or the same over one masked value: no bit is left.
  for (auto [xored, other] : {std::pair{a, b}, std::pair{b, a}}) {
    if (!IsWithConstant(xored, kXor)) continue;
    const Ref& x = First(xored);
    const Ref& c = Second(xored);
    if (s == unsigned(MaskWidth(c)) && x.SameValue(other)) return Literal(0);
    if (IsWithConstant(x, kAnd) && x.SameValue(other) && Second(x).SameValue(c)) return Literal(0);
    return Ref();
  }
  // The top bit of -((p & 1) | ((q & 1) ^ 1)) is the one-bit value itself.
  if (s == a.Size() && b.IsConstantEqual(1) && Is(a, kLSR) && ConstantIn(Second(a), 0, 63) == int64_t(s) - 1 &&
      OpensAs(First(a), kNeg, s)) {
    const Ref& bit = First(First(a));
    if (Is(bit, kIor) && IsWithConstant(First(bit), kAnd) && Second(First(bit)).IsConstantEqual(1) && IsWithConstant(Second(bit), kXor) &&
        Second(Second(bit)).IsConstantEqual(1) && IsWithConstant(First(Second(bit)), kAnd) &&
        Second(First(Second(bit))).IsConstantEqual(1))
      return bit;
  }
  return Ref();
}

namespace {

// In a sum masked to its low w bits, masked operands that keep those bits need no mask.
bool UnmaskSumOperands(Ref& a, int w, unsigned budget) {
  if (w <= 0 || !IsAdditive(a)) return false;
  Ref a1 = First(a);
  Ref a2 = Second(a);
  bool changed = false;
  for (Ref* ai : {&a1, &a2}) {
    if (IsWithConstant(*ai, Op::kAnd) && MaskWidth(Second(*ai)) >= w && ai->Size() == First(*ai).Size()) {
      *ai = Ref(First(*ai));
      changed = true;
    }
  }
  if (changed) a = Create(a.Flag(), a.Size(), a1, a2, Less(budget));
  return changed;
}

}  // namespace

Ref Factory::AndFactory::Rewrite(int& op, uint32_t s, Ref& a, Ref& b, unsigned budget) const {
  if ((IsWithConstant(a, kIor) || IsWithConstant(a, kXor)) && b.IsConstant() && a.Size() >= s) {
    const int opa = a.Flag();
    const Ref c1 = Second(a)->ResizeConstant(s);
    const Ref x = First(a);
    const Ref folded = Fold(kAnd, s, c1, b);
    a = Create(kAnd, s, x, b, Less(budget));
    b = folded;
    op = opa;
    return Ref();
  }
  if (MaskWidth(b) == int(s) && IsAdditive(a) && Second(a).IsConstant() && (Bits(Second(a)) & ~Bits(b)) != 0)
    a = Create(a.Flag(), a.Size(), First(a), Literal(Bits(Second(a)) & Bits(b)), Less(budget));
  UnmaskSumOperands(a, MaskWidth(b), budget);
  if (MaskWidth(b) > 0 && IsAdditive(a) && Second(a).IsConstant() && Is(First(a), kIor)) {
    const Ref& v = First(a);
    const Ref& c = Second(a);
    for (const bool maskedFirst : {false, true}) {
      const Ref& masked = maskedFirst ? First(v) : Second(v);
      const Ref& w = maskedFirst ? Second(v) : First(v);
      if (!IsWithConstant(masked, kAnd)) continue;
      const uint64_t keep = Bits(b);
      if ((Bits(c) & ~keep) == 0 && (Bits(Second(masked)) & ~keep) == 0) break;
      const Ref trimmed = Create(kAnd, masked.Size(), masked, b, Less(budget));
      const Ref joined = maskedFirst ? Create(kIor, v.Size(), trimmed, w, Less(budget))
                                     : Create(kIor, v.Size(), w, trimmed, Less(budget));
      a = Create(a.Flag(), a.Size(), joined, Create(kAnd, a.Size(), c, b, Less(budget)), Less(budget));
      return Ref();
    }
  }
  if (IsZeroExtension(a) && BitCount(a) == s && First(a).Size() == s) a = Ref(First(a));
  if (MaskWidth(b) == int(s) && IsAdditive(a) && Second(a).IsConstant() && s < a.Size() && IsExtension(First(a)) &&
      BitCount(First(a)) == s) {
    const Ref extended = First(First(a));
    op = a.Flag();
    b = Literal(Bits(Second(a)) & Bits(b));
    a = EctValueNumber::CreateLowBits(extended, s, Less(budget));
    return Ref();
  }
  if (IsExtension(a) && BitCount(a) > 0 && b.IsConstant() && (Bits(b) & LowMaskBits(BitCount(a))) == Bits(b)) {
    a = Ref(First(a));
    return Ref();
  }
  if (Is(a, kLSR) && Second(a).IsConstant() && b.IsConstant() && IsZeroExtension(First(a))) {
    const Ref& e = First(a);
    const uint32_t n = BitCount(e);
    if (n > 0 && n < e.Size()) {
      // Of the extension's n bits, n - k are left after the shift.
      const uint64_t k = Bits(Second(a));
      const Ref shift = Second(a);
      a = EctValueNumber::CreateWidest(kLSR, First(e), shift, Less(budget));
      b = Literal(Bits(b) & (k >= n ? 0 : LowMaskBits(unsigned(n - k))));
      return Ref();
    }
  }
  if (Is(a, kLSL) && Second(a).IsConstant() && b.IsConstant() && IsZeroExtension(First(a)) &&
      BitCount(First(a)) == s && s < First(a).Size()) {
    a = EctValueNumber::CreateWidest(kLSL, First(First(a)), Second(a), Less(budget));
    return Ref();
  }
  if (MaskWidth(b) >= int(a.Size()) && s == a.Size() && IsAdditive(a) && Second(a).IsConstant()) {
    op = a.Flag();
    b = Fold(kAnd, s, Second(a), b->ResizeConstant(a.Size()));
    a = Ref(First(a));
    return Ref();
  }
  if (b.IsConstant() && OpensAs(a, kIor, s)) {
    const Ref x = First(a);
    const Ref y = Second(a);
    op = kIor;
    if ((x.Size() == s && y.Size() == s) || MaskWidth(b) != int(s)) {
      a = Create(kAnd, s, x, b, Less(budget));
      b = Create(kAnd, s, y, b, Less(budget));
    } else {
      a = EctValueNumber::CreateLowBits(x, s, Less(budget));
      b = EctValueNumber::CreateLowBits(y, s, Less(budget));
    }
  }
  return Ref();
}

// Inclusive or.

void Factory::IorFactory::Normalize(int& op, uint32_t s, Ref& a, Ref& b) const {
  EctValueNumber::OrderOperands(a, b);
  if (IsWithConstant(b, kAnd) && Is(a, kIor)) {
    const Ref& x = First(b);
    for (const Ref* part : {&First(a), &Second(a)})
      if (IsWithConstant(*part, kAnd) && First(*part).SameValue(x)) {
        std::swap(a, b);
        break;
      }
  }
  EctValueNumber::ReassociateConstants(op, s, a, b);
  EctValueNumber::ResizeIfConstant(s, a);
  EctValueNumber::ResizeIfConstant(s, b);
}

Ref Factory::IorFactory::Simplify(int, uint32_t s, Ref a, Ref b) const {
  if (b.SameValue(a) || b.IsConstantEqual(0)) return a;
  if (Is(b, kAnd) && (First(b).SameValue(a) || Second(b).SameValue(a))) return a;
  if (Is(a, kAnd) && (First(a).SameValue(b) || Second(a).SameValue(b))) return b;
  if (OpensAs(a, kIor, s) && Is(b, kAnd) && First(a).SameValue(First(b)) && Second(a).SameValue(Second(b))) return a;
  if (OpensAs(b, kIor, s) && Is(a, kAnd) && First(a).SameValue(First(b)) && Second(a).SameValue(Second(b))) return b;
  if (OpensAs(a, kIor, s) && (First(a).SameValue(b) || Second(a).SameValue(b))) return a;
  if (OpensAs(b, kIor, s) && (First(b).SameValue(a) || Second(b).SameValue(a))) return b;
  if (IsWithConstant(a, kAnd) && b.IsConstant() && (Bits(Second(a)) & Bits(b)) == Bits(Second(a))) return b;
  return Ref();
}

bool Factory::IorFactory::IsCoveredBy(const Ref& e, const Ref& f) {
  if (f.SameValue(e)) return true;
  if (!Is(f, kIor)) return false;
  // Walk the tree of inclusive ors; its leaves must be disjoint masked values.
  std::vector<const Ref*> pending{&f};
  uint64_t masks = 0;
  bool found = false;
  while (!pending.empty()) {
    const Ref& node = *pending.back();
    pending.pop_back();
    if (node.SameValue(e)) found = true;
    if (Is(node, kIor)) {
      pending.push_back(&First(node));
      pending.push_back(&Second(node));
      continue;
    }
    if (!IsWithConstant(node, kAnd) || (masks & Bits(Second(node))) != 0) return false;
    masks |= Bits(Second(node));
  }
  return found;
}

namespace {

// The value of a masked operand as e op t (op kAdd or kSub, t a constant) or as e alone.
struct Offset {
  Ref base;
  int op = -1;
  uint64_t constant = 0;
};

Offset OffsetOf(const Ref& value) {
  if (IsWithConstant(value, Op::kAdd) || IsWithConstant(value, Op::kSub))
    return {First(value), value.Flag(), Bits(Second(value))};
  return {value, -1, 0};
}

// The bits of `mask` are the same in f as in e: every masked leaf of f's tree beside e keeps
// out of them. (IsCoveredBy alone lets another leaf fill bits that e leaves empty.)
bool AgreesWithin(const Ref& e, const Ref& f, uint64_t mask) {
  std::vector<const Ref*> pending{&f};
  while (!pending.empty()) {
    const Ref& node = *pending.back();
    pending.pop_back();
    if (node.SameValue(e)) continue;
    if (Is(node, Op::kIor)) {
      pending.push_back(&First(node));
      pending.push_back(&Second(node));
      continue;
    }
    if (!IsWithConstant(node, Op::kAnd) || (Bits(Second(node)) & mask) != 0) return false;
  }
  return true;
}

}  // namespace

Ref Factory::IorFactory::Rewrite(int& op, uint32_t s, Ref& a, Ref& b, unsigned budget) const {
  if ((IsWithConstant(a, kAnd) || IsWithConstant(a, kXor)) && b.IsConstant() && a.Size() >= s &&
      (Bits(Second(a)) & Bits(b)) != 0)
    a = Create(a.Flag(), s, First(a), Literal(Bits(Second(a)) & ~Bits(b)), Less(budget));
  if (IsWithConstant(a, kAnd) && IsWithConstant(b, kAnd) && a.Size() >= s && b.Size() >= s) {
    const Ref& x = First(a);
    const Ref& y = First(b);
    const uint64_t c1 = Bits(Second(a));
    const uint64_t c2 = Bits(Second(b));
    if (x.SameValue(y)) {
      op = kAnd;
      a = x;
      b = Literal(c1 | c2);
      return Ref();
    }
    // A sign extension of n bits beside its plain operand masked below bit n.
    struct Side {
      const Ref& extended;
      const Ref& plain;
      uint64_t plainMask;
    };
    for (const Side side : {Side{x, y, c2}, Side{y, x, c1}}) {
      if (IsSignExtension(side.extended) && First(side.extended).SameValue(side.plain) &&
          (side.plainMask >> BitCount(side.extended)) == 0) {
        const Ref extended = side.extended;
        op = kAnd;
        a = extended;
        b = Literal(c1 | c2);
        return Ref();
      }
    }
    if ((c1 & c2) == 0) {
      const bool bLow = Second(b).LowMaskWidth() >= 0;
      const Ref& p = bLow ? b : a;
      const Ref& q = bLow ? a : b;
      const Ref m = Literal(c1 | c2);
      if (Second(p).LowMaskWidth() >= 0 && m.LowMaskWidth() >= 0) {
        const Offset pv = OffsetOf(First(p));
        const Offset qv = OffsetOf(First(q));
        const uint64_t pMask = Bits(Second(p));
        const bool sameOffset = pv.op < 0 ? (qv.constant & pMask) == 0 : pv.op == qv.op && (qv.constant & pMask) == pv.constant;
        if (IsCoveredBy(pv.base, qv.base) && AgreesWithin(pv.base, qv.base, pMask) && sameOffset) {
          op = kAnd;
          const Ref qValue = First(q);
          a = qValue;
          b = m;
          return Ref();
        }
      }
    }
  }
  if (IsWithConstant(a, kAnd) && Is(b, kIor) && a.Size() >= s && b.Size() >= s) {
    const Ref& x = First(a);
    for (auto [masked, z] : {std::pair{First(b), Second(b)}, std::pair{Second(b), First(b)}}) {
      if (IsWithConstant(masked, kAnd) && First(masked).SameValue(x)) {
        const Ref rest = z;
        a = Create(kAnd, a.Size(), x, Literal(Bits(Second(a)) | Bits(Second(masked))), Less(budget));
        b = rest;
        return Ref();
      }
    }
  }
  if (IsWithConstant(a, kAnd) && IsWithConstant(b, kAnd) && s == First(a).Size()) {
    Ref p = First(a);
    Ref q = First(b);
    if (Is(p, kLSL) && Is(q, kLSL) && Second(p).IsConstant() && Second(p).SameValue(Second(q))) {
      const Ref& u = First(p);
      const Ref& w = First(q);
      if ((IsZeroExtension(u) && First(u).SameValue(w) && BitCount(u) == q.Size()) ||
          (IsZeroExtension(w) && First(w).SameValue(u) && BitCount(w) == p.Size())) {
        op = kAnd;
        const uint64_t masks = Bits(Second(a)) | Bits(Second(b));
        a = IsZeroExtension(u) ? p : q;
        b = Literal(masks);
        return Ref();
      }
    }
  }
  return Ref();
}

// Exclusive or.

void Factory::XorFactory::Normalize(int& op, uint32_t s, Ref& a, Ref& b) const {
  EctValueNumber::OrderOperands(a, b);
  EctValueNumber::ReassociateConstants(op, s, a, b);
  EctValueNumber::ResizeIfConstant(s, a);
  EctValueNumber::ResizeIfConstant(s, b);
}

Ref Factory::XorFactory::Simplify(int, uint32_t, Ref a, Ref b) const {
  if (b.SameValue(a)) return Literal(0);
  if (b.IsConstantEqual(0)) return a;
  return Ref();
}

Ref Factory::XorFactory::Rewrite(int& op, uint32_t s, Ref& a, Ref& b, unsigned budget) const {
  if (!b.IsConstant()) return Ref();
  const uint64_t c2 = Bits(b);
  if (IsWithConstant(a, kIor) && a.Size() >= s) {
    const uint64_t c1 = Within(Bits(Second(a)), a.Size());
    const Ref x = First(a);
    op = kIor;
    a = Create(kAnd, s, Create(kXor, s, x, Literal(~c1 & c2), 10), Literal(~c1), Less(budget));
    b = Literal(c1 & ~c2);
    return Ref();
  }
  if (IsWithConstant(a, kAnd)) {
    const uint64_t c1 = Bits(Second(a));
    if ((c1 & c2) == 0) {
      op = kIor;
      return Ref();
    }
    if ((~c1 & c2) != 0) {
      op = kIor;
      a = Create(kXor, s, a, Literal(c1 & c2), Less(budget));
      b = Literal(~c1 & c2);
    }
  }
  return Ref();
}

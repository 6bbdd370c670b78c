// The rules of multiplication, division and remainder, addition and subtraction, and the
// collection of constants out of nested sums. A rule that looks inside an operand node uses
// the node's operands in its place only when the node is at least as wide as the request:
// a narrower node dropped bits that its operands still hold.
#include "compiler_core/lowlevel/ect/EctFactories.h"

using namespace ect;
using Factory = EctValueNumberFactory;
using Op = EctValueConstants;

namespace {

bool IsAdditive(const Ref& x) { return Is(x, Op::kAdd) || Is(x, Op::kSub); }
// An operand node whose own operands may stand in for it at the size.
bool Opens(const Ref& x, uint32_t size) { return x.IsOperator() && x.Size() >= size; }
bool OpensAs(const Ref& x, int op, uint32_t size) { return Is(x, op) && x.Size() >= size; }
int Combined(int op1, int op2) { return op1 == op2 ? Op::kAdd : Op::kSub; }
bool IsNonZeroConstant(const Ref& x) { return x.IsConstant() && !x.IsConstantEqual(0); }
bool IsPowerOfTwo(const Ref& x) { return x.IsConstant() && x.Log2() >= 0; }

}  // namespace

bool Factory::AddSubConstantCollector::Collect(int& op, uint32_t s, Ref& a, Ref& b) {
  const int op0 = op;
  auto additive = [s](const Ref& x) { return IsAdditive(x) && x.Size() >= s; };
  auto constantSecond = [](const Ref& x) { return Second(x).IsConstant(); };
  auto constantFirst = [](const Ref& x) { return First(x).IsConstant(); };
  if (!IsNonZeroConstant(a) && !IsNonZeroConstant(b)) {
    if (additive(a) && additive(b)) {
      const int opa = a.Flag();
      const int opb = b.Flag();
      const Ref a1 = First(a), a2 = Second(a), b1 = First(b), b2 = Second(b);
      if (constantSecond(a) && constantSecond(b)) {
        a = Create(op, s, a1, b1, 10);
        b = Fold(Combined(opa, Combined(opb, op)), s, a2, b2);
        op = opa;
      } else if (constantSecond(a) && constantFirst(b)) {
        a = Create(Combined(opb, op), s, a1, b2, 10);
        b = Fold(Combined(opa, op), s, a2, b1);
        op = opa;
      } else if (constantFirst(a) && constantSecond(b)) {
        b = Create(Combined(opa, op), s, a2, b1, 10);
        a = Fold(Combined(opb, op), s, a1, b2);
        op = opa;
      } else if (constantFirst(a) && constantFirst(b)) {
        b = Create(Combined(op, Combined(opa, opb)), s, a2, b2, 10);
        a = Fold(op, s, a1, b1);
        op = opa;
      }
    } else if (additive(a) && constantSecond(a)) {
      const int opa = a.Flag();
      const Ref c1 = Second(a);
      a = Create(op, s, First(a), b, 10);
      b = c1;
      op = opa;
    } else if (additive(b) && constantSecond(b)) {
      const int opb = b.Flag();
      const Ref c2 = Second(b);
      a = Create(op, s, a, First(b), 10);
      b = c2;
      op = Combined(opb, op);
    }
  } else if (!IsNonZeroConstant(a) && b.IsConstant() && additive(a)) {
    const int opa = a.Flag();
    if (constantSecond(a)) {
      b = Fold(Combined(opa, op), s, b, Second(a));
      a = Ref(First(a));
    } else if (constantFirst(a)) {
      const Ref a2 = Second(a);
      a = Fold(op, s, First(a), b);
      b = a2;
      op = opa;
    }
  } else if (IsNonZeroConstant(a) && additive(b)) {
    const int opb = b.Flag();
    if (constantSecond(b)) {
      a = Fold(Combined(opb, op), s, a, Second(b));
      b = Ref(First(b));
    } else if (constantFirst(b)) {
      a = Fold(op, s, a, First(b));
      b = Ref(Second(b));
      op = Combined(opb, op);
    }
  }
  return op != op0;
}

// Multiplication.

void Factory::MulFactory::Normalize(int& op, uint32_t size, Ref& a, Ref& b) const {
  EctValueNumber::OrderOperands(a, b);
  EctValueNumber::ReassociateConstants(op, size, a, b);
  EctValueNumber::ResizeIfConstant(size, a);
  EctValueNumber::ResizeIfConstant(size, b);
  if (IsPowerOfTwo(b)) {
    op = kLSL;
    b = Literal(b.Log2());
  }
}

Ref Factory::MulFactory::Simplify(int, uint32_t size, Ref a, Ref b) const {
  if (b.IsConstantEqual(0)) return b;
  if (b.IsConstantEqual(1)) return a;
  // x * (2^s - 1) is -x at the size; the negation is as wide as x, so x must cover the size.
  if (size > 0 && IsConstant(b, LowMaskBits(size)) && a.Size() >= size) return EctValueNumber::Create(kNeg, a, 10);
  return Ref();
}

// Division and remainder.

void Factory::DivFactory::Normalize(int& op, uint32_t size, Ref& a, Ref& b) const {
  BinaryFactory::Normalize(op, size, a, b);
  if (IsPowerOfTwo(b)) {
    op = kLSR;
    b = Literal(b.Log2());
  }
}

Ref Factory::DivFactory::Simplify(int, uint32_t, Ref a, Ref b) const {
  if (a.IsConstantEqual(0) && !b.IsConstantEqual(0)) return a;
  if (b.IsConstantEqual(1)) return a;
  return Ref();
}

Ref Factory::SDivFactory::Simplify(int, uint32_t, Ref a, Ref b) const {
  if (a.IsConstantEqual(0) && !b.IsConstantEqual(0)) return a;
  if (b.IsConstantEqual(1)) return a;
  return Ref();
}

Ref Factory::SDivFactory::Rewrite(int&, uint32_t size, Ref& a, Ref& b, unsigned) const {
  if (b.IsConstantEqual(-1) && (size == 0 || a.Size() >= size)) return EctValueNumber::Create(kNeg, a, 10);
  return Ref();
}

void Factory::ModFactory::Normalize(int& op, uint32_t size, Ref& a, Ref& b) const {
  BinaryFactory::Normalize(op, size, a, b);
  if (IsPowerOfTwo(b)) {
    op = kAnd;
    b = Literal(Bits(b) - 1);
  }
}

Ref Factory::ModFactory::Simplify(int, uint32_t, Ref a, Ref b) const {
  if ((a.IsConstantEqual(0) && !b.IsConstantEqual(0)) || b.IsConstantEqual(1)) return Literal(0);
  return Ref();
}

Ref Factory::SModFactory::Simplify(int, uint32_t, Ref a, Ref b) const {
  if (a.IsConstantEqual(0) && !b.IsConstantEqual(0)) return Literal(0);
  return Ref();
}

// Addition.

void Factory::AddFactory::Normalize(int& op, uint32_t size, Ref& a, Ref& b) const {
  if (AddSubConstantCollector::Collect(op, size, a, b)) return;
  EctValueNumber::OrderOperands(a, b);
  EctValueNumber::ResizeIfConstant(size, a);
  EctValueNumber::ResizeIfConstant(size, b);
}

Ref Factory::AddFactory::Simplify(int, uint32_t size, Ref a, Ref b) const {
  if (b.IsConstantEqual(0)) return a;
  if (OpensAs(b, kNeg, size) && First(b).SameValue(a)) return Literal(0);
  if (OpensAs(a, kSub, size) && Second(a).SameValue(b)) return First(a);
  if (OpensAs(b, kSub, size) && Second(b).SameValue(a)) return First(b);
  return Ref();
}

namespace {

// Like terms: a and b as base * factor with one part in common. `combine` is kAdd or kSub.
bool LikeTerms(int combine, int& op, uint32_t size, Ref& a, Ref& b, unsigned budget) {
  if ((a.IsOperator() && !Opens(a, size)) || (b.IsOperator() && !Opens(b, size))) return false;
  Ref pa, fa, pb, fb;
  EctValueNumber::SplitFactor(a, size, pa, fa);
  EctValueNumber::SplitFactor(b, size, pb, fb);
  if (pa.SameValue(pb) && !pa.IsConstantEqual(1)) {
    op = Op::kMul;
    a = pa;
    b = Create(combine, size, fa, fb, Less(budget));
    return true;
  }
  if (fa.SameValue(fb) && !fa.IsConstantEqual(1)) {
    op = Op::kMul;
    a = fa;
    b = Create(combine, size, pa, pb, Less(budget));
    return true;
  }
  return false;
}

// a = (x AND m) with m the low mask of the size: the sum or difference with the constant b is
// made on x and masked again, so masks gather outside.
bool MaskedWithConstant(int op, uint32_t size, Ref& a, Ref& b, int& newOp, unsigned budget) {
  if (!b.IsConstant() || !IsWithConstant(a, Op::kAnd) || Second(a).LowMaskWidth() != int(size)) return false;
  const Ref& x = First(a);
  if (x.Size() < a.Size() || a.Size() < size) return false;
  const Ref m = Second(a);
  if (op == Op::kAdd) a = Create(Op::kAdd, x.Size(), x, b->ResizeConstant(x.Size()), Less(budget));
  else a = Create(Op::kSub, size, x, b, Less(budget));
  b = m;
  newOp = Op::kAnd;
  return true;
}

}  // namespace

Ref Factory::AddFactory::Rewrite(int& op, uint32_t s, Ref& a, Ref& b, unsigned budget) const {
  if (a.SameValue(b)) {
    op = kLSL;
    b = Literal(1);
    return Ref();
  }
  if (OpensAs(a, kNeg, s)) {
    const Ref p = First(a);
    op = kSub;
    a = b;
    b = p;
    return Ref();
  }
  if (OpensAs(b, kNeg, s)) {
    op = kSub;
    b = Ref(First(b));
    return Ref();
  }
  if (OpensAs(a, kSub, s) && OpensAs(b, kSub, s)) {
    const Ref x = First(a), y = Second(a), b1 = First(b), b2 = Second(b);
    if (b1.SameValue(y)) {
      a = x;
      b = b2;
      op = kSub;
      return Ref();
    }
    if (b2.SameValue(y)) {
      a = Create(kAdd, s, x, b1, Less(budget));
      b = Create(kLSL, s, y, Literal(1), Less(budget));
      op = kSub;
      return Ref();
    }
  }
  if (OpensAs(a, kSub, s) && First(a).SameValue(b)) {
    const Ref y = Second(a);
    a = Create(kLSL, s, b, Literal(1), Less(budget));
    b = y;
    op = kSub;
    return Ref();
  }
  if (OpensAs(b, kSub, s) && First(b).SameValue(a)) {
    const Ref y = Second(b);
    a = Create(kLSL, s, a, Literal(1), Less(budget));
    b = y;
    op = kSub;
    return Ref();
  }
  if (MaskedWithConstant(kAdd, s, a, b, op, budget)) return Ref();
  LikeTerms(kAdd, op, s, a, b, budget);
  return Ref();
}

// Subtraction.

void Factory::SubFactory::Normalize(int& op, uint32_t s, Ref& a, Ref& b) const {
  for (;;) {
    if (AddSubConstantCollector::Collect(op, s, a, b)) break;
    if (b.IsConstant()) {
      op = kAdd;
      b = EctValueNumber::Create(kNeg, b, 10);
      break;
    }
    if (!OpensAs(a, kAdd, s) || !OpensAs(b, kAdd, s)) break;
    const Ref p1 = First(a), p2 = Second(a), q1 = First(b), q2 = Second(b);
    if (p1.SameValue(q1)) a = p2, b = q2;
    else if (q1.SameValue(p2)) a = p1, b = q2;
    else if (p1.SameValue(q2)) a = p2, b = q1;
    else if (p2.SameValue(q2)) a = p1, b = q1;
    else break;
  }
  EctValueNumber::ResizeIfConstant(s, a);
  EctValueNumber::ResizeIfConstant(s, b);
}

Ref Factory::SubFactory::Simplify(int, uint32_t, Ref a, Ref b) const {
  if (b.IsConstantEqual(0)) return a;
  if (a.SameValue(b)) return Literal(0);
  return Ref();
}

Ref Factory::SubFactory::Rewrite(int& op, uint32_t s, Ref& a, Ref& b, unsigned budget) const {
  if (a.IsConstantEqual(0) && b.Size() >= s) return EctValueNumber::Create(kNeg, b, 10);
  if (OpensAs(a, kNeg, s))
    return EctValueNumber::Create(kNeg, Create(kAdd, s, First(a), b, Less(budget)), 10);
  if (OpensAs(b, kNeg, s)) {
    op = kAdd;
    b = Ref(First(b));
    return Ref();
  }
  if (MaskedWithConstant(kSub, s, a, b, op, budget)) return Ref();
  if (OpensAs(a, kAnd, s) && OpensAs(b, kAnd, s) && Second(a).IsConstant() && Second(a).SameValue(Second(b)) &&
      Second(a).LowMaskWidth() == int(s) && First(a).Size() == First(b).Size()) {
    // The difference of the masked values is taken at least as wide as the mask.
    const Ref m = Second(a);
    a = Create(kSub, std::max(First(a).Size(), s), First(a), First(b), Less(budget));
    b = m;
    op = kAnd;
    return Ref();
  }
  if (OpensAs(a, kAdd, s)) {
    const Ref y = Second(a);
    a = Create(kSub, s, First(a), b, Less(budget));
    b = y;
    op = kAdd;
    return Ref();
  }
  if (OpensAs(b, kAdd, s)) {
    const Ref z = Second(b);
    a = Create(kSub, s, a, First(b), Less(budget));
    b = z;
    return Ref();
  }
  if (OpensAs(b, kSub, s)) {
    b = Create(kSub, s, Second(b), First(b), Less(budget));
    op = kAdd;
    return Ref();
  }
  // ((x + c1) >> k) - ((x + c2) >> k) with c1 and c2 alike in their low k bits is a constant,
  // as long as neither sum wraps; only sums of all 64 bits are sure not to.
  if (Is(a, kLSR) && Is(b, kLSR) && Second(a).SameValue(Second(b)) && ConstantIn(Second(a), 1, 63) > 0) {
    const Ref& sumA = First(a);
    const Ref& sumB = First(b);
    if (IsWithConstant(sumA, kAdd) && IsWithConstant(sumB, kAdd) && First(sumA).SameValue(First(sumB)) &&
        sumA.Size() == 64 && sumB.Size() == 64) {
      const auto k = unsigned(ConstantIn(Second(a), 1, 63));
      const uint64_t c1 = Bits(Second(sumA));
      const uint64_t c2 = Bits(Second(sumB));
      if (((c1 ^ c2) & LowMaskBits(k)) == 0) return Literal((c1 - c2) >> k);
      return Ref();
    }
  }
  LikeTerms(kSub, op, s, a, b, budget);
  return Ref();
}

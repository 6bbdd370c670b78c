// Value-number creation: the unary, binary and three-operand loops over the operator
// factories, with the canonical operand order, the folding of constants and the shared
// routines (casts, low bits, reassociation of constants, resizing).
#include "compiler_core/util/FatalGeneralError.h"
#include "compiler_core/lowlevel/ect/EctCreationLimit.h"
#include "compiler_core/lowlevel/ect/EctFactories.h"
#include "compiler_core/lowlevel/ect/EctFailures.h"

using namespace ect;
using Factory = EctValueNumberFactory;

namespace {

// A request whose rules keep changing it is made as it stands after this many rounds.
constexpr int kRestartLimit = 32;

EctCreationLimit::Hits creationLimitHits;

const Factory::BinaryFactory* BinaryFactoryOf(int op) {
  static const Factory::UCastFactory uCast;
  static const Factory::SCastFactory sCast;
  static const Factory::MulFactory mul;
  static const Factory::DivFactory div;
  static const Factory::ModFactory mod;
  static const Factory::SDivFactory sDiv;
  static const Factory::SModFactory sMod;
  static const Factory::AddFactory add;
  static const Factory::SubFactory sub;
  static const Factory::LslFactory lsl;
  static const Factory::LsrFactory lsr;
  static const Factory::AsrFactory asr;
  static const Factory::CmpFactory cmp;
  static const Factory::AndFactory bitAnd;
  static const Factory::XorFactory bitXor;
  static const Factory::IorFactory bitIor;
  switch (op) {
  case EctValueConstants::kUCast: return &uCast;
  case EctValueConstants::kSCast: return &sCast;
  case EctValueConstants::kMul: return &mul;
  case EctValueConstants::kDiv: return &div;
  case EctValueConstants::kMod: return &mod;
  case EctValueConstants::kSDiv: return &sDiv;
  case EctValueConstants::kSMod: return &sMod;
  case EctValueConstants::kAdd: return &add;
  case EctValueConstants::kSub: return &sub;
  case EctValueConstants::kLSL: return &lsl;
  case EctValueConstants::kLSR: return &lsr;
  case EctValueConstants::kASR: return &asr;
  case EctValueConstants::kCmpGt:
  case EctValueConstants::kCmpGe:
  case EctValueConstants::kCmpLt:
  case EctValueConstants::kCmpLe:
  case EctValueConstants::kCmpEq:
  case EctValueConstants::kCmpNe: return &cmp;
  case EctValueConstants::kAnd: return &bitAnd;
  case EctValueConstants::kXor: return &bitXor;
  case EctValueConstants::kIor: return &bitIor;
  default: return nullptr;
  }
}

bool IsComparison(int op) { return op >= EctValueConstants::kCmpGt && op <= EctValueConstants::kCmpNe; }

// Operators whose result depends on the bits above the size: their constant operands are
// taken at the size first, as the machine sees them.
bool ReadsOnlyTheSize(int op) {
  return IsComparison(op) || op == EctValueConstants::kDiv || op == EctValueConstants::kMod ||
         op == EctValueConstants::kLSR || op == EctValueConstants::kNot;
}

}  // namespace

EctCreationLimit::Hits EctCreationLimit::Counted() { return creationLimitHits; }

namespace ect {

Ref Create(int op, uint32_t size, const Ref& a, const Ref& b, unsigned budget) {
  return EctValueNumber::Create(op, size, a, b, budget);
}

Ref Fold(int op, uint32_t size, const Ref& a, const Ref& b) { return EctValueNumber::FoldConstants(op, size, a, b); }

}  // namespace ect

Ref EctValueNumber::Create(int op, const Ref& x, unsigned budget) {
  static const Factory::NotFactory notFactory;
  static const Factory::InvFactory invFactory;
  static const Factory::NegFactory negFactory;
  const Factory::UnaryFactory* factory = op == kNot   ? static_cast<const Factory::UnaryFactory*>(&notFactory)
                                         : op == kInv ? static_cast<const Factory::UnaryFactory*>(&invFactory)
                                         : op == kNeg ? static_cast<const Factory::UnaryFactory*>(&negFactory)
                                                      : nullptr;
  if (!factory) EctInternalError("EctValueNumber::Create(op, vn)", "Not a unary operator");
  Ref r = x;
  if (factory->Fold(r)) return r;
  r = factory->Canonicalize(x);
  if (!r.SameValue(x)) return r;
  r = factory->Simplify(x);
  if (!r.SameValue(x)) return r;
  if (budget != 0) {
    r = factory->Rewrite(x, budget);
    if (!r.SameValue(x)) return r;
  }
  return factory->Make(x.Size(), x);
}

Ref EctValueNumber::Create(int op, uint32_t size, const Ref& first, const Ref& second, unsigned budget) {
  Ref a = first;
  Ref b = second;
  for (int round = 0;; ++round) {
    const int op0 = op;
    const Factory::BinaryFactory* factory = GetFactory(op);
    if (Ref result = factory->Fold(op, size, a, b)) return result;
    factory->Normalize(op, size, a, b);
    if (op != op0) {
      if (round < kRestartLimit) continue;
      creationLimitHits.Count(op0, op);
      return GetFactory(op)->Make(op, size, a, b);
    }
    if (Ref result = factory->Fold(op, size, a, b)) return result;
    const Ref a0 = a;
    const Ref b0 = b;
    if (Ref result = factory->Simplify(op, size, a, b)) return result;
    if (budget != 0)
      if (Ref result = factory->Rewrite(op, size, a, b, budget)) return result;
    if (op == op0 && a.SameValue(a0) && b.SameValue(b0)) return factory->Make(op, size, a, b);
    if (round >= kRestartLimit) {
      creationLimitHits.Count(op0, op);
      return GetFactory(op)->Make(op, size, a, b);
    }
  }
}

Ref EctValueNumber::CreateWidest(int op, const Ref& first, const Ref& second, unsigned budget) {
  return Create(op, std::max(first.Size(), second.Size()), first, second, budget);
}

Ref EctValueNumber::Create(int op, uint32_t size, const Ref& first, const Ref& second, const Ref& carry) {
  if (op != kAddC && op != kSubC) EctInternalError("EctValueNumber::Create(3)", "Illegal operator");
  Ref a = first;
  Ref b = second;
  Ref c = carry;
  ResizeIfConstant(size, a);
  ResizeIfConstant(size, b);
  ResizeIfConstant(size, c);
  if (op == kAddC) {
    OrderOperands(a, b);
    return Create(kAdd, size, a, Create(kAdd, size, b, c, 10), 10);
  }
  return Create(kSub, size, Create(kSub, size, a, b, 10), c, 10);
}

Factory::BinaryFactory* EctValueNumber::GetFactory(int op) {
  const Factory::BinaryFactory* factory = BinaryFactoryOf(op);
  if (!factory) EctInternalError("EctValueNumber::GetFactory", "Not a binary operator");
  return const_cast<Factory::BinaryFactory*>(factory);
}

Ref EctValueNumber::CmpFactory(int op, const Ref& first, const Ref& second) {
  const uint64_t a = Bits(first);
  const uint64_t b = Bits(second);
  switch (op) {
  case kCmpGt: return Literal(a > b);
  case kCmpGe: return Literal(a >= b);
  case kCmpLt: return Literal(a < b);
  case kCmpLe: return Literal(a <= b);
  case kCmpEq: return Literal(a == b);
  case kCmpNe: return Literal(a != b);
  default: EctInternalError("EctValueNumber::CmpFactory", "Illegal operator");
  }
}

int EctValueNumber::FlipCondition(int op) {
  switch (op) {
  case kCmpGt: return kCmpLt;
  case kCmpGe: return kCmpLe;
  case kCmpLt: return kCmpGt;
  case kCmpLe: return kCmpGe;
  case kCmpEq: return kCmpEq;
  case kCmpNe: return kCmpNe;
  default: EctInternalError("EctValueNumber::FlipCondition", "Not a conditional operator");
  }
}

Ref EctValueNumber::FoldConstants(int op, uint32_t size, const Ref& first, const Ref& second) {
  const bool unary = op == kNot || op == kInv || op == kNeg;
  if (!first.IsConstant() || (!unary && !second.IsConstant())) return Ref();
  uint64_t a = Bits(first);
  uint64_t b = unary ? 0 : Bits(second);
  if (size > 0 && size < 64 && ReadsOnlyTheSize(op)) {
    a &= LowMaskBits(size);
    if (op != kLSR) b &= LowMaskBits(size);
  }
  const auto signedA = int64_t(SignExtend(a, size));
  const auto signedB = int64_t(SignExtend(b, size));
  switch (op) {
  case kNot: return Literal(a == 0);
  case kInv: return Literal(~a);
  case kNeg: return Literal(0 - a);
  case kUCast: return Literal(a & LowMaskBits(unsigned(std::min<uint64_t>(b, 64))));
  case kSCast: return Literal(SignExtend(a, unsigned(std::min<uint64_t>(b, 64))));
  case kMul: return Literal(a * b);
  case kDiv: return b == 0 ? Ref() : Literal(a / b);
  case kMod: return b == 0 ? Ref() : Literal(a % b);
  case kSDiv:
  case kSMod: {
    if (signedB == 0) return Ref();
    // The one quotient that does not fit: the most negative value divided by -1.
    if (signedA == INT64_MIN && signedB == -1) return Literal(op == kSDiv ? uint64_t(signedA) : 0);
    return Literal(uint64_t(op == kSDiv ? signedA / signedB : signedA % signedB));
  }
  case kAdd: return Literal(a + b);
  case kSub: return Literal(a - b);
  // Counts of 64 or more shift every bit out, as the machine's shifts do.
  case kLSL: return Literal(b >= 64 ? 0 : a << b);
  case kLSR: return Literal(b >= 64 ? 0 : a >> b);
  case kASR: return Literal(uint64_t(signedA >> std::min<uint64_t>(b, 63)));
  case kCmpGt:
  case kCmpGe:
  case kCmpLt:
  case kCmpLe:
  case kCmpEq:
  case kCmpNe: return CmpFactory(op, Literal(a), Literal(b));
  case kAnd: return Literal(a & b);
  case kXor: return Literal(a ^ b);
  case kIor: return Literal(a | b);
  default: return Ref();
  }
}

bool EctValueNumber::OrderOperands(Ref& p, Ref& q) {
  bool swapped = false;
  auto swap = [&] {
    std::swap(p, q);
    swapped = !swapped;
  };
  if (p->Id() >= q->Id() && !p.SameValue(q)) swap();
  if (p.IsConstant() && !q.IsConstant()) swap();
  if (q->IsSegment() && !p->IsSegment()) swap();
  if (q.IsBaseAddress() && !p.IsBaseAddress()) swap();
  if (q.IsLocation() && !p.IsLocation()) swap();
  return swapped;
}

void EctValueNumber::ResizeIfConstant(uint32_t size, Ref& x) {
  if (x.IsConstant() && size != 0) x = x->ResizeConstant(size);
}

void EctValueNumber::ReassociateConstants(int op, uint32_t size, Ref& a, Ref& b) {
  // An operand node narrower than the request has dropped bits; its constant cannot join.
  auto opNode = [op, size](const Ref& x) { return IsWithConstant(x, op) && x.Size() >= size; };
  if (opNode(a) && opNode(b) && a.Size() == b.Size() && First(a).Size() == First(b).Size()) {
    const Ref x = First(a);
    const Ref y = First(b);
    const Ref c1 = Second(a);
    const Ref c2 = Second(b);
    b = FoldConstants(op, size, c1, c2);
    a = Create(op, x.Size(), x, y, 10);
  }
  if (b.IsConstant() && opNode(a)) {
    const Ref c1 = Second(a);
    const Ref folded = FoldConstants(op, size, c1->ResizeConstant(size), b->ResizeConstant(size));
    a = Ref(First(a));
    b = folded;
    return;
  }
  if (opNode(b) && !First(b).IsConstant() && !a.IsConstant() && First(b).Size() == a.Size()) {
    const Ref z = First(b);
    const Ref c = Second(b);
    a = Create(op, size, a, z, 10);
    b = c;
  }
}

Ref EctValueNumber::CreateCast(uint32_t toSize, uint32_t fromSize, bool isSigned, const Ref& value, unsigned budget) {
  Ref v = value;
  if (v.IsConstant()) {
    if (isSigned) return Literal(SignExtend(Bits(v), fromSize) & LowMaskBits(toSize));
    return Literal(Bits(v) & LowMaskBits(fromSize));
  }
  if (isSigned) {
    if (v.Size() == fromSize && fromSize == toSize) return v;
    if (IsSignExtension(v) && v.Size() == toSize && BitCount(v) == fromSize) return v;
    if (IsZeroExtension(v) && v.Size() == toSize && BitCount(v) == fromSize) v = Ref(First(v));
    else if (Is(v, kAnd) && Second(v).LowMaskWidth() >= int(fromSize)) v = Ref(First(v));
    return Create(kSCast, toSize, v, Literal(fromSize), budget);
  }
  uint32_t n = fromSize;
  if (Is(v, kLSR)) {
    const int64_t k = ConstantIn(Second(v), 1, 63);
    if (k > 0) n = std::min<uint32_t>(fromSize, v.Size() > uint32_t(k) ? v.Size() - uint32_t(k) : 0);
  }
  if (v.Size() == fromSize && fromSize == toSize) return v;
  if (v.Size() == toSize) return CreateWidest(kAnd, v, Ref::LowMask(n), Less(budget));
  if (IsWithConstant(v, kAnd)) {
    const Ref& x = First(v);
    if (v.Size() <= x.Size() && fromSize <= v.Size() && toSize <= x.Size())
      return Create(kAnd, toSize, x, FoldConstants(kAnd, toSize, Ref::LowMask(n), Second(v)), budget);
  }
  if (IsWithConstant(v, kAnd) || IsWithConstant(v, kIor) || IsWithConstant(v, kXor)) {
    const int op = v.Flag();
    return CreateWidest(op, CreateCast(toSize, fromSize, false, First(v), Less(budget)),
                        FoldConstants(kAnd, toSize, Ref::LowMask(n), Second(v)), Less(budget));
  }
  if (Is(v, kIor) && IsWithConstant(First(v), kAnd) && IsWithConstant(Second(v), kAnd)) {
    const uint64_t m = LowMaskBits(std::min(fromSize, toSize));
    const Ref& left = First(v);
    const Ref& right = Second(v);
    return Create(kIor, toSize,
                  Create(kAnd, toSize, First(left), Literal(Bits(Second(left)) & m), Less(budget)),
                  Create(kAnd, toSize, First(right), Literal(Bits(Second(right)) & m), Less(budget)), Less(budget));
  }
  return Create(kUCast, toSize, v, Literal(fromSize), budget);
}

Ref EctValueNumber::CreateLowBits(const Ref& value, unsigned n, unsigned budget) {
  const Ref m = Ref::LowMask(n);
  const unsigned b = budget ? budget - 1 : 1;
  Ref v = value;
  if (IsWithConstant(v, kAnd) && Second(v).LowMaskWidth() >= int(n)) v = Ref(First(v));
  if (IsZeroExtension(v) && First(v).Size() == n && BitCount(v) == n) return CreateWidest(kAnd, First(v), m, b);
  if ((IsSignExtension(v) || IsZeroExtension(v)) && BitCount(v) >= n && n < v.Size())
    return CreateLowBits(First(v), n, b);
  return Create(kAnd, n, Create(kAnd, v.Size(), v, m, b), m, b);
}

void EctValueNumber::SplitFactor(const Ref& x, uint32_t size, Ref& base, Ref& factor) {
  if (Is(x, kMul)) {
    base = First(x);
    factor = Second(x);
    return;
  }
  if (IsWithConstant(x, kLSL)) {
    base = First(x);
    factor = FoldConstants(kLSL, size, Literal(1), Second(x));
    return;
  }
  base = x;
  factor = Literal(1);
}

// The rule hooks every binary factory starts from.

Ref Factory::BinaryFactory::Fold(int op, uint32_t size, const Ref& a, const Ref& b) const {
  return EctValueNumber::FoldConstants(op, size, a, b);
}

void Factory::BinaryFactory::Normalize(int&, uint32_t size, Ref& a, Ref& b) const {
  EctValueNumber::ResizeIfConstant(size, a);
  EctValueNumber::ResizeIfConstant(size, b);
}

Ref Factory::BinaryFactory::Simplify(int, uint32_t, Ref, Ref) const { return Ref(); }

Ref Factory::BinaryFactory::Rewrite(int&, uint32_t, Ref&, Ref&, unsigned) const { return Ref(); }

Ref Factory::CreateCarry(int op, uint32_t n, const Ref& a, const Ref& b, const Ref& r) {
  using enum EctValueConstants::Operator;
  if (op != kAdd && op != kSub) FatalGeneralError("EctValueNumberFactory::CreateCarry - Illegal operator");
  auto top = [&](const Ref& x) {
    return EctValueNumber::CreateLowBits(EctValueNumber::CreateWidest(kLSR, x, Literal(n - 1), 10), 1, 10);
  };
  const Ref topA = top(a);
  const Ref topB = top(b);
  const Ref topR = top(r);
  auto bitAnd = [](const Ref& x, const Ref& y) { return EctValueNumber::Create(kAnd, 1, x, y, 10); };
  auto flipped = [](const Ref& x) { return EctValueNumber::Create(kXor, 1, x, Literal(1), 10); };
  const Ref t1 = op == kAdd ? bitAnd(topA, flipped(topR)) : bitAnd(topR, flipped(topA));
  const Ref t2 = op == kAdd ? bitAnd(topB, flipped(topR)) : bitAnd(topB, flipped(topA));
  const Ref t3 = op == kAdd ? bitAnd(topA, topB) : bitAnd(topB, topR);
  for (const Ref* term : {&t1, &t2, &t3})
    if (term->IsConstantEqual(1)) return *term;
  if (t1.IsConstantEqual(0) && t2.IsConstantEqual(0) && t3.IsConstantEqual(0)) return t1;
  return EctValueNumber::Create(kIor, 1, EctValueNumber::Create(kIor, 1, t1, t2, 10), t3, 10);
}

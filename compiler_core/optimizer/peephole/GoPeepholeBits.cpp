// What the peephole pass knows of a node's bits, computed bottom-up from its operands, and
// which bits of each operand a node's consumers need, handed top-down.
#include "compiler_core/optimizer/peephole/GoPeepholeImpl.h"

#include "compiler_core/optimizer/adapter/GoNodeUtilities.h"
#include "compiler_core/optimizer/canonical/GoCanonicalizeImpl.h"
#include "compiler_core/optimizer/ir/GoAccessNodes.h"
#include "compiler_core/optimizer/ir/GoExprNodes.h"
#include "compiler_core/parser/tqf_specific/objects/PaType.h"

uint64_t GoPeepholeSmear(uint64_t mask) {
  for (int shift = 1; shift < 64; shift <<= 1) mask |= mask >> shift;
  return mask;
}

bool GoPeepholeIsInteger(PaType* type) { return GoIsIntegerType(type) && !GoIsBoolType(type); }

int32_t GoPeepholeBits(PaType* type) { return GoBitsOf(type); }

int64_t GoPeepholeWiden(uint64_t bits, PaType* type) {
  const int32_t width = GoPeepholeBits(type);
  bits &= GoBitWidthMask(width);
  if (width < 64 && type->IsSigned() && (bits >> (width - 1)) != 0) bits |= ~GoBitWidthMask(width);
  return static_cast<int64_t>(bits);
}

PaType* GoPeepholeNarrower(PaType* a, PaType* b) {
  if (!a || !b) return a ? a : b;
  return GoPeepholeBits(b) < GoPeepholeBits(a) ? b : a;
}

PaType* GoPeepholeWider(PaType* a, PaType* b) {
  if (!a || !b) return a ? a : b;
  return GoPeepholeBits(b) > GoPeepholeBits(a) ? b : a;
}

namespace {

// Integer types strictly narrower than `type`, from the widest down, with their signedness.
template <class Accept>
PaType* NarrowestOf(PaType* type, bool isSigned, Accept accept) {
  PaType* best = nullptr;
  PaType* start = isSigned ? static_cast<PaType*>(type->SignedType()) : type->UnsignedType();
  for (PaType* candidate = start ? start->NextLesserInteger() : nullptr; candidate && !GoIsBoolType(candidate);
       candidate = candidate->NextLesserInteger()) {
    PaType* typed = isSigned ? static_cast<PaType*>(candidate->SignedType()) : candidate->UnsignedType();
    if (!typed || !accept(GoPeepholeBits(typed))) break;
    best = typed;
  }
  return best;
}

// The smallest signed type below `type` whose values sign-extend to the constant.
PaType* SignedFitOfConstant(PaType* type, uint64_t bits) {
  const int64_t value = GoPeepholeWiden(bits, type);
  return NarrowestOf(type, true, [&](int32_t width) {
    const int64_t low = -(int64_t{1} << (width - 1));
    return value >= low && value <= -low - 1;
  });
}

// Shifts a pair of bit masks by a constant count as the node's shift does.
void ShiftFacts(const GoExprCvm* node, const GoPeepholeInfo& a, uint64_t count, GoPeepholeInfo& result) {
  const int32_t width = GoPeepholeBits(node->Type());
  const uint64_t mask = GoBitWidthMask(width);
  if (node->Kind() == go_shl) {
    result.known = (a.known << count) & mask;
    result.possible = (a.possible << count) & mask;
    return;
  }
  const uint64_t sign = uint64_t{1} << (width - 1);
  const uint64_t high = mask & ~(mask >> count);
  result.known = a.known >> count;
  result.possible = a.possible >> count;
  if (!node->Type()->IsSigned() || !(a.possible & sign)) return;
  result.possible |= high;
  if (a.known & sign) result.known |= high;
}

// The bits of a + b: exact where no unknown bit or unknown carry
// reaches.
void AddFacts(uint64_t ka, uint64_t pa, uint64_t kb, uint64_t pb, uint64_t mask, GoPeepholeInfo& result) {
  const uint64_t sum = ka + kb;
  const uint64_t knownCarries = sum ^ ka ^ kb;
  const uint64_t possibleCarries = (pa + pb) ^ pa ^ pb;
  // Carries grow with the operands, so a carry is known where the smallest and the largest
  // sums agree on it.
  const uint64_t unknown = (ka ^ pa) | (kb ^ pb) | (possibleCarries ^ knownCarries);
  result.known = sum & ~unknown & mask;
  result.possible = (sum | unknown) & mask;
}

int TrailingZeros(uint64_t possible, int32_t width) {
  int zeros = 0;
  while (zeros < width && !(possible & (uint64_t{1} << zeros))) ++zeros;
  return zeros;
}

void OperationFacts(GoExprCvm* node, const GoPeepholeInfo* a, const GoPeepholeInfo* b, GoPeepholeInfo& result) {
  const int32_t width = GoPeepholeBits(node->Type());
  const uint64_t mask = GoBitWidthMask(width);
  const GoConstCvm* count = node->Op2() ? node->Op2()->AsConst() : nullptr;
  switch (node->Kind()) {
  case go_complement:
    result.known = ~a->possible & mask;
    result.possible = ~a->known & mask;
    break;
  case go_add:
    AddFacts(a->known, a->possible, b->known, b->possible, mask, result);
    break;
  case go_sub: {
    // a - b is a + ~b + 1.
    GoPeepholeInfo partial;
    AddFacts(a->known, a->possible, ~b->possible & mask, ~b->known & mask, mask, partial);
    AddFacts(partial.known, partial.possible, 1, 1, mask, result);
    break;
  }
  case go_mul: {
    // The product has at least as many low zeros as its factors together.
    const int zeros = TrailingZeros(a->possible, width) + TrailingZeros(b->possible, width);
    result.known = 0;
    result.possible = zeros >= width ? 0 : mask & ~GoBitWidthMask(zeros);
    break;
  }
  case go_rem:
    if (!node->Type()->IsSigned() && b->known == b->possible && b->known != 0) {
      // Below the divisor and never above the dividend.
      result.known = 0;
      result.possible = GoPeepholeSmear(b->known - 1) & GoPeepholeSmear(a->possible);
    }
    break;
  case go_shl:
  case go_shr:
    if (count && static_cast<uint64_t>(count->Value64()) < static_cast<uint64_t>(width))
      ShiftFacts(node, *a, static_cast<uint64_t>(count->Value64()), result);
    break;
  case go_and:
    result.known = a->known & b->known;
    result.possible = a->possible & b->possible;
    break;
  case go_or:
    result.known = a->known | b->known;
    result.possible = a->possible | b->possible;
    break;
  case go_xor:
    result.known = (a->known & ~b->possible) | (b->known & ~a->possible);
    result.possible = (a->possible & ~b->known) | (b->possible & ~a->known);
    break;
  default:
    break;
  }
}

void ConversionFacts(GoExprCvm* node, const GoPeepholeInfo& a, GoPeepholeInfo& result) {
  PaType* from = node->Op1()->Type();
  if (!GoPeepholeIsInteger(from)) return;
  const int32_t fromWidth = GoPeepholeBits(from);
  const uint64_t mask = GoBitWidthMask(GoPeepholeBits(node->Type()));
  result.known = a.known & mask;
  result.possible = a.possible & mask;
  if (GoTypesCompatible(from, node->Type()) != 2) return;
  // A signed value widened: the new high bits copy its sign.
  const uint64_t sign = uint64_t{1} << (fromWidth - 1);
  const uint64_t high = mask & ~GoBitWidthMask(fromWidth);
  if (a.possible & sign) result.possible |= high;
  if (a.known & sign) result.known |= high;
}

void SignExtensionFacts(GoExprCvm* node, const GoPeepholeInfo& a, GoPeepholeInfo& result) {
  const int32_t field = node->AsBit(go_sign_extend)->AccessSize();
  const uint64_t mask = GoBitWidthMask(GoPeepholeBits(node->Type()));
  const uint64_t low = GoBitWidthMask(field);
  const uint64_t sign = uint64_t{1} << (field - 1);
  result.known = a.known & low;
  result.possible = a.possible & low;
  if (a.possible & sign) result.possible |= mask & ~low;
  if (a.known & sign) result.known |= mask & ~low;
}

// The narrow signed type the node's shape proves, beside what its bits prove.
PaType* ShapeSigned(GoExprCvm* node, const GoPeepholeInfo* a, const GoPeepholeInfo* b) {
  switch (node->Kind()) {
  case go_complement:
    return a->narrowSigned;
  case go_and: case go_or: case go_xor:
    return a->narrowSigned && b->narrowSigned ? GoPeepholeWider(a->narrowSigned, b->narrowSigned) : nullptr;
  case go_shr:
    return node->Type()->IsSigned() && node->Op2()->AsConst() ? a->narrowSigned : nullptr;
  case go_convert: {
    PaType* from = node->Op1()->Type();
    if (!GoPeepholeIsInteger(from)) return nullptr;
    const int32_t category = GoTypesCompatible(from, node->Type());
    if (category == 2) return a->narrowSigned ? a->narrowSigned : from;
    // An unsigned value zero-extended keeps its bits, not its sign: 0xFFE0 as an unsigned
    // int sign-extends from a byte, as a long it does not; its bits alone tell.
    if (category == 0) return a->narrowSigned;
    return nullptr;
  }
  default:
    return nullptr;
  }
}

}  // namespace

PaType* GoPeepholeNarrowUnsigned(PaType* type, uint64_t possible) {
  return NarrowestOf(type, false, [&](int32_t bits) { return (possible >> bits) == 0; });
}

const GoPeepholeInfo* GoPeepholeImpl::InfoOf(const GoExprCvm* node) const {
  const auto found = info_.find(node->CreationNumber());
  return found == info_.end() ? nullptr : &found->second;
}

GoPeepholeDemand GoPeepholeImpl::FullDemand(PaType* type) {
  GoPeepholeDemand demand;
  demand.type = type;
  if (GoPeepholeIsInteger(type)) demand.mask = GoBitWidthMask(GoPeepholeBits(type));
  return demand;
}

const GoPeepholeInfo& GoPeepholeImpl::Analyse(GoExprCvm* node, const GoPeepholeDemand&) {
  GoPeepholeInfo result;
  PaType* type = node->Type();
  if (!GoPeepholeIsInteger(type)) return info_[node->CreationNumber()] = result;
  const int32_t width = GoPeepholeBits(type);
  const uint64_t mask = GoBitWidthMask(width);
  result.possible = mask;
  const GoPeepholeInfo* a = node->Op1() ? InfoOf(node->Op1()) : nullptr;
  const GoPeepholeInfo* b = node->Op2() ? InfoOf(node->Op2()) : nullptr;
  const bool unary = a && !node->Op2();
  const bool binary = a && b;
  PaType* shapeSigned = nullptr;
  if (const GoConstCvm* constant = node->AsConst(); constant && constant->IsInteger()) {
    result.known = result.possible = static_cast<uint64_t>(constant->Value64()) & mask;
    shapeSigned = SignedFitOfConstant(type, result.known);
  } else if (node->Kind() >= go_gt && node->Kind() <= go_ne) {
    result.possible = 1;
  } else if (node->Kind() == go_convert && unary) {
    ConversionFacts(node, *a, result);
    shapeSigned = ShapeSigned(node, a, nullptr);
  } else if (node->Kind() == go_sign_extend && unary) {
    SignExtensionFacts(node, *a, result);
  } else if (node->Kind() == go_bit_load && node->AsBit(go_bit_load) && !type->IsSigned()) {
    result.possible = GoBitWidthMask(node->AsBit(go_bit_load)->AccessSize()) & mask;
  } else if ((unary && node->Kind() == go_complement) || binary) {
    OperationFacts(node, a, b, result);
    shapeSigned = ShapeSigned(node, a, b);
  } else if (const GoPeepholeInfo* facts = VariableFactsOf(node)) {
    result.known = facts->known & mask;
    result.possible = facts->possible & mask;
  }
  result.known &= result.possible;
  GoPeepholeChainFlags(node, a, b, result);
  // Bits alone: every value below the first bit that may be set.
  result.narrowUnsigned = GoPeepholeNarrowUnsigned(type, result.possible);
  PaType* fromBits = NarrowestOf(type, true, [&](int32_t bits) { return (result.possible >> (bits - 1)) == 0; });
  result.narrowSigned = GoPeepholeNarrower(fromBits, shapeSigned);
  if (result.narrowSigned && GoPeepholeBits(result.narrowSigned) >= width) result.narrowSigned = nullptr;
  return info_[node->CreationNumber()] = result;
}

GoPeepholeDemand GoPeepholeImpl::OperandDemand(const GoExprCvm* node, int position, const GoPeepholeDemand& demand) {
  const GoExprCvm* operand = position == 1 ? node->Op1() : node->Op2();
  GoPeepholeDemand result = FullDemand(operand->Type());
  if (!GoPeepholeIsInteger(node->Type()) || !GoPeepholeIsInteger(operand->Type())) return result;
  const uint64_t m = demand.mask;
  const int32_t width = GoPeepholeBits(node->Type());
  const uint64_t full = GoBitWidthMask(width);
  const GoConstCvm* constant = node->Op2() ? node->Op2()->AsConst() : nullptr;
  const uint64_t c = constant ? static_cast<uint64_t>(constant->Value64()) & full : 0;
  switch (node->Kind()) {
  case go_negate: case go_add: case go_sub: case go_mul:
    // A carry or borrow into a demanded bit depends on every bit below it.
    result.mask = GoPeepholeSmear(m);
    break;
  case go_shr:
    // A count keeps all its bits: one of 256 or more shifts everything out.
    if (position == 1 && constant && c < static_cast<uint64_t>(width)) {
      result.mask = (m << c) & full;
      // The bits shifted in copy the sign of a signed value.
      if (node->Type()->IsSigned() && (m & ~(full >> c))) result.mask |= uint64_t{1} << (width - 1);
    }
    break;
  case go_shl:
    if (position == 1 && constant && c < static_cast<uint64_t>(width)) result.mask = m >> c;
    break;
  case go_and:
    result.mask = position == 1 && constant ? m & c : m;
    break;
  case go_or:
    result.mask = position == 1 && constant ? m & ~c : m;
    break;
  case go_xor: case go_complement:
    result.mask = m;
    break;
  case go_convert: {
    const int32_t from = GoPeepholeBits(operand->Type());
    const uint64_t within = GoBitWidthMask(from);
    result.mask = m & within;
    if (GoTypesCompatible(operand->Type(), node->Type()) == 2 && (m & ~within))
      result.mask |= uint64_t{1} << (from - 1);
    break;
  }
  case go_sign_extend:
    result.mask = GoBitWidthMask(node->AsBit(go_sign_extend)->AccessSize()) & full;
    break;
  default:
    break;
  }
  return result;
}

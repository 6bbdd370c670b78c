// Matching a recognised loop against what a target registered: the value, count and pointer
// types the routine takes, found by widening or changing the signedness of the loop's types.
#include "compiler_core/optimizer/entry/GoLoopIdiomDescriptor.h"

#include "compiler_core/parser/tqf_specific/objects/PaType.h"
#include "compiler_core/util/scalar/SsValue.h"

namespace {

// The first of `type` and the integers above it (from the one above when `skipSelf`) for which
// `accept` gives a type.
template <typename Accept> PaType* FirstWidened(PaType* type, bool skipSelf, Accept accept) {
  // Only integers can be widened. The walk ends with null once no larger integer type is left.
  if (!PaIsInteger(type)) return nullptr;
  for (PaType* step = skipSelf ? type->NextLargerInteger() : type; step; step = step->NextLargerInteger())
    if (PaType* accepted = accept(step)) return accepted;
  return nullptr;
}

// Accepts an exact code only, without trying the other signedness as GoLoopIdiomAdaptType does.
PaType* WithCode(PaType* type, uint16_t code) { return type->Parst() == code ? type : nullptr; }

bool Representable(PaType* type, int64_t value) {
  // The sign bit holds no magnitude: a signed 8-bit type has 7 value bits, so 127 fits (below 128)
  // and 128 does not.
  const unsigned bits = type->BitWidth() - (type->IsSigned() ? 1 : 0);
  // From 63 bits on, every int64_t maximum fits, and the early answer keeps the shift from
  // overflowing.
  return bits >= 63 || value < (int64_t(1) << bits);
}

// Which of the descriptor's three memory attributes each operand is checked against.
constexpr int kInOrder[3] = {0, 1, 2};
// Operand 0 is checked against the second attribute and operand 1 against the first; operand 2
// keeps its own.
constexpr int kSwapped12[3] = {1, 0, 2};
constexpr int kSwapped23[3] = {0, 2, 1};

}  // namespace

// The one type code fills both value slots. The memory attributes stay 0, and AcceptPointers still
// checks non-null operands against them.
GoLoopIdiomDescriptor::GoLoopIdiomDescriptor(int32_t kind, int32_t routine, uint16_t typeCode,
                                             uint16_t countTypeCode, int32_t countMultiplier)
    : kind_(kind), routine_(routine), typeCodes_{typeCode, typeCode, countTypeCode},
      countMultiplier_(countMultiplier) {}

GoLoopIdiomDescriptor::GoLoopIdiomDescriptor(int32_t kind, int32_t routine, uint16_t typeCode1,
                                             uint16_t typeCode2, uint16_t typeCode3, uint16_t memory1,
                                             uint16_t memory2, uint16_t memory3)
    : kind_(kind), routine_(routine), typeCodes_{typeCode1, typeCode2, typeCode3}, memory_{memory1, memory2, memory3} {}

// Changes signedness only. Widening is left to FirstWidened, which calls this at each step.
PaType* GoLoopIdiomAdaptType(PaType* type, uint16_t code) {
  if (type->Parst() == code) return type;
  if (!PaIsInteger(type)) return nullptr;
  PaType* counterpart = type->IsSigned() ? type->UnsignedType() : type->SignedType();
  return counterpart && counterpart->Parst() == code ? counterpart : nullptr;
}

PaType* GoLoopIdiomPointerFor(PaType* pointer, uint16_t attribute) {
  PaType* pointedTo = pointer ? pointer->PointedToType() : nullptr;
  if (!pointedTo) return nullptr;
  // The result is the rebuilt pointer type, not the operand's own, so the match carries the type
  // the routine takes.
  PaType* wanted = pointedTo->WithMemoryAttribute(uint8_t(attribute))->PointerToAsIs();
  return wanted && pointer->IsConvertibleTo(wanted) ? wanted : nullptr;
}

bool GoLoopIdiomKindIsSmall(int32_t kind) { return kind >= 0 && kind <= 4; }

PaType* GoLoopIdiomDescriptor::AcceptFirstValue(const GoLoopIdiomCandidate& candidate) const {
  PaType* first = candidate.firstValueType;
  PaType* second = candidate.secondValueType;
  if (first->Parst() == typeCodes_[0]) return first;
  // An exact code was accepted above whatever the widths. A change of signedness is allowed only
  // between integers, and only if the first value is at least as wide as the second: 16 bits
  // against 32 is refused.
  if (!PaIsInteger(first) || !PaIsInteger(second) || first->BitWidth() < second->BitWidth()) return nullptr;
  return GoLoopIdiomAdaptType(first, typeCodes_[0]);
}

PaType* GoLoopIdiomDescriptor::AcceptSecondValue(const GoLoopIdiomCandidate& candidate) const {
  PaType* second = candidate.secondValueType;
  const uint16_t code = typeCodes_[1];
  if (second->Parst() == code) return second;
  // Reductions may accumulate in a wider type; searches compare in a strictly wider one.
  if (kind_ <= 2) return FirstWidened(second, false, [&](PaType* type) { return GoLoopIdiomAdaptType(type, code); });
  // Starts above the type itself, whose own code was tested at the top, and takes no change of
  // signedness on the way.
  if (kind_ <= 4) return FirstWidened(second, true, [&](PaType* type) { return WithCode(type, code); });
  return PaIsInteger(second) ? GoLoopIdiomAdaptType(second, code) : nullptr;
}

PaType* GoLoopIdiomDescriptor::AcceptCount(const GoLoopIdiomCandidate& candidate) const {
  PaType* count = candidate.countType;
  // A maximum of 0 means no limit. The check is also skipped when the count type cannot hold the
  // limit, since no count could then exceed it: with a limit of 1000, an unsigned 8-bit count
  // needs no test, as 1000 is not below 256.
  if (maxValue_ != 0 && PaIsInteger(count) && Representable(count, maxValue_)) {
    // With a limit in force, an unknown trip count cannot be shown to stay within it, so the
    // candidate is refused.
    if (!candidate.tripCount) return nullptr;
    const SsAbstractType& countType = *count->SsType();
    // Both sides are brought to the count type so that values of one type are compared.
    if (SsValue::Convert(*candidate.tripCount, countType) > SsValue::FromU64(countType, uint64_t(maxValue_)))
      return nullptr;
  }
  if (count->Parst() == typeCodes_[2]) return count;
  return FirstWidened(count, true, [&](PaType* type) { return WithCode(type, typeCodes_[2]); });
}

bool GoLoopIdiomDescriptor::AcceptPointers(const GoLoopIdiomCandidate& candidate, const int (&attributeOf)[3],
                                           PaType* (&accepted)[3]) const {
  for (int operand = 0; operand < 3; ++operand) {
    PaType* pointer = candidate.pointerTypes[operand];
    accepted[operand] = nullptr;
    if (!pointer) continue;
    // Null operands were skipped and stay null in the result. On failure the later entries are
    // left unwritten, so callers must not read the array after a false answer.
    accepted[operand] = GoLoopIdiomPointerFor(pointer, memory_[attributeOf[operand]]);
    if (!accepted[operand]) return false;
  }
  return true;
}

// Checks the kind, the value types, the count, the extra value and the pointers in that order.
// `match` is written only once all have passed, so a caller can try one descriptor after another
// with the same object.
bool GoLoopIdiomDescriptor::Match(const GoLoopIdiomCandidate& candidate, GoLoopIdiomMatch& match) const {
  if (candidate.kind != kind_) return false;
  PaType* first = AcceptFirstValue(candidate);
  // Each null result keeps the next check from running, so testing `count` alone covers all three.
  PaType* second = first ? AcceptSecondValue(candidate) : nullptr;
  PaType* count = second ? AcceptCount(candidate) : nullptr;
  // Presence must agree as well as value: a descriptor without an extra refuses a candidate that
  // has one.
  if (!count || candidate.hasExtra != hasExtra_ || (hasExtra_ && candidate.extra != extraValue_)) return false;
  PaType* pointers[3];
  bool swapped12 = false;
  bool swapped23 = false;
  if (!AcceptPointers(candidate, kInOrder, pointers)) {
    // Only kinds 2, 13 and 15 get a second try with two attributes exchanged. That call refills
    // `pointers` from the start, replacing what the failed one left.
    if (kind_ == 2)
      swapped12 = true;
    else if (kind_ == 13 || kind_ == 15)
      swapped23 = true;
    else
      return false;
    if (!AcceptPointers(candidate, swapped12 ? kSwapped12 : kSwapped23, pointers)) return false;
  }
  // The initialiser is positional and the struct lists the second value type before the first.
  // Pointers stay in the candidate's operand order even after an exchange; the swapped flags
  // report it.
  match = GoLoopIdiomMatch{routine_, second, first, count, {pointers[0], pointers[1], pointers[2]},
                           swapped12, swapped23, kind_ == 7, kind_ == 8, countMultiplier_};
  return true;
}

// Conversions as chains of single steps: through every integer width between the two, through
// the widest 32-bit integer between floating types and integers, and through the integer
// nearest a pointer's width; the target's cast control may step through a type of its own
// and call a same-width step free.
#include "compiler_core/codegen/forest/CgTransformSet.h"

#include "compiler_core/codegen/CgControls.h"
#include "compiler_core/codegen/CgCvm.h"
#include "compiler_core/codegen/CgCvmMaker.h"
#include "compiler_core/codegen/forest/CgTypeOperations.h"
#include "compiler_core/parser/tqf_specific/objects/PaType.h"
#include "compiler_core/util/FatalGeneralError.h"

namespace {

bool IsFloating(PaType* type) { return type && type->AsFloat(); }
bool IsFixedPoint(PaType* type) { return type && type->AsFixedPoint(); }

// A scalar type stands for its code's canonical type; a pointer for itself. bool shares the
// code of an unsigned integer but is no step of the integer ladder: the integer stands for it.
PaType* Canonical(PaType* type) {
  if (PaIsPointer(type)) return type;
  PaType* canonical = PaType::FromParst(type->Parst());
  if (!canonical) return type;
  if (canonical->BasicTypeKind() != pa_bool) return canonical;
  if (type->BasicTypeKind() != pa_bool) return type;
  PaIntegerType* integer = PaFindTypeOfAtLeastSize(type->Size());
  return integer ? integer->UnsignedType() : type;
}

// No chain of a sane target is this long; a longer one goes round in circles.
constexpr int kLongestChain = 64;

}  // namespace

CgTransformSet::Step CgTransformSet::NextCastStep(PaType* current, PaType* target) {
  // Widths are asked only of scalars: a structure has none.
  auto a = [current] { return current->BitWidth(); };
  auto b = [target] { return target->BitWidth(); };
  if (IsFixedPoint(current) || IsFixedPoint(target)) return {target, true};
  if (IsFloating(current)) {
    PaIntegerType* widest = CgWidestInteger32();
    if (!IsFloating(target) && !(PaIsInteger(target) && b() >= widest->BitWidth())) return {widest, true};
    return {target, true};
  }
  if (IsFloating(target)) {
    PaIntegerType* widest = CgWidestInteger32();
    if (!(PaIsInteger(current) && a() >= widest->BitWidth())) return NextCastStep(current, widest);
    return {target, true};
  }
  if (PaIsInteger(current)) {
    if (a() > b()) {
      PaIntegerType* lesser = current->NextLesserInteger();
      return {lesser && lesser->BitWidth() >= b() ? lesser : target, true};
    }
    if (a() < b()) {
      PaIntegerType* larger = current->NextLargerInteger();
      return {larger && larger->BitWidth() <= b() ? larger : target, true};
    }
    if (PaIsInteger(target)) return {target, false};
    return {target, true};
  }
  if (!PaIsPointer(current)) FatalGeneralError("Illegal type");
  if (a() != b()) {
    if (PaIsPointer(target)) return {target, true};
    if (!PaIsInteger(target)) FatalGeneralError("Illegal type");
    PaType* near = CgIntegerTypeNear(target, a());
    if (!target->IsSigned()) near = near->UnsignedType();
    return {near, near->BitWidth() != a()};
  }
  if (PaIsInteger(target)) return {target, false};
  return {target, true};
}

namespace {

// An ordering compare takes its signedness from its operand: a cast between integers of one
// size and opposite signedness under it is what makes `int < unsigned` an unsigned compare.
bool OrdersBySignedness(const CgCastCvm& cast, PaType* from, PaType* to) {
  const CgCvm* parent = cast.RawParent();
  if (!parent || (parent->Kind() != 35 && parent->Kind() != 36)) return false;
  return PaIsInteger(from) && PaIsInteger(to) && from->IsSigned() != to->IsSigned();
}

}  // namespace

CgCvm* CgTransformSet::SplitCast(CgCastCvm* cast) {
  // A conversion of a comparison is the comparison's truth, 0 or 1 in the conversion's type:
  // there is no value of the operands' width to step from, and without the conversion the
  // comparison would be left where a value is wanted.
  const CgCvm* compared = cast->RawOp1();
  if (compared && BeIsCompareKind(compared->Kind())) return cast;
  PaType* from = Canonical(cast->SourceType());
  PaType* to = Canonical(cast->Type());
  const uint16_t fromCode = from->Parst();
  const uint16_t toCode = to->Parst();
  CgCvm* value = nullptr;
  bool converts = false;
  if (fromCode != toCode) {
    PaType* current = from;
    uint16_t code = fromCode;
    for (int steps = 0; code != toCode; ++steps) {
      if (steps == kLongestChain) FatalGeneralError("Invalid via type used in cast chain");
      PaType* next = nullptr;
      bool step = true;
      if (current) {
        const Step chosen = NextCastStep(current, to);
        next = chosen.type;
        step = chosen.converts;
        if (PaIsInteger(current) && PaIsInteger(to) && current->Size() == to->Size() &&
            cast_.IsFreeConversion(code, toCode, cast))
          step = false;
        if (PaIsPointer(current) || PaIsPointer(to) || IsFixedPoint(current) || IsFixedPoint(to)) {
          const uint16_t via = cast_.NextViaType(code, next->Parst(), toCode);
          if (via != next->Parst()) {
            PaType* canonical = PaType::FromParst(via);
            next = canonical ? canonical : CgPointerTypeForCode(PaIsPointer(current) ? current : to, via);
          }
        }
      } else {
        next = PaType::FromParst(cast_.NextViaType(code, toCode, toCode));
      }
      if (!next) FatalGeneralError("Illegal type");
      const uint16_t nextCode = next->Parst();
      // int to unsigned char narrows through signed char: the last step costs no code, but
      // under an ordering compare it is what makes the compare unsigned.
      if (!step && value && OrdersBySignedness(*cast, current, next)) value = maker_.MakeCast(next, value, current);
      if (step) {
        converts = true;
        // The conversion the cast itself already is needs no node of its own.
        if (!(code == fromCode && nextCode == toCode)) {
          if (!value) value = cast->RawOp1()->Detach();
          value = maker_.MakeCast(next, value, current ? current : cast->SourceType());
        }
      }
      current = next;
      code = nextCode;
    }
  }
  if (value) {
    cast->ReplaceWith(value);
    delete cast;
    return value;
  }
  if (converts || OrdersBySignedness(*cast, from, to)) return cast;
  CgCvm* operand = cast->RawOp1()->Detach();
  cast->ReplaceWith(operand);
  delete cast;
  return operand;
}

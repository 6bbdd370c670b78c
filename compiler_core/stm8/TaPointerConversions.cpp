// Which pointers convert to which: a pointer converts to a pointer into the same memory or
// into a memory its memory widens to (the widenings of the memory settings), and only when
// the two pointees carry the same type attributes. Integers and pointers convert into each
// other, keeping their bits when equally wide.
#include "compiler_core/stm8/intrinsics/TaIntrinsic.h"
#include "compiler_core/parser/tqf_specific/objects/PaType.h"
#include "compiler_core/parser/tqf_specific/objects/PaTypeToOther.h"
#include "compiler_core/stm8/TaTargetObjects.h"
#include "compiler_core/util/scalar/SsAbstractType.h"

namespace {

constexpr uint16_t kNoMemory = 255;
constexpr unsigned kTypeAttributeShift = 32;
constexpr uint64_t kComparedAttributeBits = 0x7FFFFFFFu;

uint16_t PointeeMemory(const PaType* pointer) {
  const PaType* pointee = pointer->PointedToType();
  return pointee->HasMemoryAttribute() ? pointee->MemoryAttribute() : kNoMemory;
}

uint64_t PointeeTypeAttributes(const PaType* pointer) {
  return pointer->PointedToType()->QualifierWord() >> kTypeAttributeShift & kComparedAttributeBits;
}

// The width of an integer or pointer type code; 0 for other and unknown codes.
unsigned IntegerBits(uint16_t code) {
  const SsAbstractType* type = PaTypeToOther::Instance().TargetTypeOfParst(code);
  return type && type->AsIntegralBase() ? type->BitWidth() : 0;
}

}  // namespace

bool TBeTargetControl::PointerConvertible(PaType* from, PaType* to, ConversionMessage*) {
  if (!ConvertsTo(PointeeMemory(from), PointeeMemory(to))) return false;
  return PointeeTypeAttributes(from) == PointeeTypeAttributes(to);
}

uint32_t TBeTargetControl::MemoryAttributeConversion(uint16_t from, uint16_t to) {
  constexpr uint32_t kRefused = 0, kAsIs = 1, kChanged = 2;
  if (from == to) return kAsIs;
  unsigned fromBits = IntegerBits(from);
  unsigned toBits = IntegerBits(to);
  if (fromBits == 0 || toBits == 0) return kRefused;
  return fromBits == toBits ? kAsIs : kChanged;
}

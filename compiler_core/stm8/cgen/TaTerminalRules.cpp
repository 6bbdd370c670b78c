// Constants by value, conversions by the sizes and signedness of both types, memory accesses
// by the memory of their address and block moves by their pointers and size.
#include "compiler_core/stm8/cgen/TaTerminalRules.h"

#include "compiler_core/util/FatalGeneralError.h"
#include "compiler_core/stm8/data/TcType.h"
#include "compiler_core/parser/tqf_specific/objects/PaTypeToOther.h"
#include "compiler_core/util/scalar/SsAbstractType.h"
#include "compiler_core/stm8/cgen/TaTerminals.h"

using namespace TaTerminal;

namespace {

// Turns type codes, constant values and sizes into terminal numbers. Each rule reduces its codes
// to a Shape and then picks by width, mostly through ByBits; the pointer codes below are compared
// directly, because a Shape does not say which memory a pointer reaches. A combination without a
// terminal comes back as kUnhandled, which the caller has to deal with. No rule keeps state
// between calls, so the answer follows from the arguments alone.
constexpr uint16_t kFarPointer = 13;
constexpr uint16_t kHugePointer = 14;
constexpr uint16_t kEepromPointer = 15;

}  // namespace

namespace ta_terminal {

// A code beyond the basic types is one of the front end's further integer types: its target
// scalar type tells its width and signedness.
Shape Shape::Of(uint16_t code) {
  Shape shape;
  if (!TcType::IsValidNumber(code)) {
    // An unknown or non-integral type leaves the shape empty; its 0 bits then make ByBits answer
    // kUnhandled.
    const SsAbstractType* type = PaTypeToOther::Instance().TargetTypeOfParst(code);
    if (!type || !type->AsIntegralBase()) return shape;
    shape.bits = type->BitWidth();
    shape.isSigned = type->IsSigned();
    return shape;
  }
  const TcType::Entry& entry = TcType::Info(code);
  shape.bits = unsigned(entry.size) * 8;
  shape.isFloat = entry.isFloat;
  // A float is reported as unsigned whatever its entry says, so code that treats floats apart has
  // to test isFloat before isSigned.
  shape.isSigned = entry.isSigned && !entry.isFloat;
  shape.isPointer = entry.isPointer;
  return shape;
}

int32_t ByBits(unsigned bits, int32_t byte, int32_t word, int32_t wide, int32_t longWord) {
  switch (bits) {
  case 8: return byte;
  case 16: return word;
  case 24: return wide;
  case 32: return longWord;
  default: return kUnhandled;
  }
}

int32_t ConstantTerminal(uint16_t code, uint32_t low) {
  const Shape shape = Shape::Of(code);
  // The second pattern has only the sign bit set, which is negative zero in IEEE single format, so
  // both zeros share a terminal.
  if (shape.isFloat) return (low == 0 || low == 0x80000000u) ? kFloatZero : kConst32;
  switch (shape.bits) {
  case 8:
    // The mask drops whatever lies above the byte: -2 held as 0xFFFFFFFE becomes 254 and is still
    // found.
    switch (low & 0xFF) {
    case 0: return kConst8Zero;
    case 1: return kConst8One;
    case 2: return kConst8Two;
    case 8: return kConst8Eight;
    case 16: return kConst8Sixteen;
    case 24: return kConst8TwentyFour;
    // The powers of two without a terminal of their own; 1, 2, 8 and 16 are answered above.
    case 4:
    case 32:
    case 64:
    case 128: return kConst8SingleBit;
    case 254: return kConst8MinusTwo;
    case 255: return kConst8AllOnes;
    default: return kConst8;
    }
  case 16:
    switch (low & 0xFFFF) {
    case 0: return kConst16Zero;
    case 1: return kConst16One;
    case 2: return kConst16Two;
    case 0xFFFE: return kConst16MinusTwo;
    case 0xFFFF: return kConst16AllOnes;
    default: return kConst16;
    }
  case 24:
    switch (low & 0xFFFFFF) {
    case 0: return kConst24Zero;
    case 1: return kConst24One;
    case 2: return kConst24Two;
    case 0xFFFFFE: return kConst24MinusTwo;
    case 0xFFFFFF: return kConst24AllOnes;
    default: return kConst24;
    }
  case 32:
    switch (low) {
    case 0: return kConst32Zero;
    case 1: return kConst32One;
    case 2: return kConst32Two;
    case 0xFFFFFFFEu: return kConst32MinusTwo;
    case 0xFFFFFFFFu: return kConst32AllOnes;
    default: return kConst32;
    }
  default: return kUnhandled;
  }
}

int32_t CastTerminal(uint16_t fromCode, uint16_t toCode) {
  const Shape from = Shape::Of(fromCode);
  const Shape to = Shape::Of(toCode);
  if (from.isFloat) return to.isSigned ? kFloatToSigned : kFloatToUnsigned;
  if (to.isFloat) return from.isSigned ? kSignedToFloat : kUnsignedToFloat;
  if (from.bits > to.bits) return ByBits(to.bits, kNarrowTo8, kNarrowTo16, kNarrowTo24, kUnhandled);
  if (from.bits == to.bits) return ByBits(to.bits, kSameSize8, kSameSize16, kSameSize24, kSameSize32);
  // The source's signedness decides how a value is widened, not the target's: a signed byte 0xFF
  // going to an unsigned 16-bit type takes kWidenSignedTo16 and keeps the value -1 as 0xFFFF.
  if (!from.isSigned)
    return ByBits(to.bits, kUnhandled, kWidenUnsignedTo16, kWidenUnsignedTo24, kWidenUnsignedTo32);
  if (from.bits == 24) FatalGeneralError("`anonymous-namespace'::Visitor::Cast: No signed 24-bit types.");
  return ByBits(to.bits, kUnhandled, kWidenSignedTo16, kWidenSignedTo24, kWidenSignedTo32);
}

int32_t ReadTerminal(uint16_t code, uint16_t addressCode, bool isVolatile, bool speed) {
  const unsigned bits = Shape::Of(code).bits;
  // Subtracting v relies on each volatile read being numbered directly below its plain form;
  // renumbering the terminals has to keep these pairs together.
  const int32_t v = isVolatile ? 1 : 0;
  if (addressCode == kFarPointer) return ByBits(bits, kFarRead8 - v, kFarRead16 - v, kFarRead24 - v, kFarRead32 - v);
  if (addressCode == kHugePointer)
    return ByBits(bits, kHugeRead8 - v, kHugeRead16 - v, kHugeRead24 - v, kHugeRead32 - v);
  // The 32-bit read has a third form, so it is chosen by name; volatile takes precedence over
  // speed.
  const int32_t longWord = isVolatile ? kReadVolatile32 : speed ? kRead32Speed : kRead32;
  return ByBits(bits, kRead8 - v, kRead16 - v, kRead24 - v, longWord);
}

int32_t WriteTerminal(uint16_t code, uint16_t addressCode, bool speed) {
  const unsigned bits = Shape::Of(code).bits;
  switch (addressCode) {
  case kFarPointer: return ByBits(bits, kFarWrite8, kFarWrite16, kFarWrite24, kFarWrite32);
  case kHugePointer: return ByBits(bits, kHugeWrite8, kHugeWrite16, kHugeWrite24, kHugeWrite32);
  case kEepromPointer: return ByBits(bits, kEepromWrite8, kEepromWrite16, kEepromWrite24, kEepromWrite32);
  default: return ByBits(bits, kWrite8, kWrite16, kWrite24, speed ? kWrite32Speed : kWrite32);
  }
}

int32_t BlockMoveTerminal(uint16_t destination, uint16_t source, uint64_t size) {
  const unsigned to = Shape::Of(destination).bits;
  const unsigned from = Shape::Of(source).bits;
  const bool intoEeprom = destination == kEepromPointer;
  switch (to) {
  case 8: return ByBits(from, kMove8From8, kMove8From16, kMove8From24, kUnhandled);
  case 16: {
    // The EEPROM form is chosen before the size is looked at. Otherwise 255 bytes still take the
    // small form and 256 the general one; only moves between two 16-bit pointers make this
    // distinction.
    const int32_t word = intoEeprom ? kMoveEeprom16From16 : size < 256 ? kMove16From16Small : kMove16From16;
    return ByBits(from, kMove16From8, word, intoEeprom ? kMoveEeprom16From24 : kMove16From24, kUnhandled);
  }
  case 24: return ByBits(from, kMove24From8, kMove24From16, kMove24From24, kUnhandled);
  default: return kUnhandled;
  }
}

}  // namespace ta_terminal

// Location expressions of variables: register numbers in both operation forms, pieces in the
// order of each byte order, frame offsets only in the frame the frame base describes, and the
// locations DWARF is given nothing for.
#include "compiler_core/output/elf/writer/OgElfLocationExpression.h"

#include "compiler_core/output/cfi/ElfResourceNames.h"
#include "compiler_core/output/generator/OgModuleFunctions.h"
#include "compiler_core/output/locations/OgVariableLocation.h"
#include "compiler_core/util/scalar/SsIntegralType.h"
#include "tests/support/ConsoleStop.h"

#include <gtest/gtest.h>

namespace {

using Bytes = std::vector<uint8_t>;

// Sizes are in bits: R5 and R40 fill one byte each, X two, which gives the piece sizes expected
// below. Member order matters, since initializers run in declaration order: names must come first,
// and sp before the stack frame built on it.
struct Registers {
  OgCfiNamesRef names = OgCfiNames::CreateRoot();
  OgCfiResourceRef r5 = names.AddResource("R5", 8);
  OgCfiResourceRef r40 = names.AddResource("R40", 8);
  OgCfiResourceRef x = names.AddResource("X", 16);
  OgCfiResourceRef unnamed = names.AddResource("Q", 8);  // no DWARF number
  OgCfiResourceRef sp = names.AddResource("SP", 16);
  OgCfiFrameRef stack = names.AddStackFrame(sp, 3);
  OgCfiFrameRef overlay = names.AddStaticOverlayFrame(".overlay");

  // Q is left out on purpose; having no column here is what makes it a register DWARF cannot name.
  // R5 and R40 lie on either side of 31, the last number that fits in a one-byte register
  // operation.
  ElfResourceNames Columns() const {
    ElfResourceNames columns(-1);
    columns.AddResource(5, "R5", 8);
    columns.AddResource(40, "R40", 8);
    columns.AddResource(1, "X", 16);
    columns.AddResource(2, "SP", 16);
    return columns;
  }
};

// The pool is static so that an interned tuple outlives this call and the returned location can go
// on referring to it.
OgVariableLocation InRegisters(const DiResourceTuple::Elements& pieces) {
  static DiResourceTuplePool pool;
  return OgVariableLocation::FromRegisters(pool.Intern(pieces));
}

Bytes Expression(const OgVariableLocation& location, const Registers& t, bool littleEndian, uint32_t byteSize = 0) {
  const ElfResourceNames columns = t.Columns();
  // The translator takes the columns by address, so they are a named local that lives until the
  // expression is built.
  const ByteVector out =
      OgElfLocationExpression(location, ElfResourceIndexTranslator(t.names, &columns), littleEndian, byteSize);
  return out.Bytes();
}

// A variable the optimizer keeps in fewer bits than its declared type has gets the high part it
// does not keep as an empty piece (not available), at the lowest address on a big-endian target.
TEST(OgElfLocationExpression, RegisterPieces) {
  const Registers t;
  using E = DiResourceTuple::Element;
  struct Case {
    const char* what;
    // From the most significant part down: big-endian output keeps this order, little-endian
    // output reverses it.
    DiResourceTuple::Elements pieces;
    uint32_t byteSize;  // of the declared type; 0: not known
    // Empty when no expression is to be written.
    Bytes bigEndian, littleEndian;
  };
  // 0x50 + n names register n up to 31, and 0x90 takes a larger number as an operand. 0x93 ends a
  // piece with its size in bytes, 0x9d one with its size and offset in bits. For a long in R40 and
  // R5, 16 of 32 bits are kept, so an empty two-byte piece (0x93, 2) stands first on big-endian
  // and last on little-endian.
  const Case cases[] = {
      {"one whole register", {E(t.r5)}, 0, {0x55}, {0x55}},
      {"a number past 31", {E(t.r40)}, 0, {0x90, 0x28}, {0x90, 0x28}},
      {"two whole bytes", {E(t.r40), E(t.r5)}, 0,
       {0x90, 0x28, 0x93, 1, 0x55, 0x93, 1}, {0x55, 0x93, 1, 0x90, 0x28, 0x93, 1}},
      {"part of one register", {E(t.x, 8, 8)}, 0, {0x51, 0x9d, 8, 8}, {0x51, 0x9d, 8, 8}},
      {"a whole register beside a part", {E(t.x), E(t.r5, 4, 0)}, 0,
       {0x51, 0x93, 2, 0x55, 0x9d, 4, 0}, {0x55, 0x9d, 4, 0, 0x51, 0x93, 2}},
      {"a register DWARF cannot name", {E(t.r5), E(t.unnamed)}, 0, {}, {}},
      {"a value held whole in its type's size", {E(t.x)}, 2, {0x51}, {0x51}},
      {"an int in one byte", {E(t.r5)}, 2, {0x93, 1, 0x55, 0x93, 1}, {0x55, 0x93, 1, 0x93, 1}},
      {"a long in one word", {E(t.x)}, 4, {0x93, 2, 0x51, 0x93, 2}, {0x51, 0x93, 2, 0x93, 2}},
      {"a long in two bytes", {E(t.r40), E(t.r5)}, 4,
       {0x93, 2, 0x90, 0x28, 0x93, 1, 0x55, 0x93, 1}, {0x55, 0x93, 1, 0x90, 0x28, 0x93, 1, 0x93, 2}},
      {"a char in part of a register", {E(t.x, 4, 0)}, 1,
       {0x9d, 4, 0, 0x51, 0x9d, 4, 0}, {0x51, 0x9d, 4, 0, 0x9d, 4, 0}},
      {"a narrowed value in a register DWARF cannot name", {E(t.unnamed)}, 2, {}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(Expression(InRegisters(c.pieces), t, false, c.byteSize), c.bigEndian);
    EXPECT_EQ(Expression(InRegisters(c.pieces), t, true, c.byteSize), c.littleEndian);
  }
}

// 0x91 takes a signed LEB128 offset: -3 fits in one byte, 0x7d, while 200 needs two, its low seven
// bits 0x48 with the continuation bit (0xc8), then 1.
TEST(OgElfLocationExpression, FrameOffsetsCountFromTheFrameBaseOfTheStackFrame) {
  const Registers t;
  const OgFrameKindConcrete stack(false, nullptr, 0, t.stack), overlay(true, nullptr, 1, t.overlay),
      unnamed(false, nullptr, 2, OgCfiFrameRef());
  EXPECT_EQ(Expression(OgVariableLocation(nullptr, &stack, -3), t, true), (Bytes{0x91, 0x7d}));
  EXPECT_EQ(Expression(OgVariableLocation(nullptr, &stack, 200), t, false), (Bytes{0x91, 0xc8, 0x01}));
  EXPECT_EQ(Expression(OgVariableLocation(nullptr, &overlay, 2), t, true), Bytes{});
  EXPECT_EQ(Expression(OgVariableLocation(nullptr, &unnamed, 2), t, true), Bytes{});
}

TEST(OgElfLocationExpression, ConstantsAreNotPlacesAndStaticOrNoPlaceStops) {
  const Registers t;
  static const SsIntegralType word(16, false);
  EXPECT_EQ(Expression(OgVariableLocation(SsValue::FromU64(word, 7)), t, true), Bytes{});
  // A location without any place and one at a label both stop with a report, unlike the constant,
  // which just yields no bytes. The cast selects the label constructor.
  for (const OgVariableLocation& location : {OgVariableLocation(), OgVariableLocation(static_cast<OgAsmLabel*>(nullptr))})
    EXPECT_NE(StopReport([&] { Expression(location, t, true); }).find("Unknown OgVariableLocation"), std::string::npos);
}

}  // namespace

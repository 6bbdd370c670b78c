// The STM8 terminals of code-generator trees built here with STM8 type codes: constants by
// value, operations by width, goal and code model, copies by size, the fused update of a near
// long, and the refusals and stops.
#include "compiler_core/codegen/CgFunctionArgument.h"
#include "compiler_core/codegen/CgVariableLocation.h"
#include "compiler_core/diag/DiSourcePosition.h"
#include "compiler_core/stm8/data/TaModel.h"
#include "compiler_core/parser/tqf_specific/objects/PaSymbolTQF.h"
#include "compiler_core/stm8/cgen/TaTerminals.h"
#include "tests/compiler_core/stm8/cgen/TaCodeGeneratorFixture.h"
#include "tests/support/ConsoleStop.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

namespace {

class Terminals : public TaCodeGeneratorFixture {
protected:
  Terminals() { TaSetCodeModel(0); }
  ~Terminals() override { TaSetCodeModel(1); }

  // The terminal of the node, labelled as the core labels it.
  int32_t Label(CgCvm* node) { return target.LabelTerminal(*Kept(node), DiSourceRange()); }
  CgCvm* Op(int32_t kind, PaType* type, CgCvm* a, CgCvm* b) { return maker.MakeOperator(kind, type, a, b); }
  static PaType* UnsignedShort() { return integer(ik_unsigned_short); }
  static PaType* UnsignedChar() { return integer(ik_unsigned_char); }
  static PaType* SignedChar() { return integer(ik_signed_char); }
  // A data pointer into the memory; 8 __eeprom.
  static PaType* Pointer(uint8_t memory) {
    if (memory != kEeprom) return PointerInto(memory);
    type_entry* pointer = alloc_type(tk_pointer);
    pointer->pointer.pointed_to_type = Char()->WithMemoryAttribute(memory)->FrontEndType();
    pointer->size = 2;
    return of(pointer);
  }
  // A static long in near memory and the address node of it.
  CgVariableLocation* NearLong() {
    variable_entry* record = alloc_variable(1);
    record->type = Long()->WithMemoryAttribute(kNear)->FrontEndType();
    return maker.MakeLocation(of(record->type), false, VariableSymbolFor(record), 0, false, 1, nullptr);
  }
  CgCvm* AddressOf(CgVariableLocation* location) { return maker.MakeVar(40, Pointer(kNear), location); }
  CgCvm* Move(uint64_t size, uint8_t destination, uint8_t source) {
    return maker.MakeMoveLong(Struct(size), Const(Pointer(source), 0x100), Const(Pointer(destination), 0x200),
                              Pointer(destination), Pointer(source), CgAccessRef());
  }
  CgCvm* Copy(uint64_t size) {
    return maker.MakeLongFarg(Struct(size), nullptr, Const(Pointer(kNear), 0x100), Pointer(kNear), CgAccessRef(), size,
                              1, size, 1, nullptr);
  }
};

TEST_F(Terminals, ConstantsByTheirValue) {
  struct Case {
    PaType* type;
    uint64_t bits;
    int32_t terminal;
  } cases[] = {
      {UnsignedChar(), 24, 21},    {UnsignedChar(), 12, 23},  {UnsignedChar(), 0, 14},  {UnsignedChar(), 0xFE, 18},
      {UnsignedChar(), 64, 22},    {SignedChar(), 0xFF, 16},         {Int(), 0xFFFF, 26},      {Int(), 0xFFFE, 28},
      {Int(), 0x8000, 29},         {UnsignedShort(), 1, 25},   {Long(), 3, 42},          {Long(), 0xFFFFFFFF, 38},
      {Long(), 0xFFFFFFFE, 40},    {Float(), 0x3FC00000, 42},  {Float(), 0x80000000, 41}, {Float(), 0, 41},
      {Pointer(kFar), 0xFFFFFF, 32}, {Pointer(kFar), 2, 33},
  };
  for (const Case& c : cases) EXPECT_EQ(Label(Const(c.type, c.bits)), c.terminal) << std::hex << c.bits;
}

// A byte the AND keeps or clears whole makes a bytewise AND at every goal; any other constant
// is the general form in a size function of the small code model.
TEST_F(Terminals, SixteenBitLogicByConstantAndGoal) {
  for (int32_t goal : {0, 1, 2}) {
    Goal(goal);
    EXPECT_EQ(Label(Op(28, Int(), Const(Int(), 7), Const(Int(), 0x00FF))), 237) << goal;
    EXPECT_EQ(Label(Op(28, Int(), Const(Int(), 7), Const(Int(), 0xFF12))), 237) << goal;
    EXPECT_EQ(Label(Op(29, Int(), Const(Int(), 7), Const(Int(), 0x1200))), 238) << goal;
  }
  Goal(0);
  EXPECT_EQ(Label(Op(28, Int(), Const(Int(), 7), Const(Int(), 0x1234))), 240);
  EXPECT_EQ(Label(Op(29, Int(), Const(Int(), 7), Const(Int(), 0x12FF))), 241);
  EXPECT_EQ(Label(Op(30, Int(), Const(Int(), 7), Op(14, Int(), Const(Int(), 1), Const(Int(), 2)))), 242);
  Goal(2);
  EXPECT_EQ(Label(Op(28, Int(), Const(Int(), 7), Const(Int(), 0x1234))), 237);
  // Far code takes the bytewise forms too.
  Goal(0);
  TaSetCodeModel(1);
  EXPECT_EQ(Label(Op(28, Int(), Const(Int(), 7), Const(Int(), 0x1234))), 237);
}

TEST_F(Terminals, OperationsByWidthSignAndGoal) {
  Goal(2);
  EXPECT_EQ(Label(Op(17, Int(), Const(Int(), 100), Const(Int(), 0xFFF8))), 233);  // by -8
  EXPECT_EQ(Label(Op(17, Int(), Const(Int(), 100), Const(Int(), 16))), 224);
  EXPECT_EQ(Label(Op(17, UnsignedShort(), Const(UnsignedShort(), 100), Const(UnsignedShort(), 8))), 219);
  // Long sums and differences in speed code are inline (far code only avoids the constant
  // after a call, below).
  EXPECT_EQ(Label(Op(14, Long(), Const(Long(), 1), Const(Long(), 5))), 303);
  EXPECT_EQ(Label(Op(15, Long(), Const(Long(), 1), Const(Long(), 5))), 304);
  EXPECT_EQ(Label(Op(14, Float(), Const(Float(), 1), Const(Float(), 5))), 186);
  EXPECT_EQ(Label(Op(24, Long(), Const(Long(), 1), Const(UnsignedChar(), 5))), 257);
  // Longs compared unsigned or for equality in speed code are compared by words; signed ones
  // keep the library.
  PaType* unsignedLong = integer(ik_unsigned_long);
  EXPECT_EQ(Label(Op(35, Int(), Const(unsignedLong, 1), Const(unsignedLong, 5))), 298);
  EXPECT_EQ(Label(Op(37, Int(), Const(Long(), 1), Const(Long(), 5))), 299);
  EXPECT_EQ(Label(Op(36, Int(), Const(Long(), 1), Const(Long(), 5))), 203);
  // Long logic in speed code is inline, in terminals of its own; far code keeps the library's.
  for (int32_t kind : {28, 29, 30}) {
    EXPECT_EQ(Label(Op(kind, Long(), Const(Long(), 1), Const(Long(), 5))), 300 + kind - 28) << kind;
    Goal(1);
    TaSetCodeModel(1);
    EXPECT_EQ(Label(Op(kind, Long(), Const(Long(), 1), Const(Long(), 5))), 243 + kind - 28) << kind;
    TaSetCodeModel(0);
    Goal(2);
  }
  Goal(1);
  EXPECT_EQ(Label(Op(35, Int(), Const(unsignedLong, 1), Const(unsignedLong, 5))), 202);
  EXPECT_EQ(Label(Op(37, Int(), Const(Long(), 1), Const(Long(), 5))), 198);
  EXPECT_EQ(Label(Op(17, Int(), Const(Int(), 100), Const(Int(), 0xFFF8))), 224);
  EXPECT_EQ(Label(Op(14, Long(), Const(Long(), 1), Const(Long(), 5))), 185);
  TaSetCodeModel(2);
  EXPECT_EQ(Label(Op(14, Long(), Const(Long(), 1), Const(Long(), 5))), 184);
  TaSetCodeModel(0);
  EXPECT_EQ(Label(Op(24, UnsignedChar(), Const(UnsignedChar(), 1), Const(UnsignedChar(), 5))), 250);
  EXPECT_EQ(Label(Op(18, SignedChar(), Const(SignedChar(), 1), Const(SignedChar(), 5))), 229);
  EXPECT_EQ(Label(Op(35, Long(), Const(Long(), 1), Const(Long(), 5))), 203);
  EXPECT_EQ(Label(Op(37, Float(), Const(Float(), 1), Const(Float(), 5))), 206);
  // A comparison is labelled by its operands: the node itself may carry the int of its value.
  EXPECT_EQ(Label(Op(36, Int(), Const(Float(), 1), Const(Float(), 5))), 210);
  EXPECT_EQ(Label(Op(35, Int(), Const(Long(), 1), Const(Long(), 5))), 203);
  EXPECT_EQ(Label(maker.MakeCast(Int(), Const(SignedChar(), 1), SignedChar())), 64);
  EXPECT_EQ(Label(maker.MakeCast(Char(), Const(Long(), 1), Long())), 54);
  EXPECT_EQ(Label(maker.MakeCast(Float(), Const(UnsignedShort(), 1), UnsignedShort())), 70);
}

// A conversion of a comparison is the comparison's truth, by the width of the conversion
// (not of the compared operands); a truth wider than a word has no rules.
TEST_F(Terminals, AConversionOfAComparisonIsItsTruth) {
  for (int32_t kind : {35, 36, 37, 38}) {
    CgCvm* longs = Op(kind, Int(), Const(Long(), 1), Const(Long(), 5));
    EXPECT_EQ(Label(maker.MakeCast(Char(), longs, Long())), 307) << kind;
    CgCvm* bytes = Op(kind, Int(), Const(UnsignedChar(), 1), Const(UnsignedChar(), 5));
    EXPECT_EQ(Label(maker.MakeCast(Int(), bytes, UnsignedChar())), 308) << kind;
  }
  EXPECT_THAT(StopReport([&] { Label(maker.MakeCast(Long(), Op(35, Int(), Const(Int(), 1), Const(Int(), 2)), Int())); }),
              testing::HasSubstr("Unhandled CVM: 34"));
}

TEST_F(Terminals, CopiesBySize) {
  struct Case {
    const char* what;
    CgCvm* node;
    int32_t terminal;
  } cases[] = {
      {"copy of 254", Copy(254), 284},          {"copy of 255", Copy(255), 283},
      {"copy of 65535", Copy(65535), 283},      {"move of 255", Move(255, kNear, kNear), 171},
      {"move of 256", Move(256, kNear, kNear), 170}, {"into eeprom", Move(1000, kEeprom, kNear), 172},
      {"tiny from near", Move(10, kTiny, kNear), 167}, {"far from far", Move(10, kFar, kFar), 177},
      {"near from far", Move(10, kNear, kFar), 173},
  };
  for (const Case& c : cases) EXPECT_EQ(Label(c.node), c.terminal) << c.what;
}

// An object of 64 KiB or more is the user's error at the copy, and the node is refused.
TEST_F(Terminals, ACopyOfSixtyFourKilobytesIsRefused) {
  for (CgCvm* node : {Copy(65536), Move(65536, kNear, kNear)}) {
    testing::internal::CaptureStderr();
    testing::internal::CaptureStdout();
    EXPECT_THROW(Label(node), CgInterface::Failure);
    const std::string printed = testing::internal::GetCapturedStdout() + testing::internal::GetCapturedStderr();
    EXPECT_THAT(printed, testing::HasSubstr("object of 65536 bytes is too large to copy (at most 65535)"));
    EXPECT_THAT(printed, testing::Not(testing::HasSubstr("Internal error")));
  }
}

TEST_F(Terminals, AnInPlaceUpdateOfANearLongForSpeed) {
  CgVariableLocation* x = NearLong();
  auto update = [&](CgCvm*& read) {
    read = maker.MakeLoad(Long(), AddressOf(x), Pointer(kNear), CgAccessRef());
    CgCvm* sum = Op(14, Long(), read, Const(Long(), 5));
    maker.MakeQuitExpr(Long(), maker.MakeStore(Long(), AddressOf(x), sum, Pointer(kNear), CgAccessRef()));
    return sum;
  };
  Goal(2);
  CgCvm* read = nullptr;
  CgCvm* sum = update(read);
  EXPECT_EQ(Label(sum), 194);
  EXPECT_EQ(read->TerminalLabel(), 287);
  EXPECT_EQ(read->RawOp1()->TerminalLabel(), 286);
  Goal(1);
  EXPECT_EQ(Label(update(read)), 185);
  EXPECT_EQ(read->TerminalLabel(), -1);
}

// The bit intrinsics take a constant address (a constant, a static address or a sum of such).
TEST_F(Terminals, IntrinsicsByNumber) {
  auto intrinsic = [&](int32_t number, CgCvm* address) {
    CgCvm* bit = maker.MakePara(UnsignedChar(), nullptr, Const(UnsignedChar(), 3), UnsignedChar(), 0, nullptr);
    CgCvm* arguments = maker.MakePara(Pointer(kNear), bit, address, Pointer(kNear), 0, nullptr);
    return maker.MakeIntrinsic(Void(), arguments, number, 0, 0, CgAccessRef(), nullptr);
  };
  EXPECT_EQ(Label(maker.MakeIntrinsic(Void(), nullptr, 1, 0, 0, CgAccessRef(), nullptr)), 133);
  EXPECT_EQ(Label(maker.MakeIntrinsic(UnsignedChar(), nullptr, 7, 0, 0, CgAccessRef(), nullptr)), 139);
  EXPECT_EQ(Label(intrinsic(11, Const(Pointer(kNear), 0x5000))), 143);
  EXPECT_EQ(Label(intrinsic(9, Op(57, Pointer(kNear), AddressOf(NearLong()), Const(Int(), 1)))), 141);
  CgCvm* variable = intrinsic(10, maker.MakeLoad(Pointer(kNear), AddressOf(NearLong()), Pointer(kNear), CgAccessRef()));
  const std::string report = StopReport([&] { Label(variable); });
  EXPECT_THAT(report, testing::HasSubstr("Address in bit intrinsic must be __near and static."));
  EXPECT_THAT(report, testing::Not(testing::HasSubstr("Unhandled CVM")));
  EXPECT_THAT(StopReport([&] { Label(maker.MakeIntrinsic(Void(), nullptr, 13, 0, 0, CgAccessRef(), nullptr)); }),
              testing::HasSubstr("Unhandled CVM: 1"));
}

TEST_F(Terminals, KindsWithoutATerminalStop) {
  EXPECT_THAT(StopReport([&] { Label(Op(58, Int(), Const(Int(), 1), Const(Int(), 2))); }),
              testing::HasSubstr("[TCgInterface::Terminal]: Unhandled CVM: 58"));
  EXPECT_THAT(StopReport([&] { Label(Op(14, Struct(3), Const(Int(), 1), Const(Int(), 2))); }),
              testing::HasSubstr("Unhandled CVM: 14"));
  // A further integer type of the front end, 24 bits wide and signed.
  const SsIntegralType s24{24, true};
  PaType* signed24 = integer(ik_extended_1);
  PaTypeToOther::Instance().RegisterInteger(signed24, 30, &s24);
  EXPECT_THAT(StopReport([&] { Label(maker.MakeCast(Long(), Const(signed24, 1), signed24)); }),
              testing::HasSubstr("`anonymous-namespace'::Visitor::Cast: No signed 24-bit types."));
}

}  // namespace

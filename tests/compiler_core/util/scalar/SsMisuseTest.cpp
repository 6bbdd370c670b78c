// Misuse of the scalar types stops the compiler with an internal error naming the fault.
#include "ScalarTestSupport.h"
#include "tests/support/ConsoleStop.h"

using namespace scalar_test;

namespace {

const SsPlainPointerType kPointer(16, false, kS16);
const SsIntegralType kOtherS16(16, true);

void ExpectStop(const std::function<void()>& action, const std::string& text) {
  std::string printed = StopReport(action);
  EXPECT_NE(printed.find(InternalErrorReport(text)), std::string::npos) << "expected " << text << ", printed: " << printed;
}

TEST(SsMisuse, IntegralOperandsAndFormats) {
  char buffer[254];
  ExpectStop([] { Int(kS16, 1).AddAssign(Int(kU16, 1)); }, "integral add");
  ExpectStop([] { Int(kS16, 1).Mul(Int(kS8, 1)); }, "integral mul");
  ExpectStop([] { Int(kS16, 1).Div(FromFloat(1)); }, "integral div");
  ExpectStop([] { Int(kS16, 1).Shl(FromFloat(1)); }, "integral shl");
  ExpectStop([] { Int(kS16, 1).ToValue(4); }, "integral ToValue");
  ExpectStop([&] { Int(kS16, 1).ToString(buffer, 64, "q", false); }, "integral ToString");
  ExpectStop([&] { Int(kS16, 1).ToString(buffer, 29, "d", false); }, "integral ToDecimalString");
  ExpectStop([&] { Int(kS16, 1).ToString(buffer, 255, "x", false); }, "integer ToHexString");
  ExpectStop([&] { Int(kS16, 1).ToString(buffer, 20, "b", false); }, "integer ToBinString");
  ExpectStop([] { Int(kS16, 1).SignExtended(129); }, "integral SignExtend funny bit");
  ExpectStop([] { SsValue::Convert(Int(kS16, 1), kPointer).Cast(Int(kS16, 1)).PointerDifference(FromFloat(1)); },
             "plainpointer subassign integral");
  // A pointer converts an integral type into itself, but an integral type never converts out.
  ExpectStop([] { kS16.CastTo(const_cast<SsValueData&>(Int(kS16, 0).Data()), kS8, Int(kS16, 0).Data()); },
             "integral castTo");
}

TEST(SsMisuse, PointerOperations) {
  SsValue a = SsValue::FromU64(kPointer, 0x100);
  ExpectStop([&] { a.Mul(Int(kS16, 2)); }, "Plain pointer MulAssign");
  ExpectStop([&] { a.Div(Int(kS16, 2)); }, "Plain pointer DivAssign");
  ExpectStop([&] { a.Negate(); }, "Plain pointer NegateAssign");
  ExpectStop([&] { a.Shl(Int(kS16, 2)); }, "Plain pointer ShlAssign");
  ExpectStop([&] { a.Xor(Int(kS16, 2)); }, "Plain pointer XorAssign");
  ExpectStop([&] { a.Add(Int(kOtherS16, 1)); }, "plainpointer integral add");
  ExpectStop([&] { SsValue b = a; b.SubAssign(a); }, "plainpointer subassign plainpointer");
  ExpectStop([&] { a.PointerDifference(SsValue::FromU64(SsPlainPointerType(24, false, kS32), 1)); },
             "plainpointer sub plainpointer");
  ExpectStop([&] { SsValue::Convert(a, kF32); }, "plainpointer castto");
  char buffer[64];
  ExpectStop([&] { a.ToString(buffer, sizeof buffer, "e", false); }, "pointer ToString");
}

TEST(SsMisuse, FloatOperationsAndText) {
  char buffer[254];
  ExpectStop([] { FromFloat(1).Add(FromDouble(1)); }, "float addassign");
  ExpectStop([] { FromFloat(1).Mul(Int(kS32, 1)); }, "float addassign");
  ExpectStop([] { FromFloat(1).ToValue(1); }, "float ToValue");
  ExpectStop([&] { FromFloat(1).ToString(buffer, 64, "D", false); }, "float ToString");
  ExpectStop([&] { FromFloat(1).ToString(buffer, 255, "d", false); }, "ToFloatString");
  ExpectStop([] { kF32.CastTo(const_cast<SsValueData&>(FromDouble(0).Data()), kF64, FromFloat(1).Data()); },
             "float castto oper1");
  ExpectStop([] { SsValue::FromText(kF32, "1.5x"); }, "floating point syntax error: '1.5x'");
  ExpectStop([] { SsValue::FromText(kF32, "-e5"); }, "floating point syntax error: '-e5'");
  ExpectStop([] { SsValue::FromText(kF32, "1.2.3"); }, "floating point syntax error: '1.2.3'");
  ExpectStop([] { SsValue::FromText(kF32, "-0x1.8q"); }, "hex floating point syntax error: '0x1.8q'");
  // A 30-byte buffer is too small for the digits of a wide format.
  const SsFloatType quad(128, 15, true, SsFloatType::kToNearest);
  ExpectStop([&] { SsValue::FromText(quad, "-1.2345678901234567890123456789e-1234").ToString(buffer, 30, "d", false); },
             "ToFloatString");
  EXPECT_STREQ(buffer, "Invalid");
}

TEST(SsMisuse, ValueComparisonsAndCodes) {
  std::string printed = StopReport([] { (void)(Int(kS16, 1) == Int(kOtherS16, 1)); });
  EXPECT_EQ(printed.find("Const_Folding - Internal error Unequal types for operator =="), 0u) << printed;
  EXPECT_NE(printed.find(InternalErrorReport("Const_Folding - Internal error")), std::string::npos) << printed;
  printed = StopReport([] { (void)Int(kS16, 1).IsRepresentationLessThan(Int(kOtherS16, 1)); });
  EXPECT_EQ(printed.find("Const_Folding - Internal error Unequal types for operator IsRepresentationLessThan"), 0u);
  printed = StopReport([] { Int(kS16, 1).ApplyBinary(11, Int(kS16, 1)); });
  EXPECT_EQ(printed.find("Const_Folding - Operation error "), 0u) << printed;
  EXPECT_NE(printed.find(InternalErrorReport("Const_Folding - Operation error")), std::string::npos) << printed;
  // A type that multiplies nothing of its own inherits the interface's refusal.
  struct Minimal : SsIntegralType {
    Minimal() : SsIntegralType(8, true) {}
    void MulAssign(SsValueData& d, const SsValueData& o, const SsAbstractType& ot) const override {
      SsAbstractType::MulAssign(d, o, ot);
    }
  } minimal;
  ExpectStop([&] { Int(minimal, 1).Mul(Int(minimal, 1)); }, "MulAssign");
}

}  // namespace

// Location expressions as KOBIN location code, byte for byte.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "compiler_core/output/cfi/OgKobinLocationExpr.h"
#include "tests/support/ConsoleStop.h"

namespace {

using E = OgLocationExpr;
using Bytes = std::vector<std::uint8_t>;

constexpr std::uint32_t kImmediate = 1, kCallFrameCfa = 8, kSize4 = 4 << 4;

// Resources 0 to 40 (R0 ... R40) and two frames over R5.
struct Table {
  OgCfiNamesRef names = OgCfiNames::CreateRoot();
  std::vector<OgCfiResourceRef> r;
  OgCfiFrameRef frame0, frame1;
  Table() {
    for (int i = 0; i <= 40; ++i) r.push_back(names.AddResource("R" + std::to_string(i), 8));
    frame0 = names.AddStackFrame(r[5], 3);
    frame1 = names.AddBaseAddressFrame(3);
  }
};

Bytes Code(const OgLocationExprRef& e, std::uint32_t settings) {
  ByteVector out;
  OgKobinLocationExpr1::Writer::Write(e, out, nullptr, settings);
  return out.Bytes();
}

TEST(OgKobinLocationExpr, LeavesAndOffsetForms) {
  Table t;
  struct Case {
    OgLocationExprRef expr;
    std::uint32_t settings;
    Bytes code;
  };
  const auto plus = [](OgLocationExprRef a, std::int32_t v) { return E::MakeBinary(E::kAdd, a, E::MakeLiteral(v)); };
  const Case cases[] = {
      {E::MakeLiteral(31), kImmediate, {0x4F}},
      {E::MakeLiteral(32), kImmediate, {0x10, 0x20}},
      {E::MakeLiteral(-1), kImmediate, {0x11, 0x7F}},
      {E::MakeUnsignedLiteral(0, 1), kImmediate, {0x10, 0x80, 0x80, 0x80, 0x80, 0x10}},
      {E::MakeRegister(t.r[5]), kImmediate, {0x55}},
      {E::MakeRegister(t.r[40]), kImmediate, {0x90, 0x28}},
      {E::MakeRegister(t.r[5]), 0, {0x75, 0x00}},
      {E::MakeRegister(t.r[40]), 0, {0x92, 0x28, 0x00}},
      {plus(E::MakeRegister(t.r[2]), 3), kImmediate, {0x72, 0x03}},
      {E::MakeBinary(E::kSub, E::MakeRegister(t.r[33]), E::MakeLiteral(2)), kImmediate, {0x92, 0x21, 0x7E}},
      {plus(E::MakeFrameAddress(t.frame0), 6), kImmediate | kCallFrameCfa, {0x91, 0x06}},
      {E::MakeFrameAddress(t.frame0), kCallFrameCfa, {0x9C}},
      {E::MakeFrameAddress(t.frame0), 0, {0x91, 0x00}},
      {E::MakeFrameAddress(t.frame1), kCallFrameCfa, {0xE0, 0x01}},
      {plus(E::MakeFrameAddress(t.frame1), 6), 0, {0xE0, 0x01, 0x36, 0x22}},
      {E::MakeBinary(E::kMul, E::MakeLiteral(2), E::MakeLiteral(3)), 0, {0x32, 0x33, 0x1E}},
      {E::MakeBinary(E::kGe, E::MakeLiteral(2), E::MakeLiteral(3)), 0, {0x32, 0x33, 0x2A}},
      {E::MakeBinary(99, E::MakeLiteral(2), E::MakeLiteral(3)), 0, {0x32, 0x33, 0x00}},
      {E::MakeUnary(E::kNegate, E::MakeLiteral(1)), 0, {0x31, 0x1F}},
      {E::MakeUnary(E::kAbs, E::MakeLiteral(1)), 0, {0x31, 0x19}},
      {E::MakeUnary(E::kLogicalNot, E::MakeLiteral(1)), 0, {0x31, 0x28, 0x00, 0x04, 0x31, 0x2F, 0x00, 0x01, 0x30}},
  };
  for (const Case& c : cases) EXPECT_EQ(Code(c.expr, c.settings), c.code) << ::testing::PrintToString(c.code);
}

TEST(OgKobinLocationExpr, LoadsNameTheirSizeAndSpaceWhenNotTheDefault) {
  Table t;
  const OgLocationExprRef address = E::MakeLiteral(8);  // 0x38
  struct Case {
    OgLocationExprRef expr;
    std::uint32_t settings;
    Bytes code;
  };
  const Case cases[] = {
      {E::MakeLoad(address, 2, 3), kImmediate | kSize4, {0x38, 0x94, 0x02}},
      {E::MakeLoad(address, 4, 3), kImmediate | kSize4, {0x38, 0x06}},
      {E::MakeLoad(address, 2, 6), kImmediate | kSize4, {0x38, 0x95, 0x02, 0x0C}},
      {E::MakeLoad(address, 4, 6), kImmediate | kSize4, {0x38, 0x18, 0x0C}},
      {E::MakeLoad(address, 2, 6), kSize4, {0x3C, 0x38, 0x95, 0x02}},
      {E::MakeLoad(address, 4, 6), kSize4, {0x3C, 0x38, 0x18}},
      {E::MakeLoad(address, 4, 3), 0, {0x38, 0x94, 0x04}},
  };
  for (const Case& c : cases) EXPECT_EQ(Code(c.expr, c.settings), c.code) << ::testing::PrintToString(c.code);
  ByteVector out;
  OgKobinLocationExpr1::Writer::WriteDefault(E::MakeLoad(E::MakeRegister(t.r[1]), 4, 3), out);
  EXPECT_EQ(out.Bytes(), (Bytes{0x51, 0x06}));
}

// The condition, a branch over the zero case and the skip, the zero case, then a skip over
// the non-zero case.
TEST(OgKobinLocationExpr, ConditionalsJumpOverTheirOperands) {
  const OgLocationExprRef choice =
      E::MakeTrinary(E::kIf, E::MakeLiteral(1), E::MakeLiteral(40), E::MakeBinary(E::kAdd, E::MakeLiteral(2), E::MakeLiteral(3)));
  EXPECT_EQ(Code(choice, 0), (Bytes{0x31, 0x28, 0x00, 0x06, 0x32, 0x33, 0x22, 0x2F, 0x00, 0x02, 0x10, 0x28}));
  EXPECT_NE(StopReport([] { Code(E::MakeTrinary(2, E::MakeLiteral(1), E::MakeLiteral(2), E::MakeLiteral(3)), 0); })
                .find(InternalErrorReport("Unknown kIf (2)")),
            std::string::npos);
  EXPECT_NE(StopReport([] { Code(E::MakeCode({}), 0); })
                .find(InternalErrorReport("NYI: OgKobinLocationExpr1::Writer::Visit(OgLocationCode const * e)")),
            std::string::npos);
}

}  // namespace

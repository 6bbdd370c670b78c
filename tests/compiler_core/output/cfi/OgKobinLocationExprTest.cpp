// Location expressions as KOBIN location code, byte for byte.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "compiler_core/output/locexpr/OgLocationContext.h"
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

std::vector<OgLocationExprRef> ReadBack(const Table& t, const Bytes& code, bool immediateSpace) {
  OgKobinCfiIndices indices(t.names);
  OgKobinLocationExprReader reader(indices);
  reader.Read(code.data(), code.data() + code.size(), immediateSpace);
  return reader.Stack();
}

// Trees the writer encodes and the reader gives back equal, in both space forms.
TEST(OgKobinLocationExpr, TreesReadBackEqual) {
  Table t;
  const auto reg = [&](int i) { return E::MakeRegister(t.r[static_cast<std::size_t>(i)]); };
  const auto lit = [](std::int64_t v) { return E::MakeSignedLiteral(v); };
  const OgLocationExprRef trees[] = {
      lit(0),
      lit(31),
      lit(1000),
      lit(-1),
      E::MakeUnsignedLiteral(0, 0x80000000),
      reg(3),
      reg(40),
      E::MakeBinary(E::kAdd, reg(2), lit(-6)),
      E::MakeBinary(E::kAdd, reg(35), lit(6)),
      E::MakeFrameAddress(t.frame0),
      E::MakeFrameAddress(t.frame1),
      E::MakeBinary(E::kAdd, E::MakeFrameAddress(t.frame0), lit(6)),
      E::MakeUnary(E::kNegate, reg(1)),
      E::MakeUnary(E::kAbs, E::MakeUnary(E::kComplement, reg(1))),
      E::MakeLoad(E::MakeBinary(E::kAdd, reg(5), lit(2)), 4, 3),
      E::MakeLoad(reg(5), 2, 3),
      E::MakeLoad(reg(5), 4, 6),
      E::MakeLoad(E::MakeLoad(reg(5), 1, 9), 2, 6),
      E::MakeTrinary(E::kIf, reg(1), lit(40), E::MakeBinary(E::kMul, reg(2), lit(3))),
      E::MakeTrinary(E::kIf, E::MakeBinary(E::kLt, reg(1), reg(2)),
                     E::MakeTrinary(E::kIf, reg(3), lit(1), lit(2)), E::MakeLoad(reg(4), 2, 3)),
  };
  std::vector<std::int32_t> ops;
  for (std::int32_t op = E::kAdd; op <= E::kGe; ++op) ops.push_back(op);
  std::vector<OgLocationExprRef> all(std::begin(trees), std::end(trees));
  for (std::int32_t op : ops) all.push_back(E::MakeBinary(op, reg(1), E::MakeLoad(reg(2), 4, 3)));
  for (const OgLocationExprRef& tree : all) {
    for (std::uint32_t space : {kImmediate, 0u}) {
      const Bytes code = Code(tree, space | kSize4);
      const std::vector<OgLocationExprRef> stack = ReadBack(t, code, space == kImmediate);
      ASSERT_EQ(stack.size(), 1u) << ::testing::PrintToString(code);
      std::ostringstream text;
      tree->Print(text);
      EXPECT_TRUE(stack[0] == tree) << text.str() << " as " << ::testing::PrintToString(code);
    }
  }
}

TEST(OgKobinLocationExpr, ReadingForms) {
  Table t;
  const auto read1 = [&](const Bytes& code) { return ReadBack(t, code, true).at(0); };
  EXPECT_TRUE(read1({0x70, 0x00}) == E::MakeRegister(t.r[0])) << "no addition for offset 0";
  EXPECT_TRUE(read1({0x70, 0x04}) == E::MakeBinary(E::kAdd, E::MakeRegister(t.r[0]), E::MakeLiteral(4)));
  EXPECT_TRUE(read1({0x9C}) == E::MakeFrameAddress(t.frame0));
  EXPECT_TRUE(read1({0x31, 0x23, 0x05}) == E::MakeBinary(E::kAdd, E::MakeLiteral(1), E::MakeLiteral(5)));
  // Logical not is written as a conditional and read back as one.
  const OgLocationExprRef x = E::MakeRegister(t.r[1]);
  EXPECT_TRUE(read1(Code(E::MakeUnary(E::kLogicalNot, x), kImmediate)) ==
              E::MakeTrinary(E::kIf, x, E::MakeLiteral(0), E::MakeLiteral(1)));
  const std::vector<OgLocationExprRef> shared = ReadBack(t, {0x51, 0x12, 0x14}, true);
  ASSERT_EQ(shared.size(), 3u);
  EXPECT_EQ(shared[0].Get(), shared[1].Get()) << "dup shares the node";
  EXPECT_EQ(shared[0].Get(), shared[2].Get());
}

TEST(OgKobinLocationExpr, ReadingErrors) {
  Table t;
  struct Case {
    Bytes code;
    std::string text;
  };
  const Case cases[] = {
      {{0x31, 0x93, 0x02}, "Unknown DW operator"},
      {{0x0E}, "Unknown DW operator"},
      {{0x90, 0x29}, "Unknown resource: 41"},
      {{0xE0, 0x07}, "Unknown frame: 7"},
      {{0x90, 0x80, 0x80, 0x80, 0x80, 0x10}, "ULEB field too big to fit in 32 bits"},
      {{0x31, 0x22}, "EvalStack underflow"},
      {{0x31, 0x2F, 0xFF, 0xFD}, "OgKobinLocationExprReader::Read: Too many operations (a branch loops)"},
  };
  for (const Case& c : cases) {
    OgKobinCfiIndices indices(t.names);
    OgKobinLocationExprReader reader(indices);
    try {
      reader.Read(c.code.data(), c.code.data() + c.code.size(), true);
      ADD_FAILURE() << "no error for " << c.text;
    } catch (const OgLocationRuntimeError& error) {
      EXPECT_EQ(error.what(), c.text);
    }
  }
  OgKobinCfiIndices indices(t.names);
  OgKobinLocationExprReader reader(indices);
  const Bytes code = {0x31, 0x32, 0x93};
  EXPECT_THROW(reader.Read(code.data(), code.data() + code.size(), true), OgLocationRuntimeError);
  EXPECT_EQ(reader.Stack().size(), 2u) << "the stack as it was at the failing byte";
}

// Every level shares its operand twice: written naively the work doubles per level.
TEST(OgKobinLocationExpr, SharedSubtreesAreEncodedOnce) {
  Table t;
  OgLocationExprRef tree = E::MakeRegister(t.r[1]);
  for (int level = 0; level < 14; ++level) tree = E::MakeBinary(E::kMul, tree, tree);
  const Bytes code = Code(tree, kImmediate);
  EXPECT_EQ(code.size(), (1u << 14) + (1u << 14) - 1);
  EXPECT_TRUE(ReadBack(t, code, true).at(0) == tree);
}

TEST(OgKobinLocationExpr, DumpNumberFormats) {
  std::ostringstream out;
  out << std::hex << std::uppercase;
  OgKobinLocationExprDump::LabelHex(out, "frame", 31);
  out << "; ";
  OgKobinLocationExprDump::DecimalHex(out, 31);
  out << "; ";
  OgKobinLocationExprDump::Hex(out, 0);
  out << "; " << 255;
  EXPECT_EQ(out.str(), "frame 0x1F; 31 (0x1F); 0x0; FF") << "the stream's own formatting is kept";
}

}  // namespace

// Printing location expressions in text and assembler form, evaluating them, and the pieces
// of the values they locate.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "compiler_core/output/locexpr/OgLocationContext.h"
#include "compiler_core/output/locexpr/OgLocationNodes.h"
#include "tests/compiler_core/output/locexpr/PieceRecorder.h"
#include "tests/support/ConsoleStop.h"

namespace {

using E = OgLocationExpr;
using Ref = OgLocationExprRef;

// Small trees built through the makers are printed, evaluated and taken apart, and the outcome is
// compared with literal text or numbers. Names supplies a fresh name table with registers A, B, C
// and SP plus the frame CFA, and Bin shortens the building of binary nodes. Text and Asm run the
// two printers. State stands in for the target machine during evaluation, answering registers,
// frame and memory by simple formulas so that an expected result can be worked out by hand.
// Operators out of range are accepted by the makers and stop the program once a tree is printed or
// evaluated.
struct Names {
  // The table must stay the first member: the initialisers below call into it, and members are
  // initialised in declaration order. That order also fixes the register indices, A at 0 up to SP
  // at 3, on which the filter and evaluation tests rely.
  OgCfiNamesRef table = OgCfiNames::CreateRoot();
  OgCfiResourceRef a = table.AddResource("A", 8);
  OgCfiResourceRef b = table.AddResource("B", 8);
  OgCfiResourceRef c = table.AddResource("C", 8);
  OgCfiResourceRef sp = table.AddResource("SP", 16);
  OgCfiFrameRef cfa = table.AddStackFrame(sp, 6);
};

std::string Text(const Ref& e) {
  std::ostringstream out;
  e->Print(out);
  return out.str();
}

std::string Asm(const Ref& e, const E::NameFilter* filter = nullptr) {
  std::ostringstream out;
  e->PrintAsm(out, filter);
  return out.str();
}

// The operator is a plain integer, so a test can also build a node with a number that names no
// operator, such as 40.
Ref Bin(std::int32_t op, Ref l, Ref r) { return E::MakeBinary(op, std::move(l), std::move(r)); }

// A register that notes whether a further reference held it while it was printed.
class WatchedRegister : public OgLocationRegister {
 public:
  using OgLocationRegister::OgLocationRegister;
  // Mutable because Accept is const and still has to record what it saw.
  mutable bool sharedWhilePrinting = false;
  void Accept(OgLocationExprVisitor& visitor) const override {
    // Sampled inside the visit, since the extra reference exists just while the printer is at
    // work.
    sharedWhilePrinting = IsShared();
    OgLocationRegister::Accept(visitor);
  }
};

TEST(OgLocationExpr, PrintingHoldsAReference) {
  Names n;
  // The raw pointer serves to read the flag later; the handle on the next line owns the node, so
  // the pointer is good only as long as that handle lives.
  auto* watched = new WatchedRegister(n.a);
  const Ref held(watched);
  EXPECT_EQ(Text(held), "A");
  EXPECT_TRUE(watched->sharedWhilePrinting);
  EXPECT_FALSE(held->IsShared()) << "the printing reference is released";
}

TEST(OgLocationExpr, TextFormParenthesisesByPrecedence) {
  Names n;
  const Ref a = E::MakeRegister(n.a), b = E::MakeRegister(n.b), c = E::MakeRegister(n.c);
  struct Case {
    Ref expr;
    const char* text;
  };
  // Subtraction shows the associativity rule: a left-nested A - B - C prints bare, while the
  // right-nested form keeps its parentheses because dropping them would change the value. The
  // arithmetic shift prints as a call, so neither its operand A + B nor its place under a product
  // needs any. The last literal is given as two 32-bit halves, which together make 2^64 - 1.
  const Case cases[] = {
      {Bin(E::kMul, Bin(E::kAdd, a, b), c), "(A + B) * C"},
      {Bin(E::kAdd, Bin(E::kMul, a, b), c), "A * B + C"},
      {Bin(E::kSub, Bin(E::kSub, a, b), c), "A - B - C"},
      {Bin(E::kSub, a, Bin(E::kSub, b, c)), "A - (B - C)"},
      {Bin(E::kOr, Bin(E::kAnd, a, b), Bin(E::kXor, b, c)), "A & B | B ^ C"},
      {Bin(E::kRShiftA, Bin(E::kAdd, a, b), c), "Shra(A + B, C)"},
      {Bin(E::kMul, Bin(E::kRShiftA, a, b), c), "Shra(A, B) * C"},
      {E::MakeUnary(E::kNegate, Bin(E::kAdd, a, b)), "-(A + B)"},
      {E::MakeUnary(E::kAbs, a), "absA"},
      {Bin(E::kAdd, E::MakeTrinary(E::kIf, a, b, c), a), "(A ? B : C) + A"},
      {E::MakeLoad(Bin(E::kAdd, E::MakeFrameAddress(n.cfa), E::MakeLiteral(-5)), 2, 6), "Load(CFA + -5, 2, NEARDATA)"},
      {E::MakeUnsignedLiteral(0xFFFFFFFF, 0xFFFFFFFF), "18446744073709551615"},
  };
  for (const Case& c : cases) EXPECT_EQ(Text(c.expr), c.text);
}

TEST(OgLocationExpr, NumberedNodesPrintASharedSubtreeOnce) {
  Names n;
  // One node used for both operands below, so the printer meets the same address twice.
  const Ref shared = Bin(E::kAdd, E::MakeRegister(n.a), E::MakeLiteral(1));
  const Ref sum = Bin(E::kMul, shared, shared);
  std::ostringstream numbered;
  E::Printer printer(numbered, true);
  printer.Print(sum, 0);
  // Numbers are given on first sight, parent before children: the product is 0, the sum 1, A 2 and
  // the literal 3, which makes "3#1" node 3 with value 1. On the second meeting the sum is reduced
  // to its number, "1#".
  EXPECT_EQ(numbered.str(), "0#(1#(2#A + 3#1) * 1#)");
}

TEST(OgLocationExpr, AssemblerForm) {
  Names n;
  const Ref a = E::MakeRegister(n.a);
  EXPECT_EQ(Asm(Bin(E::kRShiftA, a, E::MakeLiteral(2))), "rshifta(A, 2)");
  // A signed literal is wrapped in the assembler form and bare in the text form; the unsigned one
  // below is bare in both.
  EXPECT_EQ(Asm(E::MakeLiteral(-5)), "literal(-5)");
  EXPECT_EQ(Text(E::MakeLiteral(-5)), "-5");
  EXPECT_EQ(Asm(E::MakeUnsignedLiteral(0xFFFFFFFF, 0xFFFFFFFF)), "18446744073709551615");
  // The assembler form of a load puts size and segment first and the address last, whereas the
  // text form begins with the address.
  EXPECT_EQ(Asm(E::MakeTrinary(E::kIf, a, E::MakeUnary(E::kLogicalNot, a), E::MakeLoad(a, 2, 3))),
            "if(A, not(A), load(2, DATA, A))");
  struct Lowercase : E::NameFilter {
    // The filter replaces register names and nothing else: A has index 0 and becomes r0, while the
    // frame keeps its own name CFA.
    void WriteName(std::ostream& out, OgCfiResourceRef r) const override { out << "r" << r.Index(); }
  } filter;
  EXPECT_EQ(Asm(Bin(E::kNe, a, E::MakeFrameAddress(n.cfa)), &filter), "neq(r0, CFA)");
}

TEST(OgLocationExpr, PrintersStopOnWhatTheyCannotWrite) {
  const Ref one = E::MakeLiteral(1);
  struct Case {
    std::function<void()> print;
    const char* text;
  };
  // The makers do not check the operator, so these trees can be built and the stop comes from the
  // printer. In the text form the digit in parentheses belongs to the message and is not the
  // operator: unary 9 reports (1), binary 40 reports (2).
  const Case cases[] = {
      {[&] { Asm(E::MakeCode({})); }, "OgLocationExpr::AsmPrinter: Cannot output arbitrary code"},
      {[&] { Text(E::MakeUnary(9, one)); }, "Unknown operator (1)"},
      {[&] { Text(Bin(40, one, one)); }, "Unknown operator (2)"},
      {[&] { Text(E::MakeTrinary(2, one, one, one)); }, "Unknown kIf (1)"},
      {[&] { Asm(E::MakeUnary(9, one)); }, "OgLocationExpr::AsmPrinter: Unknown unary operator - 9"},
      {[&] { Asm(Bin(40, one, one)); }, "OgLocationExpr::AsmPrinter: Unknown binary operator - 40"},
      {[&] { Asm(E::MakeTrinary(2, one, one, one)); }, "OgLocationExpr::AsmPrinter: Unknown trinary operator - 2"},
  };
  for (const Case& c : cases)
    EXPECT_NE(StopReport(c.print).find(InternalErrorReport(c.text)), std::string::npos) << c.text;
}

// Registers hold 100 + their index, the frame is at 0x4000, and memory answers address + size
// while it records each load.
class State : public OgLocationEvalContext {
 public:
  std::vector<std::uint64_t> loads;
  std::uint64_t RegisterValue(OgCfiResourceRef r) override { return 100 + r.Index(); }
  std::uint64_t FrameAddress(OgCfiFrameRef) override { return 0x4000; }
  // Adding the size to the address lets one result show both arguments; the recorded addresses
  // show how often, and whether, memory was read.
  std::uint64_t Load(std::uint64_t address, std::uint8_t size, std::int32_t) override {
    loads.push_back(address);
    return address + size;
  }
};

std::uint64_t Eval(const Ref& e) {
  State state;
  return e->Evaluate(state);
}

TEST(OgLocationExpr, EvaluationWrapsAndComparesUnsigned) {
  const auto lit = [](std::int64_t v) { return E::MakeSignedLiteral(v); };
  struct Case {
    Ref expr;
    std::int64_t value;
  };
  // Shift counts of 64 or more do not wrap: left and logical right give 0, arithmetic right gives
  // the sign, -1 for -8. Comparison and division read the bits as unsigned, so -1 is the largest
  // value and -8 / 2 is 0xFFFFFFFFFFFFFFF8 / 2 = 0x7FFFFFFFFFFFFFFC. Absolute value does look at
  // the sign bit.
  const Case cases[] = {
      {Bin(E::kLShift, lit(1), lit(64)), 0},
      {Bin(E::kLShift, lit(1), lit(63)), INT64_MIN},
      {Bin(E::kRShiftL, lit(-1), lit(64)), 0},
      {Bin(E::kRShiftL, lit(-8), lit(60)), 15},
      {Bin(E::kRShiftA, lit(-8), lit(1)), -4},
      {Bin(E::kRShiftA, lit(-8), lit(0)), -8},
      {Bin(E::kRShiftA, lit(-8), lit(70)), -1},
      {Bin(E::kRShiftA, lit(8), lit(1)), 4},
      {Bin(E::kLt, lit(-1), lit(1)), 0},
      {Bin(E::kGe, lit(-1), lit(1)), 1},
      {Bin(E::kDiv, lit(-8), lit(2)), static_cast<std::int64_t>(0x7FFFFFFFFFFFFFFCull)},
      {Bin(E::kMod, lit(7), lit(3)), 1},
      {Bin(E::kMul, lit(INT64_MIN), lit(-1)), INT64_MIN},
      {E::MakeUnary(E::kAbs, lit(-5)), 5},
      {E::MakeUnary(E::kAbs, lit(5)), 5},
      {E::MakeUnary(E::kLogicalNot, lit(0)), 1},
      {E::MakeUnary(E::kComplement, lit(0)), -1},
      {E::MakeUnary(E::kNegate, lit(3)), -3},
  };
  for (const Case& c : cases) EXPECT_EQ(static_cast<std::int64_t>(Eval(c.expr)), c.value) << Text(c.expr);
}

TEST(OgLocationExpr, EvaluationReadsTheTargetState) {
  Names n;
  State state;
  // The low half comes first, so this is 0x100000010. The load sees address 0x10 and State answers
  // 0x10 + 2 = 0x12.
  const Ref high = E::MakeUnsignedLiteral(0x10, 0x1);
  EXPECT_EQ(E::MakeLoad(high, 2, 3)->Evaluate(state), 0x12u) << "a load takes the low 32 bits of its address";
  EXPECT_EQ(Bin(E::kAdd, E::MakeRegister(n.sp), E::MakeFrameAddress(n.cfa))->Evaluate(state), 103u + 0x4000);
  // The load evaluated above was recorded too; without clearing, the check for no loads would
  // fail.
  state.loads.clear();
  const Ref choice = E::MakeTrinary(E::kIf, E::MakeLiteral(0), E::MakeLoad(E::MakeLiteral(8), 3), E::MakeLiteral(7));
  EXPECT_EQ(choice->Evaluate(state), 7u);
  EXPECT_TRUE(state.loads.empty()) << "the branch not taken is not evaluated";
}

TEST(OgLocationExpr, EvaluationErrors) {
  const Ref one = E::MakeLiteral(1), zero = E::MakeLiteral(0);
  // A zero divisor is an exception a caller can catch, unlike the unknown operators below, which
  // stop with an internal error.
  for (std::int32_t op : {E::kDiv, E::kMod}) EXPECT_THROW(Eval(Bin(op, one, zero)), OgLocationRuntimeError);
  EXPECT_NE(StopReport([&] { Eval(Bin(40, one, one)); })
                .find(InternalErrorReport("OgLocationExpr::Evaluator: Unknown binary operator - 40")),
            std::string::npos);
  EXPECT_NE(StopReport([&] { Eval(E::MakeUnary(7, one)); })
                .find(InternalErrorReport("OgLocationExpr::Evaluator: Unknown unary operator - 7")),
            std::string::npos);
  EXPECT_NE(StopReport([&] { Eval(E::MakeTrinary(3, one, one, one)); })
                .find(InternalErrorReport("OgLocationExpr::Evaluator: Unknown trinary operator - 3")),
            std::string::npos);
}

// A node shared at every level is evaluated once per evaluation, not once per path.
TEST(OgLocationExpr, SharedSubtreesEvaluateOnce) {
  State state;
  // The leaf is worth address 1 + size 1 = 2, and sixty doublings make 2 * 2^60, which still fits
  // in 64 bits.
  Ref tree = E::MakeLoad(E::MakeLiteral(1), 1, 3);
  for (int level = 0; level < 60; ++level) tree = Bin(E::kAdd, tree, tree);
  EXPECT_EQ(tree->Evaluate(state), 2ull << 60);
  EXPECT_EQ(state.loads.size(), 1u);
}

TEST(OgLocationExpr, ThePiecesOfAValue) {
  Names n;
  State state;
  PieceRecorder pieces;
  // A register piece reports the register's own width, 16 for SP, although 1 is passed here.
  E::MakeRegister(n.sp)->VisitLocations(state, pieces, 1, 3);
  E::MakeFrameAddress(n.cfa)->VisitLocations(state, pieces, 2, 3);
  // A bare frame address reports the frame's own segment, 6. A computed address has none, so the
  // segment passed in, 3, is used: 0x4000 + 4 = 16388 in 3. The size passed as 2 comes out as 16.
  Bin(E::kAdd, E::MakeFrameAddress(n.cfa), E::MakeLiteral(4))->VisitLocations(state, pieces, 2, 3);
  EXPECT_EQ(pieces.seen, (std::vector<std::string>{"SP 16 0", "16384 in 6 16 0", "16388 in 3 16 0"}));
}

}  // namespace

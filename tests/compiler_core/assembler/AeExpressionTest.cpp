// Assembler expressions: expansion of symbols with circular definitions, validation and its
// one message per expression, folding of absolute and relocatable values, the operators,
// limits and the arithmetic that must never trap.
#include "compiler_core/assembler/AcInstruction.h"
#include "compiler_core/assembler/AcModuleHandler.h"
#include "compiler_core/assembler/AeInteger.h"
#include "compiler_core/assembler/AeLimit.h"
#include "compiler_core/util/scalar/SsFloatType.h"
#include "tests/compiler_core/assembler/AsTestSupport.h"
#include "tests/support/ConsoleStop.h"

#include <cstdint>
#include <limits>
#include <tuple>

namespace {

using Messages = std::vector<std::string>;

class AeExpressionTest : public AssemblerFixture {
protected:
  // The value of a solved absolute expression.
  int64_t Fold(AeExpression expression) {
    // Symbols are bound before validation, since a name not yet expanded leaves nothing to fold.
    // The parameter is a copy, so the caller's expression stays as it was.
    expression.ResolveSymbols(0);
    EXPECT_TRUE(expression.Validate(AeExpression::kAbsolute, true, true)) << recorder.messages.size();
    return expression.Value();
  }
  // Builds a label as the assembler would place it. The segment decides which labels may be
  // subtracted from each other, and the instruction, if given, decides whether their distance is
  // final.
  AeLabelExpression Label(int64_t value, int32_t segment, AcInstruction* instruction = nullptr) {
    AeLabelExpression label(value, DiSourceRange());
    label.SetSegment(segment);
    label.SetRelocation(1);
    label.MarkLabel();
    label.SetInstruction(instruction);
    return label;
  }
};

TEST_F(AeExpressionTest, CircularDefinitionsAreReportedOnceAndTheExpressionIsDead) {
  Equ("a", Sym("b"));
  Equ("b", Sym("a"));
  AeExpression expression = Sym("a") + Int(1);
  // Expanding a leads to b and back to a, which has to be noticed here or the expansion would
  // never end.
  expression.ResolveSymbols(0);
  EXPECT_FALSE(expression.Validate(AeExpression::kSolved, true, false));
  EXPECT_EQ(recorder.Take(), Messages{"As063 Circular reference when expanding expression tree."});
  EXPECT_TRUE(expression.IsCircular());
  EXPECT_FALSE(expression.Validate(AeExpression::kSolved, true, false));
  // The expression counts as final although it has no value, for nothing that comes later could
  // still solve it. The second validation fails without another message.
  EXPECT_TRUE(expression.IsFinal());
  EXPECT_EQ(recorder.Take(), Messages{});
}

TEST_F(AeExpressionTest, SymbolsExpandThroughChainsAndSetSymbolsTakeTheirLatestValue) {
  Equ("base", Int(0x100));
  Equ("next", Sym("base") + Int(2));
  // next is 0x100 + 2 = 0x102, and twice that is 0x204. The expansion follows both definitions.
  EXPECT_EQ(Fold(Sym("next") * Int(2)), 0x204);
  symbols.Define("s", DiSourceRange(), 0, std::make_unique<AeExpression>(Int(1)), SymbolRecord::kSet);
  symbols.Define("s", DiSourceRange(), 0, std::make_unique<AeExpression>(Int(2)), SymbolRecord::kSet);
  EXPECT_EQ(Fold(Sym("s")), 2);
}

TEST_F(AeExpressionTest, AnUnsolvedExpressionIsReportedOnce) {
  symbols.Define("ext", DiSourceRange(), 0, nullptr, SymbolRecord::kExtern);
  symbols.CheckModule();
  AeExpression expression = Sym("ext") + Int(1);
  expression.ResolveSymbols(0);
  EXPECT_FALSE(expression.Validate(AeExpression::kSolved, true, false));
  // Failing twice for the same reason leaves a single message. The stricter request below is still
  // reported, since it asks for something else, the absence of externs.
  EXPECT_FALSE(expression.Validate(AeExpression::kSolved, true, false));
  EXPECT_EQ(recorder.Take(), Messages{"As039 Unsolved expression"});
  EXPECT_FALSE(expression.Validate(AeExpression::kNoExtern, true, false));
  EXPECT_EQ(recorder.Take(), Messages{"As038 Extern expression is illegal"});
  EXPECT_TRUE(expression.IsFinal());
  // Already reported: the value is 0 without an internal error.
  EXPECT_EQ(expression.Value(), 0);
}

TEST_F(AeExpressionTest, RequirementsOnRelocationAndForwardReferences) {
  AeExpression label = Label(4, 1);
  // A label is relocatable and can't be absolute, a plain 3 can't be relative, and an undefined
  // name is a forward reference. Each of the three failures has its own message.
  EXPECT_FALSE(label.Validate(AeExpression::kAbsolute, true, false));
  EXPECT_TRUE(label.Validate(AeExpression::kRelative, true, false));
  EXPECT_FALSE(Int(3).Validate(AeExpression::kRelative, true, false));
  AeExpression forward = Sym("later");
  EXPECT_FALSE(forward.Validate(AeExpression::kNoForward, true, false));
  EXPECT_EQ(recorder.Take(), (Messages{"As013 Expression must be absolute", "As042 Expression must be relative",
                                       "As014 Expression can not be forward"}));
}

TEST_F(AeExpressionTest, AConstantAtBirthNeedsNoSolve) {
  AeExpression five = Int(5);
  // Elsewhere the value is read after Validate. A constant is solved from the start, so it can be
  // read at once.
  EXPECT_EQ(five.Value(), 5);
  EXPECT_EQ(five.Solve(), 0);
  EXPECT_TRUE(five.IsSolvedConstant());
  AeExpression copy = five;
  // Changing the copy must not reach the original, which still gives 5 below.
  copy += Int(1);
  EXPECT_EQ(Fold(copy), 6);
  EXPECT_EQ(five.Value(), 5);
}

TEST_F(AeExpressionTest, SegmentOperatorsNameSegments) {
  AeExpression begin = AeExpression::MakeBinary(kOpSfb, AeExpression::String("CODE", false, DiSourceRange()), Int(0));
  // The validation fails because the start of the segment is not known yet, but it has already
  // replaced the name CODE by the segment's number in the working tree. The false second argument
  // keeps it silent.
  EXPECT_FALSE(begin.Validate(AeExpression::kSolved, false, false));
  AeExprNode* work = begin.Work();
  ASSERT_NE(work, nullptr);
  EXPECT_EQ(work->left->AsConstant()->AsInteger()->value, 1);

  AeExpression unknown = AeExpression::MakeBinary(kOpSfb, AeExpression::String("NOPE", false, DiSourceRange()), Int(0));
  unknown.Validate(AeExpression::kSolved, true, false);
  // An unknown segment name becomes number 0 and is reported, so that the tree holds an integer in
  // that place either way.
  EXPECT_EQ(unknown.Work()->left->AsConstant()->AsInteger()->value, 0);
  EXPECT_EQ(recorder.Take(), Messages{"As010 Segment name expected"});
}

TEST_F(AeExpressionTest, LabelsStayRelocatableThroughAdditionOnly) {
  AeExpression label = Label(0x20, 1);
  AeExpression plus = label + Int(3);
  ASSERT_TRUE(plus.Validate(AeExpression::kRelative, true, false));
  EXPECT_EQ(plus.Value(), 0x23);
  // The sum keeps the segment of the label, so 0x20 + 3 is offset 0x23 of segment 1. The order of
  // the operands makes no difference.
  EXPECT_EQ(plus.RootConstant()->segment, 1);
  AeExpression before = Int(3) + label;
  ASSERT_TRUE(before.Validate(AeExpression::kRelative, true, false));
  EXPECT_EQ(before.RootConstant()->segment, 1);
  AeExpression times = label * Int(2);
  // Twice an address has no meaning that a relocation could express, and neither has the distance
  // between two segments, so both stay unsolved.
  EXPECT_FALSE(times.Validate(AeExpression::kSolved, false, false));
  AeExpression other = Label(0x40, 2);
  EXPECT_FALSE((label - other).Validate(AeExpression::kSolved, false, false));
  // Within one segment the unknown start cancels out: 0x30 - 0x20 is the absolute value 0x10.
  EXPECT_EQ(Fold(Label(0x30, 1) - label), 0x10);
}

// Mode 1 folds a label distance only when no variable-size instruction lies between.
TEST_F(AeExpressionTest, LabelDistancesAreFinalOnlyWithinOneSizeGroup) {
  // Labels in instructions of the same size group keep their distance. Between groups 3 and 5 lies
  // an instruction whose size may still change.
  AcInstruction first, second, third;
  first.SetSizeGroup(3);
  second.SetSizeGroup(3);
  third.SetSizeGroup(5);
  DiSourceRange thirdItem(DiSourcePosition(7, 2, nullptr));
  third.SetItemRange(thirdItem);
  AeExpression same = Label(9, 1, &second) - Label(4, 1, &first);
  ASSERT_TRUE(same.Validate(AeExpression::kAbsolute, true, false));
  EXPECT_EQ(same.Value(), 5);
  EXPECT_TRUE(same.Clone(0)->IsFinal());

  AeExpression apart = Label(12, 1, &third) - Label(4, 1, &first);
  ASSERT_TRUE(apart.Validate(AeExpression::kAbsolute, true, false));
  // The distance 12 - 4 folds to 8 for the present layout, but unlike the first one it is not
  // final, as a later layout may move the labels.
  EXPECT_EQ(apart.Value(), 8);
  EXPECT_FALSE(apart.Clone(0)->IsFinal());
  // Drops what has been reported so far, so the comparison below sees only the messages of the
  // registered copy.
  recorder.Take();

  // Asking for kModuleFinal puts the copy on the list of pending expressions. Its validation needs
  // a settled layout and therefore runs the module's passes first.
  AeExpression* registered = apart.Clone(AeExpression::kModuleFinal);
  EXPECT_FALSE(registered->Validate(AeExpression::kModuleFinal, true, false));
  // The module was resolved first: two rounds until the layout repeats, then the final pass.
  EXPECT_EQ(segments.passes, (std::vector<std::string>{"first", "next", "next final"}));
  EXPECT_EQ(recorder.Take(), (Messages{"As041 Use size specifier, variable instruction size not permitted in this "
                                       "context (leads to unsolved expression below)",
                                       "As039 Unsolved expression"}));
  // The distance within one group was final from the start, so the same strict request is met.
  AeExpression* fine = same.Clone(AeExpression::kModuleFinal);
  EXPECT_TRUE(fine->Validate(AeExpression::kModuleFinal, true, false));
}

TEST_F(AeExpressionTest, OperatorsOverIntegers) {
  struct Case {
    int32_t code;
    int64_t l, r, result;
  } cases[] = {
      {kOpUgt, -1, 1, 1},   {kOpGt, -1, 1, 0},    {kOpUlt, 1, -1, 1},  {kOpLt, 1, -1, 0},
      {kOpDiv, -7, 2, -3},  {kOpMod, -7, 2, -1},  {kOpShr, -16, 2, -4}, {kOpShr, -1, 64, -1},
      {kOpShr, 5, 256, 5},  {kOpShl, 1, 64, 0},   {kOpShl, 1, 63, std::numeric_limits<int64_t>::min()},
      {kOpXor, 2, 0, 1},    {kOpXor, 2, 3, 0},    {kOpAnd, 2, 0, 0},   {kOpOr, 0, 0, 0},
      {kOpEq, 3, 3, 1},     {kOpNe, 3, 3, 0},     {kOpLe, 3, 3, 1},    {kOpGe, 2, 3, 0},
      {kOpBinAnd, 12, 10, 8}, {kOpBinOr, 12, 10, 14}, {kOpBinXor, 12, 10, 6},
      {kOpMul, std::numeric_limits<int64_t>::max(), 2, -2},
      {kOpAdd, std::numeric_limits<int64_t>::max(), 1, std::numeric_limits<int64_t>::min()},
      {kOpMod, std::numeric_limits<int64_t>::min(), -1, 0},
  };
  // Unsigned comparison takes -1 for the largest value. Division rounds toward zero, and right
  // shifts keep the sign. Shift counts use the low byte, so 256 shifts by 0, while 64 moves out
  // all bits. Logical operators see only zero or not: 2 xor 3 is 0. The smallest integer modulo -1
  // must give 0 and not trap.
  for (const Case& c : cases)
    EXPECT_EQ(Fold(AeExpression::MakeBinary(c.code, Int(c.l), Int(c.r))), c.result) << c.code << " " << c.l << " " << c.r;

  struct Unary {
    int32_t code;
    int64_t l, result;
  } unary[] = {{kOpByte1, 0x12345678, 0x78}, {kOpByte2, 0x12345678, 0x56}, {kOpByte3, 0x12345678, 0x34},
               {kOpByte4, 0x12345678, 0x12}, {kOpLwrd, 0x12345678, 0x5678}, {kOpHwrd, 0x12345678, 0x1234},
               {kOpNot, 0, 1},               {kOpBinNot, 0, -1},
               {kOpNeg, std::numeric_limits<int64_t>::min(), std::numeric_limits<int64_t>::min()}};
  // Byte 1 is the lowest: 0x12345678 gives 0x78 for it and 0x12 for byte 4. The smallest integer
  // has no positive counterpart, so its negation wraps to itself.
  for (const Unary& c : unary) EXPECT_EQ(Fold(AeExpression::MakeUnary(c.code, Int(c.l))), c.result) << c.code;
  EXPECT_EQ(Fold(AeExpression::Conditional(Int(0), Int(4), Int(5))), 5);
  AeExpression date = AeExpression::MakeUnary(kOpDate, Int(7));
  // 7 is outside the range of DATE. With messages turned off the result is simply 0 and nothing is
  // recorded.
  ASSERT_TRUE(date.Validate(AeExpression::kAbsolute, false, false));
  EXPECT_EQ(date.Value(), 0);
  EXPECT_EQ(recorder.Take(), Messages{});
}

TEST_F(AeExpressionTest, DivisionWithoutAValueIsReportedAndLeftUnfolded) {
  // Neither quotient exists: the second would be 2 to the power of 63, one more than the largest
  // integer. Both stay unfolded and are reported once, even when validated twice.
  for (auto [l, r, text] : {std::tuple<int64_t, int64_t, const char*>{1, 0, "Division by zero"},
                            {std::numeric_limits<int64_t>::min(), -1, "Quotient out of range"}}) {
    AeExpression quotient = AeExpression::MakeBinary(kOpDiv, Int(l), Int(r));
    EXPECT_FALSE(quotient.Validate(AeExpression::kSolved, true, false));
    EXPECT_FALSE(quotient.Validate(AeExpression::kSolved, true, false));
    EXPECT_EQ(recorder.Take(), Messages{std::string("As025 Limit exceeded: ") + text});
  }
}

TEST_F(AeExpressionTest, StringsTakePartOnlyInEquality) {
  auto text = [](const char* s) { return AeExpression::String(s, true, DiSourceRange()); };
  EXPECT_EQ(Fold(AeExpression::MakeBinary(kOpEq, text("AB"), text("AB"))), 1);
  EXPECT_EQ(Fold(AeExpression::MakeBinary(kOpNe, text("AB"), text("AC"))), 1);
  // A string of one character may stand for its code, so "A" equals 65.
  EXPECT_EQ(Fold(AeExpression::MakeBinary(kOpEq, text("A"), Int(65))), 1);
  AeExpression misuse = text("AB") + Int(1);
  // Misuse is reported but still folds to 0. The expression counts as solved, and Fold's own check
  // passes.
  EXPECT_EQ(Fold(misuse), 0);
  EXPECT_EQ(Fold(-text("AB")), 0);
  EXPECT_EQ(recorder.Take(), (Messages{"As043 Illegal operation on string", "As043 Illegal operation on string"}));
}

TEST_F(AeExpressionTest, LimitsAreCheckedOnFoldedConstantsWithTheirTexts) {
  AeExpression date = AeExpression::MakeUnary(kOpDate, Int(0));
  date.Validate(AeExpression::kSolved, true, true);
  EXPECT_EQ(recorder.Take(),
            Messages{"As025 Limit exceeded: 'DATE argument out of range.': Allowed range is 1 - 6, value is 0"});

  for (auto [value, text] : {std::pair<int64_t, const char*>{256, "value is 0x100 (256)"},
                             {-1, "value is 0xffffffff (-1)"}}) {
    // Adding 0 gives an operation that has to be folded, so the limit is checked on the result of
    // folding.
    AeExpression limited = Int(value) + Int(0);
    limited.SetLimit(AeLimit::kRange, Int(0), Int(255));
    limited.Validate(AeExpression::kSolved, true, true);
    limited.Validate(AeExpression::kSolved, true, true);
    // The value is shown in hex and decimal, and -1 appears as 32 bits, 0xffffffff. The second
    // validation adds no message.
    EXPECT_EQ(recorder.Take(), Messages{std::string("As025 Limit exceeded: Allowed range is 0 - 0xff (0 - 255), ") + text});
  }
  AeExpression inside = Int(255) + Int(0);
  // The upper bound itself is allowed, so 255 passes.
  inside.SetLimit(AeLimit::kUpper, Int(0), Int(255));
  EXPECT_TRUE(inside.Validate(AeExpression::kSolved, true, true));
  EXPECT_EQ(recorder.Take(), Messages{});
}

// Trees deeper than any real operand are refused, so that no walk over a tree can exhaust
// the stack: a megabyte of "1+1+...+1" finishes with one message.
TEST_F(AeExpressionTest, DeepTreesAreRefusedWithAMessage) {
  AeExpression sum = Int(1);
  bool refused = false;
  // The bound is there only for the case that no refusal comes. Normally the loop ends at the
  // first one.
  for (int i = 0; i < 500000 && !refused; ++i) {
    try {
      sum += Int(1);
    } catch (const UserError&) {
      refused = true;
    }
  }
  EXPECT_TRUE(refused);
  // The sum starts at 1, and each addition adds one level and one to the value, so value and depth
  // are equal. A refused addition leaves the expression unchanged and usable.
  EXPECT_EQ(Fold(sum), int64_t(kMaxExpressionDepth));
  EXPECT_EQ(recorder.Take(), Messages{"As021 Expression too long (max is 1000 levels)"});

  // A chain of symbols as deep as that is refused while it is expanded.
  Equ("s0", Int(0));
  // Each definition is only one addition deep and is accepted. The depth arises when s1005 is
  // expanded through all the others, so the limit has to hold there too.
  for (uint32_t i = 1; i <= kMaxExpressionDepth + 5; ++i)
    Equ("s" + std::to_string(i), Sym("s" + std::to_string(i - 1)) + Int(1));
  AeExpression chain = Sym("s" + std::to_string(kMaxExpressionDepth + 5));
  chain.ResolveSymbols(0);
  // Here the refusal makes validation fail and does not reach the caller as an exception, unlike
  // the addition above.
  EXPECT_FALSE(chain.Validate(AeExpression::kSolved, true, false));
  EXPECT_EQ(recorder.Take(), Messages{"As021 Expression too long (max is 1000 levels)"});
}

TEST_F(AeExpressionTest, TheIntegerWrapsAndShiftsByTheLowByte) {
  AeInteger min = std::numeric_limits<int64_t>::min();
  EXPECT_EQ((-min).Value(), min.Value());
  EXPECT_EQ((min - AeInteger(1)).Value(), std::numeric_limits<int64_t>::max());
  // The low byte of 0x101 is 1, so the shift is by one place and gives 2.
  EXPECT_EQ((AeInteger(1) << AeInteger(0x101)).Value(), 2);
  EXPECT_EQ(AeInteger::Parse("-ff", 16).Value(), -255);
  // The same 32 bits widen in two ways: unsigned they are 4294967295, signed they are -1.
  EXPECT_EQ(AeInteger::FromUnsigned32(0xFFFFFFFF).Value(), 0xFFFFFFFF);
  EXPECT_EQ(AeInteger::FromSigned32(-1).Value(), -1);
}

TEST_F(AeExpressionTest, IntegersBecomeFloats) {
  AeExpression value = Int(-3);
  // Converts the expression in place, and the result must equal a float parsed from text in the
  // assembler's own float type.
  value.TransformIntegerToFloat();
  EXPECT_TRUE(value.IsFloat());
  EXPECT_EQ(value.FloatValue(), SsValue::FromText(AeFloatType(), "-3.0"));
  value.SetFloatAttribute(1);
  EXPECT_EQ(value.FloatAttribute(), 1);
  EXPECT_EQ(AeExpression::String("q", true, DiSourceRange()).DoubleQuote(), true);
}

TEST_F(AeExpressionTest, PendingListsSolveValidateAndReleaseTogether) {
  Equ("late2", Int(1));
  // The copy is registered while late2 is still an unbound name, and nothing resolves it here by
  // hand.
  AeExpression* registered = (Sym("late2") + Int(1)).Clone(AeExpression::kSolved);
  // SolveAll binds the symbols itself.
  AeExpression::SolveAll(0);
  EXPECT_EQ(registered->Value(), 2);
  // Checks each registered expression against the requirement it was cloned with. This one is
  // solved, so no message appears.
  AeExpression::ValidateAll();
  EXPECT_EQ(recorder.Take(), Messages{});
  // Empties the current list. The registered expression belongs to it and is not used after this
  // line.
  AeExpression::ReleaseAll();
  EXPECT_TRUE(Core().Pending().Current()->empty());
  // Only module 0 exists here, so its pending list is the only one that can be selected, and
  // number 2 stops the run.
  EXPECT_EQ(StopReport([] { AeExpression::SwitchSymbolTable(2); }),
            "Internal error: [AeExpression::SwitchSymbolTable]: Module number 2 out of range 0 - 0 Fatal error "
            "detected, aborting.");
}

}  // namespace

// What every value number answers: equality across kinds, the operator queries, top-ness,
// precedence, replacement where nothing is rebuilt, and the accessors a kind does not hold,
// which stop the run under the accessor's name.
#include "compiler_core/lowlevel/ect/EctExpressionKinds.h"
#include "compiler_core/lowlevel/ect/EctNamedKinds.h"
#include "tests/compiler_core/lowlevel/ect/EctValueTesting.h"

#include <functional>

namespace {

using Impl = EctValueNumberFactory::Impl;

// A named place serves as a leaf that is static but is neither a constant nor an unknown.
Ref Location(uint32_t size) { return Ref::MakeLocation(size, PaLocation::ForNamedPlace("counter", 0, 0)); }

TEST(EctValueInterfaceTest, KindsNeverEqualOneAnotherAndANodeEqualsItself) {
  Ref constant = Constant(16);
  Ref location = Location(16);
  // The comparison is asked from both sides, since each kind answers Equals by its own rules and
  // the two answers must agree.
  EXPECT_FALSE(constant->Equals(*location));
  EXPECT_FALSE(location->Equals(*constant));
  EXPECT_TRUE(location->Equals(*location));
  Ref x = Unknown(16);
  Ref sum = Node(Op::kAdd, 16, x, constant);
  // Same size and same operands as the sum, so only the operator can tell the two nodes apart.
  Ref difference = Node(Op::kSub, 16, x, constant);
  EXPECT_FALSE(sum->Equals(*difference));
  EXPECT_TRUE(sum->Equals(*sum));
  // Nodes compared through the generic expression slot are told apart by their operator.
  Ref zeroExtended = Node(Op::kUCast, 16, x, Constant(8));
  // The code is the ordinary cast's code moved up by kCustomBase, with equal operands. A
  // comparison that ignored the operator would take the two for the same value.
  Ref custom = Node(Op::kCustomBase + Op::kUCast, 16, x, Constant(8));
  EXPECT_FALSE(zeroExtended->Equals(*custom));
  EXPECT_FALSE(custom->Equals(*zeroExtended));
}

TEST(EctValueInterfaceTest, AnOperatorNodeIsTopOnlyWhenAllItsOperandsAre) {
  EXPECT_TRUE(Node(Op::kAdd, 8, Top(8), Top(8)).IsTop());
  // One operand that is not top is enough to make the result not top, whether it is a constant or
  // an ordinary unknown.
  EXPECT_FALSE(Node(Op::kAdd, 8, Top(8), Constant(1)).IsTop());
  // The query goes down through nested operators: the negation is top because the sum below it is.
  EXPECT_TRUE(Node(Op::kNeg, 8, Node(Op::kAdd, 8, Top(8), Top(8))).IsTop());
  EXPECT_FALSE(Node(Op::kAdd, 8, Top(8), Unknown(8)).IsTop());
  // Top also counts as unknown, so code that must separate the two has to ask IsTop.
  EXPECT_TRUE(Top(8).IsUnknown());
}

TEST(EctValueInterfaceTest, OperatorQueriesAnswerTheNodesOwnCode) {
  Ref x = Unknown(8);
  Ref y = Unknown(8);
  Ref less = Node(Op::kCmpLt, 1, x, y);
  EXPECT_TRUE(less.IsOperator(Op::kCmpLt));
  EXPECT_FALSE(Node(Op::kCmpGt, 1, x, y).IsOperator(Op::kCmpLt));
  EXPECT_EQ(Node(Op::kAdd, 8, x, y).Flag(), 10);
  EXPECT_FALSE(x.IsOperator());

  Ref customUnary = Ref::MakeCustomUnary(8, 5, x);
  // A custom operator's flag is its own number added to the base: 36 + 5 = 41. IsCustomUnary takes
  // the number without the base.
  EXPECT_EQ(customUnary.Flag(), 41);
  EXPECT_TRUE(customUnary.IsCustomUnary(5));
  EXPECT_FALSE(customUnary.IsCustomUnary(4));
  EXPECT_TRUE(customUnary.IsCustomUnary());
  // A custom unary node does not count as an operator, not even when asked by its full code 41.
  // The custom binary node with the same code does.
  EXPECT_FALSE(customUnary.IsOperator());
  EXPECT_FALSE(customUnary.IsOperator(41));
  Ref customBinary = Ref::MakeCustomBinary(8, 5, x, y);
  EXPECT_TRUE(customBinary.IsOperator());
  EXPECT_TRUE(customBinary.IsOperator(41));
  EXPECT_FALSE(customBinary.IsCustomUnary());
}

TEST(EctValueInterfaceTest, StaticnessFollowsTheOperandsExceptThroughACast) {
  Ref location = Location(16);
  // The location and the constant are both static, so their sum is. An unknown operand takes that
  // away.
  EXPECT_TRUE(Node(Op::kAdd, 16, location, Constant(2))->IsStatic());
  EXPECT_FALSE(Node(Op::kAdd, 16, location, Unknown(16))->IsStatic());
  EXPECT_TRUE(Node(Op::kNeg, 16, location)->IsStatic());
  // Casts answer false even over a static operand, unlike the negation just above.
  EXPECT_FALSE(Node(Op::kSCast, 16, location, Constant(8))->IsStatic());
  EXPECT_FALSE(Node(Op::kUCast, 16, location, Constant(8))->IsStatic());
}

TEST(EctValueInterfaceTest, PrecedenceOfLeavesOperatorsAndTheTargetsOwnOperators) {
  Ref x = Unknown(8);
  EXPECT_EQ(x->Precedence(), 0u);
  EXPECT_EQ(Constant(3)->Precedence(), 0u);
  // Leaves have precedence 0, the built-in operators here have values of their own, and custom
  // operators get 255 whatever their number.
  EXPECT_EQ(Node(Op::kMul, 8, x, x)->Precedence(), 3u);
  EXPECT_EQ(Node(Op::kCmpEq, 1, x, x)->Precedence(), 7u);
  EXPECT_EQ(Ref::MakeCustomBinary(8, 0, x, x)->Precedence(), 255u);
  EXPECT_EQ(Ref::MakeCustomUnary(8, 9, x)->Precedence(), 255u);
}

TEST(EctValueInterfaceTest, PrecedenceOfAnOperatorNoNodePrintsIsAFailure) {
  Ref x = Unknown(8);
  // Walks all the codes from kConstant to kSubB. Inserting an operator into that range therefore
  // brings it under this test, which expects Precedence to fail and to name the operator.
  for (int code = Op::kConstant; code <= Op::kSubB; ++code) {
    // No maker makes such a node; a probe is one all the same.
    const Impl::CustomBinary probe(code, 8, x, x);
    EXPECT_INTERNAL_ERROR(probe.Precedence(), "EctValueNumber::Precedence",
                          std::string("Unhandled operator '") + EctValueNumber::OperatorName(code) + "'");
  }
}

TEST(EctValueInterfaceTest, OperatorNamesAndSymbols) {
  EXPECT_STREQ(EctValueNumber::OperatorName(Op::kSatAdd), "kSatAdd");
  EXPECT_STREQ(EctValueNumber::OperatorSymbol(Op::kIor), "|");
  EXPECT_STREQ(EctValueNumber::OperatorSymbol(Op::kLIor), "||");
  // 36 is the first custom code and lies beyond the named operators, so it gets the placeholder
  // name. A negative code is also accepted and has a fixed symbol.
  EXPECT_STREQ(EctValueNumber::OperatorName(36), "***");
  EXPECT_STREQ(EctValueNumber::OperatorSymbol(-1), "<unknown>");
}

TEST(EctValueInterfaceTest, ReplacingWhatANodeDoesNotHoldKeepsTheNode) {
  Ref x = Unknown(16);
  Ref y = Unknown(16);
  // The negation puts an operand one level down, so a replacement has to search below the top node
  // before it can answer that nothing changed.
  Ref sum = Node(Op::kAdd, 16, Node(Op::kNeg, 16, y), Constant(1));
  // x does not occur in the sum, so the original node comes back and no equal copy is built.
  EXPECT_TRUE(sum.Replace(x, Constant(3)).SameValue(sum));
  EXPECT_TRUE(x.Replace(x, y).SameValue(y));
  // The node being replaced may be the whole tree, and then the replacement itself is the result.
  EXPECT_TRUE(sum.Replace(sum, x).SameValue(x));
  EXPECT_TRUE(Constant(4).Replace(x, y).IsConstantEqual(4));
}

TEST(EctValueInterfaceTest, WidthQueriesOfNonConstantsAnswerNoMask) {
  Ref x = Unknown(16);
  EXPECT_EQ(x.Log2(), -1);
  EXPECT_EQ(x.LowMaskWidth(), -1);
  // The mask bounds the value to 8 bits, but the node is still no constant. LowMaskWidth is about
  // the constant's own bit pattern and answers -1.
  EXPECT_EQ(Node(Op::kAnd, 16, x, Constant(0xFF)).LowMaskWidth(), -1);
}

// Pairs a call with the accessor name that must appear in the failure, so one loop can check them
// all.
struct IllegalCall {
  const char* where;
  std::function<void(const EctValueNumber&)> ask;
};

TEST(EctValueInterfaceTest, AccessorsAKindDoesNotHoldStopTheRun) {
  Ref x = Unknown(16);
  // GetValue needs an output argument, though the call stops before any result is of use. The
  // lambda captures it by reference, so it must outlive the loop.
  bool overflow = false;
  // Each entry joins a value with accessors that its kind lacks. The sum refuses Constant because
  // it is an operator, and the constant refuses Flag because it has no operator code.
  const std::vector<std::pair<Ref, std::vector<IllegalCall>>> cases = {
      {x,
       {{"EctValueNumber::Constant", [](const EctValueNumber& n) { n.Constant(); }},
        {"EctValueNumber::GetValue", [&](const EctValueNumber& n) { n.GetValue(overflow); }},
        {"EctValueNumber::GetValue64", [](const EctValueNumber& n) { n.GetValue64(8, false); }},
        {"EctValueNumber::ResizeConstant", [](const EctValueNumber& n) { n.ResizeConstant(8); }},
        {"EctValueNumber::IsZeroExtendAddress", [](const EctValueNumber& n) { n.IsZeroExtendAddress(); }},
        {"EctValueNumber::Location", [](const EctValueNumber& n) { n.Location(); }},
        {"EctValueNumber::String", [](const EctValueNumber& n) { n.String(); }},
        {"EctValueNumber::Segment", [](const EctValueNumber& n) { n.Segment(); }},
        {"EctValueNumber::SegmentInfoType", [](const EctValueNumber& n) { n.SegmentInfoType(); }},
        {"EctValueNumber::Chains", [](const EctValueNumber& n) { n.Chains(); }},
        {"EctValueNumber::FromSize", [](const EctValueNumber& n) { n.FromSize(); }}}},
      {Constant(1), {{"EctValueNumber::Flag", [](const EctValueNumber& n) { n.Flag(); }}}},
      {Node(Op::kAdd, 16, x, x), {{"EctValueNumber::Constant", [](const EctValueNumber& n) { n.Constant(); }}}},
  };
  for (const auto& [number, calls] : cases)
    for (const IllegalCall& call : calls)
      EXPECT_INTERNAL_ERROR(call.ask(*number), call.where, "Illegal call to this method");
}

TEST(EctValueInterfaceTest, NoKindAnswersTheCustomFlag) {
  Ref x = Unknown(16);
  // Lists one value for each kind made in these tests, custom operators included, since even those
  // refuse CustomFlag. A new kind has to be added here by hand to be covered.
  const std::vector<Ref> everyKind = {
      x, Top(16), Constant(1), Location(16), Ref::MakeSegment(24, "CSTACK", 0), Ref::MakeString(16, "?mul16", true),
      Ref::MakeBaseAddress(24, "CSTACK", false), EctValueNumberFactory::MakeChain(16, {}),
      Node(Op::kAdd, 16, x, x), Ref::MakeCustomUnary(16, 1, x), Ref::MakeCustomBinary(16, 1, x, x)};
  for (const Ref& number : everyKind)
    EXPECT_INTERNAL_ERROR(number->CustomFlag(), "EctValueNumber::CustomFlag", "Illegal call to this method");
}

TEST(EctValueInterfaceTest, ACastAnswersTheSizeItExtendsFrom) {
  Ref x = Unknown(16);
  // The answer comes from the second operand, the constant 8, and not from the 16-bit size of the
  // value being cast.
  EXPECT_EQ(Node(Op::kSCast, 16, x, Constant(8))->FromSize(), 8u);
  EXPECT_EQ(Node(Op::kUCast, 32, x, Constant(16))->FromSize(), 16u);
}

TEST(EctValueInterfaceTest, ANodeOfNoOperatorKindIsRefused) {
  Ref x = Unknown(16);
  // Having a name does not mean that a node can be made: kSatAdd prints as an operator, yet the
  // factory has no kind for it.
  EXPECT_INTERNAL_ERROR(Node(Op::kSatAdd, 16, x, x), "EctValueNumberFactory::MakeNode",
                        "No node kind for operator 'kSatAdd'");
  // Addition needs two operands, and the factory refuses a single one instead of building a
  // half-filled node.
  EXPECT_INTERNAL_ERROR(Node(Op::kAdd, 16, x), "EctValueNumberFactory::MakeNode", "Missing operand");
}

}  // namespace

// Conversion chains: one step per integer width between the two ends, signedness casts kept
// only where a compare reads them, floating values through the widest 32-bit integer, the
// refusal of a structure, conversions of compares kept whole, and the byte widths the aggregate
// control accepts.
#include "compiler_core/codegen/CgControls.h"
#include "compiler_core/codegen/flow/CgFlowGraph.h"
#include "compiler_core/codegen/forest/CgTransformSet.h"
#include "compiler_core/parser/tqf/il/cached_types.h"
#include "compiler_core/util/scalar/SsFloatType.h"
#include "tests/compiler_core/codegen/TreeFixture.h"

#include <gtest/gtest.h>

namespace {

class CastChainTest : public TreeFixture {
 protected:
  CastChainTest() {
    for (PaType* type : {byte, word, integer(ik_long)})
      PaIntegerType::Register(type->SignedType(), type->UnsignedType());
    PaSetShiftCountType(byte);
    PaTypeToOther& map = PaTypeToOther::Instance();
    map.RegisterInteger(byte->SignedType(), 1, &i8Scalar);
    map.RegisterInteger(word->UnsignedType(), 4, &u16Scalar);
    map.RegisterInteger(longType, 5, &i32Scalar);
    map.RegisterInteger(longType->UnsignedType(), 6, &u32Scalar);
    map.RegisterFloat(floatType, 8, &singleScalar);
  }
  // The bit widths of the steps from one type to the other; a step that costs no code says so.
  std::vector<std::string> Steps(PaType* from, PaType* to) {
    std::vector<std::string> steps;
    for (PaType* current = from; current != to && steps.size() < 8;) {
      const CgTransformSet::Step step = transforms.NextCastStep(current, to);
      steps.push_back(std::to_string(step.type->BitWidth()) + (step.converts ? "" : " free"));
      current = step.type;
    }
    return steps;
  }

  const SsIntegralType i8Scalar{8, true};
  const SsIntegralType u16Scalar{16, false};
  const SsIntegralType i32Scalar{32, true};
  const SsIntegralType u32Scalar{32, false};
  const SsFloatType singleScalar{32, 8, true, SsFloatType::kToNearest};
  CgCastTransform_OldInterface cast{target};
  CgAggregateTypesTransform aggregates;
  CgFlowGraph blocks;
  CgTransformSet transforms{maker, blocks, cast, aggregates, nullptr, nullptr};
  PaType* longType = integer(ik_long);
  PaType* floatType = of(cached_float_type(fk_float));
};

TEST_F(CastChainTest, IntegersStepThroughEveryWidthBetween) {
  // The last step changes only the signedness: it costs no code.
  EXPECT_EQ(Steps(byte, longType), (std::vector<std::string>{"16", "32", "32 free"}));
  EXPECT_EQ(Steps(longType, byte), (std::vector<std::string>{"16", "8", "8 free"}));
  EXPECT_EQ(Steps(byte, byte->SignedType()), (std::vector<std::string>{"8 free"}));
}

// Under an ordering compare the cast is what makes the compare unsigned (or signed); elsewhere
// a change of signedness alone costs nothing and the value takes the cast's place.
TEST_F(CastChainTest, ASignednessCastStaysOnlyUnderAnOrderingCompare) {
  const std::pair<int32_t, bool> cases[] = {{35, true}, {36, true}, {37, false}, {57, false}};
  for (const auto& [parentKind, stays] : cases) {
    PaType* to = word->UnsignedType();
    CgCvm* value = LoadOf(Variable(word->SignedType()));
    CgCastCvm* cast = maker.MakeCast(to, value, word->SignedType());
    std::unique_ptr<CgCvm> parent(maker.MakeOperator(parentKind, to, cast, Const(3, to)));
    CgCvm* result = transforms.SplitCast(cast);
    EXPECT_EQ(result == cast, stays) << parentKind;
    EXPECT_EQ(parent->Op1(), stays ? static_cast<CgCvm*>(cast) : value) << parentKind;
  }
}

// A signed word narrowed to an unsigned byte steps through the signed byte; the free last
// step still decides the sign of an ordering compare above it.
TEST_F(CastChainTest, ANarrowingIntoTheOtherSignednessKeepsItsSignUnderAnOrderingCompare) {
  const std::pair<int32_t, bool> cases[] = {{35, false}, {36, false}, {37, true}, {57, true}};
  for (const auto& [parentKind, signedOperand] : cases) {
    PaType* to = byte->UnsignedType();
    CgCastCvm* cast = maker.MakeCast(to, LoadOf(Variable(word->SignedType())), word->SignedType());
    std::unique_ptr<CgCvm> parent(maker.MakeOperator(parentKind, to, cast, Const(3, to)));
    transforms.SplitCast(cast);
    const CgCvm* operand = parent->Op1();
    EXPECT_EQ(operand->Kind(), 34) << parentKind;
    EXPECT_EQ(operand->Type()->BitWidth(), 8u) << parentKind;
    EXPECT_EQ(operand->Type()->IsSigned(), signedOperand) << parentKind;
  }
}

TEST_F(CastChainTest, FloatingValuesGoThroughTheWidest32BitInteger) {
  EXPECT_EQ(Steps(floatType, byte), (std::vector<std::string>{"32", "16", "8", "8 free"}));
  EXPECT_EQ(Steps(byte, floatType), (std::vector<std::string>{"16", "32", "32"}));
}

TEST_F(CastChainTest, ACodeSharedWithBoolStillStepsThroughTheIntegers) {
  // As the target's setup does: bool takes the code of unsigned char, registered last.
  PaType* boolean = of(cached_bool_type());
  PaTypeToOther::Instance().RegisterInteger(boolean, byte->Parst(), &u8Scalar);
  for (PaType* from : {byte, boolean}) {
    CgCastCvm* cast = maker.MakeCast(longType, LoadOf(Variable(from)), from);
    std::unique_ptr<CgRootCvm> root(maker.MakeQuitExpr(longType, cast));
    transforms.SplitCast(cast);
    // 8 -> 16 -> 32, a node per step in place of the cast.
    const CgCvm* top = root->Op1();
    EXPECT_EQ(top->Kind(), 34);
    EXPECT_EQ(top->Type()->BitWidth(), 32u);
    EXPECT_EQ(top->Op1()->Kind(), 34);
    EXPECT_EQ(top->Op1()->Type()->BitWidth(), 16u);
    EXPECT_EQ(top->Op1()->Op1()->Kind(), 48);
  }
}

// A conversion of a compare is the compare's truth in the conversion's type: there is no value
// of the operands' width to step from, and it stays even where it changes nothing but the
// signedness, since without it the compare would be left where a value is wanted.
TEST_F(CastChainTest, AConversionOfACompareStaysOneNode) {
  const struct {
    PaType* operands;
    PaType* to;
  } cases[] = {{longType, byte}, {byte, byte->SignedType()}, {byte, longType}, {word, word->UnsignedType()}};
  for (const auto& c : cases) {
    CgCvm* compare = maker.MakeOperator(35, c.operands, LoadOf(Variable(c.operands)), Const(3, c.operands));
    CgCastCvm* cast = maker.MakeCast(c.to, compare, c.operands);
    std::unique_ptr<CgRootCvm> root(maker.MakeQuitExpr(c.to, cast));
    EXPECT_EQ(transforms.SplitCast(cast), cast) << c.operands->BitWidth() << " to " << c.to->BitWidth();
    EXPECT_EQ(root->Op1(), cast);
    EXPECT_EQ(cast->Op1(), compare);
  }
}

TEST_F(CastChainTest, AStructureIsNoConversionSource) {
  PaType* record = of(structure_of(tk_struct, 2, 1, {byte->FrontEndType(), byte->FrontEndType()}));
  EXPECT_NE(Stop([&] { transforms.NextCastStep(record, byte); }).find("Illegal type"), std::string::npos);
}

TEST_F(CastChainTest, BitsPerByteMustBeAPowerOfTwoFrom8To64) {
  const struct {
    uint32_t bits;
    const char* text;
  } cases[] = {{8, ""}, {64, ""}, {12, "Bits-per-byte, not 2^N"}, {4, "Bits-per-byte, 3 <= N <= 6"},
               {128, "Bits-per-byte, 3 <= N <= 6"}};
  for (const auto& c : cases) {
    const std::string stopped = Stop([&] { CgAggregateTypesControl control(0, c.bits); });
    if (*c.text)
      EXPECT_NE(stopped.find(c.text), std::string::npos) << c.bits;
    else
      EXPECT_EQ(stopped, "") << c.bits;
  }
}

}  // namespace

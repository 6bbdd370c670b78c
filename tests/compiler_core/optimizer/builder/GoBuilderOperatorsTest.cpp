// The builder's C type rules: pointer arithmetic scaled by the element size, pointer
// differences, unsigned pointer comparison, subscripts, conversions that are needed and
// those that are not, increments, the type of "!", bit-field modification, and the operator
// codes it refuses.
#include "tests/compiler_core/optimizer/builder/BuilderFixture.h"
#include "tests/support/ConsoleStop.h"

#include <gmock/gmock.h>

namespace {

using Operators = BuilderFixture;

// With a 4-byte long, index 3 becomes 3 * 4 = 12 bytes, left as a mul node instead of being
// folded. An element size of 1 needs no mul at all, as the uchar case shows.
TEST_F(Operators, PointerAdditionScalesTheIndexByTheElementSize) {
  GoBuildValue sum = builder.BinaryOp(go_binary_pointer_add, type("long*"), address("long*"), constant(3, "int"));
  EXPECT_EQ(text(sum), "(addradd long* (varaddr long* v1) (mul int (const int 3) (const int 4)))");
  GoBuildValue bytes = builder.BinaryOp(go_binary_pointer_add, type("uchar*"), address("uchar*"), constant(3, "int"));
  EXPECT_EQ(text(bytes), "(addradd uchar* (varaddr uchar* v2) (const int 3))");
  // An index of another type is converted to the pointer's index type first.
  GoBuildValue wide = builder.BinaryOp(go_binary_pointer_sub, type("int*"), address("int*"), constant(1, "long"));
  // The conversion sits inside the mul, so the scaling by 2, the size of int, is done in the index
  // type int and not in long.
  EXPECT_EQ(text(wide), "(addrsub int* (varaddr int* v3) (mul int (conv int (const long 1)) (const int 2)))");
}

// PointerAdd takes a byte offset, so the 2 goes in unscaled even though the pointer is an int*;
// BinaryOp would have multiplied it by the element size.
TEST_F(Operators, ByteOffsetIntoAMemoryWithoutIndexTypeStops) {
  EXPECT_EQ(text(builder.PointerAdd(type("int*"), 2, address("int*"))), "(addradd int* (varaddr int* v1) (const int 2))");
  // The index types are static state shared by all fixtures. Clearing them here does not reach
  // other tests, because the fixture's constructor registers near memory again for each one.
  PaPointerType::ClearIndexTypes();
  EXPECT_THAT(StopReport([&] { builder.PointerAdd(type("int*"), 2, address("int*")); }),
              testing::HasSubstr(InternalErrorReport("GoBuilder::PointerAdd: the pointer's memory has no index type")));
}

// Dividing by the element size is a shift by 2 for a 4-byte long, done on each unsigned operand
// before the subtraction. Addresses 12 and 4 give 3 - 1 = 2 elements, and the result is converted
// to the signed type last.
TEST_F(Operators, PointerDifferenceShiftsEachOperandBeforeSubtracting) {
  // The two addresses are made in separate statements because C++ leaves the order of argument
  // evaluation open, and each call of address() takes the next variable number.
  GoBuildValue p = address("long*");
  GoBuildValue q = address("long*");
  GoBuildValue difference = builder.BinaryOp(go_binary_difference, type("int"), std::move(p), std::move(q));
  EXPECT_EQ(text(difference),
            "(conv int (sub uint (shr uint (conv uint (varaddr long* v1)) (const uint 2)) "
            "(shr uint (conv uint (varaddr long* v2)) (const uint 2))))");
}

// Both pointers are converted to uint, the unsigned partner of the index type int, so an address
// with its top bit set compares as high and not as negative. The comparison itself still has type
// int.
TEST_F(Operators, PointersCompareAsUnsignedIndexValues) {
  GoBuildValue p = address("int*");
  GoBuildValue q = address("int*");
  GoBuildValue less = builder.BinaryOp(go_binary_lt, type("int"), std::move(p), std::move(q));
  EXPECT_EQ(text(less), "(lt int (conv uint (varaddr int* v1)) (conv uint (varaddr int* v2)))");
  // Integer operands of one type are compared as they are, without conversion nodes.
  GoBuildValue numbers = builder.BinaryOp(go_binary_ge, type("int"), constant(1, "int"), constant(2, "int"));
  EXPECT_EQ(text(numbers), "(ge int (const int 1) (const int 2))");
}

// The index 2 on a long* is scaled to 2 * 4 = 8 bytes as in pointer addition, and the load takes
// the element type long.
TEST_F(Operators, SubscriptIsPointerAdditionThenLoad) {
  GoBuildValue element = builder.BinaryOp(go_binary_subscript, type("long"), address("long*"), constant(2, "int"));
  ASSERT_EQ(element.node->Kind(), go_load);
  EXPECT_EQ(element.node->Op1()->Kind(), go_addr_add);
  EXPECT_EQ(GoIrPrintExpr(element.node->Op1(), universe),
            "(addradd long* (varaddr long* v1) (mul int (const int 2) (const int 4)))");
  EXPECT_EQ(universe.NameOf(element.node->Type()), "long");
}

// Equal types give the operand back untouched. A change of signedness, or of the type pointed to,
// gets a conv node, and a constant operand is not folded into the new type.
TEST_F(Operators, ConversionsOnlyWhereTheRepresentationChanges) {
  EXPECT_EQ(text(builder.Convert(constant(1, "int"), type("int"))), "(const int 1)");
  EXPECT_EQ(text(builder.Convert(constant(1, "int"), type("uint"))), "(conv uint (const int 1))");
  EXPECT_EQ(text(builder.Convert(address("int*"), type("int*"))), "(varaddr int* v1)");
  EXPECT_EQ(text(builder.Convert(address("int*"), type("long*"))), "(conv long* (varaddr int* v2))");
}

// The operand is the address of the object that changes, so stepping a long* takes a long**. The
// step is in bytes for pointers, 4 for long, and a decrement carries a negative step.
TEST_F(Operators, IncrementsStepByTheElementSize) {
  GoBuildValue pointer = builder.UnaryOp(go_unary_pre_inc, type("long*"), address("long**"));
  EXPECT_EQ(text(pointer), "(preinc long* var=v1 off=0 step=4 (varaddr long** v1))");
  GoBuildValue counter = builder.UnaryOp(go_unary_post_dec, type("int"), address("int*"));
  EXPECT_EQ(text(counter), "(postdec int var=v2 off=0 step=-1 (varaddr int* v2))");
}

TEST_F(Operators, LogicalNotHasTheOperatorsTypeNotItsOperands) {
  // C's "!" gives int, C++'s a one-byte bool: its operand is the int comparison with zero.
  GoBuildValue truth = builder.BinaryOp(go_binary_ne, type("int"), constant(5, "int"), constant(0, "int"));
  // The lnot node takes uchar while the comparison under it keeps int, so the operand is not
  // converted to the result type.
  EXPECT_EQ(text(builder.UnaryOp(go_unary_not, type("uchar"), std::move(truth))),
            "(lnot uchar (ne int (const int 5) (const int 0)))");
  EXPECT_EQ(text(builder.UnaryOp(go_unary_not, type("int"), constant(1, "int"))), "(lnot int (const int 1))");
}

// The arguments after the type are width, first bit and byte offset: 3, 2, 0 print as width=3
// bit=2 off=0, which covers bits 2 to 4.
TEST_F(Operators, CompoundAssignmentToABitFieldIsOneModifyNode) {
  GoBuildValue field = builder.BitFieldLoad(type("uint"), 3, 2, 0, address("uint*"));
  ASSERT_EQ(field.node->Kind(), go_bit_load);
  // The left operand arrives as a bit load and must not stay one. Its address and bit position
  // move into the modify node, so the address appears once in the tree and is evaluated once.
  GoBuildValue sum = builder.BinaryOp(go_binary_add_assign, type("uint"), std::move(field), constant(1, "uint"));
  EXPECT_EQ(text(sum), "(bitaddas uint var=v1 off=0 bit=2 width=3 (addradd uint* (varaddr uint* v1) (const int 0)) "
                       "(const uint 1))");
  // A plain assignment converts the value to the field's type.
  GoBuildValue stored = builder.BinaryOp(go_binary_assign, type("uint"),
                                         builder.BitFieldLoad(type("uint"), 1, 0, 1, address("uint*")),
                                         constant(1, "int"));
  // The byte offset 1 shows twice: as off=1 beside the variable and as the constant added to its
  // address.
  EXPECT_EQ(text(stored), "(bitstore uint var=v2 off=1 bit=0 width=1 (addradd uint* (varaddr uint* v2) (const int 1)) "
                          "(conv uint (const int 1)))");
  GoBuildValue increment = builder.UnaryOp(go_unary_post_inc, type("uint"),
                                           builder.BitFieldLoad(type("uint"), 2, 4, 0, address("uint*")));
  // An increment of a bit-field has its own node kind, since the ordinary postinc node carries no
  // bit position or width.
  EXPECT_EQ(increment.node->Kind(), go_bit_post_inc);
}

// When the field is read and not assigned, the bit load stays whole as the left operand, with no
// conversion node in between. This holds for a signed field as for an unsigned one.
TEST_F(Operators, ABitFieldReadIsAnOrdinaryOperand) {
  GoBuildValue field = builder.BitFieldLoad(type("int"), 5, 3, 0, address("int*"));
  GoBuildValue less = builder.BinaryOp(go_binary_lt, type("int"), std::move(field), constant(2, "int"));
  EXPECT_EQ(less.node->Kind(), go_lt);
  EXPECT_EQ(less.node->Op1()->Kind(), go_bit_load);
  GoBuildValue unsignedField = builder.BitFieldLoad(type("uint"), 3, 0, 0, address("uint*"));
  GoBuildValue sum = builder.BinaryOp(go_binary_add, type("uint"), std::move(unsignedField), constant(1, "uint"));
  EXPECT_EQ(sum.node->Kind(), go_add);
  EXPECT_EQ(sum.node->Op1()->Kind(), go_bit_load);
}

// An operator code the builder does not know ends in an internal error instead of a wrong node.
// The reports are kept in strings so that a failed check prints them.
TEST_F(Operators, UnknownCodesAreInternalErrors) {
  const std::string unary = StopReport([&] { builder.UnaryOp(10, type("int"), constant(1, "int")); });
  EXPECT_NE(unary.find(InternalErrorReport("Unknown unary op")), std::string::npos) << unary;
  const std::string binary =
      StopReport([&] { builder.BinaryOp(38, type("int"), constant(1, "int"), constant(2, "int")); });
  EXPECT_NE(binary.find(InternalErrorReport("Unknown binary op")), std::string::npos) << binary;
}

}  // namespace

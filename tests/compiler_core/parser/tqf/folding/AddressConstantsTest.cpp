// Address constants: pointer arithmetic and subscripts against the bounds of their object,
// differences and comparisons of pointers, addresses converted to integers, and whether an
// address is known at translation time.
#include "compiler_core/parser/tqf/folding/address_constants.h"
#include "tests/compiler_core/parser/tqf/folding/FoldingFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Strings = std::vector<std::string>;

// Constants are built over two arrays of ten 2-byte ints, 20 bytes each, folded, and then checked
// by kind, byte offset and outcome. Messages() hands over what was issued since its last call, so
// each check sees only the messages of the folds before it.
class AddressConstants : public FoldingFixture {
protected:
  AddressConstants() : a(Variable(ArrayOf(IntType(), 10))), b(Variable(ArrayOf(IntType(), 10))) {}

  // The offset counts bytes, not elements: ElementOf(a, 4) is &a[2].
  constant_entry* ElementOf(variable_entry* array, uint64_t byte_offset = 0) {
    return AddressOf(array, pointer_type_to(IntType()), byte_offset);
  }
  // The result starts as ck_error and is returned even when nothing was folded, so a caller
  // expecting that must look at outcome_ rather than at the constant.
  constant_entry* Binary(uint8_t op, constant_entry* left, constant_entry* right, type_entry* type) {
    constant_entry* result = alloc_constant(ck_error);
    binary_operation(op, left, right, type, result, {}, &outcome_);
    return result;
  }

  variable_entry* a;
  variable_entry* b;
  // Rewritten by each Binary call: not_folded goes from true back to false between two calls in
  // the tests below, so it has to be read before the next fold.
  fold_outcome outcome_;
};

TEST_F(AddressConstants, SubscriptsAndPointerArithmeticStayInsideTheirObject) {
  struct Case {
    const char* what;
    uint8_t op;
    int64_t index;
    int64_t offset;
    Strings messages;
  };
  // Offsets are index times 2. Index 10 gives 20, exactly the size of the array, and is accepted
  // silently; 11 gives 22 and warns. Subscripts and pointer arithmetic have different message
  // numbers, and an out-of-bounds result is still an address.
  const Case cases[] = {
      {"&a[9]", eok_subscript, 9, 18, {}},
      {"&a[10], one past the end", eok_subscript, 10, 20, {}},
      {"&a[11]", eok_subscript, 11, 22, {"Warning[Pe175]"}},
      {"&a[-1]", eok_subscript, -1, -2, {"Warning[Pe175]"}},
      {"a + 11", eok_pointer_add, 11, 22, {"Warning[Pe170]"}},
      {"a - 1", eok_pointer_subtract, 1, -2, {"Warning[Pe170]"}},
  };
  for (const Case& c : cases) {
    constant_entry* result = alloc_constant(ck_error);
    // do_padd has no type parameter, unlike binary_operation, so the result carries its type
    // beforehand.
    result->type = pointer_type_to(IntType());
    fold_diagnostic diagnostic;
    // This step only fills in the diagnostic; report_fold_diagnostic turns it into a message
    // afterwards.
    do_padd(ElementOf(a), c.op, Int(c.index), result, &diagnostic);
    fold_outcome outcome;
    report_fold_diagnostic(diagnostic, {}, &outcome, result);
    EXPECT_EQ(result->kind, ck_address) << c.what;
    EXPECT_EQ(int64_t(result->address.offset), c.offset) << c.what;
    EXPECT_EQ(result->address.entity, a) << c.what;
    EXPECT_EQ(Messages(), c.messages) << c.what;
  }
}

TEST_F(AddressConstants, AnOffsetBeyondThePointersReachIsAnError) {
  // 20000 elements of 2 bytes are 40000 bytes, more than a signed 16-bit value holds. Unlike the
  // small overruns above, which only warn, this leaves no address at all.
  constant_entry* result = Binary(eok_pointer_add, ElementOf(a), Int(20000), pointer_type_to(IntType()));
  EXPECT_EQ(result->kind, ck_error);
  EXPECT_EQ(Messages(), Strings{"Error[Pe061]"});
}

TEST_F(AddressConstants, InGnuCVoidPointersAdvanceByteByByte) {
  type_language.gnu_c_mode = true;
  type_entry* void_pointer = pointer_type_to(cached_void_type());
  // 4 + 3 = 7: the step for void is one byte, where an int pointer would have moved by 6.
  constant_entry* result = Binary(eok_pointer_add, AddressOf(a, void_pointer, 4), Int(3), void_pointer);
  EXPECT_EQ(result->address.offset, 7u);
}

TEST_F(AddressConstants, DifferencesAndComparisons) {
  // (10 - 4) / 2 = 3: the byte distance is divided by the element size.
  EXPECT_EQ(Value(Binary(eok_pointer_difference, ElementOf(a, 10), ElementOf(a, 4), IntType())), 3);
  // The distance between two separate objects is not known here, so the operation is left unfolded
  // without a message. Equality of their addresses is treated the same way below.
  Binary(eok_pointer_difference, ElementOf(a), ElementOf(b), IntType());
  EXPECT_TRUE(outcome_.not_folded);
  EXPECT_EQ(Value(Binary(eok_lt, ElementOf(a, 2), ElementOf(a, 4), IntType())), 1);
  EXPECT_EQ(Value(Binary(eok_eq, ElementOf(a, 2), ElementOf(a, 4), IntType())), 0);
  Binary(eok_eq, ElementOf(a), ElementOf(b), IntType());
  EXPECT_TRUE(outcome_.not_folded);
  EXPECT_EQ(Messages(), Strings{});
}

TEST_F(AddressConstants, LabelDifferencesBecomeLinkTimeConstantsInGnuModes) {
  // The entity is an untyped pointer, so two distinct locals are enough to serve as label
  // identities.
  auto label_address = [](void* label) {
    constant_entry* address = alloc_constant(ck_address);
    address->address.address_kind = ak_label;
    address->address.entity = label;
    address->type = pointer_type_to(cached_void_type());
    return address;
  };
  set_current_il_region(new_region_number());  // labels live in their function's memory
  int first_label = 0;
  int second_label = 0;
  type_language.gnu_c_mode = true;
  constant_entry* difference =
      Binary(eok_pointer_difference, label_address(&first_label), label_address(&second_label), IntType());
  // The result is a constant of its own kind, not an integer: it can be used as a constant
  // although its value is not known yet.
  EXPECT_EQ(difference->kind, ck_address_difference);
  EXPECT_FALSE(constant_value_is_known(difference));
}

TEST_F(AddressConstants, AddressesConvertedToIntegers) {
  // set_constant_type relabels the address as an int without running a conversion, so the kind
  // stays ck_address and the offset is kept.
  auto converted = [this](uint64_t offset) {
    constant_entry* address = ElementOf(a, offset);
    set_constant_type(address, IntType());
    return address;
  };
  // The addition is now integer arithmetic: 2 + 4 = 6 bytes, with no scaling by the element size.
  constant_entry* sum = Binary(eok_add, converted(2), Int(4), IntType());
  EXPECT_EQ(sum->kind, ck_address);
  EXPECT_EQ(sum->address.offset, 6u);
  EXPECT_EQ(Binary(eok_add, Int(4), converted(0), IntType())->address.offset, 4u);
  // An address plus an offset cannot express a product, so this stays unfolded.
  Binary(eok_multiply, converted(0), Int(2), IntType());
  EXPECT_TRUE(outcome_.not_folded);
  Binary(eok_and, converted(0), Int(0), IntType());
  EXPECT_TRUE(outcome_.not_folded);
  type_language.gnu_c_mode = true;
  // Any address masked with 0 is 0, but only GNU C mode takes advantage of that; the same
  // operation was left unfolded just above.
  EXPECT_EQ(Value(Binary(eok_and, converted(0), Int(0), IntType())), 0);
  EXPECT_FALSE(outcome_.not_folded);
}

TEST_F(AddressConstants, TheAddressOfAMemberAddsItsOffset) {
  field_entry* member = alloc_field();
  member->type = cached_integer_type(ik_long);
  member->offset = 6;
  bool value_dependent = false;
  constant_entry* result = alloc_constant(ck_error);
  // The member's offset is added to that of the object pointer: 2 + 6 = 8. The result takes the
  // pointer type passed in, not the type of the first operand.
  fold_member_address(&value_dependent, ElementOf(a, 2), member, pointer_type_to(member->type), result);
  EXPECT_EQ(result->kind, ck_address);
  EXPECT_EQ(result->address.offset, 8u);
  EXPECT_EQ(result->type, pointer_type_to(member->type));
  EXPECT_FALSE(value_dependent);
}

TEST_F(AddressConstants, WeakAndExternalAddressesAreNotKnown) {
  variable_entry* defined = Variable(IntType());
  variable_entry* external = Variable(IntType(), 0);
  variable_entry* weak = Variable(IntType());
  MarkWeak(weak);
  EXPECT_TRUE(constant_value_is_known(ElementOf(defined)));
  EXPECT_FALSE(constant_value_is_known(ElementOf(external)));
  EXPECT_FALSE(constant_value_is_known(ElementOf(weak)));
  // A defined object has a nonzero address, so the operand counts as true. A weak one may turn out
  // null, which leaves the result open.
  EXPECT_EQ(Value(Binary(eok_land, ElementOf(defined), Int(1), IntType())), 1);
  Binary(eok_land, ElementOf(weak), Int(1), IntType());
  EXPECT_TRUE(outcome_.not_folded);
  // A zero on the left decides the result alone, so the unknown address on the right does not
  // matter.
  EXPECT_EQ(Value(Binary(eok_land, Int(0), ElementOf(weak), IntType())), 0);
  EXPECT_FALSE(outcome_.not_folded);
}

TEST_F(AddressConstants, NullPointerConstants) {
  EXPECT_TRUE(is_null_pointer_constant(Int(0)));
  EXPECT_TRUE(is_null_pointer_constant(Int(0, ik_long)));
  EXPECT_FALSE(is_null_pointer_constant(Int(1)));
  // The value is still zero; only the conversion mark separates this constant from the accepted
  // ones above.
  constant_entry* from_float = Int(0);
  from_float->flags_b |= cfb_derived_from_conversion;
  EXPECT_FALSE(is_null_pointer_constant(from_float));
  type_language.gnu_c_mode = true;
  // The two versions enclose the switch: the marked zero is accepted at 40400 and refused from
  // 40500 on.
  type_language.gnu_version = 40400;
  EXPECT_TRUE(is_null_pointer_constant(from_float));
  type_language.gnu_version = 40500;
  EXPECT_FALSE(is_null_pointer_constant(from_float));
}

}  // namespace

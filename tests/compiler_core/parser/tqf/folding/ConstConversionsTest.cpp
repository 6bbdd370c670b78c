// Constant conversions: which integer conversions warn and which are remarks, floating to
// integer with the lost fraction and the range, pointers to and from integers under the
// target's memory attributes, and the conversion to bool.
#include "compiler_core/parser/tqf/error/console_hooks.h"
#include "compiler_core/parser/tqf/folding/const_conversions.h"
#include "tests/compiler_core/parser/tqf/folding/FoldingFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Strings = std::vector<std::string>;

// Each test converts hand-made constants and checks the value, the messages and whether the
// conversion was folded. The expected numbers follow from the target's sizes: int and the default
// pointer have 16 bits, long has 32.
class ConstConversions : public FoldingFixture {
protected:
  // Converts the constant in place and returns the same pointer, so calls can be nested in checks;
  // a constant passed in no longer has its old value. An implicit conversion is that of an
  // initialization, otherwise it is a cast. The default request counts as a constant expression.
  constant_entry* Convert(constant_entry* constant, type_entry* type, bool implicit = true,
                          const fold_request& request = {}) {
    conversion_options options;
    options.implicit = implicit;
    type_change_constant_full(constant, type, options, request, &outcome_);
    return constant;
  }
  // Each conversion sets it anew, so it describes the last Convert call only.
  fold_outcome outcome_;
};

TEST_F(ConstConversions, IntegerConversionsAtInitialization) {
  struct Case {
    const char* what;
    constant_entry* source;
    uint8_t target;
    bool implicit;
    int64_t result;
    Strings messages;
  };
  // Stands for ~0: all 64 bits are set directly, together with the mark of a value meant as a bit
  // pattern.
  constant_entry* complement = Int(0);
  complement->flags_b |= cfb_bit_pattern_value;
  complement->integer.value = ~uint64_t(0);
  // Pe069 reports lost bits: 300 - 256 = 44, and 70000 - 65536 = 4464. Pe068 reports bits that are
  // kept but read with another sign: -2 becomes 65534, and 40000 becomes 40000 - 65536 = -25536. A
  // source of all ones converted to an unsigned type is only a remark, and the explicit cast of
  // 300 says nothing.
  const Case cases[] = {
      {"unsigned char c = 300;", Int(300), ik_unsigned_char, true, 44, {"Warning[Pe069]"}},
      {"unsigned u = -2;", Int(-2), ik_unsigned_int, true, 65534, {"Warning[Pe068]"}},
      {"unsigned u = -1;", Int(-1), ik_unsigned_int, true, 65535, {"Remark[Pe068]"}},
      {"unsigned u = ~0;", complement, ik_unsigned_int, true, 65535, {"Remark[Pe068]"}},
      {"unsigned char c = -1;", Int(-1), ik_unsigned_char, true, 255, {"Remark[Pe068]"}},
      {"(unsigned char)300", Int(300), ik_unsigned_char, false, 44, {}},
      {"long l = -1;", Int(-1), ik_long, true, -1, {}},
      {"int i = 40000L; keeps the bits", Int(40000, ik_long), ik_int, true, -25536, {"Warning[Pe068]"}},
      {"int i = 70000L;", Int(70000, ik_long), ik_int, true, 4464, {"Warning[Pe069]"}},
      {"int i = 65535u;", Int(65535, ik_unsigned_int), ik_int, true, -1, {"Warning[Pe068]"}},
  };
  for (const Case& c : cases) {
    // The source is overwritten, so each row needs a constant of its own.
    constant_entry* result = Convert(c.source, IntType(c.target), c.implicit);
    EXPECT_EQ(result->kind, ck_integer) << c.what;
    EXPECT_EQ(Value(result), c.result) << c.what;
    EXPECT_EQ(Messages(), c.messages) << c.what;
  }
}

TEST_F(ConstConversions, TheUnsignedSuffixRuleLooksAtLiteralsOnly) {
  // Only check 125 is switched on, so a message from another rule cannot mix into the expected
  // list.
  fe_console_hooks.rule_active = [](int32_t check) { return check == 125; };
  constant_entry* literal = Int(5);
  literal->flags_b |= cfb_from_literal;
  Convert(literal, IntType(ik_unsigned_int));
  EXPECT_EQ(Messages(), Strings{"Error[Pm127]"});
  // Two near misses follow: a literal that is already unsigned, and a signed 5 without the literal
  // mark. Both must stay silent.
  constant_entry* unsigned_literal = Int(5, ik_unsigned_int);
  unsigned_literal->flags_b |= cfb_from_literal;
  Convert(unsigned_literal, IntType(ik_unsigned_int));
  Convert(Int(5), IntType(ik_unsigned_int));
  EXPECT_EQ(Messages(), Strings{});
  // The hook is global; it is set to answer no so that the rule does not stay active for later
  // tests.
  fe_console_hooks.rule_active = [](int32_t) { return false; };
}

TEST_F(ConstConversions, FloatingToInteger) {
  // The fraction is dropped toward zero, and losing it warns only in an implicit conversion.
  EXPECT_EQ(Value(Convert(Float("2.5"), IntType())), 2);
  EXPECT_EQ(Messages(), Strings{"Warning[Pa092]"});
  EXPECT_EQ(Value(Convert(Float("2.5"), IntType(), false)), 2);
  // The fraction goes before the range is checked: -0.5 becomes 0, which fits an unsigned type,
  // whereas -1 below does not.
  EXPECT_EQ(Value(Convert(Float("-0.5"), IntType(ik_unsigned_int), false)), 0);
  EXPECT_EQ(Value(Convert(Float("-3.75"), IntType(), false)), -3);
  EXPECT_EQ(Messages(), Strings{});

  // The range is that of the target type: 40000 fails just as 1e20 does, because a 16-bit int ends
  // at 32767.
  EXPECT_EQ(Convert(Float("1e20"), IntType())->kind, ck_error);
  EXPECT_EQ(Convert(Float("40000"), IntType())->kind, ck_error);
  EXPECT_EQ(Convert(Float("-1"), IntType(ik_unsigned_int))->kind, ck_error);
  EXPECT_EQ(Messages(), (Strings{"Error[Pe173]", "Error[Pe173]", "Error[Pe173]"}));

  // GNU C lets a constant expression saturate with a warning.
  type_language.gnu_c_mode = true;
  type_language.gnu_version = 30400;
  // The value is clamped to the nearest limit: 32767 for the 16-bit int, -2147483648 for the
  // 32-bit long.
  EXPECT_EQ(Value(Convert(Float("1e20"), IntType())), 32767);
  EXPECT_EQ(Value(Convert(Float("-1e20"), IntType(ik_long))), -2147483648LL);
  EXPECT_EQ(Messages(), (Strings{"Warning[Pe173]", "Warning[Pe173]"}));
}

TEST_F(ConstConversions, IntegersToFloatingTypes) {
  constant_entry* real = Convert(Int(3), cached_float_type(fk_double));
  EXPECT_EQ(real->kind, ck_float);
  EXPECT_EQ(FloatText(real->floating), FloatText(Float("3")->floating));
  // The integer becomes the real part, and the imaginary part is filled with zero.
  constant_entry* complex = Convert(Int(3), cached_complex_type(fk_double), false);
  EXPECT_EQ(complex->kind, ck_complex);
  EXPECT_EQ(FloatText(complex->complex->real), FloatText(Float("3")->floating));
  EXPECT_TRUE(pa_constant_is_zero(0, complex->complex->imaginary));
  // 16777217 has no exact 32-bit float; it rounds to even.
  constant_entry* rounded = Convert(Int(16777217, ik_long), cached_float_type(fk_double));
  // The target type is fk_double, so this also shows that double has only the 24-bit precision of
  // a 32-bit float here; 16777217 is 2^24 + 1 and needs 25 bits.
  EXPECT_EQ(FloatText(rounded->floating), FloatText(Float("16777216")->floating));
  EXPECT_EQ(Messages(), Strings{});
}

TEST_F(ConstConversions, ImaginaryAndComplexValues) {
  constant_entry* imaginary = Float("2");
  // A float constant is turned into 2i by replacing its kind and type; the stored number stays as
  // it is.
  imaginary->kind = ck_imaginary;
  imaginary->type = cached_imaginary_type(fk_double);
  // The real part of 2i is 0, and that is what a real type receives.
  EXPECT_EQ(Value(Convert(imaginary, IntType(), false)), 0);
  constant_entry* to_complex = Convert(Float("1.5"), cached_complex_type(fk_double), false);
  EXPECT_EQ(FloatText(to_complex->complex->real), FloatText(Float("1.5")->floating));
}

/* Constants that live outside the IL: on the stack, or inline in an operand, where the word
   in front of the record is whatever the enclosing object holds there. Here it reads like the
   flags of a secondary unit's entry, which no conversion or kind change may consult. */
TEST_F(ConstConversions, ARecordOutsideTheIlIsConvertedWhereverItLies) {
  // The order of the members matters: the flag word has to lie in front of the constant, where an
  // IL entry would have its prefix.
  struct {
    il_prefix_word looks_like_flags = ief_file_scope | ief_secondary_unit;
    constant_entry value{};
  } held;
  copy_constant_record(Int(3), &held.value);
  Convert(&held.value, cached_complex_type(fk_double));
  ASSERT_EQ(held.value.kind, ck_complex);
  EXPECT_EQ(FloatText(held.value.complex->real), FloatText(Float("3")->floating));
  complex_constant_value* converted = held.value.complex;
  // Setting the kind again, even to the same one, gives the constant a new complex value, so a
  // pointer taken earlier no longer refers to the constant's own.
  set_constant_kind(&held.value, ck_complex);
  EXPECT_NE(held.value.complex, converted);
  EXPECT_EQ(Messages(), Strings{});
}

TEST_F(ConstConversions, IntegersToPointers) {
  type_entry* char_pointer = pointer_type_to(IntType(ik_char));
  // A nonzero integer warns when it becomes a pointer implicitly; the zero that follows is silent.
  Convert(Int(5), char_pointer);
  EXPECT_EQ(Messages(), Strings{"Warning[Pe152]"});
  constant_entry* null = Convert(Int(0), char_pointer);
  // A null pointer is an integer constant with a pointer type, not a ck_address, so code that
  // tests the kind must expect both forms.
  EXPECT_EQ(null->kind, ck_integer);
  EXPECT_EQ(null->type, char_pointer);
  // The cast cuts the value to the 16 bits of the pointer without a message: 0x12345 becomes
  // 0x2345.
  constant_entry* cast = Convert(Int(0x12345, ik_long), char_pointer, false);
  EXPECT_EQ(Value(cast), 0x2345);
  EXPECT_EQ(Messages(), Strings{});
}

// The target's verdict on an integer held in a pointer: as is, it converts like an integer
// (silently, even implicitly); refused, the integer is taken over at the pointer's size (a narrower type truncates) and a
// pointer made from an integer keeps the mark of a changed representation.
TEST_F(ConstConversions, TheTargetsVerdictOnIntegersInPointers) {
  type_entry* near_pointer = PointerIn(near_memory, IntType());
  type_entry* far_pointer = PointerIn(far_memory, IntType());
  uint8_t verdict = mca_as_is;
  // The hook's lambda captures nothing, so it reaches the local verdict through this static
  // pointer. That lets the test change the answer between conversions without installing the hook
  // again.
  static uint8_t* answer = nullptr;
  answer = &verdict;
  fold_hooks.memory_attribute_conversion = [](type_entry*, type_entry*) { return *answer; };
  struct Case {
    uint8_t verdict;
    bool implicit;
    Strings messages;
  } cases[] = {
      {mca_as_is, false, {}},
      {mca_as_is, true, {}},
      {mca_refused, false, {"Error[Pa128]"}},
  };
  for (const Case& c : cases) {
    verdict = c.verdict;
    // The verdict already applies while the pointer is made. The messages checked below cover both
    // conversions, so this one has to be silent under either verdict.
    constant_entry* pointer = Convert(Int(300), near_pointer, false);
    // 300 - 256 = 44 remains in the unsigned char when the target lets the integer through.
    constant_entry* narrow = Convert(pointer, IntType(ik_unsigned_char), c.implicit);
    EXPECT_EQ(Messages(), c.messages) << int(c.verdict) << c.implicit;
    if (c.messages.empty()) {
      EXPECT_EQ(Value(narrow), 44);
    }
  }
  verdict = mca_refused;
  // A refusal on the way from integer to pointer still folds but sets the mark, which then blocks
  // the change to far memory below.
  constant_entry* refused = Convert(Int(0x5000), near_pointer, false);
  EXPECT_TRUE(refused->flags_b & cfb_representation_changed);
  verdict = representation_changes;
  Convert(refused, far_pointer, false);
  EXPECT_TRUE(outcome_.not_folded);
  // Zero takes no mark even while the hook reports a changed representation.
  EXPECT_FALSE(Convert(Int(0), near_pointer)->flags_b & cfb_representation_changed);
}

// A cast to a variably modified type keeps its bounds' evaluation at run time.
TEST_F(ConstConversions, CastsToVariablyModifiedTypesStayAtRunTime) {
  // The length 0 is only a placeholder; the flag set on the next line makes the array variable in
  // length.
  type_entry* vla = ArrayOf(IntType(), 0);
  vla->array.array_flags = af_variable_length;
  type_entry* pointer_to_vla = pointer_type_to(vla);
  type_language.vla_enabled = true;
  // Folding takes place if either condition is absent: an implicit conversion folds and takes the
  // new type, and so does the cast once variable-length arrays are disabled.
  Convert(Int(0), pointer_to_vla, false);
  EXPECT_TRUE(outcome_.not_folded);
  constant_entry* implicit = Convert(Int(0), pointer_to_vla, true);
  EXPECT_FALSE(outcome_.not_folded);
  EXPECT_EQ(implicit->type, pointer_to_vla);
  type_language.vla_enabled = false;
  Convert(Int(0), pointer_to_vla, false);
  EXPECT_FALSE(outcome_.not_folded);
}

TEST_F(ConstConversions, AddressesToIntegers) {
  variable_entry* x = Variable(IntType());
  type_entry* pointer = pointer_type_to(IntType());
  // A 32-bit long has room for the 16-bit address, so the constant remains an address and merely
  // records that it was converted.
  constant_entry* as_long = Convert(AddressOf(x, pointer), IntType(ik_long), false);
  EXPECT_EQ(as_long->kind, ck_address);
  EXPECT_TRUE(as_long->flags_a & cfa_is_converted);
  EXPECT_EQ(Messages(), Strings{});
  // A char cannot hold the 16-bit address: in a constant expression that is a truncating cast.
  Convert(AddressOf(x, pointer), IntType(ik_char), false);
  EXPECT_EQ(Messages(), Strings{"Error[Pa128]"});
  // Outside a constant expression the same cast is no error: it warns and is left to run time.
  fold_request optional;
  optional.in_constant_expression = false;
  Convert(AddressOf(x, pointer), IntType(ik_char), false, optional);
  EXPECT_TRUE(outcome_.not_folded);
  EXPECT_EQ(Messages(), Strings{"Warning[Pe069]"});
  Convert(AddressOf(x, pointer), cached_float_type(fk_double), false);
  EXPECT_TRUE(outcome_.not_folded);
}

// An address held in an integer as wide as the pointer becomes a pointer again unchanged.
TEST_F(ConstConversions, AnAddressInAnIntegerBecomesAPointerAgain) {
  variable_entry* x = Variable(IntType());
  type_entry* pointer = pointer_type_to(IntType());
  // An unsigned int has the pointer's 16 bits, so neither direction loses anything, and the offset
  // of 2 has to survive both.
  constant_entry* address = Convert(AddressOf(x, pointer, 2), IntType(ik_unsigned_int), false);
  Convert(address, pointer, false);
  EXPECT_FALSE(outcome_.not_folded);
  EXPECT_EQ(address->kind, ck_address);
  EXPECT_EQ(address->address.offset, 2u);
  EXPECT_EQ(address->type, pointer);
  // The round trip must not use up the one representation change a constant may go through.
  EXPECT_FALSE(address->flags_b & cfb_representation_changed);
  EXPECT_EQ(Messages(), Strings{});
}

TEST_F(ConstConversions, AddressesToBool) {
  variable_entry* x = Variable(IntType());
  variable_entry* weak = Variable(IntType());
  MarkWeak(weak);
  type_entry* pointer = pointer_type_to(IntType());
  // A defined object's address is not null, so it converts to true. The weak one may be null, so
  // its constant has to stay intact.
  EXPECT_EQ(Value(Convert(AddressOf(x, pointer), cached_bool_type(), false)), 1);
  constant_entry* weak_address = AddressOf(weak, pointer);
  Convert(weak_address, cached_bool_type(), false);
  EXPECT_TRUE(outcome_.not_folded);
  EXPECT_EQ(weak_address->kind, ck_address);  // left for the run-time conversion
}

TEST_F(ConstConversions, ARepresentationChangesOnlyOnce) {
  variable_entry* x = Variable(IntType());
  constant_entry* address = AddressOf(x, PointerIn(near_memory, IntType()));
  // near to far is the first change: it folds and leaves the mark. The way back meets that mark
  // and is not folded, although it would restore the original memory.
  Convert(address, PointerIn(far_memory, IntType()), false);
  EXPECT_FALSE(outcome_.not_folded);
  EXPECT_TRUE(address->flags_b & cfb_representation_changed);
  Convert(address, PointerIn(near_memory, IntType()), false);
  EXPECT_TRUE(outcome_.not_folded);
}

TEST_F(ConstConversions, FloatsBetweenKinds) {
  // 1.25 is exact in binary, so rounding cannot hide a wrong conversion between the two kinds.
  constant_entry* value = Convert(Float("1.25"), cached_float_type(fk_float), false);
  EXPECT_EQ(value->kind, ck_float);
  EXPECT_EQ(FloatText(value->floating), FloatText(Float("1.25")->floating));
}

}  // namespace

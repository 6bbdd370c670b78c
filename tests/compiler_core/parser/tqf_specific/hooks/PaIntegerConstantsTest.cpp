// Integer constants the adapter works on: a constant's value cast to another integer type by
// the target's arithmetic and written back, and the report of an argument outside its range.
#include "compiler_core/diag/MsConsoleException.h"
#include "compiler_core/parser/tqf/il/cached_types.h"
#include "compiler_core/parser/tqf/il/constants.h"
#include "compiler_core/parser/tqf/types/types.h"
#include "compiler_core/parser/tqf_specific/hooks/PaIntegerConstants.h"
#include "compiler_core/parser/tqf_specific/objects/PaTypeToOther.h"
#include "compiler_core/util/scalar/SsIntegralType.h"
#include "tests/compiler_core/parser/tqf_specific/hooks/HookConsoleFixture.h"

#include <gtest/gtest.h>

#include <utility>

namespace {

class IntegerConstants : public HookConsoleFixture {
protected:
  // The long long types are 64-bit, to reach the writing of a high word.
  IntegerConstants() {
    WidenLongLong();
    uint16_t code = 2;
    for (const auto& [kind, target] : targets_) PaTypeToOther::Instance().RegisterInteger(integer(kind), code++, &target);
  }
  static constant_entry* Int(uint64_t value, uint8_t kind) {
    constant_entry* constant = alloc_constant(ck_integer);
    integer_constant_of_kind(constant, value, kind);
    return constant;
  }

private:
  const std::pair<uint8_t, SsIntegralType> targets_[7] = {
      {ik_signed_char, {8, true}},    {ik_unsigned_char, {8, false}}, {ik_int, {16, true}},
      {ik_long, {32, true}},          {ik_unsigned_long, {32, false}}, {ik_long_long, {64, true}},
      {ik_unsigned_long_long, {64, false}},
  };
};

// The value is read at its own type's width, cast, and written back; above 4 bytes the high
// word too.
TEST_F(IntegerConstants, AValueIsCastToTheTargetTypeAndWrittenBack) {
  const struct {
    uint64_t value;
    uint8_t from;
    uint8_t to;
    uint64_t stored;
  } cases[] = {
      {uint64_t(-1), ik_int, ik_unsigned_char, 255},
      {200, ik_unsigned_char, ik_signed_char, 0xffffffc8u},
      {70000, ik_long, ik_int, 70000 - 65536},
      {70000, ik_long, ik_unsigned_long, 70000},
      {uint64_t(-2), ik_int, ik_unsigned_long, 0xfffffffeu},
      {uint64_t(-2), ik_int, ik_long_long, uint64_t(-2)},
      {0x123456789ull, ik_unsigned_long_long, ik_unsigned_long, 0x23456789u},
      {0x123456789ull, ik_unsigned_long_long, ik_long_long, 0x123456789ull},
  };
  for (const auto& c : cases) {
    constant_entry* constant = Int(c.value, c.from);
    EXPECT_EQ(pa_cast_integer_constant(constant, cached_integer_type(c.to)), uint32_t(c.stored)) << c.value;
    EXPECT_EQ(constant->integer.value, c.stored) << c.value << " to kind " << int(c.to);
  }
}

TEST_F(IntegerConstants, NullPointersErrorTypesAndOtherConstants) {
  // A null pointer constant is the int 0.
  constant_entry* null = Int(5, ik_int);
  null->type = alloc_type(tk_nullptr);
  EXPECT_EQ(pa_cast_integer_constant(null, cached_integer_type(ik_long)), 0u);
  EXPECT_EQ(null->integer.value, 0u);
  // Error types pass untouched.
  constant_entry* kept = Int(300, ik_int);
  EXPECT_EQ(pa_cast_integer_constant(kept, cached_error_type()), 300u);
  EXPECT_EQ(kept->integer.value, 300u);
  constant_entry* text = alloc_constant(ck_string);
  text->type = cached_integer_type(ik_int);
  EXPECT_THROW(pa_cast_integer_constant(text, cached_integer_type(ik_long)), MsConsoleException);
  EXPECT_NE(printed.str().find("Illegal const cast from type"), std::string::npos) << printed.str();
}

// The bounds are written as the front end writes constants.
TEST_F(IntegerConstants, ARangeErrorNamesBothBounds) {
  source_position at{};
  PaReportRangeError(Int(0, ik_int), Int(7, ik_int), &at);
  PaReportRangeError(Int(1, ik_unsigned_int), Int(9, ik_unsigned_int), &at);
  EXPECT_NE(printed.str().find("Error[Pa104]: argument must be between 0 and 7, inclusive"), std::string::npos)
      << printed.str();
  EXPECT_NE(printed.str().find("between 1U and 9U"), std::string::npos) << printed.str();
  EXPECT_EQ(front_end_error_count, 2);
}

}  // namespace

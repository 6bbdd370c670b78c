// The order of types: by kind first, structurally within a kind, by record for classes and
// enums, with unqualified typedefs equal to their types unless the comparison is strict.
#include "compiler_core/parser/tqf_specific/objects/PaTypeCompare.h"
#include "tests/compiler_core/parser/tqf_specific/objects/ObjectsFixture.h"

#include <gtest/gtest.h>

#include <set>

namespace {

using TypeOrder = ObjectsFixture;

TEST_F(TypeOrder, AscendingPairs) {
  type_entry* int_type = cached_integer_type(ik_int);
  type_entry* enum_a = alloc_type(tk_integer);
  enum_a->integer.int_kind = ik_int;
  enum_a->integer.int_flags = if_enum;
  // After the copy both enums have the same contents, so only the identity of their records can
  // put them in order.
  type_entry* enum_b = alloc_type(tk_integer);
  *enum_b = *enum_a;
  type_entry* struct_a = structure_of(tk_struct, 2, 1, {});
  type_entry* struct_b = structure_of(tk_struct, 2, 1, {});
  // Records are ordered by address, which differs from run to run, so the lower one is picked
  // here, before the table copies the pointers. std::less is used because a plain < on unrelated
  // pointers has no specified result.
  if (std::less<type_entry*>()(struct_b, struct_a)) std::swap(struct_a, struct_b);
  if (std::less<type_entry*>()(enum_b, enum_a)) std::swap(enum_a, enum_b);
  struct Pair {
    const char* what;
    type_entry* lower;
    type_entry* higher;
  };
  const Pair pairs[] = {
      {"void before integers", cached_void_type(), int_type},
      {"by integer kind", int_type, cached_integer_type(ik_unsigned_int)},
      {"plain before enum", int_type, enum_a},
      {"enums by record", enum_a, enum_b},
      {"bool flag last", cached_integer_type(ik_unsigned_char), cached_bool_type()},
      {"by float kind", cached_float_type(fk_float), cached_float_type(fk_double)},
      {"pointers by target", pointer_type_to(int_type), pointer_type_to(cached_integer_type(ik_long))},
      {"arrays by count", array_of(int_type, 2), array_of(int_type, 3)},
      {"arrays by element", array_of(int_type, 2), array_of(cached_integer_type(ik_long), 2)},
      {"structures by record", struct_a, struct_b},
      {"typedefs by qualifiers", typedef_of(int_type, "C", tq_const), typedef_of(int_type, "V", tq_volatile)},
  };
  // Each pair is compared both ways, since the sign must flip when the arguments are swapped; a
  // sorted set breaks otherwise.
  for (const Pair& p : pairs) {
    EXPECT_LT(PaTypeCompare(p.lower, p.higher, false), 0) << p.what;
    EXPECT_GT(PaTypeCompare(p.higher, p.lower, false), 0) << p.what;
    EXPECT_EQ(PaTypeCompare(p.lower, p.lower, true), 0) << p.what;
  }

  type_entry* plain_typedef = typedef_of(int_type, "I");
  EXPECT_EQ(PaTypeCompare(plain_typedef, int_type, false), 0);
  EXPECT_NE(PaTypeCompare(plain_typedef, int_type, true), 0);
  // The leniency also reaches into derived types: the element types differ only by an unqualified
  // typedef, so the arrays are equal.
  EXPECT_EQ(PaTypeCompare(array_of(int_type, 2), array_of(plain_typedef, 2), false), 0);
}

TEST_F(TypeOrder, RegistriesKeyedByType) {
  std::set<PaType*, PaTypeLess> types{integer(ik_long), integer(ik_int), of(typedef_of(cached_integer_type(ik_int), "I")),
                                      nullptr};
  EXPECT_EQ(types.size(), 3u);
  EXPECT_EQ(*std::next(types.begin()), integer(ik_int));

  // Both have the same kind, so the order by kind cannot settle it, and a kind without a rule of
  // its own stops.
  type_entry* a = alloc_type(tk_template_param);
  type_entry* b = alloc_type(tk_template_param);
  EXPECT_STOP(PaTypeCompare(a, b, true), "[type_less]: unexpected type");
}

}  // namespace

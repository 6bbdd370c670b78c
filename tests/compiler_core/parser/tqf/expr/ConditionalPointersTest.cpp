// The type of a conditional whose alternatives are pointers: a null pointer constant, "0" or
// "(void *)0", takes the type of the other pointer (the form with a cast made it a pointer to
// void, so "(c ? p : NULL)->a" was refused); other pointers to void and qualified ones meet as C
// says, in either order (a pointer to void second and a pointer to an object first once made
// the result the object pointer).
#include "tests/compiler_core/parser/tqf/expr/ExpressionFixture.h"

#include "compiler_core/parser/tqf/types/type_identity.h"

namespace {

using Strings = std::vector<std::string>;

class ConditionalPointers : public ExpressionFixture {};

TEST_F(ConditionalPointers, ANullPointerConstantTakesTheOtherPointersType) {
  Declare(
      "struct S { int a; } *p; int (*fp)(void); void *v; const void *cv; const int *ci; int c;"
      "typedef struct S *handle; handle h;");
  const struct {
    const char* text;
    const char* same_type_as;
  } cases[] = {
      {"c ? p : (void *)0", "p"},
      {"c ? (void *)0 : p", "p"},
      {"c ? p : 0", "p"},
      {"c ? h : (void *)(1 - 1)", "h"},
      {"c ? fp : (void *)0", "fp"},
      {"c ? (void *)0 : (void *)0", "v"},
      // Not null pointer constants: a pointer to void, or a qualified one, wins.
      {"c ? p : v", "v"},
      {"c ? p : (const void *)0", "cv"},
      {"c ? ci : (void *)0", "ci"},
  };
  for (const auto& test : cases) {
    operand value = Scan(test.text, ectx_evaluated, true, true);
    type_entry* expected = Scan(test.same_type_as).type;
    EXPECT_TRUE(f_identical_types(value.type, expected, 0)) << test.text;
  }
  EXPECT_EQ(Reported(), Strings{});
  // A member of, and the object at, such a conditional.
  EXPECT_EQ(Scan("(c ? p : (void *)0)->a").kind, opk_expression);
  EXPECT_EQ(Scan("*(c ? (void *)0 : p)", ectx_evaluated, true, true).type, Scan("*p", ectx_evaluated, true, true).type);
  EXPECT_EQ(Reported(), Strings{});
}

// A pointer to void and a pointer to an object meet as a pointer to void with the qualifiers of
// both, whichever comes first. Each row's verdict is the one gcc -std=c99 -pedantic-errors gives.
TEST_F(ConditionalPointers, APointerToVoidWinsInEitherOrder) {
  Declare(
      "void *v; const void *cv; volatile void *vv; const volatile void *cvv; int *ip; const int *ci;"
      "volatile int *vi; char *cp; const char *ccp; int c; unsigned n;");
  const struct {
    const char* text;
    const char* same_type_as;
  } types[] = {
      {"c ? v : ip", "v"},   {"c ? ip : v", "v"},     {"c ? cv : ip", "cv"},  {"c ? ip : cv", "cv"},
      {"c ? cv : vi", "cvv"}, {"c ? vi : cv", "cvv"}, {"c ? vv : ci", "cvv"}, {"c ? ci : vv", "cvv"},
      {"c ? (const void *)0 : ip", "cv"}, {"c ? ip : (const void *)0", "cv"},
  };
  for (const auto& test : types) {
    operand value = Scan(test.text, ectx_evaluated, true, true);
    EXPECT_TRUE(f_identical_types(value.type, Scan(test.same_type_as).type, 0)) << test.text;
  }
  EXPECT_EQ(Reported(), Strings{});
  const struct {
    const char* text;
    Strings messages;
  } uses[] = {
      {"cp = c ? v : ip", {}},
      {"cp = c ? ip : v", {}},
      {"ccp = c ? ip : cv", {}},
      {"cp = c ? cv : ip", {"1: Error[Pe513]"}},
      {"cp = c ? ip : cv", {"1: Error[Pe513]"}},
      {"cp = c ? ip : (void *)0", {"1: Error[Pe513]"}},
      {"n = sizeof(*(c ? v : ip))", {"1: Error[Pe070]"}},
      {"n = sizeof(*(c ? ip : v))", {"1: Error[Pe070]"}},
      {"*(c ? v : ip) = 1", {"1: Error[Pe137]"}},
  };
  for (const auto& test : uses) {
    Scan(test.text);
    EXPECT_EQ(Reported(), test.messages) << test.text;
  }
}

}  // namespace

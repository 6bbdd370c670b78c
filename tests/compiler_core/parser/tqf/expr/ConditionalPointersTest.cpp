// The type of a conditional whose alternatives are pointers: a null pointer constant, "0" or
// "(void *)0", takes the type of the other pointer (the form with a cast made it a pointer to
// void, so "(c ? p : NULL)->a" was refused); other pointers to void and qualified ones meet as C
// says.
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

}  // namespace

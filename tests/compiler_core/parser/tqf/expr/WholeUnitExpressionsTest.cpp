// Expressions read in whole translation units: arguments of routines known from their
// old-style definitions, initializers converted as assignments, the GNU C cast to a union,
// returned addresses of locals, member offsets and the declared form of a function's name.
#include "tests/compiler_core/parser/tqf/expr/FunctionBodyFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Strings = std::vector<std::string>;

struct Case {
  const char* text;
  Strings messages;
};

class WholeUnitExpressions : public FunctionBodyFixture {};

TEST_F(WholeUnitExpressions, ArgumentsOfOldStyleDefinitionsAreComparedWithTheirParameters) {
  const std::string definition = "int old(a, b) char a; long b; { return a; } int *p; ";
  const Case cases[] = {
      {"int f(void) { return old('x', 2L); }", {}},
      // int and long differ in size on STM8; a pointer is no integer.
      {"int f(void) { return old(1, 2); }", {"1: Warning[Pe180]"}},
      {"int f(void) { return old(1, p); }", {"1: Warning[Pe180]"}},
      {"int f(void) { return old(1); }", {"1: Warning[Pe165]"}},
      // Too many arguments pass unremarked.
      {"int f(void) { return old(1, 2L, 3); }", {}},
  };
  for (const Case& c : cases) EXPECT_EQ(Unit(definition + c.text), c.messages) << c.text;
}

TEST_F(WholeUnitExpressions, InitializersAndArgumentsConvertAsAssignmentsDo) {
  const Case cases[] = {
      {"long l = 1; float g = 2; char *c = 0; unsigned char u = 300;", {"1: Warning[Pe069]"}},
      // Pointers to unrelated types are an error the user may lower.
      {"long l; int *p = &l;", {"1: Error[Pe144]"}},
      {"int *p = 1.5;", {"1: Error[Pe144]"}},
      // A structure argument of the parameter's type is copied as it is.
      {"struct S { int a; } s; void g(struct S); void f(void) { g(s); }", {}},
      {"struct S { int a; } s; void g(long); void f(void) { g(s); }", {"1: Error[Pe167]"}},
  };
  for (const Case& c : cases) EXPECT_EQ(Unit(c.text), c.messages) << c.text;
}

TEST_F(WholeUnitExpressions, GnuCCastsAValueToTheUnionMemberOfItsType) {
  const Case cases[] = {
      {"union U { long l; int i; char *p; }; void g(union U); void f(int i) { g((union U)i); g((union U)0L); }", {}},
      {"union U { long l; char *p; }; union U u = (union U)(char *)0;", {}},
      {"union U { long l; }; void f(void) { (union U)1.0; }", {"1: Error[Pe119]"}},
  };
  for (const Case& c : cases) EXPECT_EQ(Unit(c.text, ld_ansi_c, false, true), c.messages) << c.text;
  EXPECT_EQ(Unit("union U { int i; }; void f(int i) { (union U)i; }"), Strings{"1: Error[Pe119]"});
}

TEST_F(WholeUnitExpressions, ReturningTheAddressOfALocalObjectWarns) {
  const Case cases[] = {
      {"int *f(void) { int l; return &l; }", {"1: Warning[Pe1056]"}},
      {"struct S { int a[2]; }; int *f(struct S s) { return s.a; }", {"1: Warning[Pe1056]"}},
      {"int *f(int n) { return &n; }", {"1: Warning[Pe1056]"}},
      {"int *f(void) { static int l; return &l; }", {}},
      {"int g; int *f(void) { return &g; }", {}},
  };
  for (const Case& c : cases) EXPECT_EQ(Unit(c.text), c.messages) << c.text;
  front_end_settings.compound_literals = 1;
  EXPECT_EQ(Unit("int *f(void) { return (int[]){1}; }", ld_ansi_c, true), Strings{"1: Warning[Pe1057]"});
}

TEST_F(WholeUnitExpressions, OffsetsOfMembersFoldToConstants) {
  // At STM8 alignments every member follows the one before directly: c 0, a 1, in 7, b 11.
  const std::string s = "struct S { char c; int a[3]; struct { int x, y; } in; unsigned b : 3; }; ";
  const Case cases[] = {
      {"char k[__builtin_offsetof(struct S, a[2]) == 5 ? 1 : -1];", {}},
      {"char k[__builtin_offsetof(struct S, in.y) == 9 ? 1 : -1];", {}},
      {"char k[__builtin_offsetof(struct S, a[1 + 1]) == 5 ? 1 : -1];", {}},
      {"char k[__builtin_offsetof(struct S, c) == 0 ? 1 : -1];", {}},
      {"char k[__builtin_offsetof(struct S, b)];", {"1: Error[Pe1425]"}},
      {"char k[__builtin_offsetof(int, a)];", {"1: Error[Pe1423]"}},
      {"char k[__builtin_offsetof(struct S)];", {"1: Error[Pe253]"}},
      {"char k[__builtin_offsetof(struct S, d)];", {"1: Error[Pe136]"}},
  };
  for (const Case& c : cases) EXPECT_EQ(Unit(s + c.text, ld_ansi_c, false, true), c.messages) << c.text;
}

TEST_F(WholeUnitExpressions, PrettyFunctionNamesShowTheDeclarationInIsoC) {
  // "int g(int, char *)" and its terminating zero; GNU C names only the function.
  auto text = [](int size) {
    return "int g(int a, char *p) { char k[sizeof(__PRETTY_FUNCTION__) == " + std::to_string(size) +
           " ? 1 : -1]; k[0] = 0; return a + k[0]; }";
  };
  EXPECT_EQ(Unit(text(19)), Strings{});
  EXPECT_EQ(Unit(text(2), ld_ansi_c, false, true), Strings{});
}

}  // namespace

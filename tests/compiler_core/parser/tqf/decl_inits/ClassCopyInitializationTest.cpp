// C++ objects of classes that need construction initialized by "= value": a value of the class
// is copied (by the copy constructor when it is not trivial), another value goes through the
// converting constructor that takes it, and the class's destructor is registered either way.
// A class that declares no constructor takes one parenthesized value the same way.
#include "tests/compiler_core/parser/tqf/decl_inits/CplusplusObjectFixture.h"

#include "compiler_core/parser/tqf/types/type_predicates.h"

#include <gtest/gtest.h>

namespace {

using ClassCopyInitialization = CplusplusObjectFixture;

TEST_F(ClassCopyInitialization, TheValueIsCopiedOrConvertedByAConstructor) {
  struct Case {
    const char* source;
    const char* initialization;
  };
  const Case cases[] = {
      {"struct V { V(int); ~V(); }; V v = 3;", "ctor ~"},
      {"struct V { V(int); }; V a = 3; V v = a;", "copy"},
      {"struct V { V(int); V(const V&); }; V a = 3; V v = a;", "ctor"},
      {"struct D { ~D(); int i; }; D a; D v = a;", "copy ~"},
      {"struct V { V(int); ~V(); }; V make(); V v = make();", "copy ~"},
      {"struct V { V(int); }; const V v = 5;", "ctor"},
      {"struct B { B(int); int b; }; struct E : public B { E(); }; E e; B v = e;", "copy"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.source);
    EXPECT_EQ(CplusplusUnit(c.source), Strings{});
    EXPECT_EQ(Initialization("v"), c.initialization);
  }
}

TEST_F(ClassCopyInitialization, TheConstructorThatTakesTheValueIsCalled) {
  EXPECT_EQ(CplusplusUnit("struct V { V(int); V(int*); }; int n; V v = &n;"), Strings{});
  auto record = static_cast<dynamic_init*>(VariableOf("v")->initializer);
  ASSERT_EQ(record->kind, dik_constructor);
  param_type_entry* parameter = f_skip_typerefs(record->constructor.constructor->type)->routine.supplement->param_types;
  ASSERT_NE(parameter, nullptr);
  EXPECT_TRUE(type_is_pointer_not_reference(parameter->type));
  ASSERT_NE(record->constructor.arguments, nullptr);
  EXPECT_EQ(record->constructor.arguments->next, nullptr);
}

TEST_F(ClassCopyInitialization, AValueNoConstructorTakesIsRefused) {
  const Strings cases[] = {
      {"struct V { V(int); }; struct P { int p; }; P p; V v = p;", "1: Error[Pe144]"},
      {"struct V { V(int); V(long); }; V v = 2.5;", "1: Error[Pe416]"},
  };
  for (const Strings& c : cases) {
    SCOPED_TRACE(c[0]);
    EXPECT_EQ(CplusplusUnit(c[0]), Strings{c[1]});
    EXPECT_EQ(Initialization("v"), "no initializer");
  }
}

TEST_F(ClassCopyInitialization, OneParenthesizedValueOfAClassWithoutConstructorsIsCopied) {
  const char* const cases[] = {
      "struct D { ~D(); int i; }; D a; D v(a);",
      "struct D { ~D(); int i; }; D make(); D v(make());",
      "struct D { ~D(); int i; }; struct E : public D { int e; }; E e; D v(e);",
      "struct D { ~D(); int i; }; struct M { D d; }; M a; M v(a);",
  };
  for (const char* source : cases) {
    SCOPED_TRACE(source);
    EXPECT_EQ(CplusplusUnit(source), Strings{});
    std::string initialization = Initialization("v");
    EXPECT_EQ(initialization.substr(0, 4), "copy");
  }
}

TEST_F(ClassCopyInitialization, AParenthesizedValueThatCannotBeCopiedIsRefused) {
  const Strings cases[] = {
      {"struct D { ~D(); int i; }; D v(3);", "1: Error[Pe144]"},
      {"struct D { ~D(); int i; }; D a; D v(a, a);", "1: Error[Pe018]"},
      {"struct D { ~D(); int i; }; D a[2]; D v[2](a);", "1: Error[Pe144]"},
      {"struct K { K(int); }; K v[2](1);", "1: Error[Pe144]"},
  };
  for (const Strings& c : cases) {
    SCOPED_TRACE(c[0]);
    EXPECT_EQ(CplusplusUnit(c[0]), Strings{c[1]});
  }
}

}  // namespace

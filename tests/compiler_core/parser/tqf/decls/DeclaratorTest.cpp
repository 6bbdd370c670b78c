// Declarators: the derived type list rebuilt into the declared type, nested parentheses,
// the combination errors, array bounds and parameter lists.
#include "tests/compiler_core/parser/tqf/decls/DeclFixture.h"

#include "compiler_core/parser/tqf/declarator/array_declarator.h"
#include "compiler_core/parser/tqf/decls/declarator_checks.h"
#include "compiler_core/parser/tqf/fe_settings/front_end_settings.h"
#include "compiler_core/parser/tqf/il/cached_types.h"

namespace {

class Declarator : public DeclFixture {
protected:
  std::string Of(const std::string& text, uint32_t options = dof_id_allowed) {
    Read(text);
    std::string type = DeclFixture::Declarator(cached_integer_type(ik_int), options, &name_);
    EXPECT_EQ(curr_token.code, tok_semicolon) << text;
    return type;
  }
  std::string name_;
};

TEST_F(Declarator, DerivedTypesAreBuiltOutsideInOverTheSpecifierType) {
  struct Case {
    const char* text;
    const char* type;
  } cases[] = {
      {"a;", "int"},
      {"*b;", "pointer to int"},
      {"c[3];", "array[3] of int"},
      {"**pp;", "pointer to pointer to int"},
      {"*a[3];", "array[3] of pointer to int"},
      {"(*a)[3];", "pointer to array[3] of int"},
      {"m[2][3];", "array[2] of array[3] of int"},
      {"(*f())[3];", "function(old-style) returning pointer to array[3] of int"},
      {"(*pf)();", "pointer to function(old-style) returning int"},
      {"*(*g())();", "function(old-style) returning pointer to function(old-style) returning pointer to int"},
      {"(*(*x)[2])[4];", "pointer to array[2] of pointer to array[4] of int"},
      {"((a));", "int"},
      {"*const p;", "const pointer to int"},
      {"(*const q)[2];", "const pointer to array[2] of int"},
      {"u[];", "array[] of int"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Of(c.text), c.type) << c.text;
    EXPECT_FALSE(name_.empty()) << c.text;
  }
  EXPECT_EQ(TakePrinted(), "");
}

TEST_F(Declarator, AnAbstractDeclaratorTellsAParameterListFromANestedDeclarator) {
  EXPECT_EQ(Of("(*)[3];", dof_abstract_allowed), "pointer to array[3] of int");
  EXPECT_EQ(Of("(int);", dof_abstract_allowed), "function(int) returning int");
  EXPECT_EQ(Of("();", dof_abstract_allowed), "function(old-style) returning int");
  EXPECT_EQ(Of("*(*)(void);", dof_abstract_allowed), "pointer to function() returning pointer to int");
  EXPECT_TRUE(name_.empty());
}

TEST_F(Declarator, ImpossibleCombinationsAreReportedAndBecomeTheErrorType) {
  struct Case {
    const char* text;
    const char* message;
  } cases[] = {
      {"f()[3];", "Error[Pe091]"},
      {"f()();", "Error[Pe090]"},
      {"a[3]();", "Error[Pe088]"},
      {"(*g)()[2];", "Error[Pe091]"},
      {"c[3][];", "Error[Pe098]"},
  };
  for (const Case& c : cases) {
    Read(c.text);
    DeclFixture::Declarator(cached_integer_type(ik_int));
    std::vector<std::string> reported = Reported();
    ASSERT_EQ(reported.size(), 1u) << c.text;
    EXPECT_EQ(reported[0], std::string("1: ") + c.message) << c.text;
    EXPECT_EQ(curr_token.code, tok_semicolon) << c.text;
  }
}

TEST_F(Declarator, ABoundMustBeGreaterThanZero) {
  Read("x");
  struct Case {
    int64_t value;
    uint8_t kind;
    bool gnu;
    array_bound_kind bound;
    uint64_t count;
  } cases[] = {
      {3, ik_int, false, abk_count, 3},
      {-1, ik_int, false, abk_error, 0},       // compared as signed
      {0xFFFF, ik_unsigned_int, false, abk_count, 0xFFFF},
      {0, ik_int, false, abk_error, 0},
      {0, ik_int, true, abk_count, 0},         // a GNU zero-length array
  };
  for (const Case& c : cases) {
    type_language.gnu_c_mode = c.gnu;
    constant_entry constant;
    integer_constant_of_kind(&constant, static_cast<uint64_t>(c.value), c.kind);
    array_bound bound = array_bound_from_constant(&constant, false);
    EXPECT_EQ(bound.kind, c.bound) << c.value;
    EXPECT_EQ(bound.count, c.count) << c.value;
    std::vector<std::string> expected;
    if (c.bound == abk_error) expected.push_back("1: Error[Pe094]");
    EXPECT_EQ(Reported(), expected) << c.value;
  }
  type_language.gnu_c_mode = false;
}

TEST_F(Declarator, AnArrayOfVoidIsRefused) {
  Read("v[3];");
  EXPECT_EQ(DeclFixture::Declarator(cached_void_type()), "error");
  EXPECT_EQ(Reported(), std::vector<std::string>{"1: Error[Pe089]"});
}

TEST_F(Declarator, ZeroLengthArraysExistOnlyInTheGnuModes) {
  strict_mode = true;
  EXPECT_EQ(Of("a[0];"), "error");
  EXPECT_EQ(Reported(), std::vector<std::string>{"1: Error[Pe094]"});
  strict_mode = false;
  front_end_settings.report_gnu_extensions = 1;
  Read("a[0];", ld_ansi_c, false, true);
  EXPECT_EQ(DeclFixture::Declarator(cached_integer_type(ik_int)), "array[0] of int");
  EXPECT_EQ(Reported(), std::vector<std::string>{"1: Warning[Pe1617]"});
  front_end_settings.report_gnu_extensions = 0;
}

TEST_F(Declarator, AnUnspecifiedVariableLengthNeedsAPrototypeScope) {
  type_language.vla_enabled = true;
  EXPECT_EQ(Of("b[*];", dof_id_allowed | dof_vla_star), "error");
  EXPECT_EQ(Reported(), std::vector<std::string>{"1: Error[Pe890]"});
  Read("g(int a[*]);", ld_ansi_c, true);
  EXPECT_EQ(DeclFixture::Declarator(cached_integer_type(ik_int)), "function(pointer to int) returning int");
  EXPECT_EQ(Reported(), std::vector<std::string>{});
}

TEST_F(Declarator, ParameterTypesAreAdjustedAndChecked) {
  struct Case {
    const char* text;
    bool c99;
    const char* type;
    std::vector<std::string> messages;
  } cases[] = {
      {"f(int a[const 4]);", true, "function(const pointer to int) returning int", {}},
      {"f(int a[const 4]);", false, "function(pointer to int) returning int", {"1: Error[Pe749]"}},
      {"f(int g(void), char c);", false, "function(pointer to function() returning int, char) returning int", {}},
      {"f(void v);", false, "function(error) returning int", {"1: Error[Pe526]"}},
      {"f(void);", false, "function() returning int", {}},
      {"f(int, ...);", false, "function(int, ...) returning int", {}},
  };
  for (const Case& c : cases) {
    Read(c.text, ld_ansi_c, c.c99);
    EXPECT_EQ(DeclFixture::Declarator(cached_integer_type(ik_int)), c.type) << c.text;
    EXPECT_EQ(Reported(), c.messages) << c.text;
    EXPECT_EQ(curr_token.code, tok_semicolon) << c.text;
  }
}

TEST_F(Declarator, AVoidListWrittenThroughATypedefIsNonstandardBeforeC99) {
  Read("f(V);");
  Typedef("V", cached_void_type());
  EXPECT_EQ(DeclFixture::Declarator(cached_integer_type(ik_int)), "function() returning int");
  EXPECT_EQ(Reported(), std::vector<std::string>{"1: Warning[Pe494]"});
  Read("f(V);", ld_ansi_c, true);
  Typedef("V", cached_void_type());
  DeclFixture::Declarator(cached_integer_type(ik_int));
  EXPECT_EQ(Reported(), std::vector<std::string>{});
}

TEST_F(Declarator, AnIdentifierListOutsideADefinitionIsAnError) {
  // Only the declared routine's own list may be old-style; a pointer's may not.
  Read("(*p)(a, b);");
  func_info info;
  init_func_info(&info);
  EXPECT_EQ(DeclFixture::Declarator(cached_integer_type(ik_int), dof_id_allowed, nullptr, &info),
            "pointer to function(old-style) returning int");
  EXPECT_EQ(Reported(), std::vector<std::string>{"1: Error[Pe092]"});
  Read("f(a, b);");
  init_func_info(&info);
  DeclFixture::Declarator(cached_integer_type(ik_int), dof_id_allowed, nullptr, &info);
  EXPECT_EQ(Reported(), std::vector<std::string>{});
  ASSERT_NE(info.parameters, nullptr);
  EXPECT_STREQ(info.parameters->symbol->identifier->spelling, "a");
  ASSERT_NE(info.parameters->next, nullptr);
  EXPECT_STREQ(info.parameters->next->symbol->identifier->spelling, "b");
}

TEST_F(Declarator, APrototypeDeclaresItsParametersForTheDefinition) {
  Read("f(int a, char *b);");
  func_info info;
  init_func_info(&info);
  DeclFixture::Declarator(cached_integer_type(ik_int), dof_id_allowed, nullptr, &info);
  ASSERT_NE(info.parameters, nullptr);
  EXPECT_STREQ(info.parameters->symbol->identifier->spelling, "a");
  EXPECT_EQ(Describe(info.parameters->next->type), "pointer to char");
  EXPECT_EQ(scope_depth, 0) << "the prototype scope is popped";
}

TEST_F(Declarator, ATagDeclaredInAPrototypeScopeIsNotVisibleOutside) {
  Read("tag");
  push_scope_of_kind(sk_prototype, -1, nullptr, nullptr);
  id_locator locator = curr_token.locator;
  locator.position = curr_token.start;
  EXPECT_NE(warn_declaration_in_prototype_scope(sk_class_or_struct, &locator, scope_depth, false), nullptr);
  EXPECT_EQ(Reported(), std::vector<std::string>{"1: Warning[Pe231]"});
  EXPECT_NE(warn_declaration_in_prototype_scope(sk_variable, &locator, scope_depth, false), nullptr);
  EXPECT_EQ(Reported(), std::vector<std::string>{});
  pop_scope();
}

}  // namespace

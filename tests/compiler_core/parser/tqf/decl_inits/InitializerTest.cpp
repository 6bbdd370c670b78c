// Initializers read through the real declaration parser: what may not be initialized, scalar
// and string initializers, braced lists with brace elision, excess values and arrays of
// unknown bound, and the designators of C99 and GNU C.
#include "tests/compiler_core/parser/tqf/decl_inits/InitializerFixture.h"

#include "compiler_core/parser/tqf/decls/decl_marks.h"

namespace {

class Initializers : public InitializerFixture {};

struct MessageCase {
  const char* text;
  std::vector<std::string> messages;
};

TEST_F(Initializers, WhatMayNotBeInitializedAndWhatDoesNotFit) {
  MessageCase cases[] = {
      {"int x = 1;\nint x = 2;", {"2: Error[Pe148]"}},
      {"int a[2] = {1, 2, 3};", {"1: Error[Pe146]"}},
      {"char s[3] = \"abc\";", {}},
      {"char s[2] = \"abc\";", {"1: Error[Pe144]"}},
      {"char s[] = \"ab\";", {}},
      {"int a[] = {};", {"1: Error[Pe029]", "1: Error[Pe1345]"}},
      {"void v = 1;", {"1: Error[Pe070]"}},
      {"int x = 1; int y = {2,}; int z = {3};", {}},
      {"int a[2] = 1;", {"1: Warning[Pe520]"}},
      {"int a[2] = {1 2};", {"1: Error[Pe067]"}},
  };
  for (const MessageCase& c : cases) EXPECT_EQ(Unit(c.text), c.messages) << c.text;
  // GNU C makes it a zero-length array.
  EXPECT_EQ(Unit("int a[] = {};", ld_ansi_c, false, true), std::vector<std::string>{});
  EXPECT_EQ(Unit("int a[2] = {1, 2, 3};", ld_ansi_c, false, true), std::vector<std::string>{"1: Warning[Pe1162]"});
}

TEST_F(Initializers, ScalarsTakeTheirValueConvertedToTheVariablesType) {
  EXPECT_EQ(Unit("int x = 3; int y = {5,}; unsigned char c = 258; long l = 'a';"),
            std::vector<std::string>{"1: Warning[Pe069]"});
  EXPECT_EQ(ElementsOf("x"), "3");
  EXPECT_EQ(ElementsOf("y"), "5");
  EXPECT_EQ(ElementsOf("c"), "2");
  EXPECT_EQ(ElementsOf("l"), "97");
  EXPECT_EQ(Describe(ConstantOf("l")->type), "long");
  variable_entry* x = VariableOf("x");
  EXPECT_EQ(x->init_kind, 1);
  EXPECT_FALSE(x->flags[2] & vf2_partial_initializer);
}

TEST_F(Initializers, AnInitializedDefinitionKeepsItsPositionForTheSecondOne) {
  Unit("extern int e = 4;");
  EXPECT_EQ(VariableOf("e")->storage_kind, dsc_none);
  EXPECT_TRUE(VariableOf("e")->range);
  EXPECT_EQ(Unit("static int s = 1;\nextern int s;\nint t;\nint t = 2;"), std::vector<std::string>{});
  EXPECT_EQ(ElementsOf("t"), "2");
  EXPECT_EQ(InFunction("", "extern int x = 1;"), std::vector<std::string>{"1: Error[Pe145]"});
}

TEST_F(Initializers, StringsFillCharacterArrays) {
  EXPECT_EQ(Unit("char s[3] = \"abc\"; char t[] = \"ab\"; char u[5] = \"ab\"; char v[2][3] = {\"ab\", \"c\"};"),
            std::vector<std::string>{});
  EXPECT_EQ(ElementsOf("s"), "\"abc\"");
  EXPECT_EQ(Describe(VariableOf("s")->type), "array[3] of char");
  EXPECT_EQ(Describe(VariableOf("t")->type), "array[3] of char");
  EXPECT_TRUE(VariableOf("u")->flags[2] & vf2_partial_initializer);
  EXPECT_FALSE(VariableOf("s")->flags[2] & vf2_partial_initializer);
  EXPECT_EQ(ElementsOf("v"), "{\"ab\" \"c\"}");
  EXPECT_EQ(Unit("char w[] = L\"ab\";"), std::vector<std::string>{"1: Error[Pe144]"});
}

// A string in parentheses initializes the array as the bare string does; any other value in
// parentheses is the array's first element, which then misses its braces.
TEST_F(Initializers, AParenthesizedStringFillsTheArrayToo) {
  operand_adapter_hooks.enter_string_literal = [](constant_entry*) {};
  EXPECT_EQ(Unit("char s[] = (\"abc\"); char t[5] = ((\"ab\")); char u[2][3] = {(\"xy\"), \"z\"};"),
            std::vector<std::string>{});
  EXPECT_EQ(ElementsOf("s"), "\"abc\"");
  EXPECT_EQ(Describe(VariableOf("s")->type), "array[4] of char");
  EXPECT_TRUE(VariableOf("t")->flags[2] & vf2_partial_initializer);
  EXPECT_EQ(ElementsOf("u"), "{\"xy\" \"z\"}");
  EXPECT_EQ(Unit("char w[2] = (\"abcd\");"), std::vector<std::string>{"1: Error[Pe144]"});
  EXPECT_EQ(Unit("char c[2] = (1 + 1);"), std::vector<std::string>{"1: Warning[Pe520]"});
  // Parenthesized numbers stay elements, with the level's own braces and without them.
  EXPECT_EQ(Unit("signed char b[2][1] = {{(-1)}, {(2)}}; signed char e[2][1] = {(-1), (2)};"),
            std::vector<std::string>{});
  strict_mode = true;
  EXPECT_EQ(Unit("char s[] = (\"abc\");"), std::vector<std::string>{"1: Error[Pe1584]"});
  strict_mode = false;
  operand_adapter_hooks.enter_string_literal = nullptr;
}

TEST_F(Initializers, BraceElisionFillsInnerLevelsInOrder) {
  struct Case {
    const char* text;
    const char* elements;
    bool partial;
  } cases[] = {
      {"int a[2][2] = {1, 2, 3, 4};", "01 02 03 04", false},
      {"int a[2][2] = {{1}, 3, 4};", "01 00 03 04", true},
      {"int a[2][2] = {{1}, {3}};", "01 00 03 00", true},
      {"int a[3] = {1};", "01 00 00", true},
      {"int a[] = {1, 2, 3};", "01 02 03", false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Unit(c.text), std::vector<std::string>{}) << c.text;
    EXPECT_EQ(Packed("a"), c.elements) << c.text;
    EXPECT_EQ(bool(VariableOf("a")->flags[2] & vf2_partial_initializer), c.partial) << c.text;
  }
  EXPECT_EQ(Describe(VariableOf("a")->type), "array[3] of int");
}

TEST_F(Initializers, MisraBraceRulesReportTheOutermostOmission) {
  misra_braces = true;
  EXPECT_EQ(Unit("int a[2][2] = {1, 2, 3, 4};"),
            (std::vector<std::string>{"1: Error[Pm022]", "1: Error[Pm022]"}));
  EXPECT_EQ(Unit("int a[2][2] = {0};"), std::vector<std::string>{});
  EXPECT_EQ(Unit("int a[3] = {1};"), std::vector<std::string>{"1: Error[Pm023]"});
  EXPECT_EQ(Unit("int a[3] = {0};"), std::vector<std::string>{});
}

TEST_F(Initializers, DesignatorsPlaceElementsAndCompleteArrays) {
  EXPECT_EQ(Unit("int a[] = { [4] = 1, 2 };", ld_ansi_c, true), std::vector<std::string>{});
  EXPECT_EQ(Describe(VariableOf("a")->type), "array[6] of int");
  EXPECT_EQ(ElementsOf("a"), "{[4] 1 2}");
  EXPECT_TRUE(VariableOf("a")->flags[2] & vf2_partial_initializer);
  EXPECT_EQ(Unit("int a[2][3] = { [1][2] = 5, [0] = {7} };", ld_ansi_c, true), std::vector<std::string>{});
  EXPECT_EQ(ElementsOf("a"), "{[1] {[2] 5} [0] {7}}");

  MessageCase c99[] = {
      {"int a[3] = { [3] = 1 };", {"1: Error[Pe175]"}},
      {"int a[3] = { [-1] = 1 };", {"1: Error[Pe175]"}},
      {"int a[3] = { [1] 5 };", {"1: Error[Pe702]"}},
      {"int x = 1; int a[3] = { .x = 1 };", {"1: Error[Pe1045]"}},
  };
  for (const MessageCase& c : c99) EXPECT_EQ(Unit(c.text, ld_ansi_c, true), c.messages) << c.text;
}

TEST_F(Initializers, GnuRangesAndTheGnuFormsOfDesignators) {
  EXPECT_EQ(Unit("int a[10] = { [2 ... 5] = 7 };", ld_ansi_c, false, true), std::vector<std::string>{});
  EXPECT_EQ(ElementsOf("a"), "{[2] 4*7}");
  MessageCase gnu[] = {
      {"int a[10] = { [5 ... 2] = 7 };", {"1: Error[Pe956]"}},
      {"int a[3] = { [1] 5 };", {}},
      {"int a[2] = { [0]: 1 };", {"1: Error[Pe955]"}},
      {"int a[2] = { {{1}}, 2 };", {"1: Warning[Pe991]"}},
  };
  for (const MessageCase& c : gnu) EXPECT_EQ(Unit(c.text, ld_ansi_c, false, true), c.messages) << c.text;
  EXPECT_EQ(Packed("a"), "01 02");
}

TEST_F(Initializers, ConstObjectsWithoutInitializer) {
  EXPECT_EQ(Unit("const int c;"), std::vector<std::string>{});
  EXPECT_EQ(InFunction("", "const int c; extern const int d; static const int s;"),
            (std::vector<std::string>{"1: Warning[Pe257]", "1: Warning[Pe257]", "1: Warning[Pe177]",
                                      "1: Warning[Pe177]"}));
}

}  // namespace

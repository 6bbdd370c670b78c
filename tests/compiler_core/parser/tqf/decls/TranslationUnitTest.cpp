// The declaration spine: declarators of one declaration with the specifiers' qualifiers
// restored for each, stray tokens where a declaration is expected, the empty unit, the stop
// tokens given back on every path, and the implicit-int messages by language mode.
#include "tests/compiler_core/parser/tqf/decls/DeclFixture.h"

#include "compiler_core/parser/tqf/decls/declarator_checks.h"
#include "compiler_core/parser/tqf/decls/translation_unit.h"
#include "compiler_core/parser/tqf/il/cached_types.h"
#include "compiler_core/parser/tqf/il/routine_utilities.h"
#include "compiler_core/parser/tqf/scope_stk/scope_wrapup.h"

namespace {

// Feeds short C sources to the declaration parser and compares two results: the declared entities,
// spelled out as text, and the messages issued. Unit reads a whole source and returns its entities
// in order of declaration. Reported hands over the messages gathered since its last call, so an
// expectation sees just what the steps before it produced. The language switches are globals, so a
// test that turns on strict_mode or variable-length arrays turns them off again at its end.
class TranslationUnit : public DeclFixture {};

TEST_F(TranslationUnit, EachDeclaratorStartsFromTheSpecifiers) {
  // The star and the brackets wrap int for one declarator each: after *b has made a pointer to
  // int, c starts from int again and becomes an array of int, not an array of pointers.
  EXPECT_EQ(Unit("int a, *b, c[3];"),
            (std::vector<std::string>{"a: int", "b: pointer to int", "c: array[3] of int"}));
  // const before the star belongs to the specifiers and so reaches both p and q. In the next case
  // it follows the star, belongs to p's declarator alone, and leaves q a plain int.
  EXPECT_EQ(Unit("const int *p, q;"), (std::vector<std::string>{"p: pointer to const int", "q: const int"}));
  EXPECT_EQ(Unit("int *const p, q;"), (std::vector<std::string>{"p: const pointer to int", "q: int"}));
  EXPECT_EQ(Unit("int (*f())[3]; char c;\nstatic int s;"),
            (std::vector<std::string>{"f: function(old-style) returning pointer to array[3] of int", "c: char",
                                      "s: int"}));
  // The described type says nothing of the storage class, so it is read from the variable; back()
  // is s, the last entity declared.
  EXPECT_EQ(declared_.back().symbol->value.variable->storage_kind, stk_static);
  EXPECT_EQ(Reported(), std::vector<std::string>{});
}

TEST_F(TranslationUnit, RoutineDeclaratorsWithPrototypes) {
  struct Case {
    const char* text;
    // Decides the outcome for int f(V) with V a typedef of void: Pe494 is a warning when this is
    // false, and nothing is reported when it is true.
    bool c99;
    std::vector<std::string> entities;
    std::vector<std::string> messages;
  } cases[] = {
      {"int (*f(void))[3];", false, {"f: function() returning pointer to array[3] of int"}, {}},
      {"int f(void)[3];", false, {"f: function() returning error"}, {"1: Error[Pe091]"}},
      {"void f(void v);", false, {"f: function(error) returning void"}, {"1: Error[Pe526]"}},
      {"typedef void V; int f(V);", false, {"V: void", "f: function() returning int"}, {"1: Warning[Pe494]"}},
      {"typedef void V; int f(V);", true, {"V: void", "f: function() returning int"}, {}},
      {"void f(int a[const 4]);", true, {"f: function(const pointer to int) returning void"}, {}},
      {"void g(const char *s, ...), h(unsigned u);", false,
       {"g: function(pointer to const char, ...) returning void", "h: function(unsigned int) returning void"}, {}},
  };
  for (const Case& c : cases) {
    // A refused declarator still declares its name: int f(void)[3]; leaves f with error as its
    // return type, and void f(void v); leaves it one error parameter. Hence the entities are
    // compared in the failing cases too.
    EXPECT_EQ(Unit(c.text, ld_ansi_c, c.c99), c.entities) << c.text;
    EXPECT_EQ(Reported(), c.messages) << c.text;
  }
}

TEST_F(TranslationUnit, ArrayDeclaratorsAtFileScope) {
  struct Case {
    const char* text;
    bool strict;
    // Set for int b[*]; alone. A [*] bound belongs in function prototypes, so it is refused at
    // file scope even with variable-length arrays enabled.
    bool vla;
    std::vector<std::string> entities;
    std::vector<std::string> messages;
  } cases[] = {
      {"int a[3](void);", false, false, {"a: error"}, {"1: Error[Pe088]"}},
      {"void v[3];", false, false, {"v: error"}, {"1: Error[Pe089]"}},
      {"int a[0];", true, false, {"a: error"}, {"1: Error[Pe094]"}},
      {"int b[*];", false, true, {"b: error"}, {"1: Error[Pe890]"}},
      {"int m[2][5], n[];", false, false, {"m: array[2] of array[5] of int", "n: array[] of int"}, {}},
  };
  for (const Case& c : cases) {
    // Both switches are assigned on each pass, so the case after a[0] does not inherit strict mode
    // and the case after b[*] does not inherit variable-length arrays.
    strict_mode = c.strict;
    type_language.vla_enabled = c.vla;
    EXPECT_EQ(Unit(c.text), c.entities) << c.text;
    EXPECT_EQ(Reported(), c.messages) << c.text;
  }
  strict_mode = false;
  type_language.vla_enabled = false;
}

TEST_F(TranslationUnit, AStrayTokenWhereADeclarationIsExpected) {
  EXPECT_EQ(Unit(";\nint a;"), std::vector<std::string>{"a: int"});
  EXPECT_EQ(Reported(), std::vector<std::string>{"1: Remark[Pe381]"});
  // Strict mode keeps the number Pe381 and raises it from a remark to an error.
  strict_mode = true;
  Unit(";\nint a;");
  EXPECT_EQ(Reported(), std::vector<std::string>{"1: Error[Pe381]"});
  strict_mode = false;
  // The braced group is skipped whole, with one message.
  EXPECT_EQ(Unit("{ int x; { y } }\nint a;"), std::vector<std::string>{"a: int"});
  // The inner { y } makes the skip count braces: stopping at its closing brace would leave the
  // outer one standing where a declaration is expected.
  EXPECT_EQ(Reported(), std::vector<std::string>{"1: Error[Pe169]"});
}

TEST_F(TranslationUnit, AMissingSemicolonIsReportedAndTheNextDeclarationRead) {
  // After a, the parser meets int where a comma or semicolon should stand. It reports that once
  // and skips to the semicolon, so b is never declared and reading resumes at int c.
  EXPECT_EQ(Unit("int a int b;\nint c;"), (std::vector<std::string>{"a: int", "c: int"}));
  EXPECT_EQ(Reported(), std::vector<std::string>{"1: Error[Pe065]"});
}

TEST_F(TranslationUnit, AnEmptyUnitIsNonstandardOnlyInStrictC) {
  struct Case {
    language_dialect_kind dialect;
    bool strict;
    std::vector<std::string> messages;
  } cases[] = {
      {ld_ansi_c, true, {"1: Error[Pe096]"}},
      {ld_ansi_c, false, {}},
      {ld_cplusplus, true, {}},
  };
  for (const Case& c : cases) {
    // The source is a lone newline and declares nothing. Strict mode is not enough for the
    // message: the C++ case is strict as well and stays silent.
    strict_mode = c.strict;
    EXPECT_EQ(Unit("\n", c.dialect), std::vector<std::string>{});
    EXPECT_EQ(Reported(), c.messages) << int(c.dialect) << c.strict;
  }
  strict_mode = false;
}

TEST_F(TranslationUnit, OldStyleParameterDeclarationsBindTheIdentifierList) {
  // An old-style declarator: the parentheses hold names without types, and info.parameters
  // receives them as a list for the declarations below to complete.
  Read("f(a, b)");
  func_info info;
  init_func_info(&info);
  DeclFixture::Declarator(cached_integer_type(ik_int), dof_id_allowed, nullptr, &info);
  Source("int a; char *b; float c;\nint a;\n");
  // Source does not make a token current, and parse_declaration starts from the current one, so
  // the first int has to be fetched here.
  get_token();
  // Each call reads one declaration and gives its type to the listed parameter of the same name,
  // here a, then b.
  parse_declaration(false, true, false, false, info.parameters, nullptr);
  parse_declaration(false, true, false, false, info.parameters, nullptr);
  EXPECT_EQ(Describe(info.parameters->type), "int");
  EXPECT_EQ(Describe(info.parameters->next->type), "pointer to char");
  EXPECT_EQ(info.parameters->symbol->identifier->active, info.parameters->symbol) << "a is visible";
  EXPECT_EQ(Reported(), std::vector<std::string>{});
  // c is not among the names (a, b), so declaring it is an error.
  parse_declaration(false, true, false, false, info.parameters, nullptr);
  EXPECT_EQ(Reported(), std::vector<std::string>{"1: Error[Pe099]"});
  parse_declaration(false, true, false, false, info.parameters, nullptr);
  EXPECT_EQ(Reported(), std::vector<std::string>{"2: Error[Pe101]"});
}

TEST_F(TranslationUnit, ImplicitIntByLanguageMode) {
  source_position position = {1, 1, 1, 1, -1};
  type_entry* routine = make_routine_type_with_params(cached_integer_type(ik_int));
  struct Case {
    language_dialect_kind dialect;
    bool c99;
    bool is_routine;
    bool is_main;
    // Null when no message is expected.
    const char* message;
  } cases[] = {
      {ld_ansi_c, false, true, false, "Warning[Pe260]"},  // C89 f(void) { }
      {ld_ansi_c, false, true, true, nullptr},             // C89 main(void) { }
      {ld_ansi_c, true, true, false, "Error[Pe260]"},     // C99: a discretionary error
      {ld_ansi_c, true, true, true, "Remark[Pe938]"},
      {ld_ansi_c, false, false, false, "Warning[Pe260]"},  // C89 x; at file scope
      {ld_old_c, false, true, false, nullptr},
      {ld_old_c, false, false, false, "Warning[Pe260]"},
  };
  Source("\n");
  for (const Case& c : cases) {
    // report_implicit_int takes the language mode from these globals, not from its arguments, so
    // they are set before each call.
    language_dialect = c.dialect;
    c99_mode = c.c99;
    // main is treated more mildly than other functions: nothing instead of the Pe260 warning in
    // C89, and the remark Pe938 instead of the Pe260 error in C99.
    report_implicit_int(&position, c.is_routine ? routine : cached_integer_type(ik_int), c.is_routine, true,
                        c.is_main, true);
    std::vector<std::string> expected;
    if (c.message) expected.push_back(std::string("1: ") + c.message);
    EXPECT_EQ(Reported(), expected) << int(c.dialect) << c.c99 << c.is_routine << c.is_main;
  }
}

}  // namespace

// Type names: the types that specifiers and abstract declarators make, implicit int by
// language mode, top-level qualification, type definitions C++ refuses, the auto-type check
// and the simple type keywords of functional casts.
#include "compiler_core/parser/tqf/decls/type_names.h"
#include "compiler_core/parser/tqf/il/cached_types.h"
#include "tests/compiler_core/parser/tqf/decls/DeclFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Strings = std::vector<std::string>;

// Reads type names and checks the type that results, the token where reading stops and the
// messages issued. Read loads a text, sets the language mode and makes the first token current;
// the scanning functions continue from there. The tests of type definitions and of auto bypass the
// scanner: they fill a decl_parse_state by hand and pass it straight to the check. The dialect is
// a global, so the tests that switch to C++ put C back at the end.
class TypeNames : public DeclFixture {};

TEST_F(TypeNames, SpecifiersAndAbstractDeclarators) {
  struct Case {
    const char* text;
    const char* type;
    const char* next;  // the token the type name stops at
  };
  const Case cases[] = {
      {"unsigned) x", "unsigned int", ")"},
      {"int *) p", "pointer to int", ")"},
      {"char [3])", "array[3] of char", ")"},
      {"int (*)(void))", "pointer to function() returning int", ")"},
      {"long x", "long", "identifier"},  // an identifier never starts an abstract declarator
      {"const int * const *)", "pointer to const pointer to const int", ")"},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.text);
    Read(test.text);
    // In const int * const *) each part wraps what was read before it: const int, a pointer to
    // that, the same pointer made const, then a pointer to it.
    EXPECT_EQ(Describe(scan_type_name()), test.type);
    // The token that ends the type name is left for the caller. In int (*)(void)) the first two
    // closing parentheses belong to the declarator, and only the third ends the name.
    EXPECT_STREQ(token_names[curr_token.code], test.next);
    EXPECT_EQ(Reported(), Strings{});
  }
}

TEST_F(TypeNames, ImplicitIntByLanguageMode) {
  struct Case {
    language_dialect_kind dialect;
    bool c99;
    // Softens the C99 rule: the missing type is an error with c99 alone, and a warning again when
    // this is set too.
    bool gnu;
    Strings messages;
  };
  const Case cases[] = {
      {ld_ansi_c, false, false, {"1: Warning[Pe260]"}},
      {ld_ansi_c, true, false, {"1: Error[Pe260]"}},  // discretionary from C99 on
      {ld_ansi_c, true, true, {"1: Warning[Pe260]"}},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(std::to_string(test.dialect) + std::to_string(test.c99) + std::to_string(test.gnu));
    Read("const) x", test.dialect, test.c99, test.gnu);
    type_entry* type = scan_type_name();
    // Whatever the severity, scanning goes on with int, and the const already read is kept.
    EXPECT_EQ(Describe(type), "const int");
    EXPECT_EQ(Reported(), test.messages);
  }
}

TEST_F(TypeNames, TopLevelQualification) {
  struct Case {
    const char* text;
    bool qualified;
  };
  // Only the outermost level counts. const int * is an unqualified pointer to something const, so
  // false, while int *const is itself const. For an array the qualifier of its elements counts, so
  // volatile char [2] is true.
  const Case cases[] = {{"const int)", true}, {"const int *)", false}, {"int *const)", true},
                        {"volatile char [2])", true}, {"int)", false}};
  for (const Case& test : cases) {
    SCOPED_TRACE(test.text);
    Read(test.text);
    // Both results start out as the opposite of what is expected, so a scan that left one of them
    // unwritten would fail the test.
    bool qualified = !test.qualified;
    bool defines = true;
    scan_type_name_with_qualifiers(false, &qualified, &defines);
    EXPECT_EQ(qualified, test.qualified);
    EXPECT_FALSE(defines);
  }
}

TEST_F(TypeNames, TypeDefinitionsAreRefusedOnlyInCplusplus) {
  Read("x");
  decl_parse_state state;
  init_decl_parse_state(&state, curr_token.start);
  // The flag is set by hand, since the text x defines no type.
  state.specifier_flags |= dsf_type_defined;
  check_type_definition_not_allowed(&state);
  EXPECT_EQ(Reported(), Strings{});
  language_dialect = ld_cplusplus;
  // The state is the same as before; only the global dialect has changed, so the error comes from
  // that alone.
  check_type_definition_not_allowed(&state);
  EXPECT_EQ(Reported(), Strings{"1: Error[Pe255]"});
  // Old GNU C++ versions accepted them while lambdas did not exist.
  type_language.gnu_cplusplus_mode = true;
  type_language.gnu_version = 30300;
  check_type_definition_not_allowed(&state);
  EXPECT_EQ(Reported(), Strings{});
  language_dialect = ld_ansi_c;
}

TEST_F(TypeNames, AnAutoTypeThatNothingDeducedBecomesAnError) {
  Read("x");
  // The variable and its symbol are linked by hand, so that the check can reach the variable's
  // type through state.entity.
  variable_entry variable{};
  variable.type = cached_integer_type(ik_int);
  symbol_entry symbol{};
  symbol.kind = sk_variable;
  symbol.value.variable = &variable;
  struct Case {
    // Selects the message: Pe1593 when set, Pe1598 when clear.
    bool auto_is_type_specifier;
    bool with_entity;
    const char* message;
  };
  const Case cases[] = {{false, false, "1: Error[Pe1598]"}, {true, true, "1: Error[Pe1593]"},
                        {true, false, "1: Error[Pe1593]"}};
  for (const Case& test : cases) {
    // Each case needs a new state, because the check changes it: declared_type becomes the error
    // type and dc3_auto_type_used is cleared.
    decl_parse_state state;
    init_decl_parse_state(&state, curr_token.start);
    state.auto_position = state.declarator_end_position = curr_token.start;
    state.declared_type = state.specifier_type = cached_integer_type(ik_int);
    state.context_flags_3 |= dc3_auto_type_used;
    if (test.auto_is_type_specifier) state.context_flags_3 |= dc3_auto_is_type_specifier;
    if (test.with_entity) state.entity = &symbol;
    f_check_use_of_auto_type(&state);
    EXPECT_EQ(Reported(), Strings{test.message});
    EXPECT_EQ(Describe(state.declared_type), "error");
    EXPECT_FALSE(state.context_flags_3 & dc3_auto_type_used);
  }
  // Only the second case passed the symbol, so this shows that the check also replaces the type of
  // the declared entity, not just the one in the state.
  EXPECT_EQ(Describe(variable.type), "error");
  // A trailing return type deduces it; nothing to report.
  decl_parse_state trailing;
  init_decl_parse_state(&trailing, curr_token.start);
  trailing.declared_type = cached_integer_type(ik_int);
  trailing.context_flags_3 |= dc3_auto_type_used;
  // With this flag the check leaves declared_type at int, although dc3_auto_type_used is set as in
  // the failing cases.
  trailing.context_flags_2 |= dc2_trailing_return;
  f_check_use_of_auto_type(&trailing);
  EXPECT_EQ(Reported(), Strings{});
  EXPECT_EQ(Describe(trailing.declared_type), "int");
}

TEST_F(TypeNames, SimpleTypeKeywordsOfFunctionalCasts) {
  struct Case {
    const char* keyword;
    uint8_t kind;
    // Holds a float kind when kind is tk_float, and is not looked at for void.
    uint8_t integer_kind;
  };
  const Case cases[] = {{"char", tk_integer, ik_char},          {"short", tk_integer, ik_short},
                        {"int", tk_integer, ik_int},            {"signed", tk_integer, ik_int},
                        {"unsigned", tk_integer, ik_unsigned_int}, {"long", tk_integer, ik_long},
                        {"double", tk_float, fk_double},        {"void", tk_void, 0}};
  for (const Case& test : cases) {
    SCOPED_TRACE(test.keyword);
    Read(std::string(test.keyword) + "(3.5)", ld_cplusplus);
    type_entry* type = simple_type_keyword_type();
    // An assertion rather than an expectation, because the lines below dereference the type.
    ASSERT_NE(type, nullptr);
    EXPECT_EQ(type->kind, test.kind);
    if (test.kind == tk_integer) {
      EXPECT_EQ(type->integer.int_kind, test.integer_kind);
    } else if (test.kind == tk_float) {
      EXPECT_EQ(type->floating.float_kind, test.integer_kind);
    }
  }
  Read("x(3)", ld_cplusplus);
  // Null tells the caller that the current token is not a simple type keyword; x is an ordinary
  // identifier.
  EXPECT_EQ(simple_type_keyword_type(), nullptr);
  language_dialect = ld_ansi_c;
}

}  // namespace

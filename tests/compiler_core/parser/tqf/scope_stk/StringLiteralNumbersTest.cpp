// String literals of a function body whose IL goes to the back end: equal literals share a
// number, distinct ones count per function, and only C++ bodies that are lowered ask for it.
#include "compiler_core/parser/tqf/il/constants.h"
#include "compiler_core/parser/tqf/scope_stk/local_numbering.h"
#include "compiler_core/parser/tqf/scope_stk/string_literal_numbers.h"
#include "compiler_core/parser/tqf/scope_stk/scope_wrapup.h"
#include "tests/compiler_core/parser/tqf/scope_stk/ScopeTestSupport.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstring>

namespace {

// Checks how number_string_literal numbers the string constants of a function body, using
// hand-built constants and scopes that are pushed and popped directly. The tests open a function,
// pass it literals and read the number stored in each constant. What decides the outcome is the
// state of the scope stack: which function is open, and whether its scope carries the flag for
// lowering when popped. Lowering itself is replaced by an empty function for the life of the
// fixture, so popping a function scope generates nothing, and the saved pointer is put back
// afterwards.
class StringLiteralNumbers : public ScopeFixture {
protected:
  StringLiteralNumbers() : savedLowering_(lower_routine_body_region) {
    lower_routine_body_region = [](int32_t) {};
    fe_adapter_hooks.routine_definition_may_be_omitted = [](routine_entry*) { return true; };
  }
  ~StringLiteralNumbers() override { lower_routine_body_region = savedLowering_; }

  static constant_entry* Literal(const char* text) {
    constant_entry* literal = alloc_constant(ck_string);
    // The length counts the terminating zero, so "abc" has length 4.
    literal->string.length = std::strlen(text) + 1;
    // The constant points at the caller's text without copying it, so the text must outlive the
    // constant; string literals do.
    literal->string.bytes = text;
    return literal;
  }
  static int32_t Numbered(const char* text) {
    constant_entry* literal = Literal(text);
    number_string_literal(literal);
    return literal->string.literal_number;
  }
  // Reads the scope at function_scope_depth, so a function must be open when this is called.
  static bool AsksForNumbers() { return scope_stack[function_scope_depth].flags[5] & sf5_lower_when_popped; }

private:
  void (*savedLowering_)(int32_t);
};

TEST_F(StringLiteralNumbers, EqualLiteralsShareANumberAndEachFunctionCountsItsOwn) {
  Start(ld_cplusplus);
  skip_back_end = false;
  OpenFunction("f");
  EXPECT_TRUE(AsksForNumbers());
  // Each call builds a new constant, so the repeated 1 for "abc" below comes from comparing
  // literals, not from reusing an entry.
  EXPECT_EQ(Numbered("abc"), 1);
  EXPECT_EQ(Numbered("x"), 2);
  EXPECT_EQ(Numbered("abc"), 1);
  push_scope_of_kind(sk_block, -1, nullptr, nullptr);
  EXPECT_EQ(Numbered("x"), 2) << "a nested block numbers in its function";
  EXPECT_EQ(Numbered("ab"), 3);
  pop_scope();
  // A literal numbered already, or an erroneous one, is left as it is.
  constant_entry* kept = Literal("y");
  kept->string.literal_number = 7;
  number_string_literal(kept);
  EXPECT_EQ(kept->string.literal_number, 7);
  // An error constant is passed over quietly, while other kinds that are not strings stop the
  // program, as the last test shows.
  number_string_literal(alloc_constant(ck_error));
  pop_scope();
  OpenFunction("g");
  // Numbers follow first use within the function: "x" was 2 in f and is 1 here.
  EXPECT_EQ(Numbered("x"), 1);
  EXPECT_EQ(Numbered("abc"), 2);
  pop_scope();
}

TEST_F(StringLiteralNumbers, TheFunctionsClosuresTakeNoLiteralNumbers) {
  Start(ld_cplusplus);
  skip_back_end = false;
  OpenFunction("f");
  symbol_entry* closure = Closure({});
  number_entity_in_scope(closure, decl_scope_depth);
  // The closure already holds discriminator 1, yet the first literal gets 1 too, and the second
  // closure does not push "b" past 2. The two counts are independent.
  EXPECT_EQ(Numbered("a"), 1);
  number_entity_in_scope(Closure({}), decl_scope_depth);
  EXPECT_EQ(Numbered("b"), 2);
  EXPECT_EQ(local_discriminator(closure), 1);
}

TEST_F(StringLiteralNumbers, OnlyLoweredCplusplusBodiesAskForNumbers) {
  struct Case {
    language_dialect_kind dialect;
    bool parse_only;
    bool asks;
  } cases[] = {{ld_cplusplus, false, true}, {ld_cplusplus, true, false}, {ld_ansi_c, false, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(int(c.dialect) * 2 + c.parse_only);
    Start(c.dialect);
    skip_back_end = c.parse_only;
    OpenFunction("f");
    EXPECT_EQ(AsksForNumbers(), c.asks);
    pop_scope();
  }
}

TEST_F(StringLiteralNumbers, OnlyStringsOfAFunctionBodyAreNumbered) {
  Start(ld_cplusplus);
  // The constant is a proper string here, so only the absent function can cause the stop; below, a
  // function is open and only the kind is wrong.
  EXPECT_THAT(StopText([] { number_string_literal(Literal("top")); }),
              testing::HasSubstr("number_string_literal: no function body"));
  OpenFunction("f");
  EXPECT_THAT(StopText([] { number_string_literal(alloc_constant(ck_integer)); }),
              testing::HasSubstr("number_string_literal: bad constant kind"));
}

}  // namespace

// Internal errors of canonicalisation on hand-made IR: each stops the compilation with its
// place and text, and the run ends with status 3, as the compiler's run wrapper ends it.
#include "tests/compiler_core/optimizer/canonical/CanonicalFixture.h"

#include "compiler_core/optimizer/makers/GoSimpleMaker.h"
#include "tests/support/ConsoleStop.h"

#include <functional>
#include <memory>

namespace {

using CanonicalFailures = CanonicalFixture;

// Each row runs its action in a child process and passes only if that child exits with status 3
// and its error output matches the row's report. The fatal stop therefore never reaches the test
// process, and the remaining rows still run after it. The actions capture the fixture by reference
// and build their IR only when called, inside the child.
TEST_F(CanonicalFailures, EachInternalErrorNamesItsPlaceAndEndsWithStatusThree) {
  // In this style the child starts the test binary afresh and runs this test again up to the
  // checked row, instead of continuing from a fork of the current process.
  testing::FLAGS_gtest_death_test_style = "threadsafe";
  struct Case {
    const char* what;
    std::function<void()> action;
    // A regular expression, which is why the rows escape the brackets and parentheses.
    const char* report;
  };
  const Case cases[] = {
      {"a start that is not the enter node",
       [&] { canonicalize.Function(Read("label L1\njump L1\n")); },
       R"(\[GoCanonicalize::Function\]: illegal CVM)"},
      {"a statement of a kind that has no form of its own",
       [&] {
         // Never spliced into a statement list here, so the pointer has to own it.
         std::unique_ptr<GoRootCvm> dispatch(universe.Maker().MakeExceptionSwitch(false, false));
         canonicalize.Expression(dispatch.get());
       },
       R"(\[GoCanonicalize::Expression\]: Wrong expression type)"},
      {"an expression that needs a statement before it",
       [&] {
         canonicalize.Expression(ReadExpression(
             "(seq int (store int var=v1 off=0 (varaddr int* v1) (const int 1)) (load int var=v2 off=0 (varaddr int* v2)))"));
       },
       R"(\[GoCanonicalize::Expression\]: Not canonical expression)"},
      {"a comparison of something that is no compare",
       [&] { canonicalize.Comparison(ReadExpression("(add int (const int 1) (load int (varaddr int* v1)))")); },
       R"(\[GoCanonicalize::Comparison\]: Not a test)"},
      {"a negated operand that is no test",
       [&] { canonicalize.Expression(Read("label L1\njumpt L1 (lnot int (load int (varaddr int* v1)))\n")->Next()); },
       R"(\[GoCanonicalizeImpl::NegateTest\]: can't handle logical op)"},
      {"a constant first operand of a kind without a rule",
       [&] { canonicalize.CheckConstant(ReadExpression("(gt int (const int 1) (load int (varaddr int* v1)))")); },
       R"(\[GoCanonicalizeImpl::CheckConstant\]: illegal CVM)"},
  };
  // ExitedWithCode accepts a normal exit only, so a crash by signal fails the row even when the
  // text was printed.
  for (const Case& c : cases) EXPECT_EXIT(RunAsTheCompiler(c.action), testing::ExitedWithCode(3), c.report) << c.what;
}

}  // namespace

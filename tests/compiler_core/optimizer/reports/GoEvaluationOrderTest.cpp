// Evaluation-order findings as the front end's messages: tag, level and text of each form.
#include "compiler_core/diag/MsConsole.h"
#include "compiler_core/optimizer/reports/GoEvaluationOrder.h"
#include "compiler_core/parser/tqf_specific/PaMessageTables.h"
#include "tests/support/FoldedText.h"

#include <gtest/gtest.h>

#include <functional>
#include <iostream>
#include <sstream>

namespace {

// Sends the console's output to a string stream so that each finding can be compared as text. The
// constructor redirects the process-wide console to the fixture's stream, Printed empties that
// stream, runs one report and returns the folded result, and the destructor points the console
// back at std::cerr.
class GoEvaluationOrderTest : public testing::Test {
protected:
  GoEvaluationOrderTest() {
    // A function-local static registers the tables once per process, although the fixture is
    // constructed again for each test.
    static const bool registered = (pa_register_message_tables(), true);
    (void)registered;
    MsConsole& console = MsConsole::Instance();
    console.SetStandardHandlerStream(printed_);
    console.SetWarningsEnabled(true);
    console.BeginImmediateOutput();
  }
  // The console outlives the fixture, so it has to let go of printed_ before that member is
  // destroyed.
  ~GoEvaluationOrderTest() override { MsConsole::Instance().SetStandardHandlerStream(std::cerr); }

  std::string Printed(const std::function<void()>& report) {
    printed_.str("");
    report();
    return FoldedText(printed_.str());
  }

private:
  std::ostringstream printed_;
};

TEST_F(GoEvaluationOrderTest, PlainFormsWithoutObjectAreWarnings) {
  DiSourceRange range;
  EXPECT_EQ(Printed([&] { ReportEvaluationOrder(range, nullptr, go_modified_twice, false); }),
            "Warning[Pa078]: undefined behavior: an lvalue is modified more than once without an intervening "
            "sequence point in this statement");
  EXPECT_NE(Printed([&] { ReportEvaluationOrder(range, nullptr, go_volatile_order, false); }).find("Warning[Pa082]"),
            std::string::npos);
}

TEST_F(GoEvaluationOrderTest, MisraFormsAreErrors) {
  DiSourceRange range;
  // rfind from position 0 can match only at the start, so a result of 0 means the text begins with
  // this tag.
  EXPECT_EQ(Printed([&] { ReportEvaluationOrder(range, nullptr, go_modified_twice, true); }).rfind("Error[Pm039]", 0),
            0u);
  EXPECT_EQ(Printed([&] { ReportEvaluationOrder(range, nullptr, go_read_and_modified, true); }).rfind("Error[Pm041]", 0),
            0u);
  EXPECT_EQ(Printed([&] { ReportIncrementSideEffect(range); }),
            "Error[Pm153]: the increment (++) and decrement (--) operators should be the only side-effect of an "
            "expression");
}

}  // namespace

// The capability variables the host expands: their answers from load, their setters,
// and nothing but the exact names.
#include "driver/ui/capabilities/DbuCapabilityVariables.h"

#include <gtest/gtest.h>

namespace {

// Expansion replaces the text in place, so this works on a copy of its own. When the expander
// returns false it gives back a marker that can equal neither TRUE nor FALSE.
std::string Expanded(const char* variable) {
  std::string text = variable;
  return IfExpandSingleArgVars(text) ? text : "(not answered)";
}

TEST(CapabilityVariablesTest, TheFourVariablesAnswerFromLoadAndTheSettersChangeThem) {
  const std::pair<const char*, const char*> answers[] = {
      {"$LIVE_READ_SUPPORTED$", "TRUE"},
      {"$LIVE_MEMORY_SUPPORTED$", "TRUE"},
      {"$RESET_WHILE_EXECUTING_SUPPORTED$", "FALSE"},
      {"$DATA_SAMPLE_SUPPORTED$", "FALSE"},
  };
  for (auto [variable, answer] : answers)
    EXPECT_EQ(Expanded(variable), answer) << variable;

  // Each value is set to the opposite of its load answer, so a setter that did nothing would fail
  // here.
  SetLiveReadSupported(false);
  SetLiveMemorySupported(false);
  SetResetWhileExecutingSupported(true);
  EXPECT_EQ(Expanded("$LIVE_READ_SUPPORTED$"), "FALSE");
  EXPECT_EQ(Expanded("$LIVE_MEMORY_SUPPORTED$"), "FALSE");
  EXPECT_EQ(Expanded("$RESET_WHILE_EXECUTING_SUPPORTED$"), "TRUE");
  // The values outlive the test, so the load answers are put back for whatever runs next in the
  // same process.
  SetLiveReadSupported(true);
  SetLiveMemorySupported(true);
  SetResetWhileExecutingSupported(false);
}

TEST(CapabilityVariablesTest, OnlyTheExactNameIsAnswered) {
  // The near misses are a change of case, a lost closing dollar, a trailing blank, one wrong last
  // letter and no text. A refusal must also leave the text as it was.
  for (const char* near : {"$live_read_supported$", "$LIVE_READ_SUPPORTED", "$LIVE_READ_SUPPORTED$ ",
                           "$RESET_WHILE_EXECUTING_SUPPORTEX$", ""}) {
    std::string text = near;
    EXPECT_FALSE(IfExpandSingleArgVars(text)) << near;
    EXPECT_EQ(text, near);
  }
}

}  // namespace

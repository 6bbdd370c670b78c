// The record protocol: switches, tokens, quoting and which file records each version writes.
#include "compiler_core/diag/WtConsoleAgentExe.h"

#include <gtest/gtest.h>

namespace {

template <class Write>
std::string Captured(Write write) {
  testing::internal::CaptureStdout();
  write();
  return testing::internal::GetCapturedStdout();
}

TEST(WtConsoleAgentExe, OnlyTheThreeExactSwitches) {
  struct Case {
    const char* argument;
    unsigned version;
  };
  for (Case c : {Case{"--IDE", 1}, Case{"--IDE2", 2}, Case{"--IDE3", 3}, Case{"--IDE4", 0}, Case{"--ide", 0},
                 Case{"--IDE2x", 0}, Case{"-IDE", 0}, Case{"", 0}}) {
    auto agent = WtConsoleAgentExe::FromOption(c.argument);
    EXPECT_EQ(agent ? agent->Version() : 0u, c.version) << c.argument;
  }
}

TEST(WtConsoleAgentExe, MessageRecordWithEscapes) {
  WtConsoleAgentExe agent(2);
  EXPECT_EQ(Captured([&] { agent.Message(11, "a \"b\" c\\d\ne\tf\b\f\r", "Pe012", "dir/x.c", 3, 4, 5, 6); }),
            "$$TOOL_BEGIN $$VERSION \"2\" $$MSG_BEGIN $$MSG_POS \"3\" \"4\" \"5\" \"6\" $$TYPE \"11\" "
            "$$TAG \"Pe012\" $$FILEPATH \"dir/x.c\" $$TXT_BEGIN \"a \\\"b\\\" c\\\\d\\ne\tf\\b\\f\\r\" $$TOOL_END \n");
  EXPECT_EQ(Captured([&] { agent.Comment(2, "", "", "", 7, 8); }),
            "$$TOOL_BEGIN $$VERSION \"2\" $$COM_BEGIN $$COM_POS \"7\" \"8\" $$TYPE \"2\" $$TOOL_END \n");
}

TEST(WtConsoleAgentExe, FileRecordsByVersion) {
  struct Case {
    unsigned version;
    bool output, include;
  };
  for (Case c : {Case{1, false, false}, Case{2, true, false}, Case{3, true, true}}) {
    WtConsoleAgentExe agent(c.version);
    std::string version = "\"" + std::to_string(c.version) + "\"";
    EXPECT_EQ(Captured([&] { agent.Dependency("a.h"); }),
              "$$TOOL_BEGIN $$VERSION " + version + " $$DEP_BEGIN $$FILEPATH \"a.h\" $$TOOL_END \n");
    EXPECT_EQ(Captured([&] { agent.Output("a.o"); }).empty(), !c.output) << c.version;
    EXPECT_EQ(Captured([&] { agent.Include("b.h"); }).empty(), !c.include) << c.version;
  }
  WtConsoleAgentExe agent(3);
  EXPECT_EQ(Captured([&] { agent.Include(""); }), "$$TOOL_BEGIN $$VERSION \"3\" $$INC_BEGIN $$TOOL_END \n");
}

}  // namespace

// The delivery of front-end messages to the console: identities, the open message of a group,
// messages the console declines, and remarks and warnings written in system headers.
#include "compiler_core/parser/tqf/error/fe_message_delivery.h"
#include "tests/compiler_core/parser/tqf/error/DiagTestSupport.h"

#include <gtest/gtest.h>

namespace {

bool in_system_header = false;

class MessageDelivery : public DiagnosticsFixture {
protected:
  MessageDelivery() {
    fe_console_hooks.position_in_system_header = [](const DiSourcePosition&) { return in_system_header; };
    in_system_header = false;
  }
  int Deliver(uint32_t number, const source_position* position, int32_t severity, int start, int more,
              const char* string1 = nullptr, int32_t kind = 0) {
    return deliver_fe_message(number, position, severity, -1, start, more, kind, nullptr, nullptr, nullptr, nullptr,
                              string1, nullptr, nullptr, 0);
  }
};

TEST_F(MessageDelivery, AGroupIsOpenFromItsHeadToItsClose) {
  EXPECT_EQ(Deliver(ec_empty_include_search_path, nullptr, 6, 1, 1, "x.h"), 1);
  EXPECT_EQ(Deliver(2204, nullptr, 2, 0, 1, "/a", 12), 1);
  EXPECT_EQ(Deliver(2204, nullptr, 2, 0, 1, "/b", 12), 1);
  EXPECT_EQ(Printed(), "");
  EXPECT_EQ(Deliver(0, nullptr, 2, 0, 0), 1);
  EXPECT_EQ(Printed(),
            "Error[Pe182]: could not open source file \"x.h\" (no directories in search list)\n"
            "            searched: \"/a\"\n            searched: \"/b\"\n");
  // Nothing is open now: a close does nothing.
  EXPECT_EQ(Deliver(0, nullptr, 2, 0, 0), 0);
}

TEST_F(MessageDelivery, ANoteThatStartsAMessageIsNotShown) {
  EXPECT_EQ(Deliver(2204, nullptr, 2, 1, 0, "/a"), 0);
  EXPECT_EQ(Printed(), "");
}

TEST_F(MessageDelivery, ARemarkOrWarningWrittenInASystemHeaderIsDropped) {
  in_system_header = true;
  source_position expanded = {3, 1, 5, 1, 0};  // written at sequence 5, reported at 3
  uint32_t warnings = Warnings(), errors = Errors();
  EXPECT_EQ(Deliver(ec_nested_comment, &expanded, 4, 1, 0), 0);
  EXPECT_EQ(Warnings(), warnings);
  // The same place as both pairs, or an error, is not dropped.
  source_position same = {5, 1, 5, 1, 0};
  EXPECT_EQ(Deliver(ec_nested_comment, &same, 4, 1, 0), 1);
  EXPECT_EQ(Deliver(ec_exp_semicolon, &expanded, 6, 1, 0), 1);
  EXPECT_EQ(Warnings(), warnings + 1);
  EXPECT_EQ(Errors(), errors + 1);
}

TEST_F(MessageDelivery, WhetherAMessageWouldCountAsAnError) {
  EXPECT_TRUE(forward_fe_message(ec_exp_semicolon, 6, nullptr));
  EXPECT_FALSE(forward_fe_message(ec_nested_comment, 4, nullptr));
  MsConsole::Instance().SetWarningsAreErrors(true);
  EXPECT_TRUE(forward_fe_message(ec_nested_comment, 4, nullptr));
  MsConsole::Instance().SetWarningsAreErrors(false);
}

}  // namespace

// Static assertions among declarations: a true one is silent, a false one shows its message
// text, and a malformed one is reported and recovered from.
#include "tests/compiler_core/parser/tqf/decls/EntityFixture.h"

namespace {

class StaticAssertions : public EntityFixture {};

TEST_F(StaticAssertions, OnlyAFalseConditionReportsItsText) {
  struct Case {
    const char* text;
    std::vector<std::string> messages;
  } cases[] = {
      {"static_assert(2 == 2, \"int\");", {}},
      {"static_assert(2 == 4, \"int\");", {"1: Error[Pe1574]"}},
      {"static_assert(1, 2); int x;", {"1: Error[Pe1038]"}},
      {"static_assert(1 \"x\"); int y;", {"1: Error[Pe253]", "1: Error[Pe1038]"}},
      {"static_assert(0, \"x\") int z;", {"1: Error[Pe1574]", "1: Error[Pe065]"}},
  };
  for (const Case& c : cases) EXPECT_EQ(Unit(c.text), c.messages) << c.text;
}

TEST_F(StaticAssertions, TheMessageShowsTheLiteralsPrintableCharacters) {
  Mode(ld_ansi_c);
  Source("static_assert(0, \"a\\tb\\x7f\" \"c\\0d\");");
  get_token();
  try {
    parse_declaration(true, false, true, false, nullptr, nullptr);
  } catch (...) {
    ADD_FAILURE() << TakePrinted();
  }
  std::string printed = TakePrinted();
  EXPECT_NE(printed.find("Error[Pe1574]: static assertion failed with %sq|a?b?c\n"), std::string::npos) << printed;
}

}  // namespace

// Declarations that end after their specifiers: tags declared quietly, and the useless forms
// with their messages by mode — nothing declared, a storage class or a qualifier that has
// nothing to apply to, a typedef without a name, inline on no function.
#include "tests/compiler_core/parser/tqf/decls/DeclFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Strings = std::vector<std::string>;

class DeclarationsWithoutDeclarators : public DeclFixture {};

TEST_F(DeclarationsWithoutDeclarators, MessagesByFormAndMode) {
  struct Case {
    const char* text;
    bool strict;
    bool c99;
    Strings messages;
  };
  const Case cases[] = {
      {"int;", false, false, {"1: Warning[Pe064]"}},
      {"int;", true, false, {"1: Error[Pe064]"}},
      {"static int;", false, false, {"1: Warning[Pe064]", "1: Warning[Pe1000]"}},
      {"typedef int;", false, false, {"1: Warning[Pe375]"}},
      {"typedef int;", true, false, {"1: Error[Pe375]"}},
      {"inline int;", false, true, {"1: Warning[Pe064]", "1: Error[Pe325]"}},
      {"enum E { A };", true, false, {}},
      {"enum E { A };\ntypedef enum E;", true, false, {"2: Warning[Pe375]"}},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.text);
    strict_mode = test.strict;
    Unit(test.text, ld_ansi_c, test.c99);
    EXPECT_EQ(Reported(), test.messages);
  }
  strict_mode = false;
}

}  // namespace

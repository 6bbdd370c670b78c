#include "compiler_core/optimizer/il2cvm/Il2cvmMacroText.h"

#include <gtest/gtest.h>

namespace {

TEST(MacroText, DirectivesSplitIntoNameParametersAndBody) {
  struct Case {
    const char* text;
    bool isDefine;
    const char* name;
    const char* parameters;
    const char* body;
  };
  const Case cases[] = {
      {"#define F(a, b)  a+b", true, "F", "(a, b)", "a+b"},
      {"#undef X", false, "X", "", ""},
      {"# \t define _Y1 7", true, "_Y1", "", "7"},
      {"#define EMPTY", true, "EMPTY", "", ""},
      // The parameters are the list only when "(" follows the name at once.
      {"#define G (x) x", true, "G", "", "(x) x"},
      {"#define H(x", true, "H", "(x", ""},
      {"#define 9bad", true, "", "", "9bad"},
      // Not the directive asked for, or no directive at all: the whole text is the name.
      {"#undef X", true, "#undef X", "", ""},
      {"#define X 1", false, "#define X 1", "", ""},
      {"define X 1", true, "define X 1", "", ""},
      {"", true, "", "", ""},
  };
  for (const Case& c : cases) {
    const Il2cvmMacroParts parts = SplitMacroText(c.text, c.isDefine);
    EXPECT_EQ(parts.name, c.name) << c.text;
    EXPECT_EQ(parts.parameters, c.parameters) << c.text;
    EXPECT_EQ(parts.body, c.body) << c.text;
  }
}

}  // namespace

// The canonicalisation tests' compilation: the IR text universe with shift counts of unsigned
// char, as the STM8 target has them, a routine with its target control, and IR text in which
// "x" stands for a load of the variable v1 of a type the case names.
#pragma once

#include "compiler_core/optimizer/canonical/GoCanonicalize.h"
#include "compiler_core/optimizer/ir/GoCvmList.h"
#include "compiler_core/optimizer/ir/GoRootNodes.h"
#include "compiler_core/parser/tqf_specific/objects/PaType.h"
#include "tools/goir/GoIrText.h"

#include <gtest/gtest.h>

#include <string>

class CanonicalFixture : public testing::Test {
protected:
  CanonicalFixture() {
    PaSetShiftCountType(universe.TypeNamed("uchar"));
    universe.Function().SetEntryInfo(nullptr, {}, GoOptimizeSettings(), nullptr, {}, 0, {});
  }
  ~CanonicalFixture() override {
    universe.Function().RootList().Clear();
    PaSetShiftCountType(nullptr);
  }

  // The text with each word `name` made a load of the variable of that number and `type`.
  static std::string WithVariable(const std::string& text, const std::string& type, char name = 'x', int number = 1) {
    const std::string variable = "v" + std::to_string(number);
    const std::string load = "(load " + type + " var=" + variable + " off=0 (varaddr " + type + "* " + variable + "))";
    std::string result;
    for (size_t i = 0; i < text.size(); ++i) {
      const bool word = text[i] == name && (i == 0 || text[i - 1] == ' ' || text[i - 1] == '(') &&
                        (i + 1 == text.size() || text[i + 1] == ' ' || text[i + 1] == ')');
      result += word ? load : std::string(1, text[i]);
    }
    return result;
  }

  // The roots of the text, appended to the routine's statements; the first of them.
  GoRootCvm* Read(const std::string& text) {
    GoCvmList& roots = universe.Function().RootList();
    GoRootCvm* last = roots.IsEmpty() ? nullptr : roots.First()->Prev();
    std::string error;
    EXPECT_TRUE(GoIrRead(text, universe, roots, &error)) << text << ": " << error;
    return last ? last->Next() : roots.First();
  }
  GoExprCvm* ReadExpression(const std::string& text) { return Read("expr " + text + "\n")->Op1(); }
  std::string Text(const GoExprCvm* expression) const { return GoIrPrintExpr(expression, universe); }
  // The routine's statements.
  std::string Statements() { return GoIrPrint(universe.Function().RootList(), universe); }

  GoIrUniverse universe;
  GoCanonicalize canonicalize{universe.Function()};
};

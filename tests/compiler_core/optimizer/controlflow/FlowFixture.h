// A function whose statements come from the IR text form, with its control flow, and the
// text of its blocks ("block N" before each block's statements) or of its statement list.
#pragma once

#include "compiler_core/optimizer/controlflow/GoCtrlFlow.h"
#include "compiler_core/optimizer/function/GoFunctionImpl.h"
#include "tools/goir/GoIrText.h"
#include "tools/goir/GoIrUniverse.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

// A load of the first variable, the condition and selector the tests branch on.
inline const char* const kLoadOfV1 = "(load int var=v1 off=0 (varaddr int* v1))";

class FlowFixture : public testing::Test {
protected:
  FlowFixture() { Current() = universe_.get(); }
  ~FlowFixture() override { Current() = nullptr; }
  // The test's own: the variables an earlier test made are gone, and the type system is this
  // test's, not one another test's front-end fixture has torn down since.
  static GoIrUniverse& Universe() { return *Current(); }

  // Forgets the function's statements and blocks.
  void Reset() {
    function.AdoptControlFlow(nullptr);
    function.RootList().Clear();
  }
  // The function's statements: the text's, after the statements already there.
  void Read(const std::string& text) {
    GoCvmList roots;
    std::string error;
    ASSERT_TRUE(GoIrRead(text, Universe(), roots, &error)) << error;
    while (GoRootCvm* root = roots.TakeFirst()) function.RootList().Splice(root);
  }
  GoCtrlFlow& Build(const std::string& text) {
    Read(text);
    function.BuildControlFlow();
    return *function.ControlFlow();
  }
  // The clean-up the pipelines run after a change: simplify and prune, then the trees.
  GoCtrlFlow& Cleaned(const std::string& text) {
    GoCtrlFlow& flow = Build(text);
    function.SetControlFlowChanged(true);
    function.UpdateControlFlow(false);
    return flow;
  }
  void Settings(int32_t level, int32_t goal = go_goal_balanced) {
    GoOptimizeSettings settings;
    settings.Init(level, goal, settings.Flags());
    function.SetSettings(settings);
  }
  std::string Blocks() const { return GoIrPrintBlocks(function.Blocks().First(), GoIrNamerOf(Universe())); }
  std::string Statements() const {
    const GoRootCvm* first = function.RootList().First();
    return first ? GoIrPrintChain(first, GoIrNamerOf(Universe())) : "";
  }

private:
  static GoIrUniverse*& Current() {
    static GoIrUniverse* current = nullptr;
    return current;
  }
  // Made before the function and gone after it: the function's variables have its types.
  std::unique_ptr<GoIrUniverse> universe_ = std::make_unique<GoIrUniverse>();

protected:
  GoFunctionImpl function{nullptr};
};

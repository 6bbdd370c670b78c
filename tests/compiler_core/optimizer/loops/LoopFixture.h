// A function of the IR text form with its trees, its data flow and a loop analysis over it,
// and the nodes a test asks about found by variable and order.
#pragma once

#include "compiler_core/optimizer/dataflow/GoDataFlowImpl.h"
#include "compiler_core/optimizer/function/GoPassRegistry.h"
#include "compiler_core/optimizer/loops/GoCounterTable.h"
#include "compiler_core/optimizer/loops/GoDeferDelete.h"
#include "compiler_core/optimizer/loops/GoLoopAnalysis.h"
#include "compiler_core/optimizer/loops/GoLoopExpressionMap.h"
#include "compiler_core/parser/tqf_specific/objects/PaType.h"
#include "tests/compiler_core/optimizer/dataflow/DataFlowFixture.h"
#include "tests/support/ConsoleStop.h"

#include <memory>
#include <string>
#include <vector>

// The text of a load of vN of a type, a store into it, and a constant.
namespace loop_text {
inline std::string Load(int v, const std::string& type = "int", int offset = 0) {
  const std::string name = "v" + std::to_string(v);
  return "(load " + type + " var=" + name + " off=" + std::to_string(offset) + " (varaddr " + type + "* " + name + "))";
}
inline std::string Store(int v, const std::string& value, const std::string& type = "int") {
  const std::string name = "v" + std::to_string(v);
  return "expr (store " + type + " var=" + name + " off=0 (varaddr " + type + "* " + name + ") " + value + ")\n";
}
inline std::string Const(int value, const std::string& type = "int") {
  return "(const " + type + " " + std::to_string(value) + ")";
}
inline std::string Op(const std::string& name, const std::string& a, const std::string& b,
                      const std::string& type = "int") {
  return "(" + name + " " + type + " " + a + " " + b + ")";
}
// enter; v1 = start; L1: if (!(test)) goto L3; body; step; goto L1; L3: leave, the test at the
// head of a loop of two blocks.
inline std::string HeadTestedLoop(const std::string& start, const std::string& exitTest, const std::string& body,
                                  const std::string& step) {
  return "enter\n" + start + "jump L1\nlabel L1\njumpt L3 " + exitTest + "\njump L2\nlabel L2\n" + body + step +
         "jump L1\nlabel L3\nleave 2\n";
}
}  // namespace loop_text

class LoopFixture : public DataFlowFixture {
protected:
  // The loop information canonicalises what it builds, which needs a target control.
  LoopFixture() : previous_(GoFunction::Current()) {
    GoFunction::SetCurrent(&Shared());
    PaSetShiftCountType(Universe().TypeNamed("uchar"));
    Shared().SetEntryInfo(nullptr, {}, Shared().Settings(), nullptr, {}, 0, {});
  }
  ~LoopFixture() override {
    PaSetShiftCountType(nullptr);
    analysis.reset();
    GoDeleteDeferred();
    Shared().AdoptDataFlow(nullptr);
    GoFunction::SetCurrent(previous_);
  }

  // Runs an action that must stop the compiler, as a death test's statement: the function is
  // taken apart while the stop unwinds, before the process ends.
  void Die(const std::function<void()>& action) {
    testing::FLAGS_gtest_death_test_style = "threadsafe";
    RunAsTheCompiler([&] {
      struct Teardown {
        LoopFixture* fixture;
        ~Teardown() { fixture->TakeApart(); }
      } teardown{this};
      action();
    });
  }
  virtual void TakeApart() {
    analysis.reset();
    GoDeleteDeferred();
    Shared().AdoptDataFlow(nullptr);
    Shared().AdoptControlFlow(nullptr);
    Shared().RootList().Clear();
  }

  GoLoopAnalysis& Analyse(const std::string& text) {
    Compute(text);
    Shared().AdoptDataFlow(flow.release());
    analysis = std::make_unique<GoLoopAnalysis>();
    analysis->Init(Shared());
    return *analysis;
  }
  // Every node of the function's statements in block order, post-order within a statement.
  static std::vector<GoExprCvm*> Nodes() {
    std::vector<GoExprCvm*> nodes;
    for (GoBasicBlock* block = Shared().Blocks().First(); block; block = block->NextBlock())
      for (GoRootCvm* root = block->Roots().First(); root; root = block->NextRoot(root))
        for (GoExprCvm* node = root->FirstLeaf(); node; node = node->PostOrderNext()) nodes.push_back(node);
    return nodes;
  }
  // The `index`-th (from 0) node of the kind, of a variable when given.
  static GoExprCvm* Find(int32_t kind, int index = 0, int variable = 0) {
    for (GoExprCvm* node : Nodes()) {
      if (node->Kind() != kind) continue;
      if (variable) {
        const GoIndExprCvm* access = node->AsIndExpr(go_any_kind);
        if (!access || !access->HasVariable() || access->Variable()->CommonPart()->Serial() != uint32_t(variable))
          continue;
      }
      if (index-- == 0) return node;
    }
    ADD_FAILURE() << "no such node";
    return nullptr;
  }
  // The phis of a block.
  static const std::vector<GoPhiCvm*>& Phis(int32_t block) {
    return Shared().DataFlow()->MergeTable().At(block);
  }
  GoLoopCounter* CounterOf(int variable) const {
    for (GoBasicBlock* block = Shared().Blocks().First(); block; block = block->NextBlock())
      for (GoPhiCvm* phi : Phis(block->Number()))
        if (phi->Variable()->CommonPart()->Serial() == uint32_t(variable))
          if (GoLoopCounter* counter = analysis->Counters()->CounterOf(phi)) return counter;
    return nullptr;
  }
  // The expression as a form, as the loop analysis' table sees it.
  bool FormOf(const GoExprCvm* expression, GoLinearForm& form, bool symbolic = false) const {
    form.Reset();
    return analysis->Counters()->LinearForm(expression, form, symbolic);
  }

  std::unique_ptr<GoLoopAnalysis> analysis;

private:
  GoFunction* previous_;
};

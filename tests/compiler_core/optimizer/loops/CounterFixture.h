// Counters over fresh variables of the IR text form's types, with the universe's function
// current (forms make their nodes with its maker) and the nodes a test makes kept to its end.
#pragma once

#include "compiler_core/optimizer/ir/GoAccessNodes.h"
#include "compiler_core/optimizer/ir/GoRootNodes.h"
#include "compiler_core/optimizer/ir/GoVarTab.h"
#include "compiler_core/optimizer/loops/GoDeferDelete.h"
#include "compiler_core/optimizer/loops/GoLinearForm.h"
#include "compiler_core/optimizer/loops/GoLoopCounter.h"
#include "compiler_core/parser/tqf_specific/objects/PaType.h"
#include "tests/compiler_core/optimizer/controlflow/FlowFixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

class CounterFixture : public FlowFixture {
protected:
  CounterFixture() : previous_(GoFunction::Current()) { GoFunction::SetCurrent(&Universe().Function()); }
  ~CounterFixture() override {
    GoDeleteDeferred();
    GoFunction::SetCurrent(previous_);
  }

  static PaType* Type(const std::string& name) { return Universe().TypeNamed(name); }
  GoMakerBase& Maker() { return Universe().Maker(); }
  SsValue Value(const std::string& type, int32_t value) { return SsValue::FromInt(*Type(type)->SsType(), value); }
  GoConstCvm* Const(const std::string& type, int32_t value) { return Keep(Maker().MakeConst(value, Type(type))); }

  // A counter of a new variable of the type, entered by a store of `start` when given.
  GoLoopCounter& Counter(const std::string& type, const int32_t* start = nullptr) {
    GoVar* variable = Universe().Function().VarTab().NewTemporary(Type(type));
    GoRootCvm* definition = nullptr;
    if (start) {
      GoExprCvm* store = Maker().MakeStore(Type(type), Maker().MakeVarAddr(variable, Type(type + "*")),
                                           Maker().MakeConst(*start, Type(type)), nullptr);
      definition = Keep(Maker().MakeRootExpr(store));
    }
    GoRootCvm* phi = Keep(Maker().MakePhi(variable, nullptr));
    counters_.push_back(std::make_unique<GoLoopCounter>(phi, definition));
    return *counters_.back();
  }
  // The plain form of a counter.
  static GoLinearForm Plain(GoLoopCounter& counter) {
    GoLinearForm form;
    form.InitFromCounter(&counter);
    return form;
  }
  // factor x counter + offset, 0 meaning none.
  static GoLinearForm Form(GoLoopCounter& counter, int32_t factor, int32_t offset) {
    GoLinearForm form = Plain(counter);
    if (factor) form.FactorValue().AssignInt(factor);
    if (offset) form.OffsetValue().AssignInt(offset);
    return form;
  }
  static int64_t Int(const SsValue* value) {
    EXPECT_NE(value, nullptr);
    if (!value) return 0;
    int64_t low = value->ToValue(0) | (static_cast<int64_t>(value->ToValue(1)) << 32);
    return low;
  }
  static int64_t Int(const SsValue& value) { return Int(&value); }

  template <class Node>
  Node* Keep(Node* node) {
    nodes_.emplace_back(node);
    return node;
  }

private:
  GoFunction* previous_;
  std::vector<std::unique_ptr<GoLoopCounter>> counters_;
  std::vector<std::unique_ptr<GoCvm>> nodes_;
};

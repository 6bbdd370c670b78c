// Exit tests made by hand over a loop of the IR text form: a counter of the wanted type with
// a constant start and step, a limit, the compare under which the loop goes on and its side,
// analysed by loop information built for that loop.
#pragma once

#include "compiler_core/optimizer/loops/GoLoopInfoImpl.h"
#include "compiler_core/optimizer/makers/GoSimpleMaker.h"
#include "compiler_core/parser/tqf_specific/objects/PaType.h"
#include "tests/compiler_core/optimizer/loops/LoopFixture.h"

#include <optional>

class TripFixture : public LoopFixture {
protected:
  struct Result {
    std::optional<uint64_t> count;
    bool entered = false;
    bool wrapMark = false;
    const SsValue* exitValue = nullptr;
    const SsValue* finalValue = nullptr;
  };

  // A loop of two blocks with its test at the head; its loop information, with no exit test
  // found (the test below is the one analysed).
  void MakeLoop(const std::string& type = "uchar") {
    using namespace loop_text;
    type_ = type;
    Analyse(HeadTestedLoop("", Op("ge", Load(1, type), Const(0, type), type), "",
                           Store(1, Op("add", Load(1, type), Const(1, type), type), type)));
    loop_ = Shared().ControlFlow()->LoopTree()->FirstChild();
    // The counter is a variable of its own, so that its type is the one asked for whatever
    // the text's variables became in earlier tests.
    counterVariable_ = Shared().VarTab().NewTemporary(Universe().TypeNamed(type));
    header_ = loop_->Header();
    for (const GoRootCvm* root = header_->Roots().First(); root && !jump_; root = header_->NextRoot(root))
      jump_ = const_cast<GoRootCvm*>(root)->AsJump(go_jump_if_true);
  }
  // A fresh loop information and counter for one exit test; the counter starts at `start`
  // (none: no entry definition) and adds `step`.
  GoLoopInfoImpl& Info() {
    info_ = std::make_unique<GoLoopInfoImpl>(analysis.get(), nullptr, Shared(), nullptr);
    info_->SetLoopForTest(loop_, header_, 1);
    return *info_;
  }
  GoExitTest Test(int32_t kind, int side, std::optional<int32_t> start, int32_t step, GoExprCvm* limit) {
    GoMakerBase& maker = Shared().SimpleMaker();
    PaType* type = Universe().TypeNamed(type_);
    GoVar* variable = counterVariable_;
    info_.reset();
    counter_.reset();
    // One case's start at a time: the brute force makes millions.
    definition_.reset();
    if (start) {
      definition_.reset(maker.MakeRootExpr(maker.MakeStore(type, maker.MakeVarAddr(variable, type->PointerTo()),
                                                           maker.MakeConst(*start, type), nullptr)));
    }
    GoRootCvm* definition = definition_.get();
    if (phi_) phi_->SetBlock(nullptr);
    phi_.reset(maker.MakePhi(variable, header_));
    counter_ = std::make_unique<GoLoopCounter>(phi_.get(), definition);
    GoLinearForm update;
    update.InitFromCounter(counter_.get());
    update.OffsetValue().AssignInt(step);
    counter_->UpdateFrom(update);
    GoExitTest test;
    test.loop = loop_;
    test.jump = jump_;
    test.form.InitFromCounter(counter_.get());
    test.limit = limit;
    test.kind = kind;
    test.side = static_cast<uint8_t>(side);
    return test;
  }
  GoExprCvm* Constant(int32_t value) {
    return Keep(Shared().SimpleMaker().MakeConst(value, Universe().TypeNamed(type_)));
  }
  GoExprCvm* LoadOf(uint32_t serial) {
    PaType* type = Universe().TypeNamed(type_);
    GoMakerBase& maker = Shared().SimpleMaker();
    return Keep(maker.MakeLoad(type, maker.MakeVarAddr(&Var(serial), type->PointerTo()), nullptr));
  }
  Result Analyse(GoExitTest& test) {
    GoLoopInfoImpl& info = Info();
    info.FindTripCount(test, true);
    Result result;
    if (info.HasTripCount()) result.count = info.ConstantTripCount();
    result.entered = info.IsEntered();
    result.wrapMark = counter_->Mark() != 0;
    result.exitValue = info.ExitValue();
    result.finalValue = info.FinalValue();
    return result;
  }
  using LoopFixture::Analyse;

  GoLoopCounter& Counter() { return *counter_; }
  // The counter variable's name in the text form.
  std::string CounterName() const { return "v" + std::to_string(counterVariable_->CommonPart()->Serial()); }
  ~TripFixture() override { TakeApart(); }
  void TakeApart() override {
    info_.reset();
    counter_.reset();
    definition_.reset();
    if (phi_) phi_->SetBlock(nullptr);
    phi_.reset();
    LoopFixture::TakeApart();
  }
  template <class Node>
  Node* Keep(Node* node) {
    kept_.emplace_back(node);
    return node;
  }

private:
  std::string type_;
  GoLoop* loop_ = nullptr;
  GoVar* counterVariable_ = nullptr;
  GoBasicBlock* header_ = nullptr;
  const GoJumpCvm* jump_ = nullptr;
  std::unique_ptr<GoPhiCvm> phi_;
  std::unique_ptr<GoRootCvm> definition_;
  std::unique_ptr<GoLoopCounter> counter_;
  std::unique_ptr<GoLoopInfoImpl> info_;
  std::vector<std::unique_ptr<GoCvm>> kept_;
};

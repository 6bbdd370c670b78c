// The target control of the optimizer's tests that answer questions as each case tells them:
// every routine gets the test's own per-routine control, built over the test's answers.
#pragma once

#include "compiler_core/optimizer/entry/GoTargetControlAdvanced.h"

template <class Control, class Answers>
class GoAnsweringTarget final : public GoTargetControl {
public:
  explicit GoAnsweringTarget(Answers& answers) : answers_(answers) {}
  GoTargetControlAdvanced* CreateAdvanced(PaSymbol*, int32_t, int32_t, bool) override {
    return new Control(*this, answers_);
  }

private:
  Answers& answers_;
};

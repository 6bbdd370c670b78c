// The load-promotion test target's unroll controller: the generic policy that also reads two
// loads of a loop a round ahead, which the STM8 controller never does.
#pragma once

#include "compiler_core/optimizer/entry/GoUnrollController.h"

class GoIrPromotingController final : public GoUnrollController {
public:
  using GoUnrollController::GoUnrollController;
  int32_t PromotionLimit() const override { return kPromotedLoads; }

private:
  static constexpr int32_t kPromotedLoads = 2;
};

// The choice of a switch generator: the judge of one optimisation goal weighs each
// generator's estimates into a cost and a size tolerance, and the strategy ranks every
// registered generator in every case order it serves and picks one for the switch.
#pragma once

#include "compiler_core/stm8/switch/TtSwitchGenerator.h"

#include <cstdint>
#include <memory>

class TtSwitchJudge {
public:
  // 0 size, 1 balanced, 2 speed.
  explicit TtSwitchJudge(int32_t goal) : goal_(goal) {}
  virtual ~TtSwitchJudge() = default;
  virtual uint32_t Cost(uint32_t fewest, uint32_t typical, uint32_t most, uint32_t code, uint32_t data) const;
  // A candidate further down the ranking is taken while it is this percentage smaller.
  virtual uint32_t Tolerance() const;
  int32_t Goal() const { return goal_; }

private:
  int32_t goal_;
};

// What the strategy weighs of one generator in one case order.
struct TtSwitchCandidate {
  uint32_t sequence = 0;
  const TtSwitchGenerator* generator = nullptr;
  bool isSigned = false;
  uint32_t code = 0, data = 0, fewest = 0, typical = 0, most = 0;
  uint32_t Size() const { return code + data; }
};

// Every registered generator's candidates for the switch, in creation order.
std::vector<TtSwitchCandidate> TtSwitchCandidates(TtSwitchAnalyzer& analyzer);
// The candidate taken from the candidates; `typeKnown` and `typeSigned` describe the switch's
// integer type.
const TtSwitchCandidate& TtChooseCandidate(const std::vector<TtSwitchCandidate>& candidates, const TtSwitchJudge& judge,
                                           bool typeKnown, bool typeSigned);
// The generator for the switch, working on the analyzer left in the chosen order. Stops with
// "No way to generate switch!" when no generator serves it.
std::unique_ptr<TtSwitchGenerator> TtChooseSwitchGenerator(std::unique_ptr<TtSwitchAnalyzer> analyzer,
                                                           const TtSwitchJudge& judge);

// The judges of the three goals and the ranking of switch candidates.
#include "compiler_core/stm8/switch/TtSwitchJudge.h"

#include "compiler_core/stm8/data/TcType.h"
#include "compiler_core/util/FatalGeneralError.h"

#include <algorithm>

// Chooses the generator for one switch. Each registered prototype estimates the switch in the
// orders it serves, the judge turns the accepted estimates into costs, and a ranking followed by a
// walk towards smaller candidates picks the winner, whose clone takes over the analyzer. The
// estimates depend on the order set in the shared analyzer, so it is set before each estimate and
// again after the choice.
TtSwitchRegistry& TtSwitchRegistry::Instance() {
  static TtSwitchRegistry* registry = new TtSwitchRegistry;
  return *registry;
}

uint32_t TtSwitchJudge::Cost(uint32_t fewest, uint32_t typical, uint32_t most, uint32_t code, uint32_t data) const {
  // The typical case weighs double, and the division rounds down: 6, 11 and 11 cycles give 39 / 4
  // = 9.
  const uint32_t average = (fewest + 2 * typical + most) / 4;
  switch (goal_) {
    case 0: return code + data;
    case 1: return code + average + data;
    case 2: return average;
    default: return ~0u;
  }
}

uint32_t TtSwitchJudge::Tolerance() const {
  switch (goal_) {
    case 1: return 20;
    case 2: return 100;
    default: return 0;
  }
}

std::vector<TtSwitchCandidate> TtSwitchCandidates(TtSwitchAnalyzer& analyzer) {
  std::vector<TtSwitchCandidate> candidates;
  uint32_t sequence = 0;
  for (const TtSwitchGenerator* prototype : TtSwitchRegistry::Instance().Prototypes()) {
    bool servesSigned = false, servesUnsigned = false;
    prototype->CanServe(servesSigned, servesUnsigned);
    for (const bool isSigned : {true, false}) {
      if (!(isSigned ? servesSigned : servesUnsigned)) continue;
      TtSwitchCandidate candidate;
      // Declined orders use up a number too, so the final tie-break follows registration order,
      // signed before unsigned.
      candidate.sequence = ++sequence;
      candidate.generator = prototype;
      candidate.isSigned = isSigned;
      analyzer.SetSigned(isSigned);
      if (prototype->SizeEstimate(analyzer, candidate.code, candidate.data) &&
          prototype->SpeedEstimate(analyzer, candidate.fewest, candidate.typical, candidate.most))
        candidates.push_back(candidate);
    }
  }
  return candidates;
}

const TtSwitchCandidate& TtChooseCandidate(const std::vector<TtSwitchCandidate>& candidates, const TtSwitchJudge& judge,
                                           bool typeKnown, bool typeSigned) {
  if (candidates.empty()) FatalGeneralError("No way to generate switch!");
  auto cost = [&judge](const TtSwitchCandidate& c) { return judge.Cost(c.fewest, c.typical, c.most, c.code, c.data); };
  // Cheaper, then smaller, then fewer worst-case cycles, then the order of the switch's type,
  // then the earlier one.
  auto better = [&](const TtSwitchCandidate* y, const TtSwitchCandidate* x) {
    if (cost(*y) != cost(*x)) return cost(*y) < cost(*x);
    if (y->Size() != x->Size()) return y->Size() < x->Size();
    if (y->most != x->most) return y->most < x->most;
    // The two orders differ here, so y wins exactly when x has the one that does not match the
    // type.
    if (y->isSigned != x->isSigned && typeKnown) return x->isSigned != typeSigned;
    return y->sequence < x->sequence;
  };
  std::vector<const TtSwitchCandidate*> ranking;
  for (const TtSwitchCandidate& candidate : candidates) ranking.push_back(&candidate);
  std::sort(ranking.begin(), ranking.end(), better);
  const TtSwitchCandidate* chosen = ranking.front();
  for (size_t i = 1; i < ranking.size(); ++i) {
    // Sizes are compared with the latest pick, not the first. At tolerance 20 a size of 49
    // replaces 60, since 49 * 120 / 100 is 58, but 50 gives 60 and ends the walk, even if a
    // smaller candidate follows.
    if (uint64_t(ranking[i]->Size()) * (100 + judge.Tolerance()) / 100 >= chosen->Size()) break;
    chosen = ranking[i];
  }
  // The result refers into the caller's vector, which must outlive it.
  return *chosen;
}

std::unique_ptr<TtSwitchGenerator> TtChooseSwitchGenerator(std::unique_ptr<TtSwitchAnalyzer> analyzer,
                                                           const TtSwitchJudge& judge) {
  const std::vector<TtSwitchCandidate> candidates = TtSwitchCandidates(*analyzer);
  const uint16_t type = analyzer->TypeCode();
  const bool typeKnown = TcType::IsValidNumber(type) && TcType::IsInteger(type);
  const bool typeSigned = typeKnown && TcType::IsSigned(type) && !TcType::IsBool(type);
  const TtSwitchCandidate& chosen = TtChooseCandidate(candidates, judge, typeKnown, typeSigned);
  // Estimating left the analyzer in the last order tried, so the chosen order is set before
  // ownership passes to the clone.
  analyzer->SetSigned(chosen.isSigned);
  return chosen.generator->Clone(std::move(analyzer), nullptr);
}

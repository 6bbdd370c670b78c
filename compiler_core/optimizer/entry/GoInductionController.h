// The choice among induction-variable candidates: the loop optimizer offers candidates with
// their data types, and the controller picks the one whose type is most common at the
// preferred size.
#pragma once

#include "compiler_core/optimizer/adapter/GoCvmAdapter.h"

#include <cstdint>
#include <map>
#include <utility>
#include <vector>

class GoInductionController {
public:
  virtual void Reset() = 0;
  virtual int64_t Query2(int64_t a, int64_t, int64_t) { return a; }
  virtual void AddCandidate(GoCvmAdapter node, uint8_t flag, int64_t word) = 0;
  // The word of the chosen candidate.
  virtual int64_t ChooseCandidate() = 0;
  virtual ~GoInductionController() = default;
};

class GoInductionControllerImpl final : public GoInductionController {
public:
  void Reset() override;
  void AddCandidate(GoCvmAdapter node, uint8_t flag, int64_t word) override;
  // With the flag byte set a larger type wins, else a smaller one; at equal size the type
  // with more candidates.
  int64_t ChooseCandidate() override;

private:
  // Looked up by type only, never walked.
  std::map<PaType*, int32_t> countByType_;
  std::vector<std::pair<PaType*, int64_t>> candidates_;
  uint8_t flags_ = 0;
};

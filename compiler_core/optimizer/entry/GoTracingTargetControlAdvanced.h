// The base of a target's per-routine control that keeps the generic defaults for what it does
// not override, in such a way that whatever a default hands out or consults still reaches the
// target's overrides: each default runs on a forwarding companion whose every question goes
// back to the target's object. The routine keeps the companion (what Self answers).
#pragma once

#include "compiler_core/optimizer/entry/GoTargetControlAdvanced.h"

#include <memory>

// Answers every question by asking the same question of another routine's control object; a
// derived class overrides the few answers it gives differently.
class GoForwardingTargetControlAdvanced : public GoTargetControlAdvanced {
public:
  GoForwardingTargetControlAdvanced(GoTargetControl& control, PaSymbol* routine, int32_t goal, int32_t levelClass,
                                    bool noSizeConstraints, GoTargetControlAdvanced& asked);

#define GO_ADVANCED(answer, name, parameters, arguments, traced) answer name parameters override;
#include "compiler_core/optimizer/entry/GoTargetControlAdvanced.def"
#undef GO_ADVANCED

private:
  GoTargetControlAdvanced* asked_;
};

class GoTracingTargetControlAdvanced : public GoTargetControlAdvanced {
public:
  GoTracingTargetControlAdvanced(GoTargetControl& control, PaSymbol* routine, int32_t goal, int32_t levelClass,
                                 bool noSizeConstraints);

  GoTargetControlAdvanced* Self() override { return companion_.get(); }
#define GO_ADVANCED(answer, name, parameters, arguments, traced) answer name parameters override;
#include "compiler_core/optimizer/entry/GoTargetControlAdvanced.def"
#undef GO_ADVANCED

  GoTargetControlAdvanced& Companion() const { return *companion_; }

private:
  // Owned here so that it never outlives the object it forwards to.
  std::unique_ptr<GoForwardingTargetControlAdvanced> companion_;
};

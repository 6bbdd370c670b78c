// The delegation pair, generated from the one list of per-routine operations.
#include "compiler_core/optimizer/entry/GoTracingTargetControlAdvanced.h"

#include "compiler_core/optimizer/entry/GoControllers.h"

GoForwardingTargetControlAdvanced::GoForwardingTargetControlAdvanced(GoTargetControl& control, PaSymbol* routine,
                                                                     int32_t goal, int32_t levelClass,
                                                                     bool noSizeConstraints,
                                                                     GoTargetControlAdvanced& asked)
    : GoTargetControlAdvanced(control, routine, goal, levelClass, noSizeConstraints), asked_(&asked) {}

#define GO_ADVANCED(answer, name, parameters, arguments, traced) \
  answer GoForwardingTargetControlAdvanced::name parameters { return asked_->name arguments; }
#include "compiler_core/optimizer/entry/GoTargetControlAdvanced.def"
#undef GO_ADVANCED

GoTracingTargetControlAdvanced::GoTracingTargetControlAdvanced(GoTargetControl& control, PaSymbol* routine,
                                                               int32_t goal, int32_t levelClass,
                                                               bool noSizeConstraints)
    : GoTargetControlAdvanced(control, routine, goal, levelClass, noSizeConstraints),
      companion_(std::make_unique<GoForwardingTargetControlAdvanced>(control, routine, goal, levelClass,
                                                                     noSizeConstraints, *this)) {}

// A traced default runs with the companion as its object, so that what it asks or hands out
// leads back to the target's overrides; the rest run on this object itself.
#define GO_ADVANCED(answer, name, parameters, arguments, traced)                              \
  answer GoTracingTargetControlAdvanced::name parameters {                                    \
    GoTargetControlAdvanced* runsOn = traced ? static_cast<GoTargetControlAdvanced*>(companion_.get()) : this; \
    return runsOn->GoTargetControlAdvanced::name arguments;                                   \
  }
#include "compiler_core/optimizer/entry/GoTargetControlAdvanced.def"
#undef GO_ADVANCED

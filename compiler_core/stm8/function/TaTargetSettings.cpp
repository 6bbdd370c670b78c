// The current function's record, and the flags a function type gives it.
#include "compiler_core/stm8/function/TaTargetSettings.h"

#include "compiler_core/parser/tqf_specific/objects/PaType.h"

#include <iterator>

namespace {

TaTargetSettings* installed = nullptr;

constexpr uint8_t kFarFunc = 2, kHugeFunc = 3;

}  // namespace

TaFunctionTraits TaFunctionTraits::OfType(PaType& functionType) {
  TaFunctionTraits traits;
  const uint8_t memory = functionType.HasMemoryAttribute() ? functionType.MemoryAttribute() : 0;
  traits.far = memory == kFarFunc || memory == kHugeFunc;
  traits.huge = memory == kHugeFunc;
  traits.interrupt = functionType.IsInterrupt();
  traits.monitor = functionType.IsMonitor();
  traits.task = functionType.IsTask();
  return traits;
}

TaTargetSettings::TaTargetSettings(const CgCvm* tree, PaType* functionType, const TaFunctionTraits& traits)
    : tree_(tree), functionType_(functionType), traits_(traits) {
  stack_.Enter(0);
  stack_.Push(kFrameBase, 0);
}

TaTargetSettings::~TaTargetSettings() noexcept(false) {
  if (installed == this) installed = nullptr;
  // What is left above the frame base the code pushed and never popped; the stack model stops.
  const bool onlyFrameBase = stack_.Begin() != stack_.End() && std::next(stack_.Begin()) == stack_.End() &&
                             stack_.Begin()->kind == kFrameBase;
  if (onlyFrameBase) stack_.Pop();
}

void TaTargetSettings::Install(TaTargetSettings* settings) { installed = settings; }
TaTargetSettings* TaTargetSettings::Instance() { return installed; }

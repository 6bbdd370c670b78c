// The shared function of the IR text tests set to one level class (balanced goal), for the
// passes that read the level or the routine's target control from the function's settings.
#pragma once

#include "compiler_core/optimizer/settings/GoOptimizeSettings.h"
#include "tests/compiler_core/optimizer/dataflow/DataFlowFixture.h"

inline void GoTestSetFunctionLevel(int32_t level) {
  GoOptimizeSettings settings;
  settings.Init(level, go_goal_balanced, settings.Flags());
  DataFlowFixture::Shared().SetEntryInfo(nullptr, {}, settings, nullptr, {}, 0, {});
}

// The settings record's level rules: each class below high removes the transformations it
// cannot afford, in three nested steps.
#include "compiler_core/optimizer/settings/GoOptimizeSettings.h"

#include <cstddef>
#include <initializer_list>

namespace {

// The subtraction wraps for 0 and negative numbers, so one comparison checks both ends: 1 becomes
// 0 and 38 becomes 37, which pass, while 0 becomes 4294967295 and fails.
bool InRange(int32_t n) { return uint32_t(n) - 1 < uint32_t(go_flag_count); }

void ClearAll(GoFlagArray& flags, std::initializer_list<int32_t> numbers) {
  for (int32_t n : numbers) GoFlagClear(flags, n);
}

}  // namespace

bool GoFlagTest(const GoFlagArray& flags, int32_t n) { return InRange(n) && flags[size_t(n)] != 0; }

void GoFlagClear(GoFlagArray& flags, int32_t n) {
  if (InRange(n)) flags[size_t(n)] = 0;
}

void GoFlagSet(GoFlagArray& flags, int32_t n) {
  if (InRange(n)) flags[size_t(n)] = 1;
}

void GoFlagFillAll(GoFlagArray& flags) { flags.fill(1); }

int32_t GoOptimizeLevelClass(int32_t level) {
  switch (level) {
  case 0:
  case 1:
  case 2:
    return go_level_none;
  case 3:
    return go_level_low;
  case 4:
  case 5:
  case 6:
    return go_level_medium;
  default:
    return go_level_high;
  }
}

void GoOptimizeSettings::SetLevel(int32_t levelClass) {
  levelClass_ = levelClass;
  ApplyLevel();
}

// The steps add up: medium clears 9 flags, low 17 and none 19. A flag turned on with Enable lasts
// only until the next call, which clears it again if the class excludes it.
void GoOptimizeSettings::ApplyLevel() {
  if (levelClass_ > go_level_medium) return;
  ClearAll(flags_, {4, 10, 17, 16, 11, 15, 5, 25, 26});
  if (levelClass_ > go_level_low) return;
  ClearAll(flags_, {2, 14, 19, 6, 1, 24, 30, 29});
  if (levelClass_ > go_level_none) return;
  ClearAll(flags_, {9, 3});
}

void GoOptimizeSettings::Reset() {
  goal_ = go_goal_balanced;
  levelClass_ = go_level_none;
  GoFlagFillAll(flags_);
  ApplyLevel();
}

// The level is applied after the copy, so flags the class excludes are cleared even when the given
// array has them on.
void GoOptimizeSettings::Init(int32_t levelClass, int32_t goal, const GoFlagArray& flags) {
  levelClass_ = levelClass;
  goal_ = goal;
  flags_ = flags;
  ApplyLevel();
}

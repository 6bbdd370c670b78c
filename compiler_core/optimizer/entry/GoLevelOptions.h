// The level class and goal that the optimization level options choose while the command line
// is parsed: -z (size), -s (speed) and -O with its letters. A bad parameter is an
// invalid-argument error, which the option parser reports as a command-line error.
#pragma once

#include "compiler_core/optimizer/settings/GoOptimizeSettings.h"

#include <string>

class GoTargetSettings;

class GoLevelOptions {
public:
  int32_t LevelClass() const { return levelClass_; }
  int32_t Goal() const { return goal_; }

  // A decimal level 0-9; with the target's switch style the deprecation message follows.
  void ApplySizeLevel(const std::string& parameter, const GoTargetSettings& target);
  void ApplySpeedLevel(const std::string& parameter, const GoTargetSettings& target);
  // "n", "l", "m", "h" (or nothing), "hs", "hz".
  void ApplyLetters(const std::string& parameter);

private:
  int32_t ApplyNumericLevel(const std::string& parameter);

  int32_t levelClass_ = go_level_low;
  int32_t goal_ = go_goal_balanced;
};

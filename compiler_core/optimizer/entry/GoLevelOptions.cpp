// The level options' handlers and the deprecation message of the numeric forms.
#include "compiler_core/optimizer/entry/GoLevelOptions.h"

#include "compiler_core/diag/MsConsole.h"
#include "compiler_core/optimizer/entry/GoMessages.h"
#include "compiler_core/optimizer/entry/GoTargetSettings.h"

#include <stdexcept>

namespace {

// Turns the text after a level option into a level class and a goal, held in the object's two
// fields. The numeric handlers go through ApplyNumericLevel, which checks before it stores, and
// then announce the deprecated form; ApplyLetters maps its words directly. Options act in turn on
// the same fields, so a later one replaces the level class, while the goal changes only in
// branches that set it. A rejected parameter throws from here before either field is written.
[[noreturn]] void InvalidLevel(const std::string& parameter) {
  throw std::invalid_argument("Invalid optimization level: " + parameter);
}

// `size` matters only in the default branch; the three lower classes have one replacement each.
const char* Replacement(int32_t levelClass, bool size) {
  switch (levelClass) {
  case go_level_none:
    return "\"-On\" for no optimizations";
  case go_level_low:
    return "\"-Ol\" for low optimization level";
  case go_level_medium:
    return "\"-Om\" for medium optimization level";
  default:
    return size ? "\"-Oh\" for high optimization level or \"-Ohz\" for high optimization, focusing on size"
                : "\"-Oh\" for high optimization level or \"-Ohs\" for high optimization, focusing on speed";
  }
}

void ReportDeprecated(const char* option, const std::string& parameter, int32_t levelClass, bool size,
                      const GoTargetSettings& target) {
  // The target's switch style decides: with neither flag nothing is printed, and with both the
  // warning wins.
  if (!target.SwitchStyleWarns() && !target.SwitchStyleErrs()) return;
  MsConsole::Level level = target.SwitchStyleWarns() ? MsConsole::kWarning : MsConsole::kError;
  MsConsole::Instance().ReportStrings(level, kGoDeprecatedSwitch, {}, option + parameter,
                                      Replacement(levelClass, size));
}

}  // namespace

int32_t GoLevelOptions::ApplyNumericLevel(const std::string& parameter) {
  size_t used = 0;
  int level = -1;
  try {
    // stoi stops at the first non-digit, so "3x" yields 3 with `used` 1 against a size of 2 and is
    // refused below. Empty or overflowing text throws and ends in the same error.
    level = std::stoi(parameter, &used, 10);
  } catch (const std::exception&) {
    InvalidLevel(parameter);
  }
  if (used != parameter.size() || level < 0 || level > 9) InvalidLevel(parameter);
  levelClass_ = GoOptimizeLevelClass(level);
  return levelClass_;
}

void GoLevelOptions::ApplySizeLevel(const std::string& parameter, const GoTargetSettings& target) {
  // Goes first so that a bad parameter throws before the goal changes or a message is issued.
  int32_t levelClass = ApplyNumericLevel(parameter);
  if (levelClass > go_level_medium) goal_ = go_goal_size;
  ReportDeprecated("-z", parameter, levelClass, true, target);
}

void GoLevelOptions::ApplySpeedLevel(const std::string& parameter, const GoTargetSettings& target) {
  ReportDeprecated("-s", parameter, ApplyNumericLevel(parameter), false, target);
}

void GoLevelOptions::ApplyLetters(const std::string& parameter) {
  if (parameter == "n") {
    levelClass_ = go_level_none;
  } else if (parameter == "l") {
    levelClass_ = go_level_low;
  } else if (parameter == "m") {
    levelClass_ = go_level_medium;
  } else if (parameter == "h" || parameter.empty()) {
    // A bare -O arrives as an empty parameter and means high; the goal stays as it was.
    levelClass_ = go_level_high;
  } else if (parameter == "hs") {
    levelClass_ = go_level_high;
    goal_ = go_goal_speed;
  } else if (parameter == "hz") {
    levelClass_ = go_level_high;
    goal_ = go_goal_size;
  } else {
    InvalidLevel(parameter);
  }
}

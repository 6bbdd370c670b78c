// The per-routine optimization settings: a goal, a level class and 38 numbered
// transformation flags, with the flag-array operations shared by the program-wide array of
// the target settings. A pass asks IsEnabled(n) before it runs transformation n.
#pragma once

#include <array>
#include <cstdint>

// Byte n (1-38) is 1 when transformation n is on; byte 0 is filled and copied but never tested.
using GoFlagArray = std::array<uint8_t, 39>;

inline constexpr int32_t go_flag_count = 38;

bool GoFlagTest(const GoFlagArray& flags, int32_t n);
// Numbers outside 1-38 are ignored.
void GoFlagClear(GoFlagArray& flags, int32_t n);
void GoFlagSet(GoFlagArray& flags, int32_t n);
void GoFlagFillAll(GoFlagArray& flags);

// Flags read in more than one place; a flag only one pass reads is named in that pass.
inline constexpr int32_t go_flag_inlining = 5;
// "no_size_constraints": the limits on code growth are lifted.
inline constexpr int32_t go_flag_no_size_constraints = 37;

// Goals and level classes.
enum GoGoal : int32_t { go_goal_size = 0, go_goal_balanced = 1, go_goal_speed = 2 };
enum GoLevelClass : int32_t { go_level_none = 0, go_level_low = 1, go_level_medium = 2, go_level_high = 3 };

// The class of a numeric level 0-9: 0-2 none, 3 low, 4-6 medium, anything else high.
int32_t GoOptimizeLevelClass(int32_t level);

class GoOptimizeSettings {
public:
  GoOptimizeSettings() { Reset(); }

  int32_t Goal() const { return goal_; }
  int32_t Level() const { return levelClass_; }
  bool IsEnabled(int32_t n) const { return GoFlagTest(flags_, n); }
  void Enable(int32_t n) { GoFlagSet(flags_, n); }
  void Disable(int32_t n) { GoFlagClear(flags_, n); }
  const GoFlagArray& Flags() const { return flags_; }

  void SetGoal(int32_t goal) { goal_ = goal; }
  // Only clears: raising the class never brings back a flag a lower class removed.
  void SetLevel(int32_t levelClass);
  void ApplyLevel();
  // Goal balanced, class none, every flag filled, then the class applied.
  void Reset();
  void Init(int32_t levelClass, int32_t goal, const GoFlagArray& flags);

  friend bool operator==(const GoOptimizeSettings&, const GoOptimizeSettings&) = default;

private:
  int32_t goal_ = go_goal_balanced;
  int32_t levelClass_ = go_level_none;
  GoFlagArray flags_{};
};

// The questions the optimizer asks the target about one routine. The object holds the
// module's control and the routine's context (symbol, goal, level class, no-size-constraints
// flag); its defaults forward to the module's control or answer conservatively. QueryN names
// the module-wide question in slot N (destructor first) that an operation forwards to;
// AdvancedQueryN a per-routine question of slot N whose meaning the asking phase gives.
#pragma once

#include "compiler_core/optimizer/entry/GoTargetControl.h"

#include <memory>
#include <utility>

class GoBitFieldController;
class GoCodeInspector;
class GoCvmAdapterBoolQuery;
class GoCvmAdapterQMarkQuery;
class GoFunction;
class GoReturnTypeAdjuster;
class GoSwitchAdvice;
class GoLoopVectorizer;
class GoUnrollController;
class GoVectorizationController;

// How an operation the target has no instructions for becomes a call: the routine (none when
// the operands only change their passing), the call's result type, the passing styles of the
// result and of both operands, and whether the operands are exchanged first.
struct GoCallRewrite {
  PaSymbol* routine = nullptr;
  PaType* resultType = nullptr;
  int32_t resultStyle = 0;
  int32_t op1Style = 0;
  int32_t op2Style = 0;
  bool swap = false;
};

// The range of offsets an indirect access can reach: from, to.
using GoOffsetRange = std::pair<int32_t, int32_t>;

class GoTargetControlAdvanced {
public:
  GoTargetControlAdvanced(GoTargetControl& control, PaSymbol* routine, int32_t goal, int32_t levelClass,
                          bool noSizeConstraints)
      : control_(&control), routine_(routine), goal_(goal), levelClass_(levelClass),
        noSizeConstraints_(noSizeConstraints) {}
  GoTargetControlAdvanced(const GoTargetControlAdvanced&) = delete;
  GoTargetControlAdvanced& operator=(const GoTargetControlAdvanced&) = delete;
  virtual ~GoTargetControlAdvanced() = default;

  // The object the routine keeps and asks.
  virtual GoTargetControlAdvanced* Self() { return this; }
#define GO_ADVANCED(answer, name, parameters, arguments, traced) virtual answer name parameters;
#include "compiler_core/optimizer/entry/GoTargetControlAdvanced.def"
#undef GO_ADVANCED

  GoTargetControl& Control() const { return *control_; }
  PaSymbol* Routine() const { return routine_; }
  int32_t Goal() const { return goal_; }
  int32_t LevelClass() const { return levelClass_; }
  bool NoSizeConstraints() const { return noSizeConstraints_; }

private:
  GoTargetControl* control_;
  PaSymbol* routine_;
  int32_t goal_;
  int32_t levelClass_;
  bool noSizeConstraints_;
};

// What a routine keeps of its control: the object made for it, and the object it asks, which
// a target's delegation pair makes a different one.
struct GoAdvancedControl {
  std::unique_ptr<GoTargetControlAdvanced> owner;
  GoTargetControlAdvanced* asked = nullptr;
};

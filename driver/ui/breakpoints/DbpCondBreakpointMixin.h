// What decides whether a conditional breakpoint of the simulator family stops: a condition
// that is true or has changed, a number of such hits to skip, a task it is restricted to;
// and the action it runs when it triggers, with the text fragments that describe them.
#pragma once

#include "driver/framework/DkNotify.h"
#include "driver/framework/KernelValue.h"

#include <cstdint>
#include <memory>
#include <string>

namespace Dbp {

class BpCondHelper final : public DkNotifySubscriber {
public:
  void SetCondition(const std::string& text, bool conditionTrue, uint32_t skipCount);
  // The kind (true: when true; false: when changed); the configured skip count.
  bool GetCondition(std::string& text, uint32_t& skipCount) const;
  // Whether the condition and the skips let the hit through. A condition that does not
  // compile or evaluate counts as met.
  bool Evaluate();
  // Event 2 (reset) gives back the skips and forgets the remembered value.
  void Notify(uint8_t code) override;

  const std::string& Text() const { return text_; }
  bool IsKindTrue() const { return conditionTrue_; }
  uint32_t SkipCount() const { return skipCount_; }
  uint32_t SkipsLeft() const { return skipsLeft_; }

private:
  std::string text_;
  bool conditionTrue_ = true;
  uint32_t skipCount_ = 0;
  uint32_t skipsLeft_ = 0;
  KernelValueStore store_;
  std::unique_ptr<KernelValue> remembered_;
};

struct TaskRestriction {
  bool set = false;
  uint32_t task = 0;
};

// Whether the restriction lets the current task through.
bool TaskMatches(const TaskRestriction& restriction);
// Evaluates the action and drops its value and any failure.
void RunAction(const std::string& text);

// The fragments, each starting with a blank: condition (with the skips), action, task.
void AppendCondition(std::string& text, const BpCondHelper& condition);
void AppendAction(std::string& text, const std::string& action);
void AppendTask(std::string& text, const TaskRestriction& restriction);

class CondBreakpointMixin {
public:
  // False when the task does not match (nothing counted) or the condition stops it;
  // otherwise the action runs and the answer is true.
  virtual bool Check();

  BpCondHelper& Condition() { return condition_; }
  const BpCondHelper& Condition() const { return condition_; }
  const std::string& Action() const { return action_; }
  void SetAction(const std::string& action) { action_ = action; }
  void SetTask(uint32_t task, bool set) { task_ = {set, task}; }
  bool GetTask(uint32_t& task) const {
    task = task_.task;
    return task_.set;
  }
  const TaskRestriction& Task() const { return task_; }
  // Task note, condition note and action note, in that order.
  void AppendNotes(std::string& text) const;

protected:
  ~CondBreakpointMixin() = default;

private:
  BpCondHelper condition_;
  std::string action_;
  TaskRestriction task_;
};

}  // namespace Dbp

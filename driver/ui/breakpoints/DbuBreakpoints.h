// The live user breakpoints of the hardware drivers' family: code, simple code, data,
// immediate, log, trace start and trace stop. Enabling one resolves its location and
// registers, per address and access kind, one low-level break with the hardware break
// registry; a met break asks the breakpoint whether to stop.
#pragma once

#include "driver/framework/DkNotify.h"
#include "driver/framework/DkUle.h"
#include "driver/framework/DkUserBreakpoints.h"
#include "driver/ui/breakpoints/DbuBpAction.h"
#include "driver/ui/breakpoints/DbuBpStdCondition.h"
#include "driver/ui/breakpoints/DbuLowLevelBreakRegistry.h"

#include <cstdint>
#include <string>
#include <vector>

class BfUserBreakCategoryProvider;

namespace Dbu {

class CommonUleBreakpoint;

// One registration of a breakpoint's break at one address range.
class UserLowLevelBreakpoint final : public DbuLowLevelBreakHandler {
public:
  explicit UserLowLevelBreakpoint(CommonUleBreakpoint* owner) : owner_(owner) {}

  int OnBreak(intptr_t registration) override;
  // `link`: the driver data the request carries to the target.
  bool Set(const DkLocation& location, uint32_t kind, uint32_t count, uintptr_t link = 0);
  bool Clear();
  void Describe(std::vector<std::string>& lines) const;
  // A registration the target would not give back outlives its breakpoint, answering no hit.
  void Orphan() { owner_ = nullptr; }

private:
  CommonUleBreakpoint* owner_;
  intptr_t handle_ = 0;
};

class CommonBreakpoint : public virtual DkUserBreakpointBase {
public:
  explicit CommonBreakpoint(BfUserBreakCategoryProvider& category) : category_(&category) {}

  virtual std::string GetCategoryName();
  // After changed settings: takes the breaks out and, when enable is set, places them again.
  virtual bool Rearm(bool enable);
  virtual std::string GetSummary() = 0;
  virtual bool OnHit();
  virtual void SetCondition(const DbuBpStdConditionData& data) { condition_.Assign(data); }
  virtual DbuBpStdCondition& GetCondition() { return condition_; }
  // True: stop (also when the condition cannot be evaluated).
  virtual bool CheckCondition();
  virtual void SetAction(const DbuBpActionData& data) { action_.Assign(data); }
  virtual DbuBpAction& GetAction() { return action_; }
  virtual bool RunAction() { return action_.Run(); }
  virtual bool IsTaskSpecific() { return taskSpecific_; }
  virtual int32_t GetTask() { return task_; }
  virtual void SetTask(int32_t task) {
    taskSpecific_ = true;
    task_ = task;
  }
  virtual void ClearTask() { taskSpecific_ = false; }
  virtual bool IsTaskCurrent();

  std::string GetText(bool details) override;
  bool IsEnabled() override { return enabled_; }

  BfUserBreakCategoryProvider& Category() const { return *category_; }

protected:
  BfUserBreakCategoryProvider* category_;
  bool enabled_ = false;
  DbuBpStdCondition condition_;
  DbuBpAction action_;
  bool taskSpecific_ = false;
  int32_t task_ = 0;
};

class CommonUleBreakpoint : public CommonBreakpoint, public DkUleUserBreakpointBase {
public:
  CommonUleBreakpoint(const DkUle& location, BfUserBreakCategoryProvider& category)
      : CommonBreakpoint(category), location_(location) {}
  // Whatever registrations are left go: the registry never calls a breakpoint that is gone.
  ~CommonUleBreakpoint() override;

  // Registers the kind's break(s) for one resolved address.
  virtual bool CreateLowLevelBreak(const DkLocation& at, uint32_t count) = 0;

  DkUleUserBreakpointBase* GetUleFace() override { return this; }
  bool PrepareDelete() override { return SetEnabled(false); }
  std::string GetText(bool details) override;
  int32_t Attach(DkUserBreakCategoryProvider& category) override { return DkUleUserBreakpointBase::Attach(category); }
  bool IsEnabled() override { return enabled_; }
  bool SetEnabled(bool on) override;
  void GetUle(DkUle& out) override { out = location_; }
  bool SetUle(const DkUle& ule) override {
    location_ = ule;
    return true;
  }

  const DkUle& Location() const { return location_; }
  size_t LowLevelBreakCount() const { return lowLevelBreaks_.size(); }

protected:
  // One registration of kind over count addresses, carrying `link` as its driver data;
  // false leaves nothing registered.
  bool AddLowLevelBreak(const DkLocation& at, uint32_t kind, uint32_t count, uintptr_t link = 0);

private:
  bool Enable();
  bool Disable();

  std::vector<UserLowLevelBreakpoint*> lowLevelBreaks_;
  DkUle location_;
};

class CodeBreakpoint final : public CommonUleBreakpoint {
public:
  using CommonUleBreakpoint::CommonUleBreakpoint;
  std::string GetSummary() override;
  bool CreateLowLevelBreak(const DkLocation& at, uint32_t count) override;
  int32_t GetBreakType() override { return kBreakCode; }
};

class SimpleCodeBreakpoint final : public CommonUleBreakpoint {
public:
  using CommonUleBreakpoint::CommonUleBreakpoint;
  std::string GetSummary() override;
  bool CreateLowLevelBreak(const DkLocation& at, uint32_t count) override;
  int32_t GetBreakType() override { return kBreakCode; }
};

class DataBreakpoint final : public CommonUleBreakpoint {
public:
  using CommonUleBreakpoint::CommonUleBreakpoint;
  std::string GetSummary() override;
  bool CreateLowLevelBreak(const DkLocation& at, uint32_t count) override;
  int32_t GetBreakType() override;

  int32_t access = 3;
};

class ImmBreakpoint final : public CommonUleBreakpoint {
public:
  using CommonUleBreakpoint::CommonUleBreakpoint;
  std::string GetSummary() override;
  // Runs the action; an immediate break never stops the target.
  bool OnHit() override;
  bool CreateLowLevelBreak(const DkLocation& at, uint32_t count) override;
  int32_t GetBreakType() override { return access == 1 ? kBreakDataRead : kBreakDataWrite; }

  int32_t access = 1;
};

// The log breakpoint: each hit writes a numbered line and never stops.
class TraceBreakpoint final : public CommonUleBreakpoint, public DkNotifySubscriber {
public:
  using CommonUleBreakpoint::CommonUleBreakpoint;
  std::string GetSummary() override;
  bool OnHit() override;
  bool CreateLowLevelBreak(const DkLocation& at, uint32_t count) override;
  int32_t GetBreakType() override { return kBreakCode; }
  // Event 2 restarts the numbering.
  void Notify(uint8_t code) override;

  const std::string& GetMessage() const { return message_; }
  void SetMessage(const std::string& message) { message_ = message; }
  bool GetMacroStyle() const { return macroStyle_; }
  void SetMacroStyle(bool macroStyle) { macroStyle_ = macroStyle; }

private:
  std::string LineText();

  std::string message_;
  bool macroStyle_ = false;
  uint32_t hitCount_ = 0;
};

class TraceTriggerBreakpoint : public CommonUleBreakpoint {
public:
  using CommonUleBreakpoint::CommonUleBreakpoint;
  bool CreateLowLevelBreak(const DkLocation& at, uint32_t count) override;
  int32_t GetBreakType() override { return kBreakCode; }
  virtual uint32_t GetBreakKind() = 0;
};

class TraceStartBreakpoint final : public TraceTriggerBreakpoint {
public:
  using TraceTriggerBreakpoint::TraceTriggerBreakpoint;
  std::string GetSummary() override;
  uint32_t GetBreakKind() override { return TduBreakTraceStart; }
};

class TraceStopBreakpoint final : public TraceTriggerBreakpoint {
public:
  using TraceTriggerBreakpoint::TraceTriggerBreakpoint;
  std::string GetSummary() override;
  uint32_t GetBreakKind() override { return TduBreakTraceStop; }
};

}  // namespace Dbu

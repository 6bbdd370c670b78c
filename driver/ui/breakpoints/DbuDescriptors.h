// Editable descriptions of the hardware family's breakpoints: what a page edits, what the
// dialog applies and what a breakpoint's one-line summary is made from. A descriptor is new
// (Apply creates the breakpoint) or refers to an existing breakpoint it does not own.
#pragma once

#include "driver/framework/DkUle.h"
#include "driver/ui/breakpoints/DbuBpAction.h"
#include "driver/ui/breakpoints/DbuBpStdCondition.h"

#include <cstdint>
#include <string>

class BfUserBreakCategoryProvider;

namespace Dbu {
class CommonUleBreakpoint;
class CodeBreakpoint;
class SimpleCodeBreakpoint;
class DataBreakpoint;
class ImmBreakpoint;
class TraceBreakpoint;
class TraceTriggerBreakpoint;
}  // namespace Dbu

class BfUserBreakpointDescr {
public:
  BfUserBreakpointDescr() = default;
  // From a breakpoint: its enabled state and location, nothing modified.
  explicit BfUserBreakpointDescr(Dbu::CommonUleBreakpoint& breakpoint);
  virtual ~BfUserBreakpointDescr() = default;

  virtual bool IsEnabled() { return enabled; }
  virtual void SetEnabled(bool on) { enabled = on; }
  virtual bool Validate() = 0;
  virtual std::string GetText() = 0;
  virtual bool Apply() = 0;
  virtual void OnDeleteRequested() {}
  virtual DkUle GetUle();
  // Marks the breakpoint for deletion by Apply. One that does not exist yet is left
  // unmodified, so that applying it does nothing, not even tell the host of a change.
  void RequestDelete();

  bool modified = true;
  bool enabled = true;
  bool deleteRequested = false;
  bool isNew = true;
  Dbu::CommonUleBreakpoint* breakpoint = nullptr;
  std::string location;
  std::string locationDisplay;

protected:
  // True when Apply has nothing left to do but answer true: nothing changed, or the
  // breakpoint was to be deleted (it is, when its breaks come out).
  bool Settled();
  // The location as the kernel parses it; data locations for the data kinds.
  DkUle ParseLocation(bool data) const;
  // The parsed location and, after event 7, at least one address.
  bool LocationValid(bool data, bool sourceAllowed) const;
};

namespace Dbu {

// The settings the code, data, immediate and log kinds share.
struct ConditionalSettings {
  uint32_t size = 0;
  int32_t task = 0;
  bool taskSpecific = false;
  DbuBpStdConditionData condition;
  DbuBpActionData action;

  void Take(CommonUleBreakpoint& breakpoint, bool withAction);
  // " [size n]" from 2, the task, the condition's text, and the action's when it has one.
  void AppendNotes(std::string& text, bool withSize, bool withAction) const;
  bool Valid(bool withAction) const;
};

class SimpleCodeBreakpointDescr final : public BfUserBreakpointDescr {
public:
  SimpleCodeBreakpointDescr() = default;
  explicit SimpleCodeBreakpointDescr(SimpleCodeBreakpoint& breakpoint);
  bool Validate() override;
  std::string GetText() override;
  bool Apply() override;

  uint32_t size = 0;
};

class CodeBreakpointDescr final : public BfUserBreakpointDescr, public ConditionalSettings {
public:
  CodeBreakpointDescr() = default;
  explicit CodeBreakpointDescr(CodeBreakpoint& breakpoint);
  bool Validate() override;
  std::string GetText() override;
  bool Apply() override;
};

class DataBreakpointDescr final : public BfUserBreakpointDescr, public ConditionalSettings {
public:
  DataBreakpointDescr() = default;
  explicit DataBreakpointDescr(DataBreakpoint& breakpoint);
  bool Validate() override;
  std::string GetText() override;
  bool Apply() override;

  int32_t access = 1;
};

class ImmBreakpointDescr final : public BfUserBreakpointDescr, public ConditionalSettings {
public:
  ImmBreakpointDescr() = default;
  explicit ImmBreakpointDescr(ImmBreakpoint& breakpoint);
  bool Validate() override;
  std::string GetText() override;
  bool Apply() override;

  int32_t access = 1;
};

class TraceBreakpointDescr final : public BfUserBreakpointDescr, public ConditionalSettings {
public:
  TraceBreakpointDescr() = default;
  explicit TraceBreakpointDescr(TraceBreakpoint& breakpoint);
  bool Validate() override;
  std::string GetText() override;
  bool Apply() override;

  std::string message;
  bool macroStyle = false;
};

class TraceTriggerBreakpointDescr : public BfUserBreakpointDescr {
public:
  using BfUserBreakpointDescr::BfUserBreakpointDescr;
  bool Validate() override;
  std::string GetText() override;
  bool Apply() override;

  virtual BfUserBreakCategoryProvider* GetKindCategory() = 0;
  virtual TraceTriggerBreakpoint* NewTriggerBreakpoint(const DkUle& ule) = 0;
  virtual unsigned GetKindTextId() = 0;
};

class TraceStartBreakpointDescr final : public TraceTriggerBreakpointDescr {
public:
  using TraceTriggerBreakpointDescr::TraceTriggerBreakpointDescr;
  BfUserBreakCategoryProvider* GetKindCategory() override;
  TraceTriggerBreakpoint* NewTriggerBreakpoint(const DkUle& ule) override;
  unsigned GetKindTextId() override { return 25712; }
};

class TraceStopBreakpointDescr final : public TraceTriggerBreakpointDescr {
public:
  using TraceTriggerBreakpointDescr::TraceTriggerBreakpointDescr;
  BfUserBreakCategoryProvider* GetKindCategory() override;
  TraceTriggerBreakpoint* NewTriggerBreakpoint(const DkUle& ule) override;
  unsigned GetKindTextId() override { return 25713; }
};

}  // namespace Dbu

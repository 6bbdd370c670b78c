// The base of every user breakpoint of the simulator family over its descriptor type D:
// the enabled and active states (placed in the target exactly while both hold), the
// kernel face and the hit report. What placing means is the kind's.
#pragma once

#include "driver/framework/DkUserBreakpoints.h"
#include "driver/ui/breakpoints/DbpBreakHandler.h"

#include <string>

class IfPerOStream;

namespace Dbp {

// The driver-wide flag: false until the driver first arms its breakpoints.
bool BreakpointsActive();
void SetBreakpointsActive(bool active);

// Posts "Breakpoint hit: TEXT" as a message and records the breakpoint's id for the stop.
void ReportBreakpointHit(DkUserBreakpointBase& breakpoint, const std::string& text);
// The display name of the breakpoint's category, empty without one.
std::string CategoryDisplayName(DkUserBreakpointBase& breakpoint);

template <typename D>
class BreakpointBase : public virtual DkUserBreakpointBase, public virtual BreakHandler {
public:
  BreakpointBase() : active_(BreakpointsActive()) {}

  virtual bool IsActive() { return active_; }
  // The data kinds map the kernel's break type to their access; the others ignore it.
  virtual void SetBreakType(int32_t) {}
  virtual bool Install() = 0;
  virtual bool Uninstall() = 0;
  virtual void SetDescriptor(const D& descriptor) = 0;
  virtual void GetDescriptor(D& descriptor) = 0;
  virtual void ReportHit() { ReportBreakpointHit(*this, GetText(false)); }

  bool PrepareDelete() override { return false; }
  bool Save(IfPerOStream& stream) override {
    D descriptor;
    GetDescriptor(descriptor);
    return descriptor.Save(stream);
  }
  // False when an enabled breakpoint could not be placed: it is disabled then.
  bool SetActive(bool active) override {
    active_ = active;
    if (!active) {
      Uninstall();
      return true;
    }
    if (enabled_ && !Install()) {
      enabled_ = false;
      return false;
    }
    return true;
  }
  std::string GetText(bool) override { return CategoryDisplayName(*this); }
  bool IsEnabled() override { return enabled_; }
  // Before the breakpoints are armed only the flag changes; the arming places it.
  bool SetEnabled(bool wanted) override {
    if (enabled_ == wanted)
      return true;
    if (!active_) {
      enabled_ = wanted;
      KernelOption9();
      return true;
    }
    const bool ok = wanted ? Install() : Uninstall();
    enabled_ = wanted ? ok : !ok;
    if (ok)
      KernelOption9();
    return ok;
  }
  int OnBreak() override {
    ReportHit();
    return kStop;
  }

protected:
  bool enabled_ = false;
  bool active_;
};

}  // namespace Dbp

// A location-expression breakpoint with a condition, skip count, action and task
// restriction, which decide on each hit whether the target stops.
#pragma once

#include "driver/ui/breakpoints/DbpCondBreakpointMixin.h"
#include "driver/ui/breakpoints/DbpUleBreakpoint.h"

namespace Dbp {

template <typename D>
class CondUleBreakpoint : public UleBreakpoint<D>, public virtual CondBreakpointMixin {
public:
  // The action runs before the hit message.
  int OnBreak() override {
    if (!this->Check())
      return kGoOn;
    this->ReportHit();
    return kStop;
  }
  std::string GetText(bool details) override {
    std::string text = UleBreakpoint<D>::GetText(false);
    AppendNotes(text);
    if (details)
      this->DescribeDetails(text);
    return text;
  }
};

}  // namespace Dbp

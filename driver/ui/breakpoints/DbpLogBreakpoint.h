// The log kind: on a hit that passes its task and condition it writes one numbered line to
// the debug log ("[main.c:12.5] #0 text") and lets the run go on.
#pragma once

#include "driver/framework/DkNotify.h"
#include "driver/ui/breakpoints/DbpCondUleBreakpoint.h"
#include "driver/ui/breakpoints/DbpDescriptors.h"

namespace Dbp {

class LogBreakpoint final : public CondUleBreakpoint<LogDescriptor>, public DkNotifySubscriber {
public:
  void FillRequest(const DkLocation&, BpRequest& request, uint32_t&) override { request.kind = TduBreakFetch; }
  int32_t GetBreakType() override { return kBreakCode; }
  void SetDescriptor(const LogDescriptor& descriptor) override;
  void GetDescriptor(LogDescriptor& descriptor) override;
  int OnBreak() override { return LogHit(); }
  // Event 2 (reset) numbers the lines from 0 again.
  void Notify(uint8_t code) override {
    if (code == 2)
      hits_ = 0;
  }

  // Always 0: a log breakpoint never stops.
  int LogHit();

private:
  std::string LineText() const;

  std::string message_;
  bool macroStyle_ = false;
  uint32_t hits_ = 0;
};

}  // namespace Dbp

// Whom the low-level break registry calls when the target meets a request: every user
// breakpoint of the simulator family, and each system break the host set.
#pragma once

namespace Dbp {

// Verdicts of one stop; the registry keeps the largest.
constexpr int kGoOn = 0;
constexpr int kSystemBreakHit = 1;
constexpr int kStop = 2;

class BreakHandler {
public:
  virtual ~BreakHandler() = default;
  // No argument: each handler knows its own breakpoint.
  virtual int OnBreak() = 0;
};

}  // namespace Dbp

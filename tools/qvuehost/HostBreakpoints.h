// The debugger's own breakpoints: the numbers the user names them by, the places each one
// resolved to with the driver's handle for each, whether it is enabled or deleted after its
// first stop, and how often it stopped the program. The driver calls stay with the caller.
#pragma once

#include "platform/kernel/DkHostInterface.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

struct HostBreakpoint {
  int number = 0;
  std::string where;
  // The driver's handle for each place; 0 while the breakpoint is disabled.
  std::vector<std::pair<intptr_t, DkKernelLocation>> places;
  bool enabled = true;
  bool temporary = false;
  uint64_t hits = 0;
  // An expression the program stops for only when it is non-zero; empty stops always.
  std::string condition;
  // A watchpoint: the access that triggers it (1 read, 2 write, 3 either; 0 for a code
  // breakpoint), the driver's access kind of each place, and the object's bytes when last
  // seen, to show the old and the new value.
  int32_t access = 0;
  std::vector<int32_t> accessKinds;
  std::vector<uint8_t> watched;
  int32_t type = -1;  // of the debug information, -1 when the kernel's symbols gave the object
};

class HostBreakpoints {
public:
  HostBreakpoint& Add(const std::string& where, bool temporary);
  HostBreakpoint* Find(int number);
  void Remove(int number);
  // The enabled code breakpoint with a place at `address`, or none.
  HostBreakpoint* At(uint64_t address);
  std::vector<HostBreakpoint>& All() { return list_; }
  // "info breakpoints": a heading and a line for each, in number order.
  std::vector<std::string> Table() const;

private:
  std::vector<HostBreakpoint> list_;
  int next_ = 1;
};

// Breakpoints the driver places itself through the kernel (the function
// profiler's entries and returns): kind 1 stops on a code fetch, 2 on a data
// read, 3 on a data write, 4 on either data access. Every breakpoint is in one
// registry for its whole life.
#pragma once

#include "driver/framework/DkLocation.h"
#include "driver/framework/DkRunControl.h"

#include <cstdint>
#include <string>
#include <vector>

class DkBreakpoint : public DkExecutor {
public:
  DkBreakpoint();
  DkBreakpoint(const DkLocation& location, int32_t kind);
  ~DkBreakpoint() override;
  DkBreakpoint(const DkBreakpoint&) = delete;
  DkBreakpoint& operator=(const DkBreakpoint&) = delete;

  DkLocation GetLocation() const { return location_; }
  // -1 while set, or for a location that is not valid.
  int SetLocation(const DkLocation& location);
  int32_t GetKind() const { return kind_; }
  // -1 while set.
  int SetKind(int32_t kind);
  // The given name, else the driver's description.
  std::string GetName() const;
  void SetName(const std::string& name);
  uint8_t GetOption() const { return option_; }
  void SetOption(uint8_t option) { option_ = option; }
  bool IsSet() const { return set_; }

  // Places the breakpoint: the kernel's result, -1 for an unknown kind. A kind-4
  // pair is placed whole or not at all.
  int16_t Set();
  int16_t Clear();
  static bool IsKindSupported(int32_t kind);

private:
  DkLocation location_;
  int32_t kind_ = 0;
  int32_t handles_[2] = {0, 0};
  bool set_ = false;
  bool named_ = false;
  std::string name_;
  uint8_t option_ = 0;
};

// The registered breakpoints, oldest first.
void GetAllBreakpoints(std::vector<DkBreakpoint*>& breakpoints);

// The hardware driver's record of the breakpoints that must exist in the target. Each
// request of the break registry is served by a software breakpoint where the memory map
// allows one, else by a library breakpoint (code) or the debug module's comparators (data
// ranges, advanced conditions); the scarce comparators are counted by the binding. The
// list places everything before a run, takes the software breakpoints at the program
// counter out of the way, finds what a stop hit and describes its breakpoints.
//
// No lock of its own: the driver calls it with its target lock held.
#pragma once

#include "driver/hardware/breakpoints/TdBreakpoint.h"
#include "driver/hardware/gdi/TdFunctors.h"

#include <boost/shared_ptr.hpp>

#include <cstdint>
#include <string>
#include <vector>

namespace TdGdiApi {
class GdiWrapper;
}

class TdBreakpointList {
public:
  // Outcomes of Add.
  static constexpr int16_t kAdded = 0;
  static constexpr int16_t kUnknownKind = 1;
  static constexpr int16_t kTooFewComparators = 2;

  explicit TdBreakpointList(TdGdiApi::GdiWrapper& wrapper) : wrapper_(wrapper) {}
  TdBreakpointList(const TdBreakpointList&) = delete;
  TdBreakpointList& operator=(const TdBreakpointList&) = delete;

  int16_t Add(const DbuMachineBreak& request);
  // Destroys every breakpoint at the request's location with its kind; 0 in any case.
  int16_t Remove(const DbuMachineBreak& request);
  int16_t Describe(std::vector<TdBreakpointInfo>& infos) const;
  // Attaches every breakpoint, going on after a failure; 0, or -1 when any failed.
  int16_t AttachAll();
  // Clears the software breakpoints at the location; 0, or -1 when any failed.
  int16_t ClearSoftwareAt(const DbLocation& location);
  int16_t FindAt(const DbLocation& location, std::vector<DbuMachineBreak>& hits) const;
  int16_t FindById(int id, std::vector<DbuMachineBreak>& hits) const;
  std::size_t Size() const { return breakpoints_.size(); }

  // The debug-log text for an Add outcome other than kAdded.
  static std::string AddFailureText(int16_t outcome, const DbuMachineBreak& request);

private:
  class CompareBreak;
  class AttachBreak;
  class ClearBreak;

  bool ReserveFor(uint32_t comparatorKind);
  int16_t AddComparator(const DbuMachineBreak& request);

  TdGdiApi::GdiWrapper& wrapper_;
  std::vector<boost::shared_ptr<TdBreakpoint>> breakpoints_;
};

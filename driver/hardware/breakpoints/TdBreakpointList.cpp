// The breakpoint list: which mechanism serves a request, the merging of one user data
// breakpoint's bytes into one comparator range, and the walks over the list, always in
// the order the breakpoints were added.
#include "driver/hardware/breakpoints/TdBreakpointList.h"

#include "driver/framework/MessageFormat.h"
#include "driver/hardware/gdi/TdGdiWrapper.h"

#include <algorithm>

// A predicate over a request, a location, an id or a kind at a location.
class TdBreakpointList::CompareBreak : public TdFunctors::CompareFunctor<boost::shared_ptr<TdBreakpoint>> {
public:
  enum class By { Request, Location, Id };
  CompareBreak(By by, const DbuMachineBreak& request, int id = 0) : by_(by), request_(request), id_(id) {}
  bool operator()(const boost::shared_ptr<TdBreakpoint>& breakpoint) const override {
    switch (by_) {
      case By::Request: return breakpoint->Matches(request_);
      case By::Location: return breakpoint->IsAt(request_.location);
      case By::Id: return breakpoint->HasId(id_);
    }
    return false;
  }

private:
  By by_;
  DbuMachineBreak request_;
  int id_;
};

class TdBreakpointList::AttachBreak : public TdFunctors::StatusFunctor<boost::shared_ptr<TdBreakpoint>> {
public:
  void operator()(const boost::shared_ptr<TdBreakpoint>& breakpoint) override { Note(breakpoint->Attach()); }
};

class TdBreakpointList::ClearBreak : public TdFunctors::StatusFunctor<boost::shared_ptr<TdBreakpoint>> {
public:
  void operator()(const boost::shared_ptr<TdBreakpoint>& breakpoint) override { Note(breakpoint->Clear()); }
};

bool TdBreakpointList::ReserveFor(uint32_t comparatorKind) { return wrapper_.ReserveHwBreakpoints(comparatorKind != 0); }

int16_t TdBreakpointList::AddComparator(const DbuMachineBreak& request) {
  if (!ReserveFor(ComparatorKind(request))) return kTooFewComparators;
  breakpoints_.push_back(boost::shared_ptr<TdBreakpoint>(new TdAdvBreakpoint(wrapper_, request)));
  return kAdded;
}

int16_t TdBreakpointList::Add(const DbuMachineBreak& request) {
  if (request.kind == 0) {
    if (wrapper_.IsSoftwareBreakArea(request.location.address)) {
      breakpoints_.push_back(boost::shared_ptr<TdBreakpoint>(new TdSwBreakpoint(wrapper_, request)));
      return kAdded;
    }
    if (!ReserveFor(0)) return kTooFewComparators;
    breakpoints_.push_back(boost::shared_ptr<TdBreakpoint>(new TdHwBreakpoint(wrapper_, request)));
    return kAdded;
  }
  if (request.kind <= 3) {
    // One user data breakpoint arrives as one request per byte, all with its name: the
    // bytes after the first grow its range.
    auto adjoining = std::find_if(breakpoints_.begin(), breakpoints_.end(),
                                  [&](const auto& breakpoint) { return breakpoint->Adjoins(request); });
    if (adjoining != breakpoints_.end() && (*adjoining)->HasName(request.name)) {
      (*adjoining)->Extend(request);
      return kAdded;
    }
    return AddComparator(request);
  }
  if (request.kind >= 101 && request.kind <= 122) return AddComparator(request);
  return kUnknownKind;
}

int16_t TdBreakpointList::Remove(const DbuMachineBreak& request) {
  const CompareBreak matches(CompareBreak::By::Request, request);
  // The erased owners go last, after the list no longer holds them: their destructors
  // take the breakpoints out of the target.
  std::vector<boost::shared_ptr<TdBreakpoint>> removed;
  auto keep = std::stable_partition(breakpoints_.begin(), breakpoints_.end(), [&](const auto& b) { return !matches(b); });
  removed.assign(keep, breakpoints_.end());
  breakpoints_.erase(keep, breakpoints_.end());
  return 0;
}

int16_t TdBreakpointList::Describe(std::vector<TdBreakpointInfo>& infos) const {
  for (const auto& breakpoint : breakpoints_) infos.push_back(breakpoint->GetInfo());
  return 0;
}

int16_t TdBreakpointList::AttachAll() {
  AttachBreak attach;
  for (const auto& breakpoint : breakpoints_) attach(breakpoint);
  return attach.Status() ? 0 : -1;
}

int16_t TdBreakpointList::ClearSoftwareAt(const DbLocation& location) {
  DbuMachineBreak at;
  at.location = location;
  const CompareBreak isAt(CompareBreak::By::Location, at);
  ClearBreak clear;
  for (const auto& breakpoint : breakpoints_)
    if (!breakpoint->IsHardware() && isAt(breakpoint)) clear(breakpoint);
  return clear.Status() ? 0 : -1;
}

int16_t TdBreakpointList::FindAt(const DbLocation& location, std::vector<DbuMachineBreak>& hits) const {
  for (const auto& breakpoint : breakpoints_)
    if (breakpoint->IsAt(location)) hits.push_back(breakpoint->GetRequest());
  return 0;
}

int16_t TdBreakpointList::FindById(int id, std::vector<DbuMachineBreak>& hits) const {
  const CompareBreak hasId(CompareBreak::By::Id, DbuMachineBreak(), id);
  auto found = std::find_if(breakpoints_.begin(), breakpoints_.end(), [&](const auto& b) { return hasId(b); });
  if (found != breakpoints_.end()) hits.push_back((*found)->GetRequest());
  return 0;
}

std::string TdBreakpointList::AddFailureText(int16_t outcome, const DbuMachineBreak& request) {
  if (outcome == kTooFewComparators) return (MessageFormat(2001) % request.location.address).Str();
  return (MessageFormat(2002) % request.kind % request.location.address).Str();
}

// Placing and removing each kind of breakpoint through the vendor library binding.
#include "driver/hardware/breakpoints/TdBreakpoint.h"
#include "driver/hardware/gdi/TdGdiWrapper.h"

bool TdSwBreakpoint::PatchRead(const DbLocation& start, uint32_t length, uint8_t* buffer) const {
  if (!armed_ || !IsInRange(start, length)) return false;
  // The offset is relative to the buffer's start: a breakpoint at 0x105 in a read from 0x100
  // patches buffer[5]. IsInRange has already ruled out an index outside the length.
  buffer[Address() - start.address] = saved_;
  return true;
}

bool TdSwBreakpoint::Attach() {
  if (armed_) return true;
  // armed_ follows the insertion's status, so Clear writes saved_ back only after an insertion
  // that succeeded.
  armed_ = Wrapper().InsertBreakOpcode(Address(), saved_) == 0;
  return armed_;
}

bool TdSwBreakpoint::Clear() {
  if (!armed_) return true;
  armed_ = false;
  return Wrapper().RestoreByte(Address(), saved_) == 0;
}

// The library keeps a breakpoint until it is cleared, so one is set only while none is:
// setting it anew at every run would fill the two comparators of a SWIM connection.
bool TdHwBreakpoint::Attach() {
  if (id_ != -1) return true;
  uint32_t id = 0;
  if (Wrapper().SetBreakpoint(Address(), id) != 0) return false;
  id_ = static_cast<int32_t>(id);
  return true;
}

bool TdHwBreakpoint::Clear() {
  if (id_ == -1) return true;
  const bool cleared = Wrapper().ClearBreakpoint(static_cast<uint32_t>(id_)) == 0;
  // A failed clear keeps the id, so a later Clear tries again and Attach sets no second breakpoint
  // meanwhile.
  if (cleared) id_ = -1;
  return cleared;
}

// Hands back what TdBreakpointList::Add reserved; the flag must equal the one ReserveFor passed,
// which is false for a code fetch.
TdHwBreakpoint::~TdHwBreakpoint() {
  const uint32_t comparator = ComparatorKind(GetRequest());
  Clear();
  Wrapper().ReleaseHwBreakpoints(comparator != 0);
}

// The range runs from the first byte through the request's: from 0x200, a request at 0x201 makes
// the length 2.
bool TdAdvBreakpoint::Extend(const DbuMachineBreak& request) {
  length_ = request.location.address - Address() + 1;
  return true;
}

bool TdAdvBreakpoint::MatchesKindAt(uint32_t kind, const DbLocation& location) const {
  return GetRequest().kind == kind && IsAt(location);
}

// Only the byte just past the end adjoins: a range at 0x200 of length 2 accepts 0x202.
bool TdAdvBreakpoint::Adjoins(const DbuMachineBreak& request) const {
  return GetRequest().location.zone == request.location.zone && Address() + length_ == request.location.address;
}

bool TdAdvBreakpoint::Attach() {
  int id = -1;
  int16_t status = 0;
  // A plain range passes its inclusive last address, so 0x200 with length 4 ends at 0x203; an
  // advanced one passes its two comparator values instead.
  if (IsPlain()) {
    status = Wrapper().SetAdvancedBreakpoint(Address(), Address() + length_ - 1, ComparatorKind(GetRequest()), id);
  } else if (const auto* values = static_cast<const uint32_t*>(GetRequest().driverData)) {
    status = Wrapper().SetAdvancedBreakpoint(values[0], values[1], ComparatorKind(GetRequest()), id);
  } else {
    // With no comparator values nothing is set, and AttachAll counts this as success.
    return true;
  }
  if (status != 0) return false;
  id_ = id;
  return true;
}

bool TdAdvBreakpoint::Clear() {
  return Wrapper().ClearAdvancedBreakpoint(id_) == 0;
}

TdAdvBreakpoint::~TdAdvBreakpoint() {
  const uint32_t comparator = ComparatorKind(GetRequest());
  Clear();
  Wrapper().ReleaseHwBreakpoints(comparator != 0);
}

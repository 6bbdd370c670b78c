// The breakpoints a hardware driver places in the target, one object per mechanism:
//  - TdSwBreakpoint: the BREAK opcode written over the instruction's first byte, the byte
//    kept and written back on removal, where the memory map allows it;
//  - TdHwBreakpoint: a code breakpoint set through the vendor library;
//  - TdAdvBreakpoint: a condition programmed into the on-chip debug module (a data range,
//    or an advanced breakpoint's condition with its two comparator values).
// Each keeps a copy of the request it serves; the list (TdBreakpointList) owns them.
#pragma once

#include "driver/hardware/breakpoints/DbuMachineBreak.h"

#include <cstdint>
#include <string>

namespace TdGdiApi {
class GdiWrapper;
}

struct TdBreakpointInfo {
  DbLocation location;
  uint32_t kind = 0;
  std::string access;
  std::string note;
};

// The comparator kind of a request: its price in comparator units (0: one, else two) and
// the debug module's mode index.
uint32_t ComparatorKind(const DbuMachineBreak& request);
// The access text of a kind, as the breakpoint usage dialog shows it.
std::string BreakpointAccessText(const DbuMachineBreak& request);

class TdBreakpoint {
public:
  TdBreakpoint(bool hardware, TdGdiApi::GdiWrapper& wrapper, const DbuMachineBreak& request)
      : hardware_(hardware), wrapper_(&wrapper), request_(request) {}
  virtual ~TdBreakpoint() = default;
  TdBreakpoint(const TdBreakpoint&) = delete;
  TdBreakpoint& operator=(const TdBreakpoint&) = delete;

  TdBreakpointInfo GetInfo() const;
  const DbuMachineBreak& GetRequest() const { return request_; }
  bool IsHardware() const { return hardware_; }
  // Grows a data range to take in the request's byte.
  virtual bool Extend(const DbuMachineBreak&) { return false; }
  // Puts the displaced byte into a buffer read from the target at `start`.
  virtual bool PatchRead(const DbLocation&, uint32_t, uint8_t*) const { return false; }
  virtual bool MatchesKindAt(uint32_t, const DbLocation&) const { return false; }
  bool HasName(const std::string& name) const { return request_.name == name; }
  virtual bool HasId(int) const { return false; }
  bool IsAt(const DbLocation& location) const { return request_.location.SameAs(location); }
  bool Matches(const DbuMachineBreak& request) const { return IsAt(request.location) && request_.kind == request.kind; }
  virtual bool Adjoins(const DbuMachineBreak&) const { return false; }
  bool IsInRange(const DbLocation& start, uint32_t length) const;
  virtual bool IsPlain() const { return true; }
  // Places the breakpoint in the target, or takes it out; true on success.
  virtual bool Attach() = 0;
  virtual bool Clear() = 0;

protected:
  TdGdiApi::GdiWrapper& Wrapper() const { return *wrapper_; }
  uint64_t Address() const { return request_.location.address; }

private:
  bool hardware_;
  TdGdiApi::GdiWrapper* wrapper_;
  DbuMachineBreak request_;
};

class TdSwBreakpoint final : public TdBreakpoint {
public:
  TdSwBreakpoint(TdGdiApi::GdiWrapper& wrapper, const DbuMachineBreak& request) : TdBreakpoint(false, wrapper, request) {}
  ~TdSwBreakpoint() override { Clear(); }
  bool PatchRead(const DbLocation& start, uint32_t length, uint8_t* buffer) const override;
  bool Attach() override;
  bool Clear() override;
  bool Armed() const { return armed_; }

private:
  uint8_t saved_ = 0;
  bool armed_ = false;
};

class TdHwBreakpoint final : public TdBreakpoint {
public:
  TdHwBreakpoint(TdGdiApi::GdiWrapper& wrapper, const DbuMachineBreak& request) : TdBreakpoint(true, wrapper, request) {}
  ~TdHwBreakpoint() override;
  bool Attach() override;
  bool Clear() override;

private:
  int32_t id_ = -1;
};

class TdAdvBreakpoint final : public TdBreakpoint {
public:
  TdAdvBreakpoint(TdGdiApi::GdiWrapper& wrapper, const DbuMachineBreak& request) : TdBreakpoint(true, wrapper, request) {}
  ~TdAdvBreakpoint() override;
  bool Extend(const DbuMachineBreak& request) override;
  bool MatchesKindAt(uint32_t kind, const DbLocation& location) const override;
  bool HasId(int id) const override { return id_ == id; }
  bool Adjoins(const DbuMachineBreak& request) const override;
  bool IsPlain() const override { return GetRequest().kind < 100; }
  bool Attach() override;
  bool Clear() override;
  uint64_t Length() const { return length_; }

private:
  int32_t id_ = -1;
  uint64_t length_ = 1;
};

// The simulator family's breakpoint kinds: what each asks the simulator for, how its
// descriptor maps onto its state, what it answers on a hit and which break type it shows
// the kernel. The log kind is in DbpLogBreakpoint.h.
#pragma once

#include "driver/ui/breakpoints/DbpCondUleBreakpoint.h"
#include "driver/ui/breakpoints/DbpDescriptors.h"

namespace Dbp {

// Location, condition, skip count, action and task, both ways.
template <typename B, typename D>
void SetLocEtc(B& breakpoint, const D& descriptor) {
  breakpoint.SetLocationText(descriptor.location);
  breakpoint.Condition().SetCondition(descriptor.condition, descriptor.conditionTrue, descriptor.skipCount);
  breakpoint.SetAction(descriptor.action);
  breakpoint.SetTask(descriptor.task, descriptor.taskSpecific);
}

template <typename B, typename D>
void GetLocEtc(const B& breakpoint, D& descriptor) {
  descriptor.location = breakpoint.GetLocationText();
  descriptor.conditionTrue = breakpoint.Condition().GetCondition(descriptor.condition, descriptor.skipCount);
  descriptor.action = breakpoint.Action();
  descriptor.taskSpecific = breakpoint.GetTask(descriptor.task);
}

template <typename D>
class CodeBreakpoint : public CondUleBreakpoint<D> {
public:
  void FillRequest(const DkLocation&, BpRequest& request, uint32_t&) override { request.kind = TduBreakFetch; }
  int32_t GetBreakType() override { return kBreakCode; }
  void SetDescriptor(const D& descriptor) override { SetLocEtc(*this, descriptor); }
  void GetDescriptor(D& descriptor) override { GetLocEtc(*this, descriptor); }
};

class CodeBreakpointWithSize final : public CodeBreakpoint<LocEtcWithSizeDescriptor> {};
class CodeBreakpointWithoutSize final : public CodeBreakpoint<LocEtcWithoutSizeDescriptor> {};

// The location-only kinds: simple code and the trace switches.
template <uint32_t Kind>
class LocOnlyBreakpoint : public UleBreakpoint<LocOnlyDescriptor> {
public:
  void FillRequest(const DkLocation&, BpRequest& request, uint32_t&) override { request.kind = Kind; }
  int32_t GetBreakType() override { return kBreakCode; }
  void SetDescriptor(const LocOnlyDescriptor& descriptor) override { SetLocationText(descriptor.location); }
  void GetDescriptor(LocOnlyDescriptor& descriptor) override { descriptor.location = GetLocationText(); }
};

class SimpleCodeBreakpoint final : public LocOnlyBreakpoint<TduBreakFetch> {};
// The simulator switches its trace recording itself; no hit reaches these.
class TraceStartBreakpoint final : public LocOnlyBreakpoint<TduBreakTraceStart> {};
class TraceStopBreakpoint final : public LocOnlyBreakpoint<TduBreakTraceStop> {};

// The access code is the request kind: 1 read, 2 write, 3 read or write.
template <typename D>
class DataBreakpoint : public CondUleBreakpoint<D> {
public:
  void FillRequest(const DkLocation&, BpRequest& request, uint32_t&) override { request.kind = access_; }
  int32_t GetBreakType() override {
    return access_ == TduBreakRead ? kBreakDataRead : access_ == TduBreakWrite ? kBreakDataWrite : kBreakDataReadWrite;
  }
  void SetBreakType(int32_t type) override {
    access_ = type == kBreakDataRead ? TduBreakRead : type == kBreakDataWrite ? TduBreakWrite : TduBreakReadWrite;
  }
  void SetDescriptor(const D& descriptor) override {
    SetLocEtc(*this, descriptor);
    access_ = descriptor.access == 1 ? TduBreakRead : descriptor.access == 2 ? TduBreakWrite : TduBreakReadWrite;
  }
  void GetDescriptor(D& descriptor) override {
    GetLocEtc(*this, descriptor);
    descriptor.access = access_ == TduBreakReadWrite ? 0 : static_cast<int32_t>(access_);
  }
  uint32_t GetAccess() const { return access_; }

private:
  uint32_t access_ = TduBreakReadWrite;
};

class DataBreakpointWithSize final : public DataBreakpoint<DataLocEtcWithSizeDescriptor> {};
class DataBreakpointWithoutSize final : public DataBreakpoint<DataLocEtcWithoutSizeDescriptor> {};

// Runs its action in the middle of the access and never stops; covers one address.
class DataImmBreakpoint final : public UleBreakpoint<DataImmDescriptor> {
public:
  void FillRequest(const DkLocation&, BpRequest& request, uint32_t&) override { request.kind = kind_; }
  int32_t GetBreakType() override { return kind_ == TduBreakWriteImmediate ? kBreakDataWrite : kBreakDataRead; }
  void SetDescriptor(const DataImmDescriptor& descriptor) override;
  void GetDescriptor(DataImmDescriptor& descriptor) override;
  int OnBreak() override;

private:
  uint32_t kind_ = TduBreakReadImmediate;
  std::string action_;
};

// Asks the simulator to log the watched value's bytes; refuses locations that are no
// integer variable of at most 32 bits.
class DataLogBreakpoint final : public UleBreakpoint<DataLogDescriptor> {
public:
  void FillRequest(const DkLocation&, BpRequest& request, uint32_t& count) override;
  int32_t GetBreakType() override { return kBreakDataReadWrite; }
  void SetDescriptor(const DataLogDescriptor& descriptor) override;
  void GetDescriptor(DataLogDescriptor& descriptor) override;
  bool Install() override;

private:
  uint32_t kind_ = TduBreakDataLogReadWrite;
};

}  // namespace Dbp

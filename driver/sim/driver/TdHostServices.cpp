// The simulator's host services over the driver framework's kernel binding, device
// description reader and reports.
#include "driver/sim/driver/TdHostServices.h"

#include "driver/framework/DbuReports.h"
#include "driver/framework/DkKernelCall.h"
#include "driver/framework/DkLocation.h"
#include "driver/framework/DkMacros.h"
#include "driver/framework/DkSymbols.h"
#include "driver/framework/KernelContext.h"
#include "driver/framework/devicefile/DbuDdfHandler.h"
#include "driver/sim/core/TduState.h"
#include "driver/sim/driver/TduInterruptWindows.h"
#include "driver/sim/driver/TduSimulator.h"
#include "platform/orvikcore/IfRunMode.h"

#include <cstdio>

// Answers the core's and the driver's questions by turning each into a call to the kernel, the
// symbol lookup, the device description reader, the framework's reports or the simulator object.
// The results are copied into the core's own structures, with zone ids cast between the
// framework's signed and the core's unsigned form. The kernel-side class keeps no state; the
// driver-side class holds just a reference to the simulator. Where a lookup's failure is tested
// here, the method returns false before it writes to the caller's output.
bool TdHostKernelServices::ResolveLocation(const TdLocation& location, TdResolvedLocation& resolved) {
  KernelContext context = KernelContext::CreateBase();
  const DkKernelLocation in{static_cast<int32_t>(location.zone), 0, location.address};
  DkKernelLocation out{};
  // Zero is the failure answer of this entry.
  if (KernelCall<DK_KERNEL_ResolveLocation>(context.GetHandle(), &in, &out) == 0)
    return false;
  // The kernel answers the kind of place in the zone field.
  resolved.kind = static_cast<uint32_t>(out.zone);
  resolved.address = out.address;
  return true;
}

bool TdHostKernelServices::FindSymbolLocation(const std::string& name, TdLocation& location) {
  DkSymbol symbol = FromName<DkSymbol>(name, KernelContext::Create());
  DkLocation at;
  // A name without a symbol gives a zero handle, and a symbol may exist without a location. The
  // handle is tested first, so the location is asked only of a symbol that was found.
  if (symbol.GetHandle() == 0 || !symbol.GetLocation(at))
    return false;
  location = {static_cast<uint32_t>(at.GetZone().GetId()), at.GetAddress()};
  return true;
}

std::vector<TdSymbolCandidate> TdHostKernelServices::FindSymbolsByName(const std::string& name) {
  std::vector<TdSymbolCandidate> found;
  for (const DkSymbol& symbol : GetSymbolsNamed(name)) {
    TdSymbolCandidate candidate;
    DkLocation at;
    // Symbols without a location stay in the list. The location below is filled in either way, so
    // a caller has to test hasLocation before using it.
    candidate.hasLocation = symbol.GetLocation(at, KernelContext::Create());
    candidate.location = {static_cast<uint32_t>(at.GetZone().GetId()), at.GetAddress()};
    candidate.flag = symbol.IsFlagged();
    found.push_back(candidate);
  }
  return found;
}

bool TdHostKernelServices::IsDeviceFileLoaded() { return DdfIsLoaded(); }

bool TdHostKernelServices::GetDeviceFileValue(const std::string& section, const std::string& key,
                                              std::string& value) {
  return DdfGetValue(section, key, value);
}

bool TdHostKernelServices::GetResetEntry(uint32_t index, TdResetEntry& entry) {
  DdfResetEntry reset;
  // The range test must come before the cast: index 0x10000 would otherwise narrow to 0 and answer
  // with entry 0 instead of ending the enumeration.
  if (index > 0xFFFF || !DdfGetSfrReset(static_cast<uint16_t>(index), reset))
    return false;
  entry = {reset.name, reset.address, reset.value, reset.size};
  return true;
}

bool TdHostKernelServices::GetInterruptDefinition(uint32_t index, std::string& text) {
  // As with the reset entries, an index above 0xFFFF is refused before narrowing, and the text is
  // then left as it was.
  return index <= 0xFFFF && DdfGetInterrupt(static_cast<uint16_t>(index), text);
}

bool TdHostKernelServices::LookupRegister(const std::string& name, TdInterruptRegister& reg) {
  DkLocationInfo info;
  // Just the low 16 bits of the result carry the status, so 0x10000 counts as success and 0x0001
  // as failure.
  if ((LookupLocationInfo(name, info, 1) & 0xFFFF) != 0)
    return false;
  reg.location = {static_cast<uint32_t>(info.first.GetZone().GetId()), info.first.GetAddress()};
  reg.width = static_cast<uint8_t>(info.values[0]);
  reg.mask = static_cast<uint8_t>(info.values[1]);
  return true;
}

// The leading :: selects the framework's function; without it the method would call itself without
// end. The same holds for the forwarding methods below that share a name with the function they
// call.
void TdHostKernelServices::ReportWarning(const std::string& text) { ::ReportWarning(text); }

// The simulator reference is bound before the simulator's own base is constructed, so nothing is
// read from it at construction and each question is passed on when asked.
uint64_t TduHostDriverServices::GetCycleCounter() const { return simulator_.GetCycleCounter(); }
bool TduHostDriverServices::IsTargetRunning() const { return simulator_.IsTargetRunning(); }
bool TduHostDriverServices::IsCpuInHoldMode() const { return simulator_.IsCpuInHoldMode(); }
// The state pointer is used directly, so the CPU state must exist before the PC is asked for.
uint32_t TduHostDriverServices::GetPc() const { return simulator_.GetCpuState()->GetPcValue(); }
void TduHostDriverServices::EndExecution(int result) { simulator_.EndExecution(result); }
void TduHostDriverServices::BeginExecution() { simulator_.BeginExecution(); }
void TduHostDriverServices::NotifyInterruptStateChanged() { KernelCall<DK_KERNEL_Call77>(uint8_t{0}); }
void TduHostDriverServices::RefreshInterruptWindows() { ::RefreshInterruptWindows(); }
bool TduHostDriverServices::IsInteractiveMode() const { return IfUsingModeIsInteractive(); }
void TduHostDriverServices::ReportWarning(const std::string& text) { ::ReportWarning(text); }
void TduHostDriverServices::PostMessageText(const std::string& text) { ::PostMessageText(text); }
// Declared [[noreturn]], so the framework's function must not come back; returning from here would
// be undefined behaviour.
void TduHostDriverServices::RaiseDriverError(int32_t severity, const std::string& text) {
  ::RaiseDriverError(severity, text);
}
// fputs adds no line end, so the text has to bring its own.
void TduHostDriverServices::WriteStandardError(const std::string& text) { std::fputs(text.c_str(), stderr); }
bool TduHostDriverServices::IsDeviceFileLoaded() const { return DdfIsLoaded(); }
std::string TduHostDriverServices::DeviceFileName() const { return DdfGetDeviceFileName(); }

bool TduHostDriverServices::ReadMemoryEntry(uint32_t index, TduDeviceMemoryEntry& entry) {
  DdfMemoryDescription description;
  if (!DdfGetMemory(static_cast<int32_t>(index), description, false))
    return false;
  // Clearing comes after the successful lookup: a failed one leaves the caller's entry alone, and
  // a reused entry carries no costs over from an earlier range.
  entry = {};
  entry.zoneName = description.zone;
  entry.start = description.start;
  entry.end = description.end;
  entry.accessType = static_cast<uint32_t>(description.access);
  entry.format = static_cast<uint32_t>(description.groupCount);
  // The group count decides which numbers are taken. With 0 no cost is set, with 1 numbers[0] and
  // numbers[1] become the read and write cost, and with 2 the non-sequential pair and the bus
  // width follow.
  if (entry.format >= 1) {
    entry.readCost = description.numbers[0];
    entry.writeCost = description.numbers[1];
  }
  if (entry.format == 2) {
    entry.nonSequentialReadCost = description.numbers[2];
    entry.nonSequentialWriteCost = description.numbers[3];
    entry.busWidth = static_cast<uint32_t>(description.width);
  }
  return true;
}

bool TduHostDriverServices::GetInterruptDefinition(uint32_t index, std::string& text) {
  return index <= 0xFFFF && DdfGetInterrupt(static_cast<uint16_t>(index), text);
}

bool TduHostDriverServices::FindZoneByName(const std::string& name, uint32_t& zone) {
  // The framework's function writes a signed id, so it goes through a local and reaches the
  // caller's zone only on success.
  int id = 0;
  if (!::FindZoneByName(name, id))
    return false;
  zone = static_cast<uint32_t>(id);
  return true;
}

// The kernel's debug-file segments (its entries 38 and 39) are not offered by this host's
// kernel; the memory map then keeps to the device's ranges.
bool TduHostDriverServices::CollectDebugSegments(std::vector<TduSegmentGroup>&) { return false; }

// The kernel's call-stack entries are not offered by this host's kernel; a violation report
// then names no frames.
std::vector<TduCallFrame> TduHostDriverServices::GetCallStack() { return {}; }

void TduHostDriverServices::RunKernelHook(const std::string& name) {
  // The hook name travels as a pointer inside an integer argument. It points into the caller's
  // string and is valid only while that string lives unchanged.
  KernelRunHook(reinterpret_cast<intptr_t>(name.c_str()), 0);
}

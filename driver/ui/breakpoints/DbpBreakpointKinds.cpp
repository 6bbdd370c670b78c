// The immediate and data-log kinds' own behaviour.
#include "driver/ui/breakpoints/DbpBreakpointKinds.h"

#include "driver/framework/DbuReports.h"
#include "driver/framework/DkSymbols.h"
#include "driver/framework/DkTypes.h"
#include "driver/framework/MessageFormat.h"

namespace Dbp {

// Access 1 means write here, while in the data and data log kinds 1 means read. Any other value
// selects read, so GetDescriptor gives it back as 0.
void DataImmBreakpoint::SetDescriptor(const DataImmDescriptor& descriptor) {
  SetLocationText(descriptor.location);
  if (ule_.GetHandle() != 0)
    ule_.SetSize(1);
  kind_ = descriptor.access == 1 ? TduBreakWriteImmediate : TduBreakReadImmediate;
  action_ = descriptor.action;
}

void DataImmBreakpoint::GetDescriptor(DataImmDescriptor& descriptor) {
  descriptor.location = GetLocationText();
  descriptor.access = kind_ == TduBreakWriteImmediate ? 1 : 0;
  descriptor.action = action_;
}

// Replaces the base's OnBreak, so no hit is reported. kGoOn is the smallest verdict, so a kStop
// from another handler at the same stop still wins.
int DataImmBreakpoint::OnBreak() {
  RunAction(action_);
  return kGoOn;
}

// The incoming count becomes a mask of count * 8 low bits: 2 gives 0xFFFF, 4 gives 0xFFFFFFFF.
// From 8 on the shift would reach the type's width, which is undefined, so all bits are set
// directly. Count drops to 1 only after the mask has been computed from it.
void DataLogBreakpoint::FillRequest(const DkLocation&, BpRequest& request, uint32_t& count) {
  request.kind = kind_;
  request.mask = count >= 8 ? ~uint64_t{0} : (uint64_t{1} << (count * 8)) - 1;
  count = 1;
}

void DataLogBreakpoint::SetDescriptor(const DataLogDescriptor& descriptor) {
  SetLocationText(descriptor.location);
  kind_ = descriptor.access == 1   ? TduBreakDataLogRead
          : descriptor.access == 2 ? TduBreakDataLogWrite
                                   : TduBreakDataLogReadWrite;
}

void DataLogBreakpoint::GetDescriptor(DataLogDescriptor& descriptor) {
  descriptor.location = GetLocationText();
  descriptor.access = kind_ == TduBreakDataLogRead ? 1 : kind_ == TduBreakDataLogWrite ? 2 : 0;
}

namespace {

// The message's directive takes the location text; the texts quote it themselves.
void WarnDataLog(unsigned id, const std::string& location) {
  MessageFormat message(id);
  message % location;
  ReportWarning(message.Str());
}

}  // namespace

// The checks come before the base places anything, so a refusal leaves nothing to undo. SetEnabled
// and SetActive leave the breakpoint disabled when this returns false.
bool DataLogBreakpoint::Install() {
  std::vector<DkLocation> places;
  if (ule_.GetZoneAddresses(places, 0).empty()) {
    WarnDataLog(25948, uleText_);
    return false;
  }
  const DkCVariableSymbol variable = FromName<DkCVariableSymbol>(uleText_, KernelContext::CreateBase());
  if (variable.GetHandle() != 0) {
    const DkCType type = variable.GetType();
    DkLocation at;
    if (!type.IsValid() || !variable.GetLocation(at)) {
      WarnDataLog(25948, uleText_);
      return false;
    }
    const DkIntegerType integer = type.AsIntegerType();
    if (!integer.IsValid()) {
      WarnDataLog(25949, uleText_);
      return false;
    }
    // Encodings outside 1 to 9 are refused, so 0 and 10 both end in warning 25983.
    const int32_t encoding = integer.GetEncoding();
    if (encoding < 1 || encoding > 9) {
      WarnDataLog(25983, uleText_);
      return false;
    }
  }
  return UleBreakpoint<DataLogDescriptor>::Install();
}

}  // namespace Dbp

// The hardware family's categories: creating, deleting and describing their breakpoints,
// and one breakpoint's record in the saved settings.
#include "driver/ui/breakpoints/DbuCategories.h"

#include "driver/framework/MessageFormat.h"
#include "driver/ui/breakpoints/DbpPortableLocations.h"
#include "driver/ui/breakpoints/DbuBreakpoints.h"
#include "driver/ui/breakpoints/DbuCodeBreakpointPage.h"
#include "driver/ui/breakpoints/DbuDataBreakpointPage.h"
#include "driver/ui/breakpoints/DbuImmBreakpointPage.h"
#include "driver/ui/breakpoints/DbuSimpleCodeBreakpointPage.h"
#include "driver/ui/breakpoints/DbuTraceBreakpointPage.h"
#include "driver/ui/breakpoints/DbuTraceTriggerBreakpointPage.h"
#include "driver/ui/breakpoints/DbuDescriptors.h"
#include "platform/orvikcore/IfPersistentStorage.h"

#include <string>

namespace Dbu {

namespace {

// Turns requests and saved records into breakpoint objects, and objects back into records.
// CreateBreakpoint lets NewOfKind pick the class and then attaches the object; the LoadBreakpoint
// methods build their object without it, fill it from the stream, set its enabled state and attach
// it last. The values are written here one after another with no names, so a SaveBreakpoint and
// its LoadBreakpoint must keep the same order. The helpers at the top handle the parts that
// several kinds share.
const CategoryKind kCodeKind{"STD_CODE", 25608, "IDI_DBU_CODE_BP_MARK", "IDI_DBU_CODE_BP_MARK_DISABLED"};
const CategoryKind kSimpleCodeKind{"STD_SIMPLE_CODE", 25705, "IDI_DBU_CODE_BP_MARK", "IDI_DBU_CODE_BP_MARK_DISABLED"};
const CategoryKind kDataKind{"STD_DATA", 25616, "DEFAULT", "DEFAULT"};
const CategoryKind kImmKind{"STD_IMM", 25618, "DEFAULT", "DEFAULT"};
const CategoryKind kTraceKind{"STD_LOG", 25619, "IDI_DBU_TRACE_BP_MARK", "IDI_DBU_TRACE_BP_MARK_DISABLED"};
const CategoryKind kTraceStartKind{"STD_TRACE_START", 25712, "IDI_DBU_TRACE_START_BP_MARK",
                                   "IDI_DBU_TRACE_START_BP_MARK_DISABLED"};
const CategoryKind kTraceStopKind{"STD_TRACE_STOP", 25713, "IDI_DBU_TRACE_STOP_BP_MARK",
                                  "IDI_DBU_TRACE_STOP_BP_MARK_DISABLED"};

// Data and immediate locations are written as they are; code ones relative to the folders.
std::string SavedLocationText(const CommonUleBreakpoint& breakpoint) {
  // LoadedCodeLocation undoes this form on loading, so the two must be changed together.
  return Dbp::MakeLocationPortable(breakpoint.Location().ToStringAlt());
}

// Expands the portable form before MakeUle sees the text. Data and immediate records skip the
// expansion and pass true as the second argument.
DkUle LoadedCodeLocation(const std::string& text) { return MakeUle(Dbp::ExpandPortableLocation(text), false, 1); }

// Both words are written even when the breakpoint is bound to no task, so a record has the same
// number of values either way. The signed task goes out as uint32_t and ApplyTask casts it back:
// -1 is stored as 4294967295 and returns as -1.
void WriteTaskWords(IfPerOStream& stream, CommonUleBreakpoint& breakpoint) {
  stream << breakpoint.IsTaskSpecific() << static_cast<uint32_t>(breakpoint.GetTask());
}

// The defaults stand in for words a record does not have: without task words taskSpecific stays
// false, and ApplyTask would then change nothing.
struct SavedHead {
  std::string location;
  bool enabled = false;
  bool taskSpecific = false;
  uint32_t task = 0;
};

// The location and enabled state; with task the task words as well.
SavedHead ReadHead(IfPerIStream& stream, bool withTask) {
  SavedHead head;
  stream >> head.location >> head.enabled;
  // The flag must match what the kind writes: true for code, data, immediate and log records,
  // false for simple code and trace start and stop. With the wrong flag, every value read
  // afterwards would be taken from the wrong place.
  if (withTask)
    stream >> head.taskSpecific >> head.task;
  return head;
}

// A record can carry a task number with its flag off. The number is then dropped, because SetTask
// would also make the breakpoint task specific: false with task 5 leaves taskSpecific_ false and
// task_ at 0.
void ApplyTask(CommonUleBreakpoint& breakpoint, const SavedHead& head) {
  if (head.taskSpecific)
    breakpoint.SetTask(static_cast<int32_t>(head.task));
}

// The access of a data break type; the immediate kind has none for the combined type.
int32_t AccessOfType(int32_t breakType, int32_t otherwise) {
  // Read gives 1 and write gives 2. For the combined type the data kind gets 3, which it passes as
  // otherwise, and the immediate kind gets 0.
  if (breakType == kBreakDataRead)
    return 1;
  if (breakType == kBreakDataWrite)
    return 2;
  return otherwise;
}

// The cast has to be dynamic_cast, because DkUserBreakpointBase is a virtual base and static_cast
// cannot go down from one. A null pointer or a breakpoint of another kind gives an empty
// descriptor pointer.
template <typename Kind, typename Descr>
std::unique_ptr<BfUserBreakpointDescr> DescriptorOf(DkUserBreakpointBase* breakpoint) {
  auto* object = dynamic_cast<Kind*>(breakpoint);
  if (!object)
    return nullptr;
  return std::make_unique<Descr>(*object);
}

}  // namespace

std::string CategoryBase::GetDisplayName() { return MessageFormat(kind_.displayId).Str(); }

// The result is attached but not enabled here: enabled_ starts as false and the caller has to
// switch it on. NewOfKind must never return null, since the object is used at once.
DkUleUserBreakpointBase* CategoryBase::CreateBreakpoint(const DkUle& ule, int32_t breakType) {
  DkUleUserBreakpointBase* object = NewOfKind(ule, breakType);
  object->Attach(*this);
  return object;
}

bool CategoryBase::DeleteBreakpoint(DkUserBreakpointBase* breakpoint) {
  // PrepareDelete disables the breakpoint, which takes out its low-level breaks. If that fails the
  // object is kept and the caller's pointer stays valid; after a true result the pointer must not
  // be used again.
  if (!breakpoint->PrepareDelete())
    return false;
  delete breakpoint;
  return true;
}

CodeBpCategory::CodeBpCategory(bool sizeCapability) : CategoryBase(kCodeKind), size_(sizeCapability) {}
// Answers false while no code category lives. Being static, it can be put into a page layout as a
// function and asked when the page opens.
bool CodeBpCategory::HasSize() { return Instance() && Instance()->size_; }

const CRuntimeClass* CodeBpCategory::GetPageClass() { return &CodeBreakpointPage::kRuntimeClass; }

// The break type is ignored, as this kind has only one.
DkUleUserBreakpointBase* CodeBpCategory::NewOfKind(const DkUle& ule, int32_t) { return new CodeBreakpoint(ule, *this); }

std::unique_ptr<BfUserBreakpointDescr> CodeBpCategory::CreateDescriptor(DkUserBreakpointBase* breakpoint) {
  return DescriptorOf<CodeBreakpoint, CodeBreakpointDescr>(breakpoint);
}

// The order is location, enabled, task flag, task, condition, action. The kind is checked before
// the first write, so a false result leaves the stream untouched.
bool CodeBpCategory::SaveBreakpoint(IfPerOStream& stream, DkUserBreakpointBase* breakpoint) {
  auto* object = dynamic_cast<CodeBreakpoint*>(breakpoint);
  if (!object)
    return false;
  stream << SavedLocationText(*object) << object->IsEnabled();
  WriteTaskWords(stream, *object);
  object->GetCondition().Write(stream);
  object->GetAction().Write(stream);
  return true;
}

bool CodeBpCategory::LoadBreakpoint(IfPerIStream& stream) {
  const SavedHead head = ReadHead(stream, true);
  auto* object = new CodeBreakpoint(LoadedCodeLocation(head.location), *this);
  // The condition and action are read before SetEnabled, so a break registered there already has
  // them at its first hit.
  object->GetCondition().Read(stream);
  object->GetAction().Read(stream);
  // The result is not used: a breakpoint that cannot be enabled is still attached, and its record
  // counts as loaded.
  object->SetEnabled(head.enabled);
  ApplyTask(*object, head);
  object->Attach(*this);
  return true;
}

SimpleCodeBpCategory::SimpleCodeBpCategory() : CategoryBase(kSimpleCodeKind) {}

const CRuntimeClass* SimpleCodeBpCategory::GetPageClass() { return &SimpleCodeBreakpointPage::kRuntimeClass; }

DkUleUserBreakpointBase* SimpleCodeBpCategory::NewOfKind(const DkUle& ule, int32_t) {
  return new SimpleCodeBreakpoint(ule, *this);
}

std::unique_ptr<BfUserBreakpointDescr> SimpleCodeBpCategory::CreateDescriptor(DkUserBreakpointBase* breakpoint) {
  return DescriptorOf<SimpleCodeBreakpoint, SimpleCodeBreakpointDescr>(breakpoint);
}

// Only the location and the enabled state are kept. A condition, action or task set on such a
// breakpoint does not come back after loading.
bool SimpleCodeBpCategory::SaveBreakpoint(IfPerOStream& stream, DkUserBreakpointBase* breakpoint) {
  auto* object = dynamic_cast<SimpleCodeBreakpoint*>(breakpoint);
  if (!object)
    return false;
  // The portable form is made by another function than for the other code kinds, but loading still
  // goes through LoadedCodeLocation, so ExpandPortableLocation has to read both forms.
  stream << Dbp::MakeLocationPortableByLongerBase(object->Location().ToStringAlt()) << object->IsEnabled();
  return true;
}

bool SimpleCodeBpCategory::LoadBreakpoint(IfPerIStream& stream) {
  const SavedHead head = ReadHead(stream, false);
  auto* object = new SimpleCodeBreakpoint(LoadedCodeLocation(head.location), *this);
  object->SetEnabled(head.enabled);
  object->Attach(*this);
  return true;
}

DataBpCategory::DataBpCategory(bool sizeCapability, bool readWriteCapability)
    : CategoryBase(kDataKind), size_(sizeCapability), readWrite_(readWriteCapability) {}
bool DataBpCategory::HasSize() { return Instance() && Instance()->size_; }
// Like HasSize, this gives the capability passed to the constructor, and false when no data
// category lives.
bool DataBpCategory::HasReadWrite() { return Instance() && Instance()->readWrite_; }

const CRuntimeClass* DataBpCategory::GetPageClass() { return &DataBreakpointPage::kRuntimeClass; }

DkUleUserBreakpointBase* DataBpCategory::NewOfKind(const DkUle& ule, int32_t breakType) {
  auto* object = new DataBreakpoint(ule, *this);
  // Whatever is not a plain read or a plain write becomes 3, the same value the member starts
  // with.
  object->access = AccessOfType(breakType, 3);
  return object;
}

std::unique_ptr<BfUserBreakpointDescr> DataBpCategory::CreateDescriptor(DkUserBreakpointBase* breakpoint) {
  return DescriptorOf<DataBreakpoint, DataBreakpointDescr>(breakpoint);
}

namespace {

// Data and immediate records share their layout.
template <typename Kind>
bool SaveAccessRecord(IfPerOStream& stream, DkUserBreakpointBase* breakpoint) {
  // The access comes right after the task words, so the loader can use the common ReadHead and
  // then go on with it. The location is written without a portable form, and the loader must not
  // expand it.
  auto* object = dynamic_cast<Kind*>(breakpoint);
  if (!object)
    return false;
  stream << object->Location().ToStringAlt() << object->IsEnabled();
  WriteTaskWords(stream, *object);
  stream << static_cast<uint32_t>(object->access);
  object->GetCondition().Write(stream);
  object->GetAction().Write(stream);
  return true;
}

template <typename Kind>
void LoadAccessRecord(IfPerIStream& stream, BfUserBreakCategoryProvider& category) {
  // Takes the first four values; access, condition and action follow in the order SaveAccessRecord
  // wrote them.
  const SavedHead head = ReadHead(stream, true);
  uint32_t access = 0;
  stream >> access;
  auto* object = new Kind(MakeUle(head.location, true, 1), category);
  object->GetCondition().Read(stream);
  object->GetAction().Read(stream);
  ApplyTask(*object, head);
  // Has to be set before SetEnabled, because enabling registers the break by its access kind. Set
  // later, the break would be registered with the member's default access.
  object->access = static_cast<int32_t>(access);
  object->SetEnabled(head.enabled);
  object->Attach(category);
}

}  // namespace

bool DataBpCategory::SaveBreakpoint(IfPerOStream& stream, DkUserBreakpointBase* breakpoint) {
  return SaveAccessRecord<DataBreakpoint>(stream, breakpoint);
}

bool DataBpCategory::LoadBreakpoint(IfPerIStream& stream) {
  // The template does the whole load and has no failure result, so the answer is true for each
  // record.
  LoadAccessRecord<DataBreakpoint>(stream, *this);
  return true;
}

ImmBpCategory::ImmBpCategory() : CategoryBase(kImmKind) {}

const CRuntimeClass* ImmBpCategory::GetPageClass() { return &ImmBreakpointPage::kRuntimeClass; }

DkUleUserBreakpointBase* ImmBpCategory::NewOfKind(const DkUle& ule, int32_t breakType) {
  auto* object = new ImmBreakpoint(ule, *this);
  // Replaces the member's default of 1 in every case: read gives 1, write 2 and other types 0.
  object->access = AccessOfType(breakType, 0);
  return object;
}

std::unique_ptr<BfUserBreakpointDescr> ImmBpCategory::CreateDescriptor(DkUserBreakpointBase* breakpoint) {
  return DescriptorOf<ImmBreakpoint, ImmBreakpointDescr>(breakpoint);
}

bool ImmBpCategory::SaveBreakpoint(IfPerOStream& stream, DkUserBreakpointBase* breakpoint) {
  return SaveAccessRecord<ImmBreakpoint>(stream, breakpoint);
}

bool ImmBpCategory::LoadBreakpoint(IfPerIStream& stream) {
  LoadAccessRecord<ImmBreakpoint>(stream, *this);
  return true;
}

TraceBpCategory::TraceBpCategory(bool sizeCapability) : CategoryBase(kTraceKind), size_(sizeCapability) {}
bool TraceBpCategory::HasSize() { return Instance() && Instance()->size_; }

const CRuntimeClass* TraceBpCategory::GetPageClass() { return &TraceBreakpointPage::kRuntimeClass; }

DkUleUserBreakpointBase* TraceBpCategory::NewOfKind(const DkUle& ule, int32_t) { return new TraceBreakpoint(ule, *this); }

std::unique_ptr<BfUserBreakpointDescr> TraceBpCategory::CreateDescriptor(DkUserBreakpointBase* breakpoint) {
  return DescriptorOf<TraceBreakpoint, TraceBreakpointDescr>(breakpoint);
}

// The layout is that of a code record up to the condition; the message and macro style then take
// the place of the action.
bool TraceBpCategory::SaveBreakpoint(IfPerOStream& stream, DkUserBreakpointBase* breakpoint) {
  auto* object = dynamic_cast<TraceBreakpoint*>(breakpoint);
  if (!object)
    return false;
  stream << SavedLocationText(*object) << object->IsEnabled();
  WriteTaskWords(stream, *object);
  object->GetCondition().Write(stream);
  stream << object->GetMessage() << object->GetMacroStyle();
  return true;
}

bool TraceBpCategory::LoadBreakpoint(IfPerIStream& stream) {
  const SavedHead head = ReadHead(stream, true);
  auto* object = new TraceBreakpoint(LoadedCodeLocation(head.location), *this);
  // The condition must read its part first, since the message and macro style stand behind it in
  // the stream.
  object->GetCondition().Read(stream);
  std::string message;
  bool macroStyle = false;
  stream >> message >> macroStyle;
  // The message and style are set before SetEnabled, so the first line logged already uses them.
  object->SetMessage(message);
  object->SetMacroStyle(macroStyle);
  object->SetEnabled(head.enabled);
  ApplyTask(*object, head);
  object->Attach(*this);
  return true;
}

// Creation and loading both end in NewTriggerBreakpoint, so a derived category overrides only that
// to choose its class.
DkUleUserBreakpointBase* TraceTriggerBpCategory::NewOfKind(const DkUle& ule, int32_t) {
  return NewTriggerBreakpoint(ule);
}

bool TraceTriggerBpCategory::SaveBreakpoint(IfPerOStream& stream, DkUserBreakpointBase* breakpoint) {
  // The cast accepts start and stop breakpoints alike, and the record does not tell which one it
  // was. The category that reads it back decides, so a record must return to the category that
  // wrote it.
  auto* object = dynamic_cast<TraceTriggerBreakpoint*>(breakpoint);
  if (!object)
    return false;
  stream << SavedLocationText(*object) << object->IsEnabled();
  return true;
}

bool TraceTriggerBpCategory::LoadBreakpoint(IfPerIStream& stream) {
  const SavedHead head = ReadHead(stream, false);
  // The object comes back unattached with its location set, so only the enabled state is left to
  // restore before Attach.
  TraceTriggerBreakpoint* object = NewTriggerBreakpoint(LoadedCodeLocation(head.location));
  object->SetEnabled(head.enabled);
  object->Attach(*this);
  return true;
}

TraceStartBpCategory::TraceStartBpCategory() : TraceTriggerBpCategory(kTraceStartKind) {}

const CRuntimeClass* TraceStartBpCategory::GetPageClass() { return &TraceStartBreakpointPage::kRuntimeClass; }

std::unique_ptr<BfUserBreakpointDescr> TraceStartBpCategory::CreateDescriptor(DkUserBreakpointBase* breakpoint) {
  return DescriptorOf<TraceStartBreakpoint, TraceStartBreakpointDescr>(breakpoint);
}

// This choice of class is what makes a loaded or newly created breakpoint a trace start rather
// than a trace stop.
TraceTriggerBreakpoint* TraceStartBpCategory::NewTriggerBreakpoint(const DkUle& ule) {
  return new TraceStartBreakpoint(ule, *this);
}

TraceStopBpCategory::TraceStopBpCategory() : TraceTriggerBpCategory(kTraceStopKind) {}

const CRuntimeClass* TraceStopBpCategory::GetPageClass() { return &TraceStopBreakpointPage::kRuntimeClass; }

std::unique_ptr<BfUserBreakpointDescr> TraceStopBpCategory::CreateDescriptor(DkUserBreakpointBase* breakpoint) {
  return DescriptorOf<TraceStopBreakpoint, TraceStopBreakpointDescr>(breakpoint);
}

TraceTriggerBreakpoint* TraceStopBpCategory::NewTriggerBreakpoint(const DkUle& ule) {
  return new TraceStopBreakpoint(ule, *this);
}

}  // namespace Dbu

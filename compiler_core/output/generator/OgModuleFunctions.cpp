// The module's function table: declarations, calls, frame kinds, completion and queries.
#include "compiler_core/output/generator/OgModuleFunctions.h"

#include "compiler_core/util/FatalGeneralError.h"
#include "compiler_core/diag/MsConsole.h"
#include "compiler_core/parser/tqf_specific/debug/DiCall.h"
#include "compiler_core/output/generator/OgAsmLabel.h"
#include "compiler_core/output/generator/OgLabelFinder.h"
#include "compiler_core/output/generator/OgSegmentPart.h"

#include <algorithm>

void OgMergeFrameSizes(OgFrameSizes& destination, const OgFrameSizes& source) {
  if (destination.size() < source.size()) destination.resize(source.size(), OgFunctionRecord::kNoSize);
  for (size_t i = 0; i < source.size(); ++i) {
    if (source[i] == OgFunctionRecord::kNoSize) continue;
    if (destination[i] == OgFunctionRecord::kNoSize || destination[i] < source[i]) destination[i] = source[i];
  }
}

uint32_t OgFrameSize(const OgFrameSizes& sizes, uint32_t number) {
  return number < sizes.size() && sizes[number] != OgFunctionRecord::kNoSize ? sizes[number] : 0;
}

OgCallRecord OgCallRecord::ToLabel(OgAsmLabelConcrete* caller, const OgFrameSizes& locals, OgAsmLabelConcrete* callee,
                                   const OgFrameSizes& arguments) {
  const DiCall* callees = callee ? DiCall::NewToLabel(callee->AsCallLabel(), nullptr) : DiCall::NewUnknown(nullptr);
  return OgCallRecord{caller, locals, callees, arguments};
}

OgModuleFunctions::~OgModuleFunctions() = default;

OgModuleFunctions::Entry& OgModuleFunctions::RecordOf(OgAsmLabelConcrete& label) {
  auto [found, made] = records_.try_emplace(label.CreationNumber());
  if (made) found->second.record.label = &label;
  return found->second;
}

const OgModuleFunctions::Entry* OgModuleFunctions::FindRecord(const OgAsmLabelConcrete& label) const {
  auto found = records_.find(label.CreationNumber());
  return found == records_.end() ? nullptr : &found->second;
}

const OgModuleFunctions::Entry& OgModuleFunctions::KnownRecord(const OgAsmLabelConcrete& label,
                                                               const char* failure) const {
  const Entry* entry = FindRecord(label);
  if (!entry) FatalGeneralError(failure);
  return *entry;
}

void OgModuleFunctions::Number(const OgAsmLabelConcrete& label) {
  if (numbers_.try_emplace(label.CreationNumber(), nextNumber_).second) ++nextNumber_;
}

void OgModuleFunctions::DeclareFunction(const OgFunctionRecord& record, OgSegmentPart* part, uint32_t offset) {
  if (FindRecord(*record.label)) FatalGeneralError("OgModuleFunctions -- Function declared twice");
  Entry& entry = RecordOf(*record.label);
  entry.record = record;
  entry.part = part;
  entry.offset = offset;
  Number(*record.label);
  moduleFlags_ |= record.flags & 7;
}

void OgModuleFunctions::AddCall(const OgCallRecord& call, OgSegmentPart* part, uint32_t offset) {
  Entry& caller = RecordOf(*call.caller);
  caller.calls.push_back({call, part, offset});
  // Only the first callee decides.
  caller.callKinds |= call.callees && call.callees->HasKnownTarget() ? kKnownCalls : kUnknownCalls;
}

void OgModuleFunctions::RaiseLocMax(const OgAsmLabelConcrete& label, const OgFrameSizes& sizes) {
  auto found = records_.find(label.CreationNumber());
  if (found != records_.end() && found->second.record.label) OgMergeFrameSizes(found->second.record.locMax, sizes);
}

void OgModuleFunctions::AddCalledFunction(OgAsmLabelConcrete& label) {
  if (FindRecord(label)) return;
  RecordOf(label);
  Number(label);
}

void OgModuleFunctions::SetHasInlineAsm(const OgAsmLabelConcrete& label) {
  auto found = records_.find(label.CreationNumber());
  if (found == records_.end()) FatalGeneralError("OgModuleFunctions -- SetHasInlineAsm for unknown function");
  found->second.callKinds |= kInlineAsm;
}

void OgModuleFunctions::SetFdef(OgAsmLabelConcrete& label, uint32_t word) { RecordOf(label).fdef = word; }

OgFrameKind& OgModuleFunctions::AddFrameKind(OgSegmentPart& part, const OgCfiFrameRef& cfiFrame,
                                             bool staticOverlay) {
  auto [found, made] = frameKinds_.try_emplace(part.Id());
  if (made) {
    found->second = std::make_unique<OgFrameKindConcrete>(
        staticOverlay, &part, static_cast<int32_t>(frameKindOrder_.size()), cfiFrame);
    frameKindOrder_.push_back(found->second.get());
  }
  return *found->second;
}

OgFrameKind& OgModuleFunctions::AddStackFrameKind(OgSegmentPart& part, const OgCfiFrameRef& cfiFrame) {
  return AddFrameKind(part, cfiFrame, false);
}

OgFrameKind& OgModuleFunctions::AddStaticOverlayFrameKind(OgSegmentPart& part, const OgCfiFrameRef& cfiFrame) {
  return AddFrameKind(part, cfiFrame, true);
}

void OgModuleFunctions::CompleteCallees() {
  // Records made on the way join the map; the walk takes the callers as they stand now, and
  // a record made here has no calls to walk.
  std::vector<uint32_t> callers;
  for (const auto& [number, entry] : records_)
    if (!entry.calls.empty()) callers.push_back(number);
  for (uint32_t number : callers) {
    for (const CallEntry& call : records_.at(number).calls) {
      for (const DiCall* callee = call.call.callees; callee; callee = callee->Next()) {
        if (!callee->HasKnownTarget()) continue;
        OgAsmLabelConcrete* target = callee->Kind() == DiCall::to_label
                                         ? OgAsmLabelConcrete::FromCallLabel(callee->TargetLabel())
                                         : finder_.LabelForSymbol(*callee->TargetSymbol());
        if (!target) FatalGeneralError("OgModuleFunctions -- call to a label of no module");
        if (target->LabelKind() == OgAsmLabelConcrete::kExternal) AddCalledFunction(*target);
        OgMergeFrameSizes(RecordOf(*target).record.args, call.call.argumentFrames);
      }
    }
  }
}

bool OgModuleFunctions::IsFunction(const OgAsmLabelConcrete& label) const { return FindRecord(label); }

const OgFrameSizes& OgModuleFunctions::Args(const OgAsmLabelConcrete& label) const {
  static const OgFrameSizes kNone;
  const Entry* entry = FindRecord(label);
  return entry ? entry->record.args : kNone;
}

const OgFrameSizes& OgModuleFunctions::Enter(const OgAsmLabelConcrete& label) const {
  return KnownRecord(label, "OgModuleFunctions -- Enter: unknown function").record.enter;
}

const OgFrameSizes& OgModuleFunctions::LocMax(const OgAsmLabelConcrete& label) const {
  return KnownRecord(label, "OgModuleFunctions -- LocMax: unknown function").record.locMax;
}

uint32_t OgModuleFunctions::Fdef(const OgAsmLabelConcrete& label) const {
  return KnownRecord(label, "OgModuleFunctions -- Fdef: unknown function").fdef;
}

const std::vector<OgModuleFunctions::CallEntry>& OgModuleFunctions::Calls(const OgAsmLabelConcrete& label) const {
  return KnownRecord(label, "OgModuleFunctions -- Calls: unknown function").calls;
}

uint8_t OgModuleFunctions::CallKinds(const OgAsmLabelConcrete& label) const {
  const Entry* entry = FindRecord(label);
  return entry ? entry->callKinds : 0;
}

int32_t OgModuleFunctions::FindFunctionNumber(const OgAsmLabelConcrete& label) const {
  auto found = numbers_.find(label.CreationNumber());
  return found == numbers_.end() ? -1 : found->second;
}

int32_t OgModuleFunctions::FunctionNumber(const OgAsmLabelConcrete& label) const {
  const int32_t number = FindFunctionNumber(label);
  if (number < 0) MsConsole::Instance().InternalError("OgModuleFunctions", "Unknown function: " + label.Name());
  return number;
}

const OgFrameKind* OgModuleFunctions::FrameKind(uint32_t index) const {
  return index < frameKindOrder_.size() ? frameKindOrder_[index] : nullptr;
}

bool OgModuleFunctions::IsFrameKindSegmentPart(const OgSegmentPart& part) const {
  return frameKinds_.count(part.Id()) != 0;
}

void OgModuleFunctionsConcrete::Done() {
  if (done_) FatalGeneralError("OgModuleFunctions -- Already done");
  CompleteCallees();
  done_ = true;
}

OgModuleFunctions& OgModuleFunctionsConcrete::CheckNotDone() {
  if (done_) FatalGeneralError("OgModuleFunctions -- Already done");
  return *this;
}

const OgModuleFunctionsQuery& OgModuleFunctionsConcrete::CheckDone() const {
  if (!done_) FatalGeneralError("OgModuleFunctions -- Not done yet");
  return *this;
}

// Segment parts: the functions whose code a part holds, their calls and stack usage, and the
// call frame information of positions in the part.
#include "compiler_core/output/generator/OgSegmentPart.h"

#include "compiler_core/util/FatalGeneralError.h"
#include "compiler_core/output/generator/OgAsmLabel.h"
#include "compiler_core/output/generator/OgLabelFinder.h"

void OgSegmentPartConcrete::RecordFunction(const OgFunctionRecord& record) {
  functionLabel_ = record.label;
  functions_.emplace_back(record, lines_.size());
}

void OgSegmentPartConcrete::BeginFunction(OgAsmLabelConcrete& label, uint32_t word, const OgFrameSizes& args,
                                          const OgFrameSizes& enter, const OgFrameSizes& locMax, bool flagA,
                                          bool flagB, bool flagC, uint32_t offset) {
  const OgFunctionRecord record{&label, word, args, enter, locMax,
                                static_cast<uint8_t>((flagA ? 1 : 0) | (flagB ? 2 : 0) | (flagC ? 4 : 0))};
  RecordFunction(record);
  DefineLabel(label, offset);
  // An alias placed in a prefix part is a function of that part.
  auto prefixes = aliasPrefixes_.find(label.CreationNumber());
  if (prefixes == aliasPrefixes_.end()) return;
  for (const AliasPrefix& prefix : prefixes->second) {
    OgFunctionRecord copy = record;
    copy.label = prefix.alias;
    prefix.part->RecordFunction(copy);
  }
}

void OgSegmentPartConcrete::BeginFunctionOfSymbol(const PaSymbol& function, uint32_t word, const OgFrameSizes& args,
                                                  const OgFrameSizes& enter, const OgFrameSizes& locMax, bool flagA,
                                                  bool flagB, bool flagC, uint32_t offset) {
  if (!services_.finder) FatalGeneralError("OgSegmentPartConcrete::BeginFunctionOfSymbol: no label finder");
  BeginFunction(*services_.finder->LabelForSymbol(function), word, args, enter, locMax, flagA, flagB, flagC, offset);
  // The front end records no call-graph root categories yet; a function has none.
  callGraphRoot_ = nullptr;
}

void OgSegmentPartConcrete::SetFunctionLabel(OgAsmLabelConcrete& label) {
  OgFunctionRecord record;
  record.label = &label;
  RecordFunction(record);
}

void OgSegmentPartConcrete::BeginFunctionAtLabel(const OgFunctionRecord& record) {
  size_t line = lines_.size();
  for (const LabelDefinition& definition : labelDefinitions_)
    if (definition.label == record.label) line = std::min(line, definition.line);
  functionLabel_ = record.label;
  functions_.emplace_back(record, line);
}

void OgSegmentPartConcrete::RecordCall(const OgCallRecord& call) {
  calls_.emplace_back(call, lines_.size());
  auto prefixes = aliasPrefixes_.find(call.caller->CreationNumber());
  if (prefixes == aliasPrefixes_.end()) return;
  for (const AliasPrefix& prefix : prefixes->second) {
    OgCallRecord copy = call;
    copy.caller = prefix.alias;
    prefix.part->calls_.emplace_back(copy, prefix.part->lines_.size());
  }
}

void OgSegmentPartConcrete::AddCalls(const OgFrameSizes& locals, OgAsmLabelConcrete* callee,
                                     const OgFrameSizes& arguments) {
  if (!functionLabel_) FatalGeneralError("OgSegmentPartConcrete::AddCalls: no function");
  RecordCall(OgCallRecord::ToLabel(functionLabel_, locals, callee, arguments));
}

void OgSegmentPartConcrete::AddCallsToSymbol(const OgFrameSizes& locals, const PaSymbol& callee,
                                             const OgFrameSizes& arguments) {
  if (!services_.finder) FatalGeneralError("OgSegmentPartConcrete::AddCallsToSymbol: no label finder");
  AddCalls(locals, services_.finder->LabelForSymbol(callee), arguments);
}

void OgSegmentPartConcrete::AddCallsToUnknown(const OgFrameSizes& locals, const OgFrameSizes& arguments) {
  AddCalls(locals, nullptr, arguments);
}

void OgSegmentPartConcrete::AddCallSite(uint32_t offset, OgAsmLabelConcrete& function, const OgFrameSizes& locals,
                                        const DiCall* callees) {
  if (!callees) FatalGeneralError("OgSegmentPartConcrete::AddCallSite: a call without callees");
  callsAtOffsets_.emplace_back(offset, OgCallRecord{&function, locals, callees, {}});
  auto& usage = callStackUsage_[function.CreationNumber()];
  usage.first = &function;
  OgMergeFrameSizes(usage.second, locals);
}

void OgSegmentPartConcrete::AddStackUsage(OgAsmLabelConcrete& function, const OgFrameSizes& sizes) {
  auto& usage = stackUsage_[function.CreationNumber()];
  usage.first = &function;
  OgMergeFrameSizes(usage.second, sizes);
}

void OgSegmentPartConcrete::AddCallFrameInfo(uint32_t offset, const OgCallFrameInfo& information) {
  callFrames_.emplace(offset, CallFrameEntry{{}, information});
}

void OgSegmentPartConcrete::AddMarkedCallFrameInfo(uint32_t offset, const OgCallFrameInfo& information) {
  CallFrameEntry entry{{}, information};
  entry.information.SetPicker();
  callFrames_.emplace(offset, std::move(entry));
}

void OgSegmentPartConcrete::AddCallFrameInfoWithNames(uint32_t offset, const std::vector<OgAsmLabelConcrete*>& labels,
                                                      const OgCallFrameInfo& information) {
  // Labels a block names are referenced: the module declares them.
  for (OgAsmLabelConcrete* label : labels)
    if (label) label->OutputName();
  callFrames_.emplace(offset, CallFrameEntry{labels, information});
}

// What a standalone assembler run hands the output driver: the names of its module's symbols,
// declared as labels and known to the assembler by their creation numbers, its segment parts
// and where their labels stand, and its functions and calls with their frames.
#include "compiler_core/output/generator/OgOutputConcrete.h"

#include "compiler_core/assembler/SymbolRecord.h"
#include "compiler_core/util/FatalGeneralError.h"

#include <algorithm>

int32_t OgOutputConcrete::Declared(OgAsmLabelConcrete* label) {
  const auto id = static_cast<int32_t>(label->CreationNumber());
  declaredLabels_[id] = label;
  return id;
}

// Attribute 1 is a weak definition (PUBWEAK): in ELF what refers to it goes through its symbol,
// so that a strong definition in another module takes its place.
int32_t OgOutputConcrete::DeclarePublic(const std::string& name, uint8_t attributes) {
  return Declared(PublicLabel(name, attributes & 1));
}

// Attribute 1 is a weak reference (EXTWEAK): it pulls nothing and may stay undefined.
int32_t OgOutputConcrete::DeclareExternal(const std::string& name, uint8_t attributes) {
  return Declared(ExternLabel(name, attributes & 1));
}

int32_t OgOutputConcrete::DeclareExternalFunction(const std::string& name, uint8_t attributes) {
  return Declared(CalledExternLabel(name, attributes & 1));
}

int32_t OgOutputConcrete::DeclareLocalLabel(const std::string& name) { return Declared(LocalLabel(name)); }

OgAsmLabelConcrete& OgOutputConcrete::DeclaredLabel(int32_t outputId) const {
  auto found = declaredLabels_.find(outputId);
  if (found == declaredLabels_.end()) FatalGeneralError("OG asm label not initialized");
  return *found->second;
}

namespace {

constexpr int32_t kCodeType = 1;
constexpr int32_t kDataType = 3;
constexpr int32_t kCodeRwType = 17;

}  // namespace

AcSegmentOutput* OgOutputConcrete::BeginOutputPart(const AsOutputPartRequest& request) {
  const int32_t weakness = request.weak ? 1 : 0;
  const int32_t rootKind = request.root ? 1 : 0;
  OgSegmentPart* part = nullptr;
  switch (request.kind) {
    case 0: part = CreateAbsoluteSegmentPart(request.name, request.start, request.type, weakness, rootKind); break;
    case 2:
      part = CreateCommonSegmentPartWeak(request.name, request.alignment, 0, request.type, weakness, rootKind);
      break;
    default:
      part = CreateSegmentPartWeak(request.name, request.alignment, request.type, weakness, request.order, rootKind);
  }
  // Code segments hold what runs, data segments what is written (CODERW both).
  part->MarkExecutable(request.type == kCodeType || request.type == kCodeRwType);
  part->MarkWritable(request.type == kDataType || request.type == kCodeRwType);
  if (request.sectionType) part->SetSectionType(*request.sectionType, request.sectionFlags.value_or(0));
  if (!request.allocate) part->SetNotAllocated();
  return dynamic_cast<OgSegmentPartConcrete*>(part);
}

namespace {

OgSegmentPartConcrete& OwnPart(AcSegmentOutput& part) {
  auto* own = dynamic_cast<OgSegmentPartConcrete*>(&part);
  if (!own) FatalGeneralError("OgOutputConcrete: not a segment part of the output");
  return *own;
}

}  // namespace

void OgOutputConcrete::DefineOutputLabel(AcSegmentOutput& part, int32_t outputId) {
  OwnPart(part).DefineLabel(DeclaredLabel(outputId), 0);
}

void OgOutputConcrete::DefineAbsoluteOutputLabel(int32_t outputId, int64_t value) {
  DefineAbsolute(&DeclaredLabel(outputId), static_cast<uint32_t>(value));
}

void OgOutputConcrete::SetSectionGroupOrLink(AcSegmentOutput& part, bool group, int32_t outputId) {
  OgAsmLabelConcrete& label = DeclaredLabel(outputId);
  if (group)
    OwnPart(part).SetSectionGroup(&label);
  else
    OwnPart(part).SetSectionLink(&label);
}

void OgOutputConcrete::AddConditionalCallFrameInfo(AcSegmentOutput& part, uint32_t offset,
                                                   const std::vector<int32_t>& labelIds,
                                                   const OgCallFrameInfo& information) {
  std::vector<OgAsmLabelConcrete*> labels;
  for (int32_t id : labelIds) labels.push_back(&DeclaredLabel(id));
  OwnPart(part).AddCallFrameInfoWithNames(offset, labels, information);
}

OgFrameSizes OgOutputConcrete::FrameSizes(const Frames& frames) {
  OgFrameSizes sizes;
  for (const FrameUse& frame : frames) {
    if (!frame.part) continue;
    OgSegmentPartConcrete& part = OwnPart(*frame.part);
    const OgFrameKind& kind = frame.staticOverlay ? AddStaticOverlayFrameKind(part, OgCfiFrameRef())
                                                  : AddStackFrameKind(part, OgCfiFrameRef());
    // Two frames of one kind: the larger is the one the kind needs.
    OgFrameSizes one(static_cast<size_t>(kind.Number()) + 1, OgFunctionRecord::kNoSize);
    one.back() = static_cast<uint32_t>(frame.size);
    OgMergeFrameSizes(sizes, one);
  }
  return sizes;
}

void OgOutputConcrete::BeginFunction(int32_t, AcSegmentOutput* part, const SymbolRecord& function,
                                     const Frames& arguments, const Frames& locals, int64_t) {
  if (!part || function.outputId < 0) return;
  OgFunctionRecord record;
  record.label = &DeclaredLabel(function.outputId);
  record.args = FrameSizes(arguments);
  record.locMax = FrameSizes(locals);
  OwnPart(*part).BeginFunctionAtLabel(record);
}

void OgOutputConcrete::AddCalls(int32_t, AcSegmentOutput* part, const Frames& locals, const SymbolRecord* callee,
                                const Frames& arguments) {
  // A callee the module never declared is nothing the object can name.
  if (!part || (callee && callee->outputId < 0)) return;
  OwnPart(*part).AddCalls(FrameSizes(locals), callee ? &DeclaredLabel(callee->outputId) : nullptr,
                          FrameSizes(arguments));
}

void OgOutputConcrete::SetFunctionAttributes(const SymbolRecord& function, int64_t value) {
  if (function.outputId >= 0) SetFdef(&DeclaredLabel(function.outputId), static_cast<uint32_t>(value));
}

// The segment parts of a standalone run.
#include "compiler_core/assembler/AcSegmentHandlerStandalone.h"

#include "compiler_core/assembler/AcAsmListItem.h"
#include "compiler_core/assembler/AcCore.h"
#include "compiler_core/assembler/AcInputReader.h"
#include "compiler_core/assembler/AcModuleHandler.h"
#include "compiler_core/assembler/AdDirectives.h"
#include "compiler_core/assembler/AeExpression.h"
#include "compiler_core/assembler/AsMessages.h"
#include "compiler_core/assembler/AsObjectOutput.h"

AcSegmentHandlerStandalone::SegmentPart& AcSegmentHandlerStandalone::Part(int32_t segment) {
  if (segment < 0 || segment >= Count())
    AsInternalError("AcSegmentHandlerStandalone::Part", "Segment number " + std::to_string(segment) + " out of range");
  return parts_[size_t(segment)];
}

int32_t AcSegmentHandlerStandalone::BeginSegmentPart(const AcSegmentPartSpec& spec) {
  const int32_t module = AcCore::Instance().ModuleHandler().Current();
  int32_t number = -1;
  if (spec.kind != AcSegmentPartSpec::kAbsolute)
    for (int32_t n = 0; n < Count() && number < 0; ++n) {
      const SegmentPart& part = parts_[size_t(n)];
      if (part.spec.name == spec.name && part.spec.kind == spec.kind && part.module == module) number = n;
    }
  if (number < 0) {
    number = Count();
    parts_.push_back({spec, module, std::nullopt, std::nullopt, std::nullopt, {}, nullptr});
  }
  AcCore::Instance().SetCurrentSegment(number);
  return number;
}

void AcSegmentHandlerStandalone::AddModule(int32_t) { AcCore::Instance().SetCurrentSegment(-1); }

void AcSegmentHandlerStandalone::SetSectionType(int64_t type, std::optional<int64_t> flags) {
  SegmentPart& part = Part(AcCore::Instance().CurrentSegment());
  part.sectionType = type;
  part.sectionFlags = flags;
}

int32_t AcSegmentHandlerStandalone::LookupName(const std::string& name) {
  for (int32_t n = 0; n < Count(); ++n)
    if (parts_[size_t(n)].spec.name == name) return n;
  return -1;
}

int32_t AcSegmentHandlerStandalone::Align(int32_t segment) {
  const AeExpression* alignment = Part(segment).spec.alignment;
  return alignment && alignment->IsSolvedConstant() ? int32_t(alignment->Value()) : 0;
}

void AcSegmentHandlerStandalone::DumpSegments() {
  AcCore& core = AcCore::Instance();
  const int32_t module = core.ModuleHandler().Current();
  for (int32_t n = 0; n < Count(); ++n) {
    SegmentPart& part = parts_[size_t(n)];
    part.output = nullptr;
    if (!part.modules.count(module)) continue;
    AsOutputPartRequest request;
    request.name = part.spec.name;
    request.kind = part.spec.kind;
    request.type = part.spec.type;
    request.order = part.spec.sortMode;
    request.root = part.spec.root;
    request.allocate = part.spec.allocate;
    request.weak = HoldsWeakPublic(n);
    request.alignment = uint32_t(Align(n));
    request.start = uint32_t(LayoutOrigin(n, 0));
    if (part.sectionType) request.sectionType = uint32_t(*part.sectionType);
    if (part.sectionFlags) request.sectionFlags = uint32_t(*part.sectionFlags);
    part.output = core.Output().BeginOutputPart(request);
  }
}

void AcSegmentHandlerStandalone::Process() {
  for (SegmentPart& part : parts_) part.output = nullptr;
}

AcSegmentOutput* AcSegmentHandlerStandalone::OutputOf(int32_t segment) {
  return segment >= 0 && segment < Count() ? parts_[size_t(segment)].output : nullptr;
}

int32_t AcSegmentHandlerStandalone::SegmentAt(const DiSourcePosition& position) {
  for (int32_t n = 0; n < Count(); ++n) {
    const std::optional<DiSourceRange>& items = parts_[size_t(n)].items;
    if (items && !Less(position, items->Start()) && !Less(items->End(), position)) return n;
  }
  return -1;
}

void AcSegmentHandlerStandalone::AddItem(AcAsmListItem& item) {
  AcSegmentHandler::AddItem(item);
  AcCore& core = AcCore::Instance();
  const int32_t current = core.CurrentSegment();
  if (current < 0 && core.ElfMode()) {
    // An ELF object has no place for a label or a byte outside every section: the label would
    // name no section and the bytes would be lost.
    AcInstruction* instruction = item.AsInstruction();
    if (instruction && (instruction->HasCode() || dynamic_cast<AdLabel*>(instruction))) {
      const DiSourcePosition start = item.Range().Start();
      const DiSourcePosition line(start.Line(), 0, start.Sequence());
      if (line != outsideReported_) AsReportError(85, item.Range());
      outsideReported_ = line;
      item.SetSkip(true);
    }
  }
  if (current < 0 || current >= Count()) return;
  parts_[size_t(current)].modules.insert(item.Module());
  std::optional<DiSourceRange>& items = parts_[size_t(current)].items;
  if (!items)
    items = item.Range();
  else
    ExtendRange(*items, item.Range());
}

int64_t AcSegmentHandlerStandalone::LayoutOrigin(int32_t segment, int64_t start) {
  if (segment < 0 || segment >= Count()) return start;
  const AeExpression* begin = parts_[size_t(segment)].spec.start;
  if (!begin) return 0;
  AeExpression value(*begin);
  return value.Validate(AeExpression::kSolved | AeExpression::kAbsolute, false, false) ? value.Value() : 0;
}

int32_t AcSegmentHandlerStandalone::RelocationOf(int32_t segment) {
  if (segment < 0 || segment >= Count()) return 0;
  return parts_[size_t(segment)].spec.kind == AcSegmentPartSpec::kAbsolute ? 0 : 1;
}

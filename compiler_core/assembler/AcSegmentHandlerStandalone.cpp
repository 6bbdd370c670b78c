// The segment parts of a standalone run.
#include "compiler_core/assembler/AcSegmentHandlerStandalone.h"

#include "compiler_core/assembler/AcAsmListItem.h"
#include "compiler_core/assembler/AcCore.h"
#include "compiler_core/assembler/AcInputReader.h"
#include "compiler_core/assembler/AeExpression.h"
#include "compiler_core/assembler/AsMessages.h"

AcSegmentHandlerStandalone::SegmentPart& AcSegmentHandlerStandalone::Part(int32_t segment) {
  if (segment < 0 || segment >= Count())
    AsInternalError("AcSegmentHandlerStandalone::Part", "Segment number " + std::to_string(segment) + " out of range");
  return parts_[size_t(segment)];
}

int32_t AcSegmentHandlerStandalone::BeginSegmentPart(const AcSegmentPartSpec& spec) {
  int32_t number = -1;
  if (spec.kind != AcSegmentPartSpec::kAbsolute)
    for (int32_t n = 0; n < Count() && number < 0; ++n)
      if (parts_[size_t(n)].spec.name == spec.name && parts_[size_t(n)].spec.kind == spec.kind) number = n;
  if (number < 0) {
    number = Count();
    parts_.push_back({spec, std::nullopt, std::nullopt, std::nullopt});
  }
  AcCore::Instance().SetCurrentSegment(number);
  return number;
}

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
  AsInternalError("AcSegmentHandlerStandalone::DumpSegments", "segment parts of a standalone run: not built yet");
}

void AcSegmentHandlerStandalone::Process() {
  AsInternalError("AcSegmentHandlerStandalone::Process", "segment parts of a standalone run: not built yet");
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
  const int32_t current = AcCore::Instance().CurrentSegment();
  if (current < 0 || current >= Count()) return;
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

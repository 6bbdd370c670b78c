// Setting, saving and comparing the rules of a call frame row.
#include "compiler_core/output/cfi/OgCfiRowData.h"

#include "compiler_core/util/FatalGeneralError.h"

bool operator==(const OgCfiCfaRule& a, const OgCfiCfaRule& b) {
  if (a.kind != b.kind) return false;
  switch (a.kind) {
    case OgCfiCfaRule::kUnset:
    case OgCfiCfaRule::kUsed:
    case OgCfiCfaRule::kNotUsed:
      return true;
    case OgCfiCfaRule::kOffset:
      return a.resource == b.resource && a.offset == b.offset;
    case OgCfiCfaRule::kExpression:
      return a.expression == b.expression;
    default:
      FatalGeneralError("Unknown operator (2)");
  }
}

bool operator==(const OgCfiResourceRule& a, const OgCfiResourceRule& b) {
  if (a.kind != b.kind) return false;
  switch (a.kind) {
    case OgCfiResourceRule::kUnset:
    case OgCfiResourceRule::kUndefined:
    case OgCfiResourceRule::kSameValue:
    case OgCfiResourceRule::kConcat:
    case OgCfiResourceRule::kCfaOfFrame:
      return true;
    case OgCfiResourceRule::kSavedInFrame:
      return a.frame == b.frame && a.offset == b.offset;
    case OgCfiResourceRule::kCopyOf:
      return a.other == b.other;
    case OgCfiResourceRule::kAssign:
      return a.expression == b.expression;
    default:
      FatalGeneralError("Unknown operator (1)");
  }
}

bool operator==(const OgCfiRow& a, const OgCfiRow& b) {
  if (a.valid != b.valid) return false;
  return !a.valid || (a.cfa == b.cfa && a.resources == b.resources);
}

OgCfiRowData::OgCfiRowData(const OgCfiNamesRef& names) : names_(names) {
  row_.cfa.resize(names.FrameCount());
  row_.resources.resize(names.ResourceCount());
}

OgCfiRow OgCfiRowData::RowAt(const OgCallFrameInfo& info, std::uint32_t codeOffset) {
  const OgCallFrameInfo::Common& common = *info.GetCommon();
  OgCfiRowData row(common.Names());
  common.RunInitialInstructions(row);
  const auto reader = info.NewInstructionReader();
  for (std::uint32_t next = reader->Next(row); next != OgCfiInstructionReader::kEnd && next <= codeOffset;
       next = reader->Next(row)) {
  }
  return row.row_;
}

void OgCfiRowData::SetCfa(OgCfiFrameRef frame, OgCfiCfaRule rule) {
  const bool definesAddress = rule.kind == OgCfiCfaRule::kOffset || rule.kind == OgCfiCfaRule::kExpression;
  row_.cfa[frame.Index()] = std::move(rule);
  if (!frame.IsStackFrame()) return;
  OgCfiResourceRule& base = row_.resources[frame.BaseResource().Index()];
  if (definesAddress) {
    base = OgCfiResourceRule::OfKind(OgCfiResourceRule::kCfaOfFrame);
    base.frame = frame;
  } else if (row_.cfa[frame.Index()].kind == OgCfiCfaRule::kNotUsed && base.kind == OgCfiResourceRule::kCfaOfFrame) {
    base = OgCfiResourceRule::OfKind(OgCfiResourceRule::kUnset);
  }
}

void OgCfiRowData::CfaOffset(OgCfiFrameRef frame, OgCfiResourceRef resource, std::int32_t offset) {
  OgCfiCfaRule rule = OgCfiCfaRule::OfKind(OgCfiCfaRule::kOffset);
  rule.resource = resource;
  rule.offset = offset;
  SetCfa(frame, std::move(rule));
}

void OgCfiRowData::Used(OgCfiFrameRef frame) { row_.cfa[frame.Index()] = OgCfiCfaRule::OfKind(OgCfiCfaRule::kUsed); }

void OgCfiRowData::CfaExpression(OgCfiFrameRef frame, const OgLocationExprRef& expression) {
  OgCfiCfaRule rule = OgCfiCfaRule::OfKind(OgCfiCfaRule::kExpression);
  rule.expression = expression;
  SetCfa(frame, std::move(rule));
}

void OgCfiRowData::Notused(OgCfiFrameRef frame) { SetCfa(frame, OgCfiCfaRule::OfKind(OgCfiCfaRule::kNotUsed)); }

void OgCfiRowData::Undefined(OgCfiResourceRef resource) { SetRule(resource, OgCfiResourceRule::OfKind(OgCfiResourceRule::kUndefined)); }

void OgCfiRowData::SameValue(OgCfiResourceRef resource) { SetRule(resource, OgCfiResourceRule::OfKind(OgCfiResourceRule::kSameValue)); }

void OgCfiRowData::SavedInFrame(OgCfiResourceRef resource, OgCfiFrameRef frame, std::int32_t offset) {
  OgCfiResourceRule rule = OgCfiResourceRule::OfKind(OgCfiResourceRule::kSavedInFrame);
  rule.frame = frame;
  rule.offset = offset;
  SetRule(resource, std::move(rule));
}

void OgCfiRowData::CopyOf(OgCfiResourceRef resource, OgCfiResourceRef other) {
  OgCfiResourceRule rule = OgCfiResourceRule::OfKind(OgCfiResourceRule::kCopyOf);
  rule.other = other;
  SetRule(resource, std::move(rule));
}

void OgCfiRowData::Concat(OgCfiResourceRef resource) { SetRule(resource, OgCfiResourceRule::OfKind(OgCfiResourceRule::kConcat)); }

void OgCfiRowData::Assign(OgCfiResourceRef resource, const OgLocationExprRef& expression) {
  OgCfiResourceRule rule = OgCfiResourceRule::OfKind(OgCfiResourceRule::kAssign);
  rule.expression = expression;
  SetRule(resource, std::move(rule));
}

void OgCfiRowData::RememberState() { saved_.push_back(row_); }

void OgCfiRowData::RestoreState() {
  if (saved_.empty()) FatalGeneralError("OgCfiRowData::RestoreState: No remembered row");
  row_ = std::move(saved_.back());
  saved_.pop_back();
}

// Recording, replay and difference of call-frame rows.
#include "compiler_core/debuginfo/BtRowData.h"

#include "compiler_core/util/FatalGeneralError.h"

#include <string>

bool BtRowData::CfaRule::operator==(const CfaRule& other) const {
  return kind == other.kind && resource == other.resource && offset == other.offset && expression == other.expression;
}

BtRowData::BtRowData(const OgCfiNamesRef& names)
    : names_(names), resources_(names.ResourceCount()), cfas_(names.FrameCount()) {}

void BtRowData::CfaOffset(OgCfiFrameRef frame, OgCfiResourceRef resource, int32_t offset) {
  cfas_.at(frame.Index()) = {CfaRule::kOffset, resource, offset, {}};
}

void BtRowData::CfaExpression(OgCfiFrameRef frame, const OgLocationExprRef& expression) {
  cfas_.at(frame.Index()) = {CfaRule::kExpression, {}, 0, expression};
}

void BtRowData::NoCfa(OgCfiFrameRef frame) { cfas_.at(frame.Index()) = {CfaRule::kNone, {}, 0, {}}; }

void BtRowData::Undefined(OgCfiResourceRef resource) {
  resources_.at(resource.Index()) = {ResourceRule::kUndefined, nullptr};
}

void BtRowData::Value(OgCfiResourceRef resource, const BtCell* cell) {
  resources_.at(resource.Index()) = {ResourceRule::kValue, cell};
}

void BtRowData::Concat(OgCfiResourceRef resource) { resources_.at(resource.Index()) = {ResourceRule::kConcat, nullptr}; }

void BtRowData::TellCfa(uint32_t index, BtRowBuilder& builder) const {
  const CfaRule& rule = cfas_[index];
  OgCfiFrameRef frame = names_.Frame(index);
  switch (rule.kind) {
    case CfaRule::kOffset:
      builder.CfaOffset(frame, rule.resource, rule.offset);
      return;
    case CfaRule::kExpression:
      builder.CfaExpression(frame, rule.expression);
      return;
    case CfaRule::kNone:
      return;
    default:
      FatalGeneralError(("Illegal backtrace cfa rule for " + frame.Name()).c_str());
  }
}

void BtRowData::TellResource(uint32_t index, BtRowBuilder& builder) const {
  const ResourceRule& rule = resources_[index];
  OgCfiResourceRef resource = names_.Resource(index);
  switch (rule.kind) {
    case ResourceRule::kUndefined:
      builder.Undefined(resource);
      return;
    case ResourceRule::kValue:
      builder.Value(resource, rule.cell);
      return;
    case ResourceRule::kConcat:
      builder.Concat(resource);
      return;
    default:
      FatalGeneralError(("Illegal backtrace rule for " + resource.Name()).c_str());
  }
}

void BtRowData::Replay(BtRowBuilder& builder) const {
  // A frame's rule already says where its base resource was.
  std::vector<bool> told(resources_.size(), false);
  for (uint32_t index = 0; index < cfas_.size(); ++index) {
    TellCfa(index, builder);
    OgCfiFrameRef frame = names_.Frame(index);
    if (frame.IsStackFrame() && cfas_[index].kind != CfaRule::kNone && frame.BaseResource())
      told.at(frame.BaseResource().Index()) = true;
  }
  for (uint32_t index = 0; index < resources_.size(); ++index)
    if (!told[index]) TellResource(index, builder);
}

void BtRowData::EmitDifference(const BtRowData& previous, BtRowBuilder& builder) const {
  for (uint32_t index = 0; index < cfas_.size(); ++index)
    if (!(cfas_[index] == previous.cfas_.at(index))) TellCfa(index, builder);
  for (uint32_t index = 0; index < resources_.size(); ++index)
    if (!(resources_[index] == previous.resources_.at(index))) TellResource(index, builder);
  if (valid_ != previous.valid_) builder.SetValid(valid_);
}

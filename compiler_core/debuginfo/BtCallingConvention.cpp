// Recording and replay of a calling convention, and its common part of call frame information.
#include "compiler_core/debuginfo/BtCallingConvention.h"

#include "compiler_core/debuginfo/BtRowExporter.h"
#include "compiler_core/util/FatalGeneralError.h"

int32_t BtConventionDescription::FactorOf(OgCfiFrameRef frame) const {
  auto found = frameFactors.find(frame);
  return found == frameFactors.end() ? stackFactor : found->second;
}

BtCallingConvention::BtCallingConvention(const BtConventionDescription& description)
    : description_(description), initial_(description.names) {}

void BtCallingConvention::CfaOffset(OgCfiFrameRef frame, OgCfiResourceRef resource, int32_t offset) {
  initial_.CfaOffset(frame, resource, offset);
}

void BtCallingConvention::CfaExpression(OgCfiFrameRef frame, const OgLocationExprRef& expression) {
  initial_.CfaExpression(frame, expression);
}

void BtCallingConvention::Undefined(OgCfiResourceRef resource) { initial_.Undefined(resource); }
void BtCallingConvention::Value(OgCfiResourceRef resource, const BtCell* cell) { initial_.Value(resource, cell); }
void BtCallingConvention::Concat(OgCfiResourceRef resource) { initial_.Concat(resource); }

void BtCallingConvention::FrameUsed(OgCfiFrameRef frame) {
  initial_.NoCfa(frame);
  declarations_.push_back({frame, Declaration::kUsed, 0, {}});
}

void BtCallingConvention::FrameNotUsed(OgCfiFrameRef frame) {
  initial_.NoCfa(frame);
  declarations_.push_back({frame, Declaration::kNotUsed, 0, {}});
}

void BtCallingConvention::FrameSize(OgCfiFrameRef frame, int32_t size) {
  declarations_.push_back({frame, Declaration::kSize, size, {}});
}

void BtCallingConvention::FrameBase(OgCfiFrameRef frame, OgCfiResourceRef resource) {
  declarations_.push_back({frame, Declaration::kBase, 0, resource});
}

void BtCallingConvention::Replay(BtCallingConventionBuilder& builder) const {
  for (const Declaration& declaration : declarations_) {
    switch (declaration.type) {
      case Declaration::kUsed:
        builder.FrameUsed(declaration.frame);
        break;
      case Declaration::kNotUsed:
        builder.FrameNotUsed(declaration.frame);
        break;
      case Declaration::kSize:
        builder.FrameSize(declaration.frame, declaration.size);
        break;
      case Declaration::kBase:
        builder.FrameBase(declaration.frame, declaration.base);
        break;
      default:
        FatalGeneralError("Unknown frameinfo type");
    }
  }
  initial_.Replay(builder);
}

const OgCallFrameInfo::CommonRef& BtCallingConvention::Common(bool valid) {
  bool allValid = valid && valid_;
  OgCallFrameInfo::CommonRef& common = commons_[allValid ? 1 : 0];
  if (common) return common;
  const OgCfiNamesRef& names = description_.names;
  OgCallFrameInfoData data(names);
  BtCallingConventionExporter exporter(description_.stackFactor > 0, data);
  Replay(exporter);
  if (!allValid) data.Invalid();
  OgCfiResourceRef returnAddress;
  if (description_.returnAddress >= 0) returnAddress = names.Resource(static_cast<uint32_t>(description_.returnAddress));
  common = OgCallFrameInfo::Common::CreateBase(names, description_.targetResources,
                                               static_cast<uint32_t>(description_.codeAlign), description_.stackFactor,
                                               returnAddress, description_.returnAddressType, data, noAbi_);
  return common;
}

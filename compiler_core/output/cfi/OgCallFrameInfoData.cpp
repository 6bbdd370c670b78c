// Operands are unsigned LEB128 of 32-bit values; a signed offset goes as its two's-complement
// bit pattern, so a negative one takes five bytes.
#include "compiler_core/output/cfi/OgCallFrameInfoData.h"

#include <utility>

#include "compiler_core/diag/FatalGeneralError.h"
#include "compiler_core/output/encoding/OgKobinEncoders.h"

OgCallFrameInfoData::OgCallFrameInfoData(const OgCfiNamesRef& names) : record_(std::make_unique<Record>()) {
  record_->names = names;
}

OgCallFrameInfoData::OgCallFrameInfoData(const OgCallFrameInfoData& other)
    : record_(other.record_ ? std::make_unique<Record>(*other.record_) : nullptr) {}

OgCallFrameInfoData& OgCallFrameInfoData::operator=(OgCallFrameInfoData other) {
  std::swap(record_, other.record_);
  return *this;
}

OgCallFrameInfoData::~OgCallFrameInfoData() = default;

void OgCallFrameInfoData::Put(Opcode opcode) { record_->instructions.Push(opcode); }
void OgCallFrameInfoData::Put(std::uint32_t operand) { OgKobinPutULeb128(operand, record_->instructions); }

void OgCallFrameInfoData::Advance(std::uint32_t codeOffset) {
  Put(kAdvance);
  Put(codeOffset - record_->lastAdvance);
  record_->lastAdvance = codeOffset;
}

void OgCallFrameInfoData::Valid() { Put(kValid); }
void OgCallFrameInfoData::Invalid() { Put(kInvalid); }

void OgCallFrameInfoData::CfaOffset(OgCfiFrameRef frame, OgCfiResourceRef resource, std::int32_t offset) {
  Put(kCfaOffset);
  Put(frame.Index());
  Put(resource.Index());
  Put(static_cast<std::uint32_t>(offset));
}

void OgCallFrameInfoData::Used(OgCfiFrameRef frame) {
  Put(kUsed);
  Put(frame.Index());
}

void OgCallFrameInfoData::CfaExpression(OgCfiFrameRef, const OgLocationExprRef&) {
  FatalGeneralError("OgCallFrameInfoData::CfaExpression: not built yet");
}

void OgCallFrameInfoData::Notused(OgCfiFrameRef frame) {
  Put(kNotused);
  Put(frame.Index());
}

void OgCallFrameInfoData::Undefined(OgCfiResourceRef resource) {
  Put(kUndefined);
  Put(resource.Index());
}

void OgCallFrameInfoData::SameValue(OgCfiResourceRef resource) {
  Put(kSameValue);
  Put(resource.Index());
}

void OgCallFrameInfoData::SavedInFrame(OgCfiResourceRef resource, OgCfiFrameRef frame, std::int32_t offset) {
  Put(kSavedInFrame);
  Put(resource.Index());
  Put(frame.Index());
  Put(static_cast<std::uint32_t>(offset));
}

void OgCallFrameInfoData::CopyOf(OgCfiResourceRef resource, OgCfiResourceRef other) {
  if (resource == other) return SameValue(resource);
  Put(kCopyOf);
  Put(resource.Index());
  Put(other.Index());
}

void OgCallFrameInfoData::Concat(OgCfiResourceRef resource) {
  Put(kConcat);
  Put(resource.Index());
}

void OgCallFrameInfoData::Assign(OgCfiResourceRef, const OgLocationExprRef&) {
  FatalGeneralError("OgCallFrameInfoData::Assign: not built yet");
}

void OgCallFrameInfoData::RememberState() {
  Put(kRememberState);
  ++record_->stateDepth;
}

void OgCallFrameInfoData::RestoreState() {
  Put(kRestoreState);
  --record_->stateDepth;
}

// Operands are unsigned LEB128 of 32-bit values; a signed offset goes as its two's-complement
// bit pattern, so a negative one takes five bytes. Expressions are kept beside the bytes in
// instruction order.
#include "compiler_core/output/cfi/OgCallFrameInfoData.h"

#include <algorithm>
#include <utility>

#include "compiler_core/util/FatalGeneralError.h"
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

void OgCallFrameInfoData::CfaExpression(OgCfiFrameRef frame, const OgLocationExprRef& expression) {
  Put(kCfaExpression);
  Put(frame.Index());
  record_->expressions.push_back(expression);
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

void OgCallFrameInfoData::Assign(OgCfiResourceRef resource, const OgLocationExprRef& expression) {
  Put(kAssign);
  Put(resource.Index());
  record_->expressions.push_back(expression);
}

void OgCallFrameInfoData::RememberState() {
  Put(kRememberState);
  ++record_->stateDepth;
}

void OgCallFrameInfoData::RestoreState() {
  Put(kRestoreState);
  --record_->stateDepth;
}

void OgCallFrameInfoData::Replay(OgCallFrameInfoBuilder& builder) const {
  OgCfiInstructionReader reader(*this);
  for (std::uint32_t offset = reader.Next(builder); offset != OgCfiInstructionReader::kEnd;
       offset = reader.Next(builder))
    builder.Advance(offset);
}

void OgCallFrameInfoData::ReplayOneRow(OgCallFrameInfoRowBuilder& builder) const {
  if (OgCfiInstructionReader(*this).Next(builder) != OgCfiInstructionReader::kEnd)
    FatalGeneralError("More than one row in call frame info data");
}

std::unique_ptr<OgCfiInstructionReader> OgCallFrameInfoData::NewInstructionReader() const {
  return std::make_unique<OgCfiInstructionReader>(*this);
}

bool OgCallFrameInfoData::RecordsEqual(const OgCallFrameInfoData& a, const OgCallFrameInfoData& b) {
  if (a.record_ == b.record_) return true;
  const Record& x = *a.record_;
  const Record& y = *b.record_;
  return x.instructions == y.instructions && x.lastAdvance == y.lastAdvance && x.stateDepth == y.stateDepth &&
         x.expressions == y.expressions;
}

bool OgCallFrameInfoData::RecordLess(const OgCallFrameInfoData& a, const OgCallFrameInfoData& b) {
  if (a.record_ == b.record_) return false;
  const Record& x = *a.record_;
  const Record& y = *b.record_;
  if (x.instructions.Bytes() != y.instructions.Bytes()) return x.instructions.Bytes() < y.instructions.Bytes();
  if (x.lastAdvance != y.lastAdvance) return x.lastAdvance < y.lastAdvance;
  if (x.stateDepth != y.stateDepth) return x.stateDepth < y.stateDepth;
  return std::lexicographical_compare(x.expressions.begin(), x.expressions.end(), y.expressions.begin(),
                                      y.expressions.end());
}

std::uint32_t OgCfiInstructionReader::Operand() {
  const ByteVector& bytes = instructions_;
  std::uint32_t value = 0;
  for (unsigned shift = 0;; shift += 7) {
    if (position_ >= bytes.Size()) FatalGeneralError("OgCfiInstructionReader::Next: Truncated operand");
    const std::uint8_t byte = bytes[position_++];
    value |= static_cast<std::uint32_t>(byte & 0x7F) << (shift % 32);
    if (!(byte & 0x80)) return value;
  }
}

const OgLocationExprRef& OgCfiInstructionReader::NextExpression() {
  if (expressionPosition_ >= expressions_.size()) FatalGeneralError("OgCfiInstructionReader::Next: Missing expression");
  return expressions_[expressionPosition_++];
}

std::uint32_t OgCfiInstructionReader::Next(OgCallFrameInfoRowBuilder& builder) {
  using Data = OgCallFrameInfoData;
  const ByteVector& bytes = instructions_;
  while (position_ < bytes.Size()) {
    switch (bytes[position_++]) {
      case Data::kAdvance:
        offset_ += Operand();
        return offset_;
      case Data::kValid: builder.Valid(); break;
      case Data::kInvalid: builder.Invalid(); break;
      case Data::kSavedInFrame: {
        const OgCfiResourceRef resource = ResourceOperand();
        const OgCfiFrameRef frame = FrameOperand();
        builder.SavedInFrame(resource, frame, static_cast<std::int32_t>(Operand()));
        break;
      }
      case Data::kUndefined: builder.Undefined(ResourceOperand()); break;
      case Data::kSameValue: builder.SameValue(ResourceOperand()); break;
      case Data::kCopyOf: {
        const OgCfiResourceRef resource = ResourceOperand();
        builder.CopyOf(resource, ResourceOperand());
        break;
      }
      case Data::kConcat: builder.Concat(ResourceOperand()); break;
      case Data::kAssign: {
        const OgCfiResourceRef resource = ResourceOperand();
        builder.Assign(resource, NextExpression());
        break;
      }
      case Data::kCfaOffset: {
        const OgCfiFrameRef frame = FrameOperand();
        const OgCfiResourceRef resource = ResourceOperand();
        builder.CfaOffset(frame, resource, static_cast<std::int32_t>(Operand()));
        break;
      }
      case Data::kUsed: builder.Used(FrameOperand()); break;
      case Data::kCfaExpression: {
        const OgCfiFrameRef frame = FrameOperand();
        builder.CfaExpression(frame, NextExpression());
        break;
      }
      case Data::kNotused: builder.Notused(FrameOperand()); break;
      case Data::kRememberState: builder.RememberState(); break;
      case Data::kRestoreState: builder.RestoreState(); break;
      default: FatalGeneralError("Unknown operator");
    }
  }
  return kEnd;
}

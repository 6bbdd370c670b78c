// Call frame information stored as a compact byte encoding over a names table: each builder
// call appends an opcode and its operands, resources and frames by their indices.
#pragma once

#include <cstdint>
#include <memory>

#include "compiler_core/output/cfi/OgCallFrameInfoBuilder.h"
#include "compiler_core/output/encoding/ByteVector.h"

class OgCallFrameInfoData : public OgCallFrameInfoBuilder {
 public:
  enum Opcode : std::uint8_t {
    kAdvance = 0, kValid, kInvalid, kSavedInFrame, kUndefined, kSameValue, kCopyOf, kConcat,
    kAssign, kCfaOffset, kUsed, kCfaExpression, kNotused, kRememberState, kRestoreState,
  };

  // An object without a record; it must be assigned before any other use.
  OgCallFrameInfoData() = default;
  explicit OgCallFrameInfoData(const OgCfiNamesRef& names);
  OgCallFrameInfoData(const OgCallFrameInfoData& other);
  OgCallFrameInfoData& operator=(OgCallFrameInfoData other);
  ~OgCallFrameInfoData() override;

  void Advance(std::uint32_t codeOffset) override;
  void Valid() override;
  void Invalid() override;
  void CfaOffset(OgCfiFrameRef frame, OgCfiResourceRef resource, std::int32_t offset) override;
  void Used(OgCfiFrameRef frame) override;
  void CfaExpression(OgCfiFrameRef frame, const OgLocationExprRef& expression) override;
  void Notused(OgCfiFrameRef frame) override;
  void Undefined(OgCfiResourceRef resource) override;
  void SameValue(OgCfiResourceRef resource) override;
  void SavedInFrame(OgCfiResourceRef resource, OgCfiFrameRef frame, std::int32_t offset) override;
  // Copying a resource to itself is recorded as this object's SameValue.
  void CopyOf(OgCfiResourceRef resource, OgCfiResourceRef other) override;
  void Concat(OgCfiResourceRef resource) override;
  void Assign(OgCfiResourceRef resource, const OgLocationExprRef& expression) override;
  void RememberState() override;
  void RestoreState() override;

  const ByteVector& Instructions() const { return record_->instructions; }
  std::uint32_t LastAdvance() const { return record_->lastAdvance; }
  std::int32_t StateDepth() const { return record_->stateDepth; }
  const OgCfiNamesRef& Names() const { return record_->names; }

 private:
  struct Record {
    ByteVector instructions;
    std::uint32_t lastAdvance = 0;
    std::int32_t stateDepth = 0;
    OgCfiNamesRef names;
  };

  void Put(Opcode opcode);
  void Put(std::uint32_t operand);

  std::unique_ptr<Record> record_;
};

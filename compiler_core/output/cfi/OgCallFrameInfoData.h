// Call frame information stored as a compact byte encoding over a names table: each builder
// call appends an opcode and its operands, resources and frames by their indices, and
// expressions beside the bytes. A reader replays the encoding onto any builder.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "compiler_core/output/cfi/OgCallFrameInfoBuilder.h"
#include "compiler_core/output/encoding/ByteVector.h"

class OgCfiInstructionReader;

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

  // The same calls, with absolute advances rebuilt from the stored distances.
  void Replay(OgCallFrameInfoBuilder& builder) const;
  // For instructions that hold exactly one row; an advance among them stops the run.
  void ReplayOneRow(OgCallFrameInfoRowBuilder& builder) const;
  std::unique_ptr<OgCfiInstructionReader> NewInstructionReader() const;

  const ByteVector& Instructions() const { return record_->instructions; }
  const std::vector<OgLocationExprRef>& Expressions() const { return record_->expressions; }
  std::uint32_t LastAdvance() const { return record_->lastAdvance; }
  std::int32_t StateDepth() const { return record_->stateDepth; }
  const OgCfiNamesRef& Names() const { return record_->names; }

  // Content comparison of the records: the instruction bytes, the last advance, the state
  // depth and the expressions. The names tables are compared by their owners.
  static bool RecordsEqual(const OgCallFrameInfoData& a, const OgCallFrameInfoData& b);
  static bool RecordLess(const OgCallFrameInfoData& a, const OgCallFrameInfoData& b);

 private:
  struct Record {
    ByteVector instructions;
    std::vector<OgLocationExprRef> expressions;
    std::uint32_t lastAdvance = 0;
    std::int32_t stateDepth = 0;
    OgCfiNamesRef names;
  };

  void Put(Opcode opcode);
  void Put(std::uint32_t operand);

  std::unique_ptr<Record> record_;
};

// A cursor over the instructions of one record, which must outlive it.
class OgCfiInstructionReader {
 public:
  static constexpr std::uint32_t kEnd = 0xFFFFFFFF;

  explicit OgCfiInstructionReader(const OgCallFrameInfoData& data)
      : OgCfiInstructionReader(data.Instructions(), data.Expressions(), data.Names()) {}
  // Over instructions held elsewhere; they and the expressions must outlive the reader.
  OgCfiInstructionReader(const ByteVector& instructions, const std::vector<OgLocationExprRef>& expressions,
                         const OgCfiNamesRef& names)
      : instructions_(instructions), expressions_(expressions), names_(names) {}

  // Replays instructions onto the builder up to the next advance and answers the code offset
  // it moves to, or kEnd once the instructions are exhausted.
  std::uint32_t Next(OgCallFrameInfoRowBuilder& builder);

 private:
  std::uint32_t Operand();
  OgCfiResourceRef ResourceOperand() { return names_.Resource(Operand()); }
  OgCfiFrameRef FrameOperand() { return names_.Frame(Operand()); }
  const OgLocationExprRef& NextExpression();

  const ByteVector& instructions_;
  const std::vector<OgLocationExprRef>& expressions_;
  std::size_t position_ = 0;
  std::size_t expressionPosition_ = 0;
  OgCfiNamesRef names_;
  std::uint32_t offset_ = 0;
};

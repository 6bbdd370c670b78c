// The call-frame directive calls of the parser applied through the process-wide builders,
// and the assembler as the builders' output: messages at the line being read, segments,
// local labels, and the statement actions that tie rows to code offsets.
#pragma once

#include "compiler_core/assembler/AcCfiBuilders.h"
#include "compiler_core/assembler/AcCfiLine.h"
#include "compiler_core/output/cfi/ACfiOutput.h"

class ACfiBlockBuilder;

class AcCfiDirectives final : public AcCfiBuilders, public ACfiOutput {
public:
  bool Apply(AcCfiCall& call) override;
  void Reset() override;

  void Error(const std::string& text) override { AcCfiBuilders::Error(text); }
  void SetStatementAction(StatementAction action, ACfiDataBlock* block) override { pending_ = {action, block}; }
  void EmitFunctionCfi(const OgCallFrameInfo& information, uint32_t firstOffset, void* sink,
                       const std::string& function) override;
  void EmitPickerCfi(const OgCallFrameInfo& information, uint32_t firstOffset, void* sink,
                     const std::string& function) override;
  void EmitConditionalCfi(const OgCallFrameInfo& information, uint32_t firstOffset, void* sink,
                          const std::string& function, const std::vector<ConditionLabel>& labels) override;
  void ResetStatementRecord() override {}
  void EmitCall(void*, const std::string&, const std::string&, OgCfiFrameRef, int32_t) override {}
  void EmitNoCall(void*, const std::string&, OgCfiFrameRef, int32_t) override {}
  bool SegmentTypeByName(const std::string& name, int32_t& type) override;
  bool LocalLabel(const std::string& name, uint32_t& offset, int32_t& segment) override;
  std::string CurrentSegmentName() override;
  int32_t CurrentSegment() override;
  int32_t CurrentSegmentPart() override { return CurrentSegment(); }

private:
  ACfiBlockBuilder* OpenBuilder(AcCfiBlock block);
  bool Rule(AcCfiCall& call);
  // The rule's expression as a location expression; false when a name in it was refused.
  bool Evaluate(const ApCfiExprNode& node, OgLocationExprRef& out);

  AcCfiLine::Action pending_;
  // The segment the open data blocks began in.
  int32_t dataSegment_ = -1;
};

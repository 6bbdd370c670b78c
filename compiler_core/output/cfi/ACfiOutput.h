// What the call-frame directive builders see of the assembler: where their errors go, the
// statements whose code offsets the data blocks need, and where finished call frame
// information, calls and segments are handed over.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "compiler_core/output/cfi/CfiDirectiveReport.h"
#include "compiler_core/output/cfi/OgCallFrameInfo.h"

class ACfiDataBlock;

// Reports a directive's error at the statement being read and counts it.
class ACfiErrorStream : public CfiDirectiveReport {
 public:
  void ErrorString(const std::string& text) { Error(text); }
};

class ACfiOutput : public ACfiErrorStream {
 public:
  // Called with the block, the code offset of the statement and the statement's sink when the
  // assembler places the statement being read; one pending action per statement.
  using StatementAction = void (*)(ACfiDataBlock* block, std::uint32_t offset, void* sink);

  struct ConditionLabel {
    std::string name;
    std::uint32_t offset = 0;
    std::int32_t segment = -1;
  };

  virtual void SetStatementAction(StatementAction action, ACfiDataBlock* block) = 0;
  virtual void EmitFunctionCfi(const OgCallFrameInfo& information, std::uint32_t firstOffset, void* sink,
                               const std::string& function) = 0;
  virtual void EmitPickerCfi(const OgCallFrameInfo& information, std::uint32_t firstOffset, void* sink,
                             const std::string& function) = 0;
  virtual void EmitConditionalCfi(const OgCallFrameInfo& information, std::uint32_t firstOffset, void* sink,
                                  const std::string& function, const std::vector<ConditionLabel>& labels) = 0;
  virtual void ResetStatementRecord() = 0;
  virtual void EmitCall(void* sink, const std::string& caller, const std::string& callee, OgCfiFrameRef frame,
                        std::int32_t frameSize) = 0;
  virtual void EmitNoCall(void* sink, const std::string& name, OgCfiFrameRef frame, std::int32_t frameSize) = 0;
  // The segment's type; false when there is no such segment.
  virtual bool SegmentTypeByName(const std::string& name, std::int32_t& type) = 0;
  // True only for a label defined in this module.
  virtual bool LocalLabel(const std::string& name, std::uint32_t& offset, std::int32_t& segment) = 0;
  virtual std::string CurrentSegmentName() = 0;
  // -1 when no segment is current.
  virtual std::int32_t CurrentSegment() = 0;
  virtual std::int32_t CurrentSegmentPart() = 0;
};

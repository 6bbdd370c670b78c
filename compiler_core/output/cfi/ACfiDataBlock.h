// A data block of the call-frame directives: the rows of one stretch of code over a common
// block, each tied to the code offset of the statement that carried its directive. When the
// statement after its end is placed, the block hands its call frame information, calls and
// functions without calls to the assembler's output.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "compiler_core/output/cfi/ACfiBlock.h"
#include "compiler_core/output/cfi/ACfiCommonBlock.h"
#include "compiler_core/output/cfi/OgCfiRowData.h"

class ACfiDataBlock final : public ACfiBlock {
 public:
  ACfiDataBlock(std::string name, ACfiCommonBlock& common, std::int32_t segmentPart, ACfiOutput& out);
  ~ACfiDataBlock() override;

  // Opens a row: each rule directive gives one.
  OgCallFrameInfoData& Rows() override;
  ACfiNamesBlock& NamesBlock() const override { return common_.NamesBlock(); }
  void MarkUndefined(const ACfiResourceRecord& resource) override { ruleMaps_.back().MarkUndefined(resource); }
  void MarkDefined(const ACfiResourceRecord& resource) override { ruleMaps_.back().MarkDefined(resource); }
  void MarkConcat(const ACfiResourceRecord& resource) override { ruleMaps_.back().MarkConcat(resource); }
  std::int32_t DataAlignment() override { return common_.DataAlignment(); }
  std::uint32_t CodeAlignment() override { return common_.CodeAlignment(); }

  bool HasFunction() const { return functionSet_; }
  void SetFunction(const std::string& name);
  void RememberRuleState();
  void RestoreRuleState();
  bool HasRememberedState() const { return depth_ > 0; }
  bool IsPicker() const { return picker_; }
  void SetPicker() { picker_ = true; }
  bool IsConditional() const { return conditional_; }
  void SetConditional(const std::vector<std::string>& labels);
  // False when no frame size is known here.
  bool AddCall(const std::string& caller, const std::string& callee);
  void AddNoCall(const std::string& name);
  // The block's end was accepted: it emits once the statement after it is placed.
  void Close() { closed_ = true; }
  std::int32_t RowCount() const { return rowCount_; }

  // Forgets which segment part recorded offsets last, for a new run.
  static void ResetRun();
  // The statement action the data builder hands the output.
  static void CodeOffsetReached(ACfiDataBlock* block, std::uint32_t offset, void* sink);

 private:
  struct Call {
    std::string caller;
    std::string callee;
    std::int32_t frameSize;
  };

  void Reached(std::uint32_t offset, void* sink);
  void Emit();
  // Replays the rows up to the current one, noting the largest frame size.
  void ReplayFrameSizes();
  // The offset of the first frame's rule, when it is register + offset.
  bool FrameSize(std::int32_t& size) const;

  ACfiCommonBlock& common_;
  std::int32_t segmentPart_;
  ACfiOutput& out_;
  std::string function_;
  bool functionSet_ = false;
  std::int32_t rowCount_ = 0;
  std::vector<std::uint32_t> offsets_;
  void* sink_ = nullptr;
  std::int32_t depth_ = 0;
  std::vector<std::string> labels_;
  bool firstOffset_ = true;
  std::vector<ACfiRuleMap> snapshots_;
  std::vector<ACfiRuleMap> ruleMaps_;
  std::unique_ptr<OgCfiInstructionReader> cursor_;
  std::unique_ptr<OgCfiRowData> rules_;
  std::uint32_t replayed_ = 0;
  std::int32_t largestFrame_ = 0;
  std::vector<Call> calls_;
  std::vector<std::string> noCalls_;
  bool error_ = false;
  bool picker_ = false;
  bool conditional_ = false;
  bool closed_ = false;
};

// The optimizer's one target-settings object: filled by the target through the setup
// accessor before the command line is read, read-only afterwards.
#pragma once

#include "compiler_core/optimizer/entry/GoLoopIdiomDescriptor.h"
#include "compiler_core/optimizer/entry/GoTargetSettings.h"

#include <array>
#include <deque>
#include <map>
#include <memory>

class GoTargetSettingsImpl final : public GoTargetSettings {
public:
  GoTargetSettingsImpl();
  ~GoTargetSettingsImpl() override;

  bool MatchLoopIdiom(const GoLoopIdiomCandidate& query, GoLoopIdiomMatch& result) const override;
  bool IsOperationSupported(int32_t kind, PaType* resultType, PaType* operandType) const override;
  bool HasOperationEntries() const override { return operationEntries_; }
  bool HasBitFieldEntries() const override { return bitFieldEntries_; }
  bool HasKind7Feature() const override { return kind7Feature_; }
  bool KindFourFeature(bool goalAboveSize) const override {
    return goalAboveSize ? kind4Feature_ : kind4FeatureForSize_;
  }
  GoLoopIdiomDescriptor& AddLoopIdiom(const GoLoopIdiomDescriptor& descriptor) override;
  void EnableFlag(int32_t n) override { GoFlagSet(flags_, n); }
  void SetOperationTable(int32_t kind, const GoTypeCodeSet& types, const GoMemorySet& memories) override;
  void SetOperationMemory(int32_t kind, const GoMemorySet& memories) override { memoryTable_[kind] = memories; }
  void SetOperationTypes(int32_t kind, const GoTypeCodeSet& types) override;
  void AddOperationType(int32_t kind, uint16_t typeCode) override;
  void SetKindFeature(int32_t kind) override;
  void SetKindFeatureForSize(int32_t kind) override;
  const GoFlagArray& Flags() const override { return flags_; }
  void DisableFlag(int32_t n) override { GoFlagClear(flags_, n); }
  bool OperationAllowed(int32_t kind, int32_t value) const override;
  void SetKeyKind(int32_t key, int32_t kind) override { keyKinds_[key] = kind; }
  bool HasLoopIdioms() const override { return loopIdioms_; }
  bool WantsReadModifyWrite() const override { return readModifyWrite_; }
  void SetReadModifyWrite(bool on) override { readModifyWrite_ = on; }
  // Whether the lowest address holds the least significant byte of a value.
  bool IsLittleEndian() const { return littleEndian_; }
  void SetLittleEndian(bool on) { littleEndian_ = on; }
  bool SwitchStyleWarns() const override { return switchStyleSet_ && switchStyle_ == 0; }
  bool SwitchStyleErrs() const override { return switchStyleSet_ && switchStyle_ != 0; }
  void SetSwitchStyle(int32_t value) override;
  bool FindKeyKind(int32_t key, int32_t& kind) const override;
  void SetUnrollMaxSize(int32_t value) override { unrollMaxSize_ = value; }
  void SetUnrollMaxTimes(int32_t value) override { unrollMaxTimes_ = value; }
  void SetThirdLimit(int32_t value) override { thirdLimit_ = value; }
  void SetFourthLimit(int32_t value) override { fourthLimit_ = value; }
  void SetFifthLimit(int32_t value) override { fifthLimit_ = value; }
  void SetInlineGrowth(int32_t value) override { inlineGrowth_ = value; }
  void SetAlfByte(int32_t value) override { alfByte_ = value; }
  void SetTargetControl(GoTargetControl* control) override;
  void AddPragmaWords(const std::vector<std::string>& words) override;
  int32_t UnrollMaxSize(const GoFunction& function) const override;
  int32_t UnrollMaxTimes(const GoFunction& function) const override;
  int32_t ThirdLimit(const GoFunction*) const override { return thirdLimit_; }
  int32_t FourthLimit(const GoFunction& function) const override;
  int32_t FifthLimit(const GoFunction*) const override { return fifthLimit_; }
  int32_t InlineGrowth(const GoFunction& function) const override;
  int32_t AlfByte() const override { return alfByte_; }
  GoTargetControl& TargetControl() const override { return *targetControl_; }

  bool IsPragmaWord(const std::string& word) const { return pragmaWords_.count(word) != 0; }
  bool SwitchStyleSet() const { return switchStyleSet_; }

private:
  // Marks which kind of operation entries exist after a table change.
  void NoteTableEntry(int32_t kind);

  GoFlagArray flags_{};
  std::map<int32_t, GoTypeCodeSet> typeTable_;
  std::map<int32_t, GoMemorySet> memoryTable_;
  // Deques keep the stored copies in place while the target goes on registering.
  std::array<std::deque<GoLoopIdiomDescriptor>, kGoLoopIdiomKinds> idioms_;
  std::map<int32_t, int32_t> keyKinds_;
  bool operationEntries_ = false;
  bool bitFieldEntries_ = false;
  bool kind7Feature_ = false;
  bool kind4Feature_ = false;
  bool kind4FeatureForSize_ = false;
  bool loopIdioms_ = false;
  bool readModifyWrite_ = false;
  bool littleEndian_ = true;
  bool switchStyleSet_ = false;
  int32_t switchStyle_ = 0;
  int32_t unrollMaxSize_ = 25;
  int32_t unrollMaxTimes_ = 3;
  int32_t thirdLimit_ = 50;
  int32_t fourthLimit_ = 64;
  int32_t fifthLimit_ = 8;
  int32_t inlineGrowth_ = 2;
  int32_t alfByte_ = 1;
  std::unique_ptr<GoTargetControl> targetControl_;
  std::set<std::string> pragmaWords_;
};

// The face the target sees of the optimizer while the setup runs, before the command line is
// read: it registers operation tables and loop idioms, switches transformations on or off,
// sets limits, its own #pragma optimize words and its target control. Operators arrive in the
// target's numbering and reach the settings as node kinds.
#pragma once

#include "compiler_core/optimizer/entry/GoTargetSettings.h"

#include <cstdint>
#include <string>
#include <vector>

class ClArgBase;
class GoLoopIdiomDescriptor;
class GoTargetSettingsImpl;

class GoSetupAccessor {
public:
  virtual ~GoSetupAccessor() = default;
  virtual GoLoopIdiomDescriptor& AddLoopIdiom(int32_t kind, int32_t routine, uint16_t typeCode,
                                              uint16_t countTypeCode, int32_t countMultiplier) = 0;
  virtual GoLoopIdiomDescriptor& AddLoopIdiom(int32_t kind, int32_t routine, uint16_t typeCode1,
                                              uint16_t typeCode2, uint16_t typeCode3, uint16_t memory1,
                                              uint16_t memory2, uint16_t memory3) = 0;
  virtual GoLoopIdiomDescriptor& AddLoopIdiom(int32_t kind, int32_t routine, uint16_t typeCode1,
                                              uint16_t typeCode2, uint16_t typeCode3, uint16_t memory1,
                                              uint16_t memory2) = 0;
  virtual GoLoopIdiomDescriptor& AddLoopIdiom(int32_t kind, int32_t routine, uint16_t typeCode1,
                                              uint16_t typeCode2, uint16_t typeCode3, uint16_t memory1) = 0;
  virtual void EnableFlag(int32_t n) = 0;
  virtual void SetOperationTable(int32_t op, const GoTypeCodeSet& types, const GoMemorySet& memories) = 0;
  virtual void SetOperationMemory(int32_t op, const GoMemorySet& memories) = 0;
  virtual void SetOperationTypes(int32_t op, const GoTypeCodeSet& types) = 0;
  virtual void AddOperationType(int32_t op, uint16_t typeCode) = 0;
  virtual void SetKindFeature(int32_t op) = 0;
  virtual void SetKindFeatureForSize(int32_t op) = 0;
  virtual void DisableFlag(int32_t n) = 0;
  virtual void SetKeyKind(int32_t key, int32_t op) = 0;
  // Chip sizes 0-3 set the unrolling and inlining limits together.
  virtual void SetChipSize(int32_t chipSize) = 0;
  // The confirmation pair of GoUnrollController.h.
  virtual void SetUnrollMaxSize(int32_t value, uint32_t confirmation1, uint32_t confirmation2) = 0;
  virtual void SetUnrollMaxTimes(int32_t value, uint32_t confirmation1, uint32_t confirmation2) = 0;
  virtual void SetThirdLimit(int32_t value) = 0;
  virtual void SetFourthLimit(int32_t value) = 0;
  virtual void SetFifthLimit(int32_t value) = 0;
  // Takes ownership.
  virtual void SetTargetControl(GoTargetControl* control) = 0;
  virtual void AddPragmaWords(const std::vector<std::string>& words) = 0;
  // Must come before the command line is parsed: the deprecated level options then warn
  // (style 0) or are errors, and disappear from the usage listing.
  virtual bool SetSwitchStyle(int32_t style) = 0;
  virtual void SetAlfByte(int32_t value) = 0;
  // The number the target setup gives every component before the parse.
  virtual void SetVariantNumber(int32_t variant) = 0;
};

class GoSetupAccessorConcrete final : public GoSetupAccessor {
public:
  // Switches off the transformations a target must ask for.
  GoSetupAccessorConcrete(GoTargetSettings& settings, ClArgBase* sizeLevel, ClArgBase* speedLevel);

  GoLoopIdiomDescriptor& AddLoopIdiom(int32_t kind, int32_t routine, uint16_t typeCode, uint16_t countTypeCode,
                                      int32_t countMultiplier) override;
  GoLoopIdiomDescriptor& AddLoopIdiom(int32_t kind, int32_t routine, uint16_t typeCode1, uint16_t typeCode2,
                                      uint16_t typeCode3, uint16_t memory1, uint16_t memory2,
                                      uint16_t memory3) override;
  GoLoopIdiomDescriptor& AddLoopIdiom(int32_t kind, int32_t routine, uint16_t typeCode1, uint16_t typeCode2,
                                      uint16_t typeCode3, uint16_t memory1, uint16_t memory2) override;
  GoLoopIdiomDescriptor& AddLoopIdiom(int32_t kind, int32_t routine, uint16_t typeCode1, uint16_t typeCode2,
                                      uint16_t typeCode3, uint16_t memory1) override;
  void EnableFlag(int32_t n) override;
  void SetOperationTable(int32_t op, const GoTypeCodeSet& types, const GoMemorySet& memories) override;
  void SetOperationMemory(int32_t op, const GoMemorySet& memories) override;
  void SetOperationTypes(int32_t op, const GoTypeCodeSet& types) override;
  void AddOperationType(int32_t op, uint16_t typeCode) override;
  void SetKindFeature(int32_t op) override;
  void SetKindFeatureForSize(int32_t op) override;
  void DisableFlag(int32_t n) override;
  void SetKeyKind(int32_t key, int32_t op) override;
  void SetChipSize(int32_t chipSize) override;
  void SetUnrollMaxSize(int32_t value, uint32_t confirmation1, uint32_t confirmation2) override;
  void SetUnrollMaxTimes(int32_t value, uint32_t confirmation1, uint32_t confirmation2) override;
  void SetThirdLimit(int32_t value) override;
  void SetFourthLimit(int32_t value) override;
  void SetFifthLimit(int32_t value) override;
  void SetTargetControl(GoTargetControl* control) override;
  void AddPragmaWords(const std::vector<std::string>& words) override;
  bool SetSwitchStyle(int32_t style) override;
  void SetAlfByte(int32_t value) override;
  void SetVariantNumber(int32_t variant) override { variantNumber_ = variant; }

  int32_t VariantNumber() const { return variantNumber_; }

private:
  GoTargetSettingsImpl* settings_;
  ClArgBase* sizeLevel_;
  ClArgBase* speedLevel_;
  int32_t variantNumber_ = 0;
};

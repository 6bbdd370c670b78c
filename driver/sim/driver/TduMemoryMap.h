// The memory map: which address ranges of which zones exist and how they may be accessed.
// Ranges come from the device description's "Memory" entries, from the loaded debug
// file's segments and from manual ranges of the memory access setup; Apply merges the
// chosen ones into the active list that the access checks look up.
#pragma once

#include "driver/sim/core/TdAccessFeatures.h"
#include "driver/sim/driver/DbuMemoryMapApi.h"
#include "driver/sim/driver/TduMemoryRange.h"

#include <cstdint>
#include <string>
#include <vector>

class IfPersistentStorage;
class TduDriverServices;

// Costs a check found for the accessed bytes.
struct TduAccessCosts {
  uint32_t sequentialRead = 1;
  uint32_t sequentialWrite = 1;
  uint32_t nonSequentialRead = 1;
  uint32_t nonSequentialWrite = 1;
  uint32_t busWidth = 3;
};

// The device description's ranges.
class TduMemoryMap {
public:
  explicit TduMemoryMap(TduDriverServices& driver) : driver_(driver) {}
  virtual ~TduMemoryMap() = default;

  // Loads the device ranges and rebuilds the device check list (empty when two overlap).
  void Load(uint32_t modelLevel);
  // False while the check list is empty.
  bool IsOutsideDeviceRanges(const TdLocation& location) const;
  void LoadDeviceRanges(uint32_t modelLevel);
  virtual void AfterLoad() {}

protected:
  TduDriverServices& driver_;
  std::vector<TduMemoryRange> deviceRanges_;
  TduRangeList deviceCheckList_;
};

class TduMemoryMapSim final : public TduMemoryMap, public DbuMemoryMapApi, public TdMemoryMapChecks {
public:
  explicit TduMemoryMapSim(TduDriverServices& driver) : TduMemoryMap(driver) {}

  int Init() { return 0; }
  void SetFirstZone(uint32_t id) { firstZone_ = id; }
  void SetLastZone(uint32_t id) { lastZone_ = id; }
  // The debug file's segments after a download, with the device's own areas `given`.
  void LoadSegments(const std::vector<TduMemoryRange>& given);
  bool IsEnabled() const override { return useAutoRanges_ || useManualRanges_; }
  int16_t CheckRead(TdState& state, const TdLocation& location, uint32_t bytes) override;
  int16_t CheckWrite(TdState& state, const TdLocation& location, uint32_t bytes) override;
  // May not return: with the action "log and stop" a violation ends the step.
  int16_t CheckReadCosts(TdState& state, const TdLocation& location, uint32_t bytes, TduAccessCosts& costs);
  int16_t CheckWriteCosts(TdState& state, const TdLocation& location, uint32_t bytes, TduAccessCosts& costs);
  void UseManualRanges() { useManualRanges_ = 1; }
  bool DisableRanges() {
    useManualRanges_ = 0;
    useAutoRanges_ = 0;
    return false;
  }
  // In the "MemoryMap" section of `storage`; false without storage, and on save without
  // manual ranges or on load without "Count".
  bool SaveSettings(IfPersistentStorage* storage) const;
  bool LoadSettings(IfPersistentStorage* storage);
  virtual bool AcceptSegment(const TduMemoryRange&) { return true; }
  void SetModelLevel(uint32_t level) { modelLevel_ = level; }
  uint32_t ModelLevel() const { return modelLevel_; }

  uint32_t GetFirstZone() const override { return firstZone_; }
  uint32_t GetLastZone() const override { return lastZone_; }
  void SetUseManualRanges(uint8_t on) override { useManualRanges_ = on; }
  void SetUseAutoRanges(uint8_t on) override { useAutoRanges_ = on; }
  void SetAutoSource(uint32_t source) override { autoSource_ = source; }
  void SetCheckTypeViolation(uint8_t on) override { checkTypeViolation_ = on; }
  void SetCheckUnspecified(uint8_t on) override { checkUnspecified_ = on; }
  void SetAction(uint32_t action) override { action_ = action; }
  uint8_t GetUseManualRanges() const override { return useManualRanges_; }
  uint8_t GetUseAutoRanges() const override { return useAutoRanges_; }
  uint32_t GetAutoSource() const override { return autoSource_; }
  uint8_t GetCheckTypeViolation() const override { return checkTypeViolation_; }
  uint8_t GetCheckUnspecified() const override { return checkUnspecified_; }
  uint32_t GetAction() const override { return action_; }
  int GetManualRanges(std::vector<TduMemoryRange>& out) const override;
  int GetDeviceRanges(std::vector<TduMemoryRange>& out) const override;
  int GetSegmentRanges(std::vector<TduMemoryRange>& out) const override;
  int SetManualRanges(const std::vector<TduMemoryRange>& ranges) override;
  int Apply() override;

  const TduRangeList& ActiveList() const { return active_; }

private:
  void InsertSegment(const TduMemoryRange& range);
  void MergeSegments();
  TduMemoryRange SegmentRange(uint32_t zone, uint64_t start, uint64_t end, uint32_t attribute) const;
  // Inserts the automatic source's ranges; false on an overlap.
  bool InsertAutomaticRanges();
  int16_t Check(bool isRead, TdState& state, const TdLocation& location, uint32_t bytes, TduAccessCosts& costs);
  void Report(const std::string& message);

  uint32_t modelLevel_ = 0;
  uint8_t useAutoRanges_ = 0;
  uint32_t autoSource_ = 0;
  uint8_t useManualRanges_ = 0;
  uint8_t checkTypeViolation_ = 1;
  uint8_t checkUnspecified_ = 1;
  uint32_t action_ = 1;
  uint32_t firstZone_ = 0;
  uint32_t lastZone_ = 0;
  uint8_t segmentsLoaded_ = 0;
  std::vector<TduMemoryRange> segmentRanges_;
  std::vector<TduMemoryRange> manualRanges_;
  TduRangeList active_;
};

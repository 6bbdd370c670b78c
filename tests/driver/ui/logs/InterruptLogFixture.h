// The process's interrupt log keeper over a linked stand-in driver (clock, cycle counter,
// interrupt list and the log switch it is given), with the feature's manager, storage on,
// and records queued and merged in one step.
#pragma once

#include "driver/framework/DbuCyclesAndTime.h"
#include "driver/framework/DbuDriverLink.h"
#include "driver/ui/loadtime/DbuFeatureManagers.h"
#include "driver/ui/logs/DbuInterruptLogKeeper.h"
#include "platform/orvikcore/IfPersistentStorage.h"

#include <gtest/gtest.h>

#include <vector>

// Answers come from plain fields that a test may change at any time, and the log switches it
// receives are kept in order for the test to compare.
class InterruptLogDriver final : public DbuDriverLink {
public:
  uint64_t GetClockFrequency() override { return clock; }
  uint64_t GetCycleCounter() override { return cycles; }
  void GetAllInterrupts(std::vector<IdText>& list) override { list = interrupts; }
  bool IsVectorAddress(uint64_t) override { return false; }
  // Appends instead of overwriting, so a repeated switch would show: {true, false} means on once
  // and off once.
  void SendInterruptLogs(bool on) override { switches.push_back(on); }
  void SendDataLogs(bool) override {}
  void SendEventLogs(bool) override {}

  // At 1 MHz one cycle is one microsecond, so a record at 100 prints as 100.000us.
  uint64_t clock = 1000000;
  uint64_t cycles = 0;
  std::vector<IdText> interrupts;
  std::vector<bool> switches;
};

constexpr uint8_t kExactWithAddress = kInterruptExactTime | kInterruptAddressValid;

// Status and flags share one byte. The default flags mark an exact time and a valid address;
// passing 0 gives an approximate time without an address.
inline DbuInterruptLog InterruptRecord(uint64_t time, uint16_t id, uint8_t status, uint8_t flags = kExactWithAddress,
                                       uint32_t address = 0) {
  return DbuInterruptLog{time, address, id, static_cast<uint8_t>(status | flags), 0};
}

inline DbuInterruptLog OverflowRecord(uint64_t time) { return DbuInterruptLog{time, 0, 0, kInterruptOverflow, 0}; }

class InterruptLogFixture : public ::testing::Test {
protected:
  // Storage comes first because the keeper reads its settings when it is created.
  void SetUp() override {
    IfPersistentStorage::SetAvailable(true);
    LinkDriver(&driver);
    DbuCyclesAndTime::SetClockSource(nullptr);
    CreateInterruptLogKeeper();
  }
  void TearDown() override {
    DestroyInterruptLogKeeper();
    UnlinkDriver(&driver);
    DbuCyclesAndTime::ClockChanged();
    IfPersistentStorage::SetAvailable(false);
  }
  DbuInterruptLogKeeper& Keeper() { return *GetInterruptLogKeeper(); }
  // The array is handed over to the queue and not freed here. `records` must not be empty: a
  // fragment of zero records stops a keeper's worker.
  void Merge(const std::vector<DbuInterruptLog>& records) {
    auto* array = new DbuInterruptLog[records.size()];
    std::copy(records.begin(), records.end(), array);
    QueueInterruptFragment(array, static_cast<uint32_t>(records.size()));
    Keeper().WaitUntilMerged();
  }
  // A missing row fails the test without ending it and gives a zeroed record.
  DbuInterruptLog Row(uint64_t row) {
    const DbuInterruptLog* record = nullptr;
    EXPECT_TRUE(Keeper().GetRecordAt(row, record)) << row;
    return record ? *record : DbuInterruptLog{};
  }

  InterruptLogDriver driver;
  DbuInterruptLogFeatureManager manager;
};

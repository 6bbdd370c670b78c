// The process's data log keeper over the test program's symbols (datalog.c) and a linked
// stand-in driver, with the feature's manager and storage on; records are queued and
// merged in one step.
#pragma once

#include "driver/framework/DbuCyclesAndTime.h"
#include "driver/ui/loadtime/DbuFeatureManagers.h"
#include "driver/ui/logs/DbuDataLogKeeper.h"
#include "platform/orvikcore/IfPersistentStorage.h"
#include "platform/orvikcore/IfRunMode.h"
#include "tests/driver/framework/FrameworkTestKernel.h"
#include "tests/driver/ui/logs/InterruptLogFixture.h"

#include <vector>

// Exact time, valid PC, offset and access.
constexpr uint8_t kDataAllValid = kDataExactTime | kDataPcValid | kDataOffsetValid | kDataAccessValid;
constexpr uint8_t kDataTwoBytes = 2 << kDataSizeShift;

inline DbuDataLog DataWrite(uint64_t time, uint8_t id, uint32_t value, uint8_t flags = kDataAllValid | kDataTwoBytes) {
  return DbuDataLog{time, 0x8038, value, 0, id, static_cast<uint8_t>(flags | kDataWrite)};
}

inline DbuDataLog DataRead(uint64_t time, uint8_t id, uint32_t value, uint8_t flags = kDataAllValid | kDataTwoBytes) {
  return DbuDataLog{time, 0x8040, value, 0, id, flags};
}

inline DataLogInfo Variable(const std::string& desc, uint32_t address) {
  DataLogInfo info;
  info.pcSizeInBytes = 3;
  info.baseAddress = address;
  info.desc = desc;
  return info;
}

class DataLogFixture : public FrameworkTest {
protected:
  explicit DataLogFixture(platform::orvikcore::UsingMode mode = platform::orvikcore::UsingMode::Batch) : mode_(mode) {}
  void SetUp() override {
    FrameworkTest::SetUp();
    platform::orvikcore::SetUsingMode(mode_);
    BindWithProgram();
    IfPersistentStorage::SetAvailable(true);
    IfPersistentStorage::Open("Debug")->DeleteSection("DataLog");
    LinkDriver(&driver);
    DbuCyclesAndTime::SetClockSource(nullptr);
    CreateDataLogKeeper();
  }
  void TearDown() override {
    DestroyDataLogKeeper();
    IfPersistentStorage::Open("Debug")->DeleteSection("DataLog");
    UnlinkDriver(&driver);
    DbuCyclesAndTime::ClockChanged();
    IfPersistentStorage::SetAvailable(false);
    FrameworkTest::TearDown();
  }
  DbuDataLogKeeper& Keeper() { return *GetDataLogKeeper(); }
  // Queued as one fragment; merged before the call returns unless `wait` is off.
  void Merge(const std::vector<DbuDataLog>& records, bool wait = true) {
    auto* array = new DbuDataLog[records.size()];
    std::copy(records.begin(), records.end(), array);
    QueueDataLogFragment(array, static_cast<uint32_t>(records.size()));
    if (wait)
      Keeper().WaitUntilMerged();
  }
  DbuDataLog Row(uint64_t row) {
    const DbuDataLog* record = nullptr;
    EXPECT_TRUE(Keeper().GetRecordAt(row, record)) << row;
    return record ? *record : DbuDataLog{};
  }

  InterruptLogDriver driver;
  DbuDataLogFeatureManager manager;

private:
  platform::orvikcore::UsingMode mode_;
};

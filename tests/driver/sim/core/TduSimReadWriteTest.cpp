// The memory access object: the order of its side effects, the value byte order, refused
// accesses that still happen, and the data-log slots.
#include "driver/sim/core/TdStandaloneServices.h"
#include "driver/sim/core/TdState.h"
#include "driver/sim/core/TduSimReadWrite.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Every feature logs its calls into one list, so the order shows.
struct ReadWriteFeatures : TdBreakpointChecks, TdMemoryMapChecks, TdDataCoverageApi, TdDataLogApi {
  std::vector<std::string> calls;
  TdState* state = nullptr;
  bool mapEnabled = false;
  int16_t checkResult = 0;
  bool coverageActive = false;
  std::vector<TdDataLogRecord> records;
  std::vector<TdDataLogRequest> requests;
  int nextSlot = 0;
  bool removeAnswer = true;

  void CheckReadAccess(const TdLocation& l, uint32_t bits) override { Log("break-read", l, bits); }
  void CheckWriteAccess(const TdLocation& l, uint32_t bits) override {
    // A write breakpoint sees the new value.
    uint8_t byte = 0;
    state->Memory().Read(l.address, 1, &byte, true);
    Log("break-write=" + std::to_string(byte), l, bits);
  }
  bool IsEnabled() const override { return mapEnabled; }
  int16_t CheckRead(TdState&, const TdLocation& l, uint32_t bytes) override {
    Log("check-read", l, bytes);
    return checkResult;
  }
  int16_t CheckWrite(TdState&, const TdLocation& l, uint32_t bytes) override {
    Log("check-write", l, bytes);
    return checkResult;
  }
  bool IsActive() const override { return coverageActive; }
  void MarkRead(const TdLocation& l, uint32_t bytes) override { Log("cover-read", l, bytes); }
  void MarkWrite(const TdLocation& l, uint32_t bytes) override { Log("cover-write", l, bytes); }
  void AddRecord(const TdDataLogRecord& r) override {
    calls.push_back("log");
    records.push_back(r);
  }
  int AddSlot(const TdDataLogRequest& r) override {
    requests.push_back(r);
    return nextSlot++;
  }
  bool RemoveSlot(int slot) override {
    calls.push_back("remove " + std::to_string(slot));
    return removeAnswer;
  }

  void Log(const std::string& what, const TdLocation& l, uint32_t size) {
    calls.push_back(what + " " + std::to_string(l.address) + "/" + std::to_string(size));
  }
};

class TduSimReadWriteTest : public ::testing::Test {
protected:
  TduSimReadWriteTest() {
    features.state = &state;
    TdSimComponents components{&state, &features, &features, &features, &features, nullptr};
    EXPECT_EQ(0, readWrite.Init(components));
    readWrite.Start(32);
    state.SetPc(0x8123);
  }

  TdDataLogBreak Slot(uint32_t kind, uint32_t address, uint32_t mask = 0xFFFFFFFF) {
    return {{kTdMemoryZone, address}, kind, mask, "Data Log Read @ 0x" + std::to_string(address) + " extra"};
  }

  TdStandaloneServices services;
  TdState state{services};
  ReadWriteFeatures features;
  TdSimReadWrite readWrite;
};

TEST_F(TduSimReadWriteTest, InitNeedsEveryComponent) {
  TdSimReadWrite other;
  EXPECT_EQ(-1, other.Init({&state, &features, nullptr, &features, &features, nullptr}));
  EXPECT_EQ(-1, other.Init({nullptr, &features, &features, &features, nullptr, nullptr}));
}

TEST_F(TduSimReadWriteTest, WordValuesAreStoredMostSignificantByteFirst) {
  uint32_t value = 0x1234;
  EXPECT_EQ(0, readWrite.WriteMemory(0, 0x0100, 16, value));
  uint8_t bytes[2];
  state.Memory().Read(0x0100, 2, bytes, true);
  EXPECT_EQ(0x12, bytes[0]);
  EXPECT_EQ(0x34, bytes[1]);
  const uint8_t buffer[4] = {0x34, 0x12, 0, 0};  // host order
  readWrite.Write(0, {kTdMemoryZone, 0x0200}, buffer, 16);
  EXPECT_EQ(0x34, buffer[0]);
  uint32_t back = 0;
  readWrite.ReadMemory(0, 0x0200, 16, back);
  EXPECT_EQ(0x1234u, back);
}

TEST_F(TduSimReadWriteTest, SideEffectsRunInTheirFixedOrder) {
  features.mapEnabled = true;
  features.coverageActive = true;
  uint32_t value = 0;
  readWrite.ReadMemory(0, 0x0100, 16, value);
  readWrite.WriteMemory(0, 0x0100, 8, 0x77);
  EXPECT_EQ((std::vector<std::string>{"break-read 256/16", "check-read 256/2", "cover-read 256/2",
                                      "check-write 256/1", "cover-write 256/1", "break-write=119 256/8"}),
            features.calls);
}

TEST_F(TduSimReadWriteTest, SwitchedOffFeaturesAreNotAsked) {
  readWrite.WriteMemory(0, 0x0100, 8, 1);
  EXPECT_EQ(std::vector<std::string>{"break-write=1 256/8"}, features.calls);
}

TEST_F(TduSimReadWriteTest, ARefusedAccessStillHappensAndFails) {
  features.mapEnabled = true;
  features.checkResult = -1;
  EXPECT_EQ(-1, readWrite.WriteMemory(0, 0x0300, 8, 0x42));
  uint32_t value = 0;
  EXPECT_EQ(-1, readWrite.ReadMemory(0, 0x0300, 8, value));
  EXPECT_EQ(0x42u, value);
}

TEST_F(TduSimReadWriteTest, DataLogSlotsRecordMatchingAccesses) {
  readWrite.SetDataLogging(true);
  ASSERT_EQ(0, readWrite.AddDataLog(Slot(TduSimReadWrite::kDataLogRead, 0x0100)));
  ASSERT_EQ(0, readWrite.AddDataLog(Slot(TduSimReadWrite::kDataLogWrite, 0x0101)));
  ASSERT_EQ(0, readWrite.AddDataLog(Slot(TduSimReadWrite::kDataLogReadWrite, 0x0102, 0x0F)));
  EXPECT_EQ("0x256", features.requests[0].locationText);
  EXPECT_EQ(4u, features.requests[0].addressSize);
  EXPECT_EQ(0x0100u, features.requests[0].address);

  uint32_t value = 0;
  readWrite.WriteMemory(100, 0x0100, 8, 0x11);  // kind 8 ignores writes
  readWrite.ReadMemory(101, 0x0100, 8, value);
  readWrite.ReadMemory(102, 0x0101, 8, value);  // kind 9 ignores reads
  readWrite.WriteMemory(103, 0x0101, 8, 0x22);
  readWrite.WriteMemory(104, 0x0102, 8, 0xA5);  // kind 10 logs both, masked
  readWrite.ReadMemory(105, 0x0102, 8, value);
  readWrite.ReadMemory(106, 0x0100, 16, value);  // a word at the slot's address
  readWrite.ReadMemory(107, 0x00FF, 16, value);  // covers the slot but starts before it

  struct Expected {
    uint64_t stamp;
    uint32_t value;
    uint8_t slot, flags;
  };
  const Expected expected[] = {{101, 0x11, 0, 0x2F}, {103, 0x22, 1, 0x3F}, {104, 0x05, 2, 0x3F},
                               {105, 0x05, 2, 0x2F}, {106, 0x1122, 0, 0x4F}};
  ASSERT_EQ(std::size(expected), features.records.size());
  for (size_t i = 0; i < std::size(expected); ++i) {
    EXPECT_EQ(expected[i].stamp, features.records[i].timeStamp);
    EXPECT_EQ(0x8123u, features.records[i].pc);
    EXPECT_EQ(expected[i].value, features.records[i].value) << i;
    EXPECT_EQ(0, features.records[i].addressOffset);
    EXPECT_EQ(expected[i].slot, features.records[i].slot);
    EXPECT_EQ(expected[i].flags, features.records[i].flags) << i;
  }
}

TEST_F(TduSimReadWriteTest, NothingIsLoggedWhileDataLoggingIsOff) {
  readWrite.AddDataLog(Slot(TduSimReadWrite::kDataLogReadWrite, 0x0100));
  uint32_t value = 0;
  readWrite.ReadMemory(0, 0x0100, 8, value);
  EXPECT_TRUE(features.records.empty());
}

TEST_F(TduSimReadWriteTest, TheLocationTextFollowsTheAtSign) {
  TdDataLogBreak plain = Slot(TduSimReadWrite::kDataLogRead, 0x10);
  plain.description = "counter words";
  readWrite.AddDataLog(plain);
  EXPECT_EQ("counter", features.requests.back().locationText);
}

TEST_F(TduSimReadWriteTest, AFifthSlotIsRefused) {
  for (uint32_t i = 0; i < 4; ++i)
    ASSERT_EQ(0, readWrite.AddDataLog(Slot(TduSimReadWrite::kDataLogRead, 0x100 + i)));
  EXPECT_EQ(-1, readWrite.AddDataLog(Slot(TduSimReadWrite::kDataLogRead, 0x200)));
  EXPECT_EQ(4u, features.requests.size());
}

TEST_F(TduSimReadWriteTest, ASlotIndexOutsideTheFourIsHandedBack) {
  features.nextSlot = 4;
  EXPECT_EQ(-1, readWrite.AddDataLog(Slot(TduSimReadWrite::kDataLogRead, 0x100)));
  EXPECT_EQ(std::vector<std::string>{"remove 4"}, features.calls);
}

TEST_F(TduSimReadWriteTest, RemovingASlotFreesItForTheNextOne) {
  TdDataLogBreak slot = Slot(TduSimReadWrite::kDataLogWrite, 0x0100);
  readWrite.AddDataLog(slot);
  EXPECT_EQ(-1, readWrite.RemoveDataLog(Slot(TduSimReadWrite::kDataLogRead, 0x0100)));  // other kind
  features.removeAnswer = false;
  EXPECT_EQ(-1, readWrite.RemoveDataLog(slot));
  features.removeAnswer = true;
  EXPECT_EQ(0, readWrite.RemoveDataLog(slot));
  EXPECT_EQ(-1, readWrite.RemoveDataLog(slot));
  features.nextSlot = 0;
  EXPECT_EQ(0, readWrite.AddDataLog(slot));
}

}  // namespace

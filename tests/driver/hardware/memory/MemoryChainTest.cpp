// The target-memory chain below the hardware driver: the unit cache of program memory over
// the protected-address filter over a recording target, and the protection definitions of
// a device description file.
#include "driver/framework/DkLocation.h"
#include "driver/framework/devicefile/DbuDdfHandler.h"
#include "driver/hardware/memory/DbuMemoryFilter.h"
#include "driver/hardware/memory/TdMemoryCache.h"
#include "tests/driver/framework/FrameworkTestKernel.h"

#include <gmock/gmock.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

using testing::ElementsAre;
using testing::ElementsAreArray;
using testing::IsEmpty;

namespace {

// 0x30000 bytes of target whose byte at a is a's low byte; every request is recorded. A
// refused request moves no byte and marks every one, as the driver's bottom does.
class RecordingTarget : public DbuRealMemory {
public:
  RecordingTarget() : bytes(0x30000) {
    for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<uint8_t>(i);
  }
  int16_t Read(const DkKernelLocation& at, uint32_t count, uint8_t* buffer, uint8_t* status) override {
    calls.push_back("read " + Hex(at.address) + " " + std::to_string(count));
    for (uint32_t i = 0; i < count; ++i) {
      if (!failReads) buffer[i] = bytes[at.address + i];
      if (status) status[i] = failReads ? TdMemoryStatus::kFailed : TdMemoryStatus::kDone;
    }
    return failReads ? -1 : 0;
  }
  int16_t Write(const DkKernelLocation& at, uint32_t count, const uint8_t* buffer, uint8_t* status) override {
    calls.push_back("write " + Hex(at.address) + " " + std::to_string(count));
    for (uint32_t i = 0; i < count; ++i) {
      if (!failWrites) bytes[at.address + i] = buffer[i];
      if (status) status[i] = failWrites ? TdMemoryStatus::kFailed : TdMemoryStatus::kDone;
    }
    return failWrites ? -1 : 0;
  }
  static std::string Hex(uint64_t value) {
    char text[24];
    std::snprintf(text, sizeof text, "0x%llX", static_cast<unsigned long long>(value));
    return text;
  }
  std::vector<uint8_t> bytes;
  std::vector<std::string> calls;
  bool failReads = false;
  bool failWrites = false;
};

// The driver's chain: units of 1 KB up to 0x27FFF, cached from 0x8000 to 0x27FFF.
class MemoryChainTest : public testing::Test {
protected:
  MemoryChainTest() {
    for (uint64_t unit = 0; unit < 0x28000; unit += 1024)
      EXPECT_EQ(cache.DefineUnits(unit, 1024, unit >= 0x8000 ? TdMemoryCache::kCached : TdMemoryCache::kNotCached), 0);
  }
  std::vector<std::string> Calls() { return std::exchange(target.calls, {}); }

  RecordingTarget target;
  DbuMemoryFilter filter{target};
  TdMemoryCache cache{0, 0x27FFF, filter, 1024};
  uint8_t buffer[64] = {};
  uint8_t status[64] = {};
};

TEST_F(MemoryChainTest, CodeIsReadOnceAfterTheCacheIsEnabledAndEveryTimeBefore) {
  EXPECT_EQ(cache.Read(0x8010, 16, buffer, status), 0);
  EXPECT_EQ(cache.Read(0x8010, 16, buffer, status), 0);
  EXPECT_THAT(Calls(), ElementsAre("read 0x8010 16", "read 0x8010 16"));

  cache.SetEnabled(true);
  EXPECT_EQ(cache.Read(0x8010, 16, buffer, status), 0);
  EXPECT_EQ(cache.Read(0x8010, 16, buffer, status), 0);
  EXPECT_THAT(Calls(), ElementsAre("read 0x8000 1024"));
  EXPECT_EQ(buffer[0], 0x10);
  EXPECT_EQ(buffer[15], 0x1F);
  // RAM is not cached: every read reaches the target.
  EXPECT_EQ(cache.Read(0x100, 4, buffer, status), 0);
  EXPECT_EQ(cache.Read(0x100, 4, buffer, status), 0);
  EXPECT_THAT(Calls(), ElementsAre("read 0x100 4", "read 0x100 4"));
}

TEST_F(MemoryChainTest, APartialWriteIntoAnUnreadUnitLoadsItThenWritesThrough) {
  cache.SetEnabled(true);
  const uint8_t two[2] = {0xAA, 0xBB};
  EXPECT_EQ(cache.Write(0x8100, 2, two, status), 0);
  EXPECT_THAT(Calls(), ElementsAre("read 0x8000 1024", "write 0x8100 2"));
  EXPECT_EQ(target.bytes[0x8100], 0xAA);
  EXPECT_EQ(cache.Read(0x80FF, 3, buffer, status), 0);
  EXPECT_THAT(Calls(), IsEmpty());
  EXPECT_THAT(std::vector<uint8_t>(buffer, buffer + 3), ElementsAre(0xFF, 0xAA, 0xBB));
}

TEST_F(MemoryChainTest, AFailedLoadIsNotKeptAndDroppedCopiesAreReadAgain) {
  cache.SetEnabled(true);
  target.failReads = true;
  cache.Read(0x8000, 4, buffer, status);
  EXPECT_FALSE(cache.IsLoaded(0x8000));
  target.failReads = false;
  EXPECT_EQ(cache.Read(0x8000, 4, buffer, status), 0);
  EXPECT_TRUE(cache.IsLoaded(0x8000));
  cache.DropLoaded();
  EXPECT_EQ(cache.Read(0x8000, 4, buffer, status), 0);
  EXPECT_THAT(Calls(), ElementsAre("read 0x8000 1024", "read 0x8000 1024", "read 0x8000 1024"));
}

// Every way down reports the refused bytes as not done, so that the request fails.
TEST_F(MemoryChainTest, ReadsTheTargetRefusesAreNotDone) {
  cache.SetEnabled(true);
  target.failReads = true;
  ASSERT_TRUE(filter.AddProtectedRange(0, 0x101, 1));
  // RAM through the filter: the run after the refused one is not tried.
  EXPECT_EQ(cache.Read(0x100, 4, buffer, status), -1);
  EXPECT_THAT(std::vector<uint8_t>(status, status + 4), ElementsAre(2, 4, 2, 2));
  // A cached unit whose load was refused.
  EXPECT_EQ(cache.Read(0x8000, 2, buffer, status), -1);
  EXPECT_THAT(std::vector<uint8_t>(status, status + 2), ElementsAre(2, 2));
  EXPECT_THAT(Calls(), ElementsAre("read 0x100 1", "read 0x8000 1024"));
  // Part refused, part read: the answer is the read part's, each byte says which it is.
  EXPECT_EQ(cache.Read(0x7FFF, 2, buffer, status), -1);
  target.failReads = false;
  EXPECT_EQ(cache.Read(0x8000, 1, buffer, status), 0);
  target.failReads = true;
  EXPECT_EQ(cache.Read(0x7FFF, 2, buffer, status), 0);
  EXPECT_THAT(std::vector<uint8_t>(status, status + 2), ElementsAre(2, 0));
}

TEST_F(MemoryChainTest, ACopyTheTargetDidNotTakeIsReadAgain) {
  cache.SetEnabled(true);
  EXPECT_EQ(cache.Read(0x8100, 2, buffer, status), 0);
  target.failWrites = true;
  const uint8_t two[2] = {0xAA, 0xBB};
  EXPECT_EQ(cache.Write(0x8100, 2, two, status), -1);
  EXPECT_THAT(std::vector<uint8_t>(status, status + 2), ElementsAre(2, 2));
  target.failWrites = false;
  EXPECT_EQ(cache.Read(0x8100, 2, buffer, status), 0);
  EXPECT_THAT(std::vector<uint8_t>(buffer, buffer + 2), ElementsAre(0x00, 0x01));
  EXPECT_THAT(Calls(), ElementsAre("read 0x8000 1024", "write 0x8100 2", "read 0x8000 1024"));
}

TEST_F(MemoryChainTest, RequestsAtTheEndOfTheUnits) {
  cache.SetEnabled(true);
  // The end address itself is the first refused start.
  EXPECT_EQ(cache.Read(0x27FFF, 1, buffer, status), -1);
  EXPECT_THAT(Calls(), IsEmpty());
  EXPECT_EQ(cache.Read(0x27FF0, 32, buffer, status), 0);
  EXPECT_THAT(std::vector<uint8_t>(status, status + 32),
              ElementsAreArray(std::vector<uint8_t>{0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
                                                    1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1}));
  // Past the last block: refused, nothing touched.
  uint8_t large[0x10000];
  std::vector<uint8_t> marks(sizeof large, 9);
  EXPECT_EQ(cache.Read(0x27000, sizeof large, large, marks.data()), -1);
  EXPECT_EQ(marks[0], 9);
  // A unit is defined once; a start off the unit grid is refused.
  EXPECT_EQ(cache.DefineUnits(0x8000, 1024, TdMemoryCache::kCached), -1);
  EXPECT_EQ(cache.DefineUnits(0x8001, 1024, TdMemoryCache::kCached), -1);
}

TEST_F(MemoryChainTest, ProtectedBytesAreCutOutOfARequest) {
  ASSERT_TRUE(filter.AddProtectedRange(0, 0x101, 1));
  EXPECT_EQ(cache.Read(0x100, 4, buffer, status), 0);
  EXPECT_THAT(Calls(), ElementsAre("read 0x100 1", "read 0x102 2"));
  EXPECT_THAT(std::vector<uint8_t>(status, status + 4), ElementsAre(0, 4, 0, 0));
  // Only protected bytes: nothing done, status 4; without a status array: refused.
  const DkKernelLocation at{0, 0, 0x101};
  EXPECT_EQ(filter.Read(at, 1, buffer, status), 0);
  EXPECT_EQ(status[0], 4);
  EXPECT_EQ(filter.Write(at, 1, buffer, nullptr), -1);
  EXPECT_THAT(Calls(), IsEmpty());
  // Zones outside the filter's table are refused.
  EXPECT_FALSE(filter.AddProtectedRange(50, 0, 1));
  EXPECT_EQ(filter.Read({50, 0, 0x100}, 1, buffer, status), -1);
}

TEST_F(MemoryChainTest, ProtectedRangesAreIntervals) {
  // Billions of bytes cost one interval; touching and overlapping ranges merge.
  ASSERT_TRUE(filter.AddProtectedRange(0, 0x0, 4000000000ULL));
  EXPECT_EQ(filter.IntervalCount(0), 1u);
  EXPECT_TRUE(filter.IsProtected(0, 3999999999ULL));
  EXPECT_FALSE(filter.IsProtected(0, 4000000000ULL));
  ASSERT_TRUE(filter.AddProtectedRange(0, 4000000000ULL, 10));
  ASSERT_TRUE(filter.AddProtectedRange(0, 5000000000ULL, 10));
  EXPECT_EQ(filter.IntervalCount(0), 2u);
  ASSERT_TRUE(filter.AddProtectedRange(0, UINT64_MAX - 1, 100));
  EXPECT_TRUE(filter.IsProtected(0, UINT64_MAX));
  EXPECT_EQ(filter.IntervalCount(0), 3u);
  ASSERT_TRUE(filter.AddProtectedRange(0, 0, UINT64_MAX));
  EXPECT_EQ(filter.IntervalCount(0), 1u);
}

class ProtectionDefinitionTest : public FrameworkTest {
protected:
  void SetUp() override {
    FrameworkTest::SetUp();
    Bind();
    ASSERT_EQ(0, BindZones());
  }
  void LoadDevice(const std::string& memorySection) {
    const std::string path = testing::TempDir() + "/protect.ddf";
    std::ofstream(path) << "[Memory]\n" << memorySection;
    ASSERT_EQ(DdfLoad(path, true), 0);
    testing::internal::CaptureStderr();
    filter.LoadProtectedRanges();
    warnings = testing::internal::GetCapturedStderr();
  }

  std::string warnings;

  RecordingTarget target;
  DbuMemoryFilter filter{target};
};

TEST_F(ProtectionDefinitionTest, DefinitionsUpToTheFirstMissingKey) {
  LoadDevice(
      "Protect0 = Memory 0x5000 16\nProtect1 = Memory 5100 1\nProtect2 = Memory 0x5200\n"
      "Protect3 = Memory 0x5300 1 more\nProtect4 = Nowhere 0x5400 1\nProtect6 = Memory 0x5600 1\n");
  EXPECT_TRUE(filter.IsProtected(0, 0x500F));
  EXPECT_FALSE(filter.IsProtected(0, 0x5010));
  EXPECT_TRUE(filter.IsProtected(0, 0x5100));
  EXPECT_FALSE(filter.IsProtected(0, 0x5200));
  EXPECT_FALSE(filter.IsProtected(0, 0x5300));
  EXPECT_FALSE(filter.IsProtected(0, 0x5600));
  const std::string foundIn = "\n\nThe definition was found in the selected device description file: ";
  const std::string& all = warnings;
  EXPECT_NE(all.find("The memory protection definition:\n\nProtect2 = Memory 0x5200\n\nis illegal and will be "
                     "ignored. Please correct the syntax, see definition in the file." + foundIn),
            std::string::npos) << all;
  EXPECT_NE(all.find("Protect3 = Memory 0x5300 1 more\n\nis illegal"), std::string::npos) << all;
  EXPECT_NE(all.find("The address space 'Nowhere' used in the memory protection definition:\n\n"
                     "Protect4 = Nowhere 0x5400 1\n\nis illegal and the definition will be ignored." + foundIn),
            std::string::npos) << all;
}

}  // namespace

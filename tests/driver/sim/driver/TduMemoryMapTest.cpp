// The memory map: range order and overlaps, the sources Apply merges and the warnings it
// gives, device entries, debug-file segments and the settings round trip.
#include "driver/sim/driver/TduMemoryMap.h"

#include "platform/orvikcore/IfPersistentStorage.h"
#include "tests/driver/sim/driver/SimDriverFakes.h"

#include <gtest/gtest.h>

namespace {

// The end address is inclusive, so ranges that share a single address overlap.
TduMemoryRange Range(uint64_t start, uint64_t end, uint32_t access = TduReadWrite, uint32_t zone = 0) {
  TduMemoryRange r;
  r.zone = zone;
  r.start = start;
  r.end = end;
  r.accessType = access;
  return r;
}

// Read and write costs differ from each other and from the cost of 1 that format 0 gives, so a
// test can tell where a range's costs came from.
TduDeviceMemoryEntry Entry(uint32_t start, uint32_t end, uint32_t format = 0, const char* zone = "Memory") {
  TduDeviceMemoryEntry e;
  e.zoneName = zone;
  e.start = start;
  e.end = end;
  e.format = format;
  e.readCost = 2;
  e.writeCost = 3;
  return e;
}

TEST(TduRangeListTest, TouchingRangesDoNotOverlap) {
  struct Case {
    TduMemoryRange first, second;
    bool fits;
  };
  // Pairs are tried in both orders, since the new range may lie below or above the one already
  // listed. 0x1FF next to 0x200 fits; 0x200 in both does not. Equal addresses in different zones
  // do not collide.
  const Case cases[] = {
      {Range(0x100, 0x1FF), Range(0x200, 0x2FF), true},
      {Range(0x100, 0x200), Range(0x200, 0x2FF), false},
      {Range(0x200, 0x2FF), Range(0x100, 0x200), false},
      {Range(0x200, 0x2FF), Range(0x100, 0x1FF), true},
      {Range(0x100, 0x1FF), Range(0x150, 0x160), false},  // inside
      {Range(0x150, 0x160), Range(0x100, 0x1FF), false},  // around
      {Range(0x100, 0x1FF), Range(0x100, 0x1FF, TduReadWrite, 1), true},  // another zone
  };
  for (const Case& c : cases) {
    // A new list for each case, so the first insertion always meets an empty one.
    TduRangeList list;
    ASSERT_TRUE(list.Insert(c.first));
    EXPECT_EQ(c.fits, list.Insert(c.second)) << c.second.start;
  }
}

class TduMemoryMapTest : public ::testing::Test {
protected:
  // The name is quoted in the warnings about the device description, which the tests compare in
  // full.
  TduMemoryMapTest() { driver.deviceFileName = "stm8s.ddf"; }
  std::vector<TduMemoryRange> Active() const { return map.ActiveList().Ranges(); }

  FakeDriver driver;
  TduMemoryMapSim map{driver};
};

TEST_F(TduMemoryMapTest, DeviceEntriesBecomeRanges) {
  driver.memoryEntries = {Entry(0x0000, 0x07FF), Entry(0x4000, 0x427F, 0, "Eeprom"), Entry(0x8000, 0xFFFF)};
  // The argument is the format that the entries must have; Load(1) below accepts the first entry
  // and stops at the second.
  map.Load(0);
  std::vector<TduMemoryRange> device;
  map.GetDeviceRanges(device);
  ASSERT_EQ(2u, device.size());  // the unknown zone is skipped
  EXPECT_EQ(0x8000u, device[1].start);
  // Format 0 ignores the entry's own costs: the entry says 2 for a read, the range gets 1.
  EXPECT_EQ(1u, device[1].sequentialReadCost);
  EXPECT_EQ(3u, device[1].busWidth);
  // 0x07FF is the last address of the first range, so 0x0800 is the first one outside.
  EXPECT_TRUE(map.IsOutsideDeviceRanges({0, 0x0800}));
  EXPECT_FALSE(map.IsOutsideDeviceRanges({0, 0x07FF}));

  // An entry of another format ends the loading with a warning; what came before stays.
  driver.memoryEntries = {Entry(0x0000, 0x07FF, 1), Entry(0x8000, 0xFFFF, 0)};
  map.Load(1);
  map.GetDeviceRanges(device);
  ASSERT_EQ(1u, device.size());
  // In format 1 the costs come from the entry, 2 for reading and 3 for writing.
  EXPECT_EQ(2u, device[0].nonSequentialReadCost);
  EXPECT_EQ(3u, device[0].sequentialWriteCost);
  EXPECT_EQ((std::vector<std::string>{"Wrong memory definition format used in the selected device description file: "
                                      "stm8s.ddf \nThe settings will be ignored."}),
            driver.warnings);

  // Overlapping device ranges leave no check list.
  driver.memoryEntries = {Entry(0x0000, 0x07FF), Entry(0x0700, 0x0900)};
  map.Load(0);
  // 0x5000 lies in neither entry, yet it is not reported as outside, because there is no list to
  // check it against.
  EXPECT_FALSE(map.IsOutsideDeviceRanges({0, 0x5000}));
}

TEST_F(TduMemoryMapTest, ManualRangeInsideAutomaticRangesIsSwitchedOff) {
  driver.memoryEntries = {Entry(0x0000, 0x07FF), Entry(0x8000, 0xFFFF)};
  map.Load(0);
  map.SetUseAutoRanges(1);
  map.SetUseManualRanges(1);
  // Lies wholly within the second device entry, 0x8000 to 0xFFFF.
  map.SetManualRanges({Range(0x9000, 0x90FF)});
  // The result -1 reports the conflict, but the map is still applied with the two automatic
  // ranges. The manual switch itself is turned off, not merely passed over for this call.
  EXPECT_EQ(-1, map.Apply());
  EXPECT_EQ(0, map.GetUseManualRanges());
  EXPECT_TRUE(map.IsEnabled());
  ASSERT_EQ(2u, Active().size());
  EXPECT_EQ((std::vector<std::string>{"The defined manual range 0x9000 - 0x90FF, is in conflict with the chosen "
                                      "automatic ranges.\nThe manual ranges will be disabled."}),
            driver.warnings);
}

TEST_F(TduMemoryMapTest, OverlappingManualRangesKeepThoseBeforeTheConflict) {
  map.SetUseManualRanges(1);
  // Ranges are taken in the given order up to the first conflict. 0x180 falls inside the first
  // range, so the second is refused, and the third is dropped with it although it overlaps
  // nothing.
  map.SetManualRanges({Range(0x100, 0x1FF), Range(0x180, 0x2FF), Range(0x400, 0x4FF)});
  EXPECT_EQ(-1, map.Apply());
  ASSERT_EQ(1u, Active().size());
  EXPECT_EQ(0x100u, Active()[0].start);
  EXPECT_EQ("The defined manual ranges are overlapping each other.\nThe manual ranges will be disabled.",
            driver.warnings.at(0));
}

TEST_F(TduMemoryMapTest, OverlappingAutomaticRangesAreSwitchedOff) {
  driver.memoryEntries = {Entry(0x0000, 0x07FF), Entry(0x0700, 0x0900)};
  map.Load(0);
  map.SetUseAutoRanges(1);
  EXPECT_EQ(-1, map.Apply());
  // Unlike the manual ranges, where those before the conflict stay, no automatic range is kept
  // here.
  EXPECT_TRUE(Active().empty());
  EXPECT_EQ(0, map.GetUseAutoRanges());
  EXPECT_EQ("Overlapping memory definitions found in the selected device description file: stm8s.ddf\nThe automatic "
            "ranges will be disabled.",
            driver.warnings.at(0));
}

TEST_F(TduMemoryMapTest, SegmentsBeforeAnyDownloadAreEmpty) {
  map.SetUseAutoRanges(1);
  // Source 1 takes the automatic ranges from the debug file's segments instead of the device
  // entries.
  map.SetAutoSource(1);
  // Having no segments yet is no error for Apply, which leaves an empty active list; asking for
  // the segments themselves answers -1.
  EXPECT_EQ(0, map.Apply());
  EXPECT_TRUE(Active().empty());
  std::vector<TduMemoryRange> segments;
  EXPECT_EQ(-1, map.GetSegmentRanges(segments));
}

TEST_F(TduMemoryMapTest, SegmentsMergeByZoneAndAccess) {
  driver.segmentsKnown = true;
  // Segment ends are exclusive, so 0x8000 to 0x8100 touches 0x8100 to 0x8200, and together they
  // become 0x8000 to 0x81FF. They are given in descending order to show that the result is sorted.
  driver.segments = {{1, {{0, 0x8100, 0x8200}, {0, 0x8000, 0x8100}}},  // code: read only
                     {3, {{0, 0x0000, 0x0100}}},                        // data: read and write
                     {6, {{0, 0x0100, 0x0180}}},
                     {2, {{0, 0x0180, 0x0200}}}};
  // The range passed in is merged into the same sorted list and appears between data and code.
  map.LoadSegments({Range(0x5000, 0x57FF)});
  std::vector<TduMemoryRange> segments;
  ASSERT_EQ(0, map.GetSegmentRanges(segments));
  // Five segments and the extra range give four. Kinds 3 and 6 are both read and write and join
  // into 0x0000 to 0x017F; kind 2 touches them at 0x0180 but is read only, so it stays separate.
  ASSERT_EQ(4u, segments.size());
  EXPECT_EQ(0x0000u, segments[0].start);
  EXPECT_EQ(0x017Fu, segments[0].end);
  EXPECT_EQ(uint32_t(TduReadWrite), segments[0].accessType);
  EXPECT_EQ(0x0180u, segments[1].start);
  EXPECT_EQ(uint32_t(TduReadOnly), segments[1].accessType);
  EXPECT_EQ(0x5000u, segments[2].start);
  EXPECT_EQ(0x8000u, segments[3].start);
  EXPECT_EQ(0x81FFu, segments[3].end);
}

TEST_F(TduMemoryMapTest, SettingsRoundTrip) {
  // Availability is a static setting of the storage class, so it has to be switched on again
  // before the rest of the test can save.
  IfPersistentStorage::SetAvailable(false);
  EXPECT_FALSE(map.SaveSettings(IfPersistentStorage::Open("Debug")));
  IfPersistentStorage::SetAvailable(true);
  IfPersistentStorage* storage = IfPersistentStorage::Open("Debug");

  map.SetUseAutoRanges(1);
  map.SetAutoSource(1);
  map.SetCheckTypeViolation(0);
  map.SetAction(0);
  // False here means that no manual ranges were saved. The switches were written all the same, as
  // the restored map shows.
  EXPECT_FALSE(map.SaveSettings(storage));
  EXPECT_FALSE(storage->HasKey("MemoryMap", "Count"));
  TduMemoryMapSim restored(driver);
  EXPECT_FALSE(restored.LoadSettings(storage));
  EXPECT_EQ(1, restored.GetUseAutoRanges());
  EXPECT_EQ(1u, restored.GetAutoSource());
  EXPECT_EQ(0, restored.GetCheckTypeViolation());
  EXPECT_EQ(0u, restored.GetAction());

  // Bit 32 is set in both addresses, and saving drops it: 0x100000100 comes back as 0x100.
  TduMemoryRange high = Range(0x100000100, 0x1000001FF, TduReadOnly, 2);
  high.nonSequentialWriteCost = 7;
  high.busWidth = 1;
  map.SetManualRanges({Range(0x10, 0x20), high});
  EXPECT_TRUE(map.SaveSettings(storage));
  // The count is the last thing written, after the ranges it counts.
  EXPECT_EQ("number MemoryMap/Count=2", storage->Journal().back());
  // A separate map, so the values below can come only from the storage.
  TduMemoryMapSim again(driver);
  EXPECT_TRUE(again.LoadSettings(storage));
  std::vector<TduMemoryRange> manual;
  again.GetManualRanges(manual);
  ASSERT_EQ(2u, manual.size());
  EXPECT_EQ(0x100u, manual[1].start);  // the low 32 bits only
  EXPECT_EQ(0x1FFu, manual[1].end);
  EXPECT_EQ(2u, manual[1].zone);
  EXPECT_EQ(7u, manual[1].nonSequentialWriteCost);
  EXPECT_EQ(1u, manual[1].busWidth);
  EXPECT_EQ(uint32_t(TduReadOnly), manual[1].accessType);
}

}  // namespace

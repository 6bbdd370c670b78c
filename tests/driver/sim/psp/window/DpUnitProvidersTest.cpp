// The unit window's providers over units registered with a simulator whose signal routing is
// the real stimuli hub: data items, bit fields, driven inputs, followed outputs, registers the
// kernel does not know, and the window's answer to kernel events.
#include "driver/sim/psp/unit/DpSimplePspUnit.h"
#include "driver/sim/psp/window/DpFormItem.h"
#include "driver/sim/psp/window/DpPspUnitWindow.h"
#include "driver/sim/psp/window/DpUnitProviders.h"
#include "tests/driver/framework/FrameworkTestKernel.h"
#include "tests/driver/sim/psp/RecordingSimulator.h"

#include <gtest/gtest.h>

#include <array>
#include <memory>

namespace {

// A pass-through unit with four data items; item 3 refuses writes.
class DataUnit : public DpSimplePspUnit {
public:
  // Items 0 to 2 can be read and written, item 3 only read, and anything from 4 on is refused both
  // ways. The limit of 3 in WriteData therefore also keeps its index inside the array.
  explicit DataUnit(const std::string& name) : DpSimplePspUnit(name, 2) {}
  bool ReadData(uint32_t item, uint32_t& value) override {
    if (item >= items.size())
      return false;
    value = items[item];
    return true;
  }
  bool WriteData(uint32_t item, uint32_t value) override {
    if (item >= 3)
      return false;
    items[item] = value;
    return true;
  }
  std::array<uint32_t, 4> items{};
};

class UnitProviderTest : public ::testing::Test {
protected:
  UnitProviderTest() {
    DpSetModuleSimulator(&simulator);
    simulator.RegisterUnit(&unit);
    unit.RegisterPorts();
  }
  // This body runs before the members are destroyed, so the module's simulator is cleared while
  // the fixture's own still exists, and the next test does not inherit it.
  ~UnitProviderTest() override { DpSetModuleSimulator(nullptr); }

  // Declared before the unit, so it is destroyed after the unit registered with it.
  RecordingSimulator simulator;
  DataUnit unit{"Timer"};
};

TEST(BitFieldTest, ExtractAndInsertMoveTheMaskedBits) {
  struct Case {
    uint32_t value, width, mask, extracted;
  };
  // The bits under the mask are packed together at the low end: 0xB4 & 0x3C is 0x34, and shifted
  // down by two gives 0xD. Mask bits need not adjoin, so bits 31 and 0 of all ones give 3. Mask
  // bits at or above the width do not count, which leaves 0xF0 at width 4 with nothing to extract.
  for (const Case& c : std::initializer_list<Case>{
           {0xB4, 8, 0x3C, 0xD}, {0xB4, 8, 0x00, 0}, {0xFFFFFFFF, 32, 0x80000001, 3}, {0xB4, 4, 0xF0, 0}, {0xB4, 0, 0xFF, 0}})
    EXPECT_EQ(c.extracted, ExtractBits(c.value, c.width, c.mask)) << std::hex << c.value << " " << c.mask;

  struct Insert {
    uint32_t old, v, width, mask, result;
  };
  // The reverse spreads the value over the mask and keeps the other bits: 0xB4 without 0x3C is
  // 0x80, and 2 shifted up by two adds 8, giving 0x88. An empty mask or a zero width returns the
  // old value.
  for (const Insert& c : std::initializer_list<Insert>{
           {0xB4, 0x2, 8, 0x3C, 0x88}, {0xB4, 0xF, 8, 0x00, 0xB4}, {0xB4, 0x0, 0, 0xFF, 0xB4}, {0, 3, 32, 0x80000001, 0x80000001}})
    EXPECT_EQ(c.result, InsertBits(c.old, c.v, c.width, c.mask)) << std::hex << c.old << " " << c.mask;
}

TEST_F(UnitProviderTest, DataAndBitProvidersReadAndWriteTheUnitsItems) {
  unit.items = {0xB4, 7, 0, 9};
  std::unique_ptr<DpInfoProvider> whole(MakeUnitDataProvider("Timer", 1));
  std::unique_ptr<DpInfoProvider> field(MakeUnitBitsProvider("Timer", 0, 0x3C, 8));
  std::unique_ptr<DpInfoProvider> refusing(MakeUnitDataProvider("Timer", 3));
  std::unique_ptr<DpInfoProvider> noMask(MakeUnitBitsProvider("Timer", 1, 0, 8));
  EXPECT_EQ(7, whole->Get());
  EXPECT_TRUE(whole->Set(12));
  EXPECT_EQ(12u, unit.items[1]);
  EXPECT_EQ(0xD, field->Get());
  EXPECT_TRUE(field->Set(0x2));
  EXPECT_EQ(0x88u, unit.items[0]);
  EXPECT_EQ(9, refusing->Get());
  EXPECT_FALSE(refusing->Set(1));
  EXPECT_EQ(0, noMask->Get());
  EXPECT_TRUE(noMask->Set(0xFF));
  // The 12 is what the whole-item provider wrote above, so this check depends on that earlier
  // write.
  EXPECT_EQ(12u, unit.items[1]) << "a field without bits writes the item back unchanged";

  // A unit bound by name only when the provider is made.
  std::unique_ptr<DpInfoProvider> missing(MakeUnitBitsProvider("Later", 0, 0xFF, 8));
  DataUnit later("Later");
  later.items[0] = 5;
  // Registering a unit under the awaited name afterwards does not revive the provider: it still
  // reads 0 and refuses writes, and the item keeps its 5.
  simulator.RegisterUnit(&later);
  EXPECT_EQ(0, missing->Get());
  EXPECT_FALSE(missing->Set(1));
  EXPECT_EQ(5u, later.items[0]);
}

TEST_F(UnitProviderTest, AnOutputProviderDrivesAnInputAndRemembersItsValue) {
  std::unique_ptr<DpInfoProvider> drive(MakeUnitOutputProvider("Timer", 1, 0));
  EXPECT_EQ(0, drive->Get());
  EXPECT_TRUE(drive->Set(6));
  // Nothing has been delivered yet, so the 6 is the provider's own memory of what it drove, not a
  // value read back from the unit.
  EXPECT_EQ(6, drive->Get());
  simulator.stimuli.DeliverInputs(0);
  uint32_t passed = 0;
  unit.GetOutputValue(1, passed);
  EXPECT_EQ(6u, passed) << "input 1 reached the unit, which passed it on";

  std::unique_ptr<DpInfoProvider> nowhere(MakeUnitOutputProvider("Nobody", 0, 0));
  // Without a unit of that name the write still succeeds and is remembered, but no stimulus is
  // queued for the hub.
  EXPECT_TRUE(nowhere->Set(3));
  EXPECT_EQ(3, nowhere->Get());
  EXPECT_EQ(0u, simulator.stimuli.PendingCount());
}

class CountingItem : public DpFormItem {
public:
  using DpFormItem::DpFormItem;
  // Counts the notifications in place of the base's own handling, so the test sees how often the
  // provider reports.
  void MarkChanged() override { ++changes; }
  int changes = 0;
};

TEST_F(UnitProviderTest, AnInputProviderFollowsAnOutputAndTellsItsItemOncePerChange) {
  DpFormWindow window("IDD_NONE");
  CountingItem item(window, 1, nullptr);
  {
    std::unique_ptr<DpInfoProvider> follow(MakeUnitInputProvider("Timer", 0, &item));
    // The first 4 and the first 9 are changes and their repeats are not, hence two notifications
    // from four deliveries.
    for (uint32_t value : {4u, 4u, 9u, 9u}) {
      simulator.stimuli.SetOutput(&unit, 0, value, 0);
      simulator.stimuli.DeliverInputs(0);
    }
    EXPECT_EQ(2, item.changes);
    EXPECT_EQ(9, follow->Get());
    EXPECT_FALSE(follow->Set(1));
  }
  // Gone with its provider: the output reaches nobody now.
  simulator.stimuli.SetOutput(&unit, 0, 11, 0);
  // 11 differs from the last value 9, so a provider still following would have raised the count to
  // 3.
  simulator.stimuli.DeliverInputs(0);
  EXPECT_EQ(2, item.changes);
}

class RegisterProviderTest : public FrameworkTest {};

TEST_F(RegisterProviderTest, ARegisterTheKernelDoesNotKnowReadsZeroAndRefusesWrites) {
  BindWithProgram();
  // Both providers are made before the first pass, and each pass takes ownership of one.
  for (DpInfoProvider* made : {MakeFullRegProvider("NO_SUCH_REG"), MakeRegBitsProvider("NO_SUCH_REG", 0xF0)}) {
    std::unique_ptr<DpInfoProvider> provider(made);
    EXPECT_EQ(0, provider->Get());
    EXPECT_FALSE(provider->Set(1));
  }
  std::unique_ptr<DpInfoProvider> inverted(MakeRegBitInvProvider("NO_SUCH_REG", 33));
  EXPECT_EQ(1, inverted->Get()) << "a bit that reads clear shows as 1";
  EXPECT_FALSE(inverted->Set(0));
}

TEST(UnitWindowTest, KernelEventsStartAndStopThePeriodicRefresh) {
  CFrameWnd frame;
  ASSERT_TRUE(frame.Create("Frame", "", 0, {0, 0, 100, 100}, nullptr, 0));
  DpPspUnitWindow window("IDD_NONE");
  ASSERT_TRUE(window.Create("View", "", WS_CHILD, {0, 0, 100, 100}, &frame, 1));
  window.OnInitialUpdate();
  // Works off what the initial update may have left pending, so the first step sees only the
  // effect of its own event.
  window.OnIdleChore();
  struct Step {
    uint8_t event;
    bool timer;
    bool update;
  };
  // Event 1 starts the timer, 4 requests an update and leaves the timer running, and 0 stops it.
  // The second 1 restarts it so that 2 has something to stop, while 3 arrives with the timer
  // already off.
  for (const Step& step : std::initializer_list<Step>{{1, true, false}, {4, true, true}, {0, false, false}, {1, true, false},
                                                     {2, false, false}, {3, false, false}}) {
    DispatchKernelNotification(step.event);
    EXPECT_EQ(step.timer, window.RefreshTimerActive()) << int(step.event);
    EXPECT_EQ(step.update, window.UpdatePending()) << int(step.event);
    // Clears the update that event 4 requested, or the next step would still find it pending.
    window.OnIdleChore();
  }
}

}  // namespace

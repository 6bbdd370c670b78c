// The kernel stand-in as drivers meet it: slot trace, failure injection, traps
// of slots it does not provide, resolution of locations, and the bookkeeping of
// what it lends out.
#include "platform/kernel/Kernel.h"

#include "KernelTestSupport.h"

#include <gmock/gmock.h>

using platform::kernel::Kernel;
using platform::kernel::TheKernel;
using testing::ElementsAre;

namespace {

using kernel_test::FullCallbacks;
using kernel_test::Slot;

class KernelTest : public testing::Test {
protected:
  void SetUp() override {
    kernel.Reset();
    kernel.SetTrace([this](const std::string& line) { trace.push_back(line); });
    kernel.SetLogSink([this](const std::string& line) { log.push_back(line); });
    kernel.SetTrapHandler([this](int slot) { traps.push_back(slot); });
  }
  void TearDown() override {
    kernel.SetTrace(nullptr);
    kernel.SetLogSink(nullptr);
    kernel.SetTrapHandler(nullptr);
  }

  Kernel& kernel = TheKernel();
  std::vector<std::string> trace, log;
  std::vector<int> traps;
};

TEST_F(KernelTest, TraceShowsEveryArgumentTheSameWayOnEveryRun) {
  DkKernelLocation location{1, 0, 0x8000};
  DkKernelLocation resolved{};
  Slot<DkKernelFn_PostMessage>(DK_KERNEL_PostMessage)(2, "say \"hi\"\n");
  Slot<DkKernelFn_ResolveLocation>(DK_KERNEL_ResolveLocation)(Kernel::kBaseContext, &location, &resolved);
  Slot<DkKernelFn_FreeString>(DK_KERNEL_FreeString)(nullptr);
  // The text is written as it was before the slot gave it back.
  Slot<DkKernelFn_FreeString>(DK_KERNEL_FreeString)(kernel.Handles().LendText("a text lent out long enough"));
  EXPECT_THAT(trace, ElementsAre("kernel: 220 PostMessage(2, \"say \\\"hi\\\"\\n\") -> 0",
                                 "kernel: 71 ResolveLocation(1, {1:0x8000}, out) -> 0",
                                 "kernel: 20 FreeString(null)",
                                 "kernel: 20 FreeString(\"a text lent out long enough\")"));
  EXPECT_THAT(log, ElementsAre("debug log warning: say \"hi\"\n", "misuse: FreeString of a text the kernel did not lend"));
}

TEST_F(KernelTest, InjectedFailureAnswersWithoutActing) {
  kernel.InjectFailure(DK_KERNEL_Request, -9);
  EXPECT_EQ(Slot<DkKernelFn_Request>(DK_KERNEL_Request)(25), -9);
  EXPECT_TRUE(kernel.Requests().empty());
  EXPECT_THAT(trace, ElementsAre("kernel: 19 Request(25) -> -9 (injected)"));
}

TEST_F(KernelTest, SlotsThatAreNotListedTrapWithTheirNumber) {
  for (int slot : {10, 47, 62, 305, 309}) reinterpret_cast<void (*)()>(kernel.Table()->slot[slot])();
  EXPECT_THAT(traps, ElementsAre(10, 47, 62, 305, 309));
  EXPECT_TRUE(trace.empty());
}

TEST_F(KernelTest, ResolvesLocationsInsideKnownZonesAndContextsOnly) {
  auto resolve = Slot<DkKernelFn_ResolveLocation>(DK_KERNEL_ResolveLocation);
  const struct {
    int32_t context;
    DkKernelLocation in;
    int32_t answer;
  } cases[] = {
      {Kernel::kBaseContext, {0, 7, 0xFFFFFF}, 1},  {Kernel::kCurrentContext, {1, 0, 0x20}, 1},
      {Kernel::kBaseContext, {0, 0, 0x1000000}, 0}, {Kernel::kBaseContext, {5, 0, 0}, 0},
      {99, {0, 0, 0}, 0},
  };
  for (const auto& c : cases) {
    DkKernelLocation out{-1, 0, 0};
    EXPECT_EQ(resolve(c.context, &c.in, &out), c.answer);
    if (c.answer) {
      EXPECT_EQ(out.zone, c.in.zone);
      EXPECT_EQ(out.address, c.in.address);
      EXPECT_EQ(out.unused, 0u);
    }
  }
  int32_t zone = -1;
  EXPECT_EQ(Slot<DkKernelFn_GetZoneOfKind>(DK_KERNEL_GetZoneOfKind)(&zone, 1), 0);
  EXPECT_EQ(zone, 0) << "the code zone, Memory";
  EXPECT_EQ(Slot<DkKernelFn_GetZoneOfKind>(DK_KERNEL_GetZoneOfKind)(&zone, 2), -1);
  DkZoneInfo info{};
  EXPECT_EQ(Slot<DkKernelFn_GetZoneInfo>(DK_KERNEL_GetZoneInfo)(0, &info), 0);
  EXPECT_STREQ(info.name, "Memory");
  EXPECT_EQ(Slot<DkKernelFn_GetZoneInfo>(DK_KERNEL_GetZoneInfo)(2, &info), -1);
}

TEST_F(KernelTest, WhatIsLentOutMustComeBackOnce) {
  auto& handles = kernel.Handles();
  const char* text = handles.LendText("name");
  const int32_t* array = handles.LendArray({});
  int32_t context = handles.LendContext();
  EXPECT_EQ(handles.LeakCount(), 3u);
  EXPECT_EQ(handles.LeakSummary(), "1 text, 1 array, 1 context");
  Slot<DkKernelFn_FreeString>(DK_KERNEL_FreeString)(text);
  Slot<DkKernelFn_FreeArray>(DK_KERNEL_FreeArray)(array);
  Slot<DkKernelFn_ReleaseContext>(DK_KERNEL_ReleaseContext)(context);
  Slot<DkKernelFn_ReleaseContext>(DK_KERNEL_ReleaseContext)(context);
  EXPECT_EQ(handles.LeakCount(), 0u);
  EXPECT_EQ(kernel.MisuseCount(), 1);
}

TEST_F(KernelTest, PluginsGetDistinctIdsAndUnregisterByThem) {
  DkPluginCallbacks callbacks = FullCallbacks();
  int32_t first = 0, second = 0;
  auto registerPlugin = Slot<DkKernelFn_RegisterPlugin>(DK_KERNEL_RegisterPlugin);
  EXPECT_EQ(registerPlugin(&callbacks, &first), 0);
  EXPECT_EQ(registerPlugin(&callbacks, &second), 0);
  EXPECT_NE(first, second);
  EXPECT_EQ(Slot<DkKernelFn_UnregisterPlugin>(DK_KERNEL_UnregisterPlugin)(first), 0);
  EXPECT_EQ(Slot<DkKernelFn_UnregisterPlugin>(DK_KERNEL_UnregisterPlugin)(first), -1);
  EXPECT_EQ(kernel.PluginCallbacks(second), &callbacks);
  EXPECT_EQ(registerPlugin(nullptr, &first), -1);
}

int32_t TwoServices(intptr_t* services, int32_t count) {
  for (int32_t i = 0; i < std::min(count, 2); ++i) services[i] = 100 + i;
  return 2;
}

// The host's own services are listed first and stay when the plug-ins' are
// collected anew.
TEST_F(KernelTest, HostServicesStayAheadOfThePluginsServices) {
  DkPluginCallbacks callbacks = FullCallbacks();
  callbacks.GetServiceProviders = &TwoServices;
  int32_t id = 0;
  ASSERT_EQ(Slot<DkKernelFn_RegisterPlugin>(DK_KERNEL_RegisterPlugin)(&callbacks, &id), 0);
  kernel.AddHostService(7);
  EXPECT_THAT(kernel.Services(), ElementsAre(7));
  EXPECT_EQ(Slot<DkKernelFn_Request>(DK_KERNEL_Request)(29), 0);
  kernel.AddHostService(8);
  EXPECT_THAT(kernel.Services(), ElementsAre(7, 8, 100, 101));
  kernel.RemoveHostService(7);
  EXPECT_EQ(Slot<DkKernelFn_Request>(DK_KERNEL_Request)(29), 0);
  intptr_t listed[8] = {};
  EXPECT_EQ(Slot<DkKernelFn_GetServices>(DK_KERNEL_GetServices)(listed, 2), 2);
  EXPECT_THAT(listed, ElementsAre(8, 100, 0, 0, 0, 0, 0, 0));
}

// The kernel calls a registered table without looking again, so a gap in it is
// refused at once, naming the callback.
TEST_F(KernelTest, APluginTableWithANullCallbackIsRefused) {
  auto registerPlugin = Slot<DkKernelFn_RegisterPlugin>(DK_KERNEL_RegisterPlugin);
  int32_t id = -5;
  DkPluginCallbacks gapFirst = FullCallbacks();
  gapFirst.GetMajorVersion = nullptr;
  DkPluginCallbacks gapLast = FullCallbacks();
  gapLast.TaskRelease = nullptr;
  EXPECT_EQ(registerPlugin(&gapFirst, &id), -1);
  EXPECT_EQ(registerPlugin(&gapLast, &id), -1);
  EXPECT_EQ(registerPlugin(nullptr, &id), -1);
  EXPECT_EQ(id, -5);
  EXPECT_TRUE(kernel.Plugins().empty());
  ASSERT_EQ(log.size(), 2u);
  EXPECT_EQ(log[0], "misuse: RegisterPlugin: plug-in callback 0 GetMajorVersion is null");
  EXPECT_EQ(log[1], "misuse: RegisterPlugin: plug-in callback 44 TaskRelease is null");
}

TEST(KernelLibrary, ExportsTheTableOfTheProcesssKernel) { EXPECT_EQ(KernelApi_4(), TheKernel().Table()); }

}  // namespace

namespace {

// A target whose byte at 0x8003 cannot be moved; every access marks each byte's status, as
// a driver does, and reads answer the low byte of the address.
int16_t RefusingRead(const DkKernelLocation* at, int32_t count, uint8_t* buffer, uint8_t* status) {
  for (int32_t i = 0; i < count; ++i) {
    buffer[i] = static_cast<uint8_t>(at->address + i);
    status[i] = at->address + i == 0x8003;
  }
  return 0;
}

int16_t RefusingWrite(const DkKernelLocation* at, int32_t count, const uint8_t*, uint8_t* status) {
  for (int32_t i = 0; i < count; ++i) status[i] = at->address + i == 0x8003;
  return 0;
}

TEST_F(KernelTest, MemoryMovesOnlyWhenTheDriverMovedEveryByte) {
  DkDriverEntries entries{};
  entries.DriverMemoryRead = &RefusingRead;
  entries.DriverMemoryWrite = &RefusingWrite;
  kernel.SetZones({{0, "Memory", 0, 0xFFFFFF, 1, 1, 1, 8, 0}});
  kernel.SetDriver(&entries);
  uint16_t units[2] = {0x1111, 0x2222};
  // Two 16-bit units need four status bytes; the last one is the refused byte.
  EXPECT_EQ(0, kernel.MoveMemory(false, {0, 0, 0x8000}, 2, units, 16));
  EXPECT_EQ(0, kernel.MoveMemory(true, {0, 0, 0x8002}, 1, units, 16));
  EXPECT_EQ(2, kernel.MoveMemory(false, {0, 0, 0x8004}, 2, units, 16));
  EXPECT_EQ(0x0405, units[0]);  // the zone is big-endian
  EXPECT_EQ(0x0607, units[1]);
  EXPECT_EQ(2, kernel.MoveMemory(true, {0, 0, 0x8004}, 2, units, 16));
  kernel.SetDriver(nullptr);
  kernel.SetZones({});
}

}  // namespace

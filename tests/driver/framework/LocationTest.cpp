// Zones, locations and contexts through the kernel stand-in: the zone table and
// its order, location arithmetic and comparisons, contexts handed back exactly
// once, and memory moved through the loaded driver.
#include "driver/framework/DkHostBinding.h"
#include "driver/framework/DkLocation.h"
#include "driver/framework/DkSymbols.h"
#include "driver/framework/KernelContext.h"
#include "driver/framework/KernelValue.h"
#include "tests/driver/framework/FrameworkTestKernel.h"

#include <gmock/gmock.h>

#include <limits>
#include <sstream>
#include <stdexcept>

using testing::ElementsAre;

namespace {

class LocationTest : public FrameworkTest {};

DkZoneInfo Zone(int32_t id, const char* name, int16_t bits = 8) { return {id, name, 0, 0xFF, 1, id != 2, 0, bits, 0}; }

TEST_F(LocationTest, ZoneTableKeepsTheKernelsOrderAndItsFirstZoneAsDefault) {
  kernel.SetZones({Zone(3, "C"), Zone(1, "A", 12), Zone(2, "B", 24)});
  Bind();
  ASSERT_EQ(BindZones(), 0);
  std::vector<int> ids{9};
  GetZoneIds(ids);
  EXPECT_THAT(ids, ElementsAre(9, 3, 1, 2));
  EXPECT_EQ(DkZone().GetId(), 3);
  EXPECT_EQ(DkLocation().GetZone().GetId(), 3);
  int id = -1;
  EXPECT_TRUE(FindZoneByName("B", id));
  EXPECT_EQ(id, 2);
  EXPECT_FALSE(FindZoneByName("D", id));
  EXPECT_TRUE(FindZoneById(1, id));
  EXPECT_EQ(DkZone(1).GetName(), "A");
  EXPECT_EQ(DkZone(1).GetBytesPerUnit(), 2);
  EXPECT_EQ(DkZone(2).GetBytesPerUnit(), 4);
  EXPECT_FALSE(DkZone(2).IsVisible());
  // A zone the kernel never reported is empty, and asking for it does not make it known.
  EXPECT_EQ(DkZone(7).GetName(), "");
  EXPECT_EQ(DkZone(7).GetMaxAddress(), 0u);
  EXPECT_EQ(DkZone(7).GetBitsPerUnit(), 0);
  EXPECT_FALSE(FindZoneById(7, id));
}

TEST_F(LocationTest, KernelWithoutZonesLeavesTheDefaultZoneAndTheTableEmpty) {
  kernel.SetZones({Zone(0, "M")});
  Bind();
  BindZones();
  ClearZoneTable();
  kernel.SetZones({});
  BindZones();
  std::vector<int> ids;
  GetZoneIds(ids);
  EXPECT_TRUE(ids.empty());
  EXPECT_EQ(DkZone().GetId(), 0);
  int id = -1;
  EXPECT_FALSE(FindZoneByName("M", id));
}

TEST_F(LocationTest, BytesPerUnitRoundUpToPowersOfTwo) {
  const std::pair<uint16_t, uint16_t> cases[] = {{0, 0}, {1, 1}, {8, 1}, {9, 2}, {12, 2}, {17, 4}, {24, 4}, {33, 8}, {64, 8}, {65, 0}};
  for (auto [bits, bytes] : cases) EXPECT_EQ(BytesForBits(bits), bytes) << bits;
}

TEST_F(LocationTest, ArithmeticWrapsAndIgnoresZones) {
  DkLocation top(1, std::numeric_limits<uint64_t>::max());
  top += 1;
  EXPECT_EQ(top.GetAddress(), 0u);
  EXPECT_EQ(top.GetZone().GetId(), 1);
  EXPECT_EQ((DkLocation(0, 0x8000) + 4u).GetAddress(), 0x8004u);
  EXPECT_EQ(DkLocation(0, 0x10) - DkLocation(1, 0x30), -0x20);
}

TEST_F(LocationTest, ComparisonsAndTextComeFromTheKernel) {
  BindWithProgram();
  DkLocation a(0, 0x8000), b(0, 0x8001), r(1, 0x00);
  EXPECT_TRUE(a < b);
  EXPECT_TRUE(b > a);
  EXPECT_TRUE(a <= a);
  EXPECT_FALSE(a >= b);
  EXPECT_TRUE(a != b);
  EXPECT_TRUE(a == DkLocation(0, 0x8000));
  EXPECT_TRUE(a < r);  // zones order first
  EXPECT_EQ(CountCalls("68 CompareLocations"), 2);
  EXPECT_EQ(CountCalls("69 LocationLess"), 5);
  std::ostringstream text;
  text << b;
  EXPECT_EQ(text.str(), "Memory:0x8001");
  EXPECT_TRUE(a.IsValid());
  EXPECT_FALSE(DkLocation(0, 0x1000000).IsValid());
}

TEST_F(LocationTest, ConversionsWriteTheirOutputOnlyOnSuccess) {
  BindWithProgram();
  DkLocation out(5, 5);
  EXPECT_TRUE(DkLocation(0, 0x20).ConvertToZone(DkZone(1), out));
  EXPECT_EQ(out.GetZone().GetId(), 1);
  out = DkLocation(5, 5);
  EXPECT_FALSE(DkLocation(0, 0x8000).ConvertToZone(DkZone(1), out));  // registers end at 0xFF
  EXPECT_EQ(out.GetAddress(), 5u);
  DkLocation outside(0, 0x1000000);
  EXPECT_FALSE(outside.Resolve());
  EXPECT_EQ(outside.GetAddress(), 0x1000000u);
  DkLocation inside(0, 0x10);
  EXPECT_TRUE(inside.Resolve(KernelContext::CreateBase()));
  ExpectNothingLentOutAtEnd();
}

TEST_F(LocationTest, OnlyLentContextsGoBackAndEachOnce) {
  BindWithProgram();
  {
    KernelContext standing = KernelContext::Create();
    KernelContext copy = standing;
    KernelContext base = KernelContext::CreateBase();
    base = copy;
    const KernelContext& same = base;
    base = same;  // assigned to itself
  }
  EXPECT_EQ(CountCalls("160 ReleaseContext"), 0);
  {
    KernelContext scope = KernelContext::Create().GetScope();
    EXPECT_NE(scope.GetHandle(), 0);
    KernelContext copies[3] = {scope, scope, scope};
    KernelContext other = KernelContext::CreateInspection();
    other = copies[1];
  }
  EXPECT_EQ(CountCalls("160 ReleaseContext"), 1);
  ExpectNothingLentOutAtEnd();
}

TEST_F(LocationTest, ContextWithoutHandleAnswersWithoutAskingTheKernel) {
  BindWithProgram();
  KernelContext none = KernelContext::FromHandle(0, true);
  DkLocation out(4, 4);
  EXPECT_EQ(none.GetExecLocation(out), -1);
  EXPECT_EQ(none.SetExecLocation(out), -1);
  EXPECT_FALSE(none.IsRunning());
  EXPECT_EQ(none.MemoryOp180(out, 1, &out, 8, false), -1);
  EXPECT_EQ(KernelContextCall176(none), -1);
  EXPECT_EQ(KernelContextCall177(none), -1);
  EXPECT_TRUE(trace.empty());
  EXPECT_EQ(out.GetZone().GetId(), 4);
}

TEST_F(LocationTest, ExecutionPlaceWithItsFunction) {
  BindWithProgram();
  KernelContext context = KernelContext::Create();
  ASSERT_EQ(context.SetExecLocation(DkLocation(0, 0x803F)), 0);
  DkLocation at;
  ASSERT_EQ(context.GetExecLocation(at), 0);
  EXPECT_EQ(at.GetAddress(), 0x803Fu);
  std::string text = "kept";
  ASSERT_TRUE(context.GetExecLocationText(text));
  EXPECT_EQ(text, "Memory:0x803F (main + 3)");
  EXPECT_EQ(context.GetFunction().GetName(), "main");
  EXPECT_EQ(context.SetExecLocation(DkLocation(9, 0)), -2);
  kernel.InjectFailure(DK_KERNEL_LocationRecordToText, 0);
  EXPECT_FALSE(context.GetExecLocationText(text));
  EXPECT_EQ(text, "Memory:0x803F (main + 3)");
  ExpectNothingLentOutAtEnd();
}

TEST_F(LocationTest, VariablesOfAContextComeBackAsFacadesAndValues) {
  BindWithProgram();
  KernelContext context = KernelContext::Create();
  std::vector<std::string> names;
  {
    std::vector<KernelValue> values;
    EXPECT_EQ(context.GetVariables(names, values), 5);
    EXPECT_EQ(values.size(), 5u);
  }
  EXPECT_THAT(names, ElementsAre("buffer", "counter", "flags", "total", "ticks"));
  EXPECT_EQ(context.GetCVariables().size(), 4u);  // without the file variable
  EXPECT_EQ(context.GetCVariables2().size(), 5u);
  ExpectNothingLentOutAtEnd();
}

TEST_F(LocationTest, MemoryMovesThroughTheDriverInTheZonesByteOrder) {
  BindWithProgram();
  target[0x10] = 0x12;
  target[0x11] = 0x34;
  target[0x12] = 0x56;
  target[0x13] = 0x78;
  uint16_t words[2] = {};
  EXPECT_EQ(DkLocation(0, 0x10).Read16(2, words, 16, false), 2);
  EXPECT_EQ(words[0], 0x1234);
  EXPECT_EQ(words[1], 0x5678);
  uint32_t word = 0;
  EXPECT_EQ(DkLocation(0, 0x10).Read32(1, &word, 32, false), 1);
  EXPECT_EQ(word, 0x12345678u);
  uint32_t written = 0xCAFEF00D;
  EXPECT_EQ(DkLocation(0, 0x20).Write32(1, &written, 32, false), 1);
  EXPECT_THAT(std::vector<uint8_t>(target.begin() + 0x20, target.begin() + 0x24), ElementsAre(0xCA, 0xFE, 0xF0, 0x0D));
  uint8_t byte = 0;
  EXPECT_EQ(DkLocation(0, 0x10).Read8(1, &byte, 16, false), 0);  // unit size must match the entry
  EXPECT_EQ(DkLocation(0, 0xFFFFFF).Read16(1, words, 16, false), 0);  // runs past the zone
  EXPECT_EQ(DkLocation(0, 0x13).Access183(1, &byte, 8, false), 1);
  EXPECT_EQ(byte, 0x78);
  kernel.SetDriver(nullptr);
  EXPECT_EQ(DkLocation(0, 0x10).Read8(1, &byte, 8, false), 0);
  ExpectNothingLentOutAtEnd();
}

TEST_F(LocationTest, ContextsMadeFromAValueOrForAProviderGoBack) {
  BindWithProgram();
  {
    KernelValue value = KernelValue::Create();
    KernelContext fromValue = KernelContext::FromValue(value);
    KernelContext forProvider = KernelContext::ForTraceProvider(5);
    EXPECT_NE(fromValue.GetHandle(), 0);
    EXPECT_NE(forProvider.GetHandle(), 0);
    EXPECT_EQ(MakeZoneFromKind(1, 0), 0) << "the code zone";
  }
  EXPECT_EQ(CountCalls("160 ReleaseContext"), 2);
  ExpectNothingLentOutAtEnd();
}

class Remapper : public DkLocationRemapper {
public:
  std::vector<std::string> asked;
  int32_t RemapLocation1(const DkLocation& l, int32_t a, int32_t b, int32_t c) override {
    asked.push_back("1 " + std::to_string(l.GetAddress()) + " " + std::to_string(a + b + c));
    return 11;
  }
  int32_t RemapLocation2(const DkLocation& l, int32_t, int32_t, int32_t) override {
    asked.push_back("2 " + std::to_string(l.GetZone().GetId()));
    return 12;
  }
  int16_t GetRemappedLocation(DkLocation& l) override {
    l = DkLocation(1, 0x42);
    return 3;
  }
  uint64_t GetRemappedValue(const DkLocation& l) override { return l.GetAddress() * 2; }
  bool RemapperFlag() override { throw std::runtime_error("no flag"); }
};

TEST_F(LocationTest, KernelReachesARemapperThroughTheCallbacks) {
  Bind();
  const DkPluginCallbacks* table = kernel.PluginCallbacks(GetPluginId());
  Remapper remapper;
  DkKernelLocation place{0, 0, 0x100};
  EXPECT_EQ(table->RemapLocation1(&remapper, &place, 1, 2, 3), 11);
  EXPECT_EQ(table->RemapLocation2(&remapper, &place, 0, 0, 0), 12);
  EXPECT_EQ(table->GetRemappedLocation(&remapper, &place), 3);
  EXPECT_EQ(place.zone, 1);
  EXPECT_EQ(place.address, 0x42u);
  EXPECT_EQ(table->GetRemappedValue(&remapper, &place), 0x84);
  testing::internal::CaptureStderr();
  EXPECT_EQ(table->RemapperFlag(&remapper), 0);  // an exception never reaches the kernel
  EXPECT_THAT(testing::internal::GetCapturedStderr(), testing::HasSubstr("RemapperFlag"));
  EXPECT_THAT(remapper.asked, ElementsAre("1 256 6", "2 0"));
}

}  // namespace

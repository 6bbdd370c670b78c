// User breakpoints and categories at the kernel boundary: attachment and its
// undoing, the plug-in entries the kernel calls them through, the kernel's
// lists and the debug-log posters.
#include "driver/framework/DkHostBinding.h"
#include "driver/framework/DkKernelCall.h"
#include "driver/framework/DkPluginTable.h"
#include "driver/framework/DkUserBreakpoints.h"
#include "tests/driver/framework/FrameworkTestKernel.h"

#include <gmock/gmock.h>

#include <cstring>
#include <memory>

using testing::ElementsAre;
using testing::IsEmpty;

namespace {

class PlainBreakpoint : public virtual DkUserBreakpointBase {
public:
  bool PrepareDelete() override { return true; }
  std::string GetText(bool details) override { return details ? text + " (long)" : text; }
  bool IsEnabled() override { return enabled; }
  bool SetEnabled(bool on) override {
    enabled = on;
    return true;
  }
  std::string text = "plain";
  bool enabled = true;
};

class LocatedBreakpoint : public DkUleUserBreakpointBase, public PlainBreakpoint {
public:
  explicit LocatedBreakpoint(const DkUle& at, int32_t type) : ule(at), breakType(type) {}
  void GetUle(DkUle& out) override { out = ule; }
  bool SetUle(const DkUle& at) override {
    ule = at;
    return true;
  }
  int32_t GetBreakType() override { return breakType; }
  DkUle ule;
  int32_t breakType;
};

class TestCategory : public DkUserBreakCategoryProvider {
public:
  std::string GetName() override { return "TEST_CODE"; }
  std::string GetDisplayName() override { return "Test code"; }
  bool SupportsBreakType(int32_t type) override { return type == kBreakCode; }
  DkUserBreakpointBase* NewBreakpoint() override { return Keep(std::make_unique<PlainBreakpoint>()); }
  DkUleUserBreakpointBase* CreateBreakpoint(const DkUle& ule, int32_t type) override {
    auto made = std::make_unique<LocatedBreakpoint>(ule, type);
    LocatedBreakpoint* located = made.get();
    Keep(std::move(made));
    return located;
  }
  bool DeleteBreakpoint(DkUserBreakpointBase* breakpoint) override {
    return std::erase_if(owned, [&](const auto& b) { return b.get() == breakpoint; }) != 0;
  }
  DkUserBreakpointBase* Keep(std::unique_ptr<DkUserBreakpointBase> breakpoint) {
    breakpoint->Attach(*this);
    owned.push_back(std::move(breakpoint));
    return owned.back().get();
  }
  std::vector<std::unique_ptr<DkUserBreakpointBase>> owned;
};

// A location handle of the kernel's own, as the kernel passes one to the driver.
int32_t KernelUle(const char* text) {
  DkUle ule = MakeUle(text, DkZone(0), 0);
  return KernelCall<DK_KERNEL_CloneUle>(ule.GetHandle());
}

class UserBreakpointsTest : public FrameworkTest {
protected:
  void SetUp() override {
    FrameworkTest::SetUp();
    Bind();
    ExpectNothingLentOutAtEnd();
  }
  const DkPluginCallbacks* table = FillPluginTable();
};

TEST_F(UserBreakpointsTest, ABreakpointLeavesTheKernelOnceAndOnlyIfAttached) {
  TestCategory category;
  { PlainBreakpoint never; }
  EXPECT_EQ(CountCalls("280 RemoveUserBreakpoint"), 0);

  auto attached = std::make_unique<PlainBreakpoint>();
  attached->Attach(category);
  EXPECT_NE(attached->GetHandle(), 0);
  EXPECT_EQ(attached->GetId(), 1);
  EXPECT_EQ(attached->GetCategory(), &category);
  attached.reset();
  EXPECT_EQ(CountCalls("280 RemoveUserBreakpoint"), 1);

  auto removed = std::make_unique<PlainBreakpoint>();
  removed->Attach(category);
  EXPECT_EQ(removed->Remove(), 0);
  EXPECT_EQ(removed->GetHandle(), 0);
  removed.reset();
  EXPECT_EQ(CountCalls("280 RemoveUserBreakpoint"), 2);
  EXPECT_THAT(kernel.UserBreaks().Breakpoints(), IsEmpty());
}

TEST_F(UserBreakpointsTest, ACategoryIsRegisteredWhileItLives) {
  {
    TestCategory category;
    ASSERT_EQ(kernel.UserBreaks().Categories().size(), 1u);
    EXPECT_EQ(kernel.UserBreaks().Categories()[0].object, &category);
    EXPECT_EQ(kernel.UserBreaks().Categories()[0].pluginId, GetPluginId());
  }
  EXPECT_THAT(kernel.UserBreaks().Categories(), IsEmpty());
}

TEST_F(UserBreakpointsTest, CategoryEntriesReachTheCategory) {
  TestCategory category;
  char name[DK_TEXT_BUFFER_SIZE];
  table->BreakCategoryText1(&category, name);
  EXPECT_STREQ(name, "TEST_CODE");
  table->BreakCategoryText2(&category, name);
  EXPECT_STREQ(name, "Test code");
  EXPECT_EQ(table->CategorySupportsBreakType(&category, kBreakCode), 1);
  EXPECT_EQ(table->CategorySupportsBreakType(&category, kBreakDataWrite), 0);
  EXPECT_STREQ(table->CategoryGetIconName(&category), "DEFAULT");
  EXPECT_STREQ(table->CategoryGetDisabledIconName(&category), "DEFAULT");

  // The location handle the kernel passes is the entry's to free; the breakpoint keeps a copy.
  int32_t ule = KernelUle("0x8010");
  int32_t located = table->CategoryCreateBreakpoint(&category, ule, kBreakCode);
  int32_t plain = table->CategoryNewBreakpoint(&category);
  ASSERT_EQ(category.owned.size(), 2u);
  EXPECT_EQ(located, category.owned[0]->GetHandle());
  EXPECT_EQ(plain, category.owned[1]->GetHandle());
  EXPECT_EQ(kernel.Ules().count(ule), 0u);

  EXPECT_EQ(table->CategoryEditBreakpoint(&category, category.owned[0].get()), 0);
  EXPECT_EQ(table->CategoryDeleteBreakpoint(&category, category.owned[1].get()), 1);
  EXPECT_EQ(category.owned.size(), 1u);
}

TEST_F(UserBreakpointsTest, BreakpointEntriesWithAndWithoutALocation) {
  TestCategory category;
  DkUserBreakpointBase* plain = category.NewBreakpoint();
  DkUserBreakpointBase* located = category.CreateBreakpoint(MakeUle("0x8010", DkZone(0), 0), kBreakDataWrite);

  EXPECT_EQ(table->BreakpointGetUle(plain), 0);
  EXPECT_EQ(table->BreakpointGetBreakType(plain), kBreakCode);
  table->BreakpointSetUle(plain, KernelUle("0x8020"));

  EXPECT_EQ(table->BreakpointGetBreakType(located), kBreakDataWrite);
  table->BreakpointSetUle(located, KernelUle("0x8020"));
  // The kernel owns the clone it receives.
  DkUle given(table->BreakpointGetUle(located));
  EXPECT_EQ(given.ToString(), "Memory:0x8020");

  EXPECT_EQ(table->BreakpointIsEnabled(located), 1);
  EXPECT_EQ(table->BreakpointSetEnabled(located, 0), 1);
  EXPECT_EQ(table->BreakpointIsEnabled(located), 0);
}

TEST_F(UserBreakpointsTest, TextEntryCutsToTheBufferAndAlwaysEndsIt) {
  TestCategory category;
  DkUserBreakpointBase* breakpoint = category.NewBreakpoint();
  char buffer[16];
  std::memset(buffer, 'x', sizeof buffer);
  table->BreakpointGetText(breakpoint, buffer, 4, 0);
  EXPECT_EQ(std::string(buffer, 4), std::string("pla\0", 4));
  EXPECT_EQ(buffer[4], 'x');

  std::memset(buffer, 'x', sizeof buffer);
  table->BreakpointGetText(breakpoint, buffer, 0, 0);
  EXPECT_EQ(buffer[0], 'x');

  std::memset(buffer, 'x', sizeof buffer);
  table->BreakpointGetText(breakpoint, buffer, sizeof buffer, 1);
  EXPECT_EQ(std::string(buffer, sizeof buffer), std::string("plain (long)\0\0\0\0", 16));
}

TEST_F(UserBreakpointsTest, ListsKeepTheKernelsOrderAndTheLocatedOnesSkipThePlain) {
  TestCategory first, second;
  DkUserBreakpointBase* a = second.CreateBreakpoint(MakeUle("0x8010", DkZone(0), 0), kBreakCode);
  DkUserBreakpointBase* b = first.NewBreakpoint();
  DkUserBreakpointBase* c = first.CreateBreakpoint(MakeUle("0x8000", DkZone(0), 0), kBreakCode);
  EXPECT_THAT(ListBreakCategories(), ElementsAre(&first, &second));
  EXPECT_THAT(ListAllBreakpoints(), ElementsAre(a, b, c));
  EXPECT_THAT(ListCategoryBreakpoints(&first), ElementsAre(b, c));
  EXPECT_THAT(ListUleBreakpoints(), ElementsAre(a->GetUleFace(), c->GetUleFace()));
  first.owned.clear();
  second.owned.clear();
  EXPECT_THAT(ListAllBreakpoints(), IsEmpty());
  EXPECT_THAT(ListUleBreakpoints(), IsEmpty());
}

TEST_F(UserBreakpointsTest, PostersAndTheChangeRequest) {
  KernelLog("a");
  KernelMessage("b");
  KernelWarning("c");
  KernelError("d");
  for (int32_t type : {0, 1, 2, 3, 4, -1}) KernelPost(type, "t" + std::to_string(type));
  EXPECT_THAT(log, ElementsAre("debug log level 0: a", "debug log message: b", "debug log warning: c",
                               "debug log error: d", "debug log level 0: t0", "debug log message: t1",
                               "debug log warning: t2", "debug log error: t3", "debug log level 0: t4",
                               "debug log level 0: t-1"));
  KernelOption9();
  EXPECT_THAT(kernel.Requests(), ElementsAre(9));
}

}  // namespace

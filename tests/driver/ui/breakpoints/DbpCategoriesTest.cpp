// The ten categories and their kinds on the test program: break types, names, creation at
// locations and from descriptors, deletion, the requests each kind asks for, and the
// data-log checks.
#include "driver/framework/SourcePosition.h"
#include "driver/ui/breakpoints/DbpCategories.h"
#include "tests/driver/ui/breakpoints/ArmedProgramTest.h"

#include <gmock/gmock.h>

#include <memory>

using testing::ElementsAre;

namespace {

constexpr size_t kLogGuardX = 0x10;  // places.c's x

class CategoriesTest : public ArmedProgramTest {
protected:
  // The kind and the first address of every request placed, as the target saw them.
  std::vector<std::string> Placed() { return target.log; }
};

// Gives each category type a plain function that the table can point to. A category is then
// constructed only when its row runs and destroyed at the end of it, so the two that share the
// name STD_CODE2 do not exist at the same time.
template <typename C>
std::unique_ptr<DkUserBreakCategoryProvider> Make() {
  return std::make_unique<C>();
}

TEST_F(CategoriesTest, NamesAndBreakTypes) {
  struct Case {
    std::unique_ptr<DkUserBreakCategoryProvider> (*make)();
    const char* name;
    const char* display;
    // One digit per break type, counted from 0: "001110" means that types 2, 3 and 4 are supported
    // and 0, 1 and 5 are not.
    const char* types;  // break types 0 to 5 it supports
  };
  const Case cases[] = {
      {Make<Dbp::CodeWithSizeCategory>, "STD_CODE2", "Code", "010000"},
      {Make<Dbp::CodeWithoutSizeCategory>, "STD_CODE2", "Code", "010000"},
      {Make<Dbp::SimpleCodeCategory>, "STD_SIMPLE_CODE2", "Simple Code", "010000"},
      {Make<Dbp::DataWithSizeCategory>, "STD_DATA2", "Data", "001110"},
      {Make<Dbp::DataWithoutSizeCategory>, "STD_DATA2", "Data", "001110"},
      {Make<Dbp::TraceStartCategory>, "STD_TRACE_START2", "Trace Start", "010000"},
      {Make<Dbp::TraceStopCategory>, "STD_TRACE_STOP2", "Trace Stop", "010000"},
      {Make<Dbp::DataImmCategory>, "STD_IMM2", "Immediate", "000000"},
      {Make<Dbp::LogCategory>, "STD_LOG2", "Log", "010000"},
      {Make<Dbp::DataLogCategory>, "STD_DATA_LOG", "Data Log", "001110"},
  };
  for (const Case& c : cases) {
    auto category = c.make();
    EXPECT_EQ(category->GetName(), c.name);
    EXPECT_EQ(category->GetDisplayName(), c.display);
    std::string types;
    for (int32_t type = 0; type <= 5; ++type)
      types += category->SupportsBreakType(type) ? '1' : '0';
    EXPECT_EQ(types, c.types) << c.name;
    // The same code break type is passed to every category, even to the immediate one, which
    // supports none of the six. Creation does not depend on SupportsBreakType.
    DkUleUserBreakpointBase* made = category->CreateBreakpoint(MakeUle("bump", DkZone(0), 0), kBreakCode);
    ASSERT_NE(made, nullptr) << c.name;
    EXPECT_EQ(made->GetCategory(), category.get());
    EXPECT_TRUE(category->DeleteBreakpoint(made));
  }
  EXPECT_THAT(kernel.UserBreaks().Breakpoints(), testing::IsEmpty());
}

// Makes five breakpoints from descriptors and enables them in order, then compares the target's
// log. The categories must exist first, because without one CreateFromDescriptor gives null.
TEST_F(CategoriesTest, EachKindAsksForItsRequestKind) {
  Dbp::CodeWithSizeCategory code;
  Dbp::DataWithSizeCategory data;
  Dbp::DataImmCategory immediate;
  Dbp::TraceStartCategory traceStart;
  Dbp::DataLogCategory dataLog;

  Dbp::LocEtcWithSizeDescriptor atBump;
  atBump.location = "bump";
  Dbp::DataLocEtcWithSizeDescriptor anyAccess;
  anyAccess.location = "calls";
  anyAccess.access = 0;
  Dbp::DataImmDescriptor immediateWrite;
  immediateWrite.location = "calls";
  // Deliberately neither of the two values an immediate breakpoint knows. It is placed as a read,
  // kind 4, and reads back as 0.
  immediateWrite.access = 2;
  Dbp::LocOnlyDescriptor atMain;
  atMain.location = "main";
  Dbp::DataLogDescriptor logged;
  logged.location = "calls";

  // The order is relied on below, both by the expected log and by the indexes 1 and 2.
  std::vector<DkUserBreakpointBase*> made = {
      Dbp::CodeWithSizeCategory::CreateFromDescriptor(atBump),
      Dbp::DataWithSizeCategory::CreateFromDescriptor(anyAccess),
      Dbp::DataImmCategory::CreateFromDescriptor(immediateWrite),
      Dbp::TraceStartCategory::CreateFromDescriptor(atMain),
      Dbp::DataLogCategory::CreateFromDescriptor(logged),
  };
  for (DkUserBreakpointBase* b : made) {
    ASSERT_NE(b, nullptr);
    EXPECT_TRUE(b->SetEnabled(true)) << b->GetText(false);
  }
  // Five breakpoints give six lines: the data breakpoint on calls covers 0x11 and 0x12 with a
  // request for each, while the data log on the same variable needs only one. The registry still
  // counts five registrations.
  EXPECT_THAT(Placed(), ElementsAre("add 0@80fb", "add 3@11", "add 3@12", "add 4@11", "add 6@810b", "add 10@11"));
  ASSERT_EQ(RequestRegistry().RegistrationCount(), 5u);

  Dbp::DataLocEtcWithSizeDescriptor back;
  dynamic_cast<Dbp::DataBreakpointWithSize*>(made[1])->GetDescriptor(back);
  EXPECT_EQ(back.access, 0) << "read or write reads back as 0";
  Dbp::DataImmDescriptor immediateBack;
  dynamic_cast<Dbp::DataImmBreakpoint*>(made[2])->GetDescriptor(immediateBack);
  EXPECT_EQ(immediateBack.access, 0) << "any access but 1 is a read";
  for (DkUserBreakpointBase* b : made)
    EXPECT_TRUE(b->GetCategory()->DeleteBreakpoint(b));
}

// The mask has eight bits for each byte of the value: size 1 gives 0xFF and size 2 gives 0xFFFF.
// From size 8 on, all 64 bits are set, so 12 gives the same mask as 8.
TEST_F(CategoriesTest, ADataLogRequestCoversItsValueByMask) {
  Dbp::DataLogCategory category;
  struct Case {
    int32_t size;
    uint64_t mask;
  };
  for (const Case& c : {Case{2, 0xFFFF}, Case{1, 0xFF}, Case{8, ~uint64_t{0}}, Case{12, ~uint64_t{0}}}) {
    DkUleUserBreakpointBase* made =
        category.CreateBreakpoint(DkAbsoluteUle(DkLocation(0, 0x11), c.size), kBreakDataReadWrite);
    ASSERT_TRUE(made->SetEnabled(true)) << c.size;
    std::vector<DbpUsageItem> items;
    ASSERT_EQ(RequestRegistry().DescribePhysicalBreakpoints(items), 0);
    EXPECT_EQ(items.size(), 1u) << "count 1 whatever the size";
    // Forgets what earlier rounds left, so the verdict read below belongs to the break dispatched
    // next.
    RequestRegistry().ResetForStop();
    // Reports a break with the address, kind and mask the request should have. It leads to a stop
    // only when the registry can match it to the breakpoint.
    RequestRegistry().DispatchBreak({{0, 0x11}, TduBreakDataLogReadWrite, c.mask});
    EXPECT_EQ(RequestRegistry().GetVerdict(), Dbp::kStop) << "the request's mask is " << c.mask;
    // Frees the address for the next size. A leftover request would make the count of one fail.
    EXPECT_TRUE(category.DeleteBreakpoint(made));
  }
}

TEST_F(CategoriesTest, ADataLogLocationMustHaveAPlaceAndAnIntegerValue) {
  Dbp::DataLogCategory category;
  // Capturing lasts until GetCapturedStderr is called. The loop uses only checks that carry on
  // after a failure, so the capture is always ended.
  testing::internal::CaptureStderr();
  struct Case {
    const char* location;
    bool placed;
  };
  for (const Case& c : {Case{"places.c:2", false}, Case{"calls", true}, Case{"0x20", true}, Case{"ratio", false}}) {
    Dbp::DataLogDescriptor descriptor;
    descriptor.location = c.location;
    // A breakpoint is made for every location, even an unusable one. The location is judged when
    // the breakpoint is enabled.
    Dbp::DataLogBreakpoint* made = Dbp::DataLogCategory::CreateFromDescriptor(descriptor);
    EXPECT_EQ(made->SetEnabled(true), c.placed) << c.location;
    EXPECT_TRUE(category.DeleteBreakpoint(made));
  }
  // Compared as a whole, so each refused location must warn exactly once and the accepted "calls"
  // and "0x20" must not warn.
  EXPECT_EQ(testing::internal::GetCapturedStderr(),
            "Warning: 'places.c:2' is an illegal data log expression.\n"
            "Warning: Data log expression must be of integer type, which 'ratio' isn't.\n");
}

// A log line names the source position it stands at and counts its hits from 0, again
// after a reset; a hit whose condition fails writes nothing and counts nothing.
TEST_F(CategoriesTest, ALogBreakpointNumbersItsLinesAtItsSourcePosition) {
  Dbp::LogCategory category;
  Dbp::LogDescriptor descriptor;
  // Line and column are separated by a colon here but by a dot in the log line, so 7:5 appears as
  // 7.5.
  descriptor.location = "places.c:7:5";
  descriptor.message = "in bump";
  descriptor.condition = "x == 0";
  Dbp::LogBreakpoint* made = Dbp::LogCategory::CreateFromDescriptor(descriptor);
  ASSERT_NE(made, nullptr);
  log.clear();
  // Elements of a braced list are evaluated from left to right, so the first verdict belongs to
  // line #0 and the second to #1.
  std::vector<int> verdicts = {made->OnBreak(), made->OnBreak()};
  // Makes "x == 0" fail, so the third hit writes nothing. The base class has to be named because
  // target on its own means the recorded breakpoint target in this fixture.
  FrameworkTest::target[kLogGuardX] = 1;
  verdicts.push_back(made->OnBreak());
  FrameworkTest::target[kLogGuardX] = 0;
  // The reset sets the numbering back, so the last hit is #0 again and not #2.
  kernel.Notify(2);
  verdicts.push_back(made->OnBreak());
  EXPECT_THAT(verdicts, ElementsAre(Dbp::kGoOn, Dbp::kGoOn, Dbp::kGoOn, Dbp::kGoOn)) << "a log never stops";
  EXPECT_THAT(log, ElementsAre("debug log level 0: [places.c:7.5] #0 in bump", "debug log level 0: [places.c:7.5] #1 in bump",
                               "debug log level 0: [places.c:7.5] #0 in bump"));
  EXPECT_TRUE(category.DeleteBreakpoint(made));
}

// With its request gone from the registry the breakpoint cannot be disabled. Deletion then reports
// false and leaves the object in the kernel's list, still enabled.
TEST_F(CategoriesTest, DeletingKeepsABreakpointThatCannotBeTakenOut) {
  Dbp::CodeWithSizeCategory category;
  DkUleUserBreakpointBase* made = category.CreateBreakpoint(MakeUle("bump", DkZone(0), 0), kBreakCode);
  ASSERT_TRUE(made->SetEnabled(true));
  RequestRegistry().Clear();  // the registry no longer knows its request
  EXPECT_FALSE(category.DeleteBreakpoint(made));
  EXPECT_TRUE(made->IsEnabled());
  EXPECT_EQ(kernel.UserBreaks().Breakpoints().size(), 1u);
}

// CreateFromDescriptor is static and finds its category by itself. It gives null before one exists
// and again after it is destroyed, so a destroyed category is not used any more.
TEST_F(CategoriesTest, WithoutItsCategoryAKindIsNotMadeFromADescriptor) {
  Dbp::LogDescriptor descriptor;
  descriptor.location = "bump";
  EXPECT_EQ(Dbp::LogCategory::CreateFromDescriptor(descriptor), nullptr);
  {
    Dbp::LogCategory category;
    Dbp::LogBreakpoint* made = Dbp::LogCategory::CreateFromDescriptor(descriptor);
    ASSERT_NE(made, nullptr);
    EXPECT_TRUE(category.DeleteBreakpoint(made));
  }
  EXPECT_EQ(Dbp::LogCategory::CreateFromDescriptor(descriptor), nullptr);
}

}  // namespace

// Breakpoints at location expressions: one request per place the expression resolves to,
// a failed placement that takes out the others, the texts, and a destroyed breakpoint
// that leaves nothing registered. The program has a line with four places.
#include "driver/framework/SourcePosition.h"
#include "driver/ui/breakpoints/DbpDescriptors.h"
#include "driver/ui/breakpoints/DbpUleBreakpoint.h"
#include "tests/driver/ui/breakpoints/ArmedProgramTest.h"

#include <gmock/gmock.h>

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

namespace {

// The smallest concrete breakpoint: it supplies the request's kind and the descriptor conversion,
// and leaves resolving, placing and removing to the base template under test.
class FetchBreakpoint final : public Dbp::UleBreakpoint<Dbp::LocOnlyDescriptor> {
public:
  void FillRequest(const DkLocation&, BpRequest& request, uint32_t&) override { request.kind = TduBreakFetch; }
  int32_t GetBreakType() override { return kBreakCode; }
  // The text is parsed again on the way in, and GetDescriptor hands back the text the base keeps,
  // so the two mirror each other.
  void SetDescriptor(const Dbp::LocOnlyDescriptor& d) override { SetUle(MakeUle(d.location, DkZone(0), 0)); }
  void GetDescriptor(Dbp::LocOnlyDescriptor& d) override { d.location = uleText_; }
};

class CodeCategory final : public DkUserBreakCategoryProvider {
public:
  std::string GetName() override { return "TEST_CODE"; }
  // Appears in front of the location in a breakpoint's text, as in "Code @ places.c:11.0".
  std::string GetDisplayName() override { return "Code"; }
  bool SupportsBreakType(int32_t type) override { return type == kBreakCode; }
  // Deletes nothing, because the tests hold their breakpoints in unique_ptr.
  bool DeleteBreakpoint(DkUserBreakpointBase*) override { return false; }
};

class UleBreakpointTest : public ArmedProgramTest {
protected:
  void SetUp() override {
    ArmedProgramTest::SetUp();
    category = std::make_unique<CodeCategory>();
  }
  void TearDown() override {
    // Breakpoints are locals of the test body and are destroyed before this runs, so none is still
    // attached to the category.
    category.reset();
    ArmedProgramTest::TearDown();
  }
  // Line 11 of places.c, the loop with its four places.
  std::unique_ptr<FetchBreakpoint> AtTheLoop() {
    // The breakpoint comes back disabled. Nothing is placed until the test calls SetEnabled(true).
    auto breakpoint = std::make_unique<FetchBreakpoint>();
    breakpoint->SetUle(DkSourceUle(SourcePosition("places.c", 11, 0)));
    breakpoint->Attach(*category);
    return breakpoint;
  }

  std::unique_ptr<CodeCategory> category;
};

TEST_F(UleBreakpointTest, EveryPlaceGetsARequestAndAFailureTakesThemAllOut) {
  auto breakpoint = AtTheLoop();
  ASSERT_TRUE(breakpoint->SetEnabled(true));
  EXPECT_EQ(breakpoint->PlacedRequestCount(), 4u);
  EXPECT_THAT(target.log, ElementsAre("add 0@810e", "add 0@8110", "add 0@8116", "add 0@8119"));
  ASSERT_TRUE(breakpoint->SetEnabled(false));
  EXPECT_EQ(breakpoint->PlacedRequestCount(), 0u);
  EXPECT_EQ(RequestRegistry().RegistrationCount(), 0u);

  target.log.clear();
  // The four placements above were counted too. Starting from zero makes failAdd = 3 hit the third
  // place of this attempt, 0x8116.
  target.adds = 0;
  target.failAdd = 3;
  EXPECT_FALSE(breakpoint->SetEnabled(true));
  EXPECT_FALSE(breakpoint->IsEnabled());
  // The two places already taken are removed again, in the order they were placed, and the fourth
  // is never tried.
  EXPECT_THAT(target.log, ElementsAre("add 0@810e", "add 0@8110", "remove 0@810e", "remove 0@8110"));
  EXPECT_EQ(RequestRegistry().RegistrationCount(), 0u);
}

TEST_F(UleBreakpointTest, TheLongTextHasALinePerPhysicalBreakpoint) {
  auto breakpoint = AtTheLoop();
  const std::string text = breakpoint->GetText(false);
  EXPECT_EQ(text, "Code @ places.c:11.0");
  EXPECT_EQ(breakpoint->GetText(true), text) << "nothing placed, nothing more to say";
  ASSERT_TRUE(breakpoint->SetEnabled(true));
  const std::string details = breakpoint->GetText(true);
  // The short text comes first without a line break of its own, and each of the four places adds
  // one line, so four breaks are expected.
  EXPECT_EQ(std::count(details.begin(), details.end(), '\n'), 4);
  EXPECT_THAT(details, HasSubstr("\n    " + DkLocation(0, 0x8116).ToString()));
  // Searching backwards from position 0 can only match at the very start, so this checks that the
  // long text begins with the short one.
  EXPECT_EQ(details.rfind(text, 0), 0u);
}

TEST_F(UleBreakpointTest, ALocationWithoutPlacesCannotBeEnabled) {
  auto nowhere = std::make_unique<FetchBreakpoint>();
  nowhere->SetUle(DkSourceUle(SourcePosition("places.c", 2, 0)));
  nowhere->Attach(*category);
  EXPECT_FALSE(nowhere->SetEnabled(true));
  EXPECT_FALSE(nowhere->IsEnabled());
  EXPECT_THAT(target.log, IsEmpty());
}

TEST_F(UleBreakpointTest, ADestroyedBreakpointLeavesNoRequestBehind) {
  auto breakpoint = AtTheLoop();
  ASSERT_TRUE(breakpoint->SetEnabled(true));
  RequestRegistry().ResetForStop();
  // The third of the four places. Hitting any one of them reports the breakpoint as a whole, with
  // its short text.
  RequestRegistry().DispatchBreak({{0, 0x8116}, TduBreakFetch, 0});
  EXPECT_EQ(RequestRegistry().GetVerdict(), Dbp::kStop);
  EXPECT_THAT(log, ElementsAre("debug log message: Breakpoint hit: Code @ places.c:11.0"));
  // Destroyed while still enabled, so it must take out its own four requests. They name it as
  // their handler and would otherwise point to a dead object.
  breakpoint.reset();
  EXPECT_EQ(RequestRegistry().RegistrationCount(), 0u);
  EXPECT_EQ(target.log.back(), "remove 0@8119");
}

}  // namespace

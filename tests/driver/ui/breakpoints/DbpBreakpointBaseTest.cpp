// The enabled and active states of a simulator-family breakpoint: when enabling places it,
// when arming does, what a failed placement leaves, and the hit report.
#include "driver/ui/breakpoints/DbpBreakpointBase.h"
#include "driver/ui/breakpoints/DbpRequestRegistry.h"
#include "platform/orvikcore/IfPersistentStorage.h"
#include "tests/driver/framework/FrameworkTestKernel.h"

#include <gmock/gmock.h>

using testing::ElementsAre;
using testing::IsEmpty;

namespace {

// The least a descriptor needs for the base class here: one word that can be saved.
struct WordDescriptor {
  uint32_t word = 0;
  bool Save(IfPerOStream& stream) const {
    stream << word;
    return true;
  }
};

// A kind whose placement succeeds or fails as the test says, and counts its calls.
class ScriptedBreakpoint final : public Dbp::BreakpointBase<WordDescriptor> {
public:
  // Counts the attempt before answering, so a placement told to fail is still counted.
  bool Install() override {
    ++installs;
    return installWorks;
  }
  bool Uninstall() override {
    ++uninstalls;
    return uninstallWorks;
  }
  void SetDescriptor(const WordDescriptor& d) override { descriptor = d; }
  void GetDescriptor(WordDescriptor& d) override { d = descriptor; }

  WordDescriptor descriptor;
  bool installWorks = true;
  bool uninstallWorks = true;
  int installs = 0;
  int uninstalls = 0;
};

// Lends the breakpoint the display name used in the hit report. It deletes nothing, since the
// breakpoints here are local variables of the tests.
class Category final : public DkUserBreakCategoryProvider {
public:
  std::string GetName() override { return "TEST"; }
  std::string GetDisplayName() override { return "Test code"; }
  bool SupportsBreakType(int32_t) override { return true; }
  bool DeleteBreakpoint(DkUserBreakpointBase*) override { return false; }
};

// The armed state is shared by the whole program and taken over by breakpoints made later. It is
// therefore switched off before and after each test, or one test's arming would decide whether the
// next test's breakpoints start active.
class BreakpointBaseTest : public FrameworkTest {
protected:
  void SetUp() override {
    FrameworkTest::SetUp();
    Bind();
    Dbp::SetBreakpointsActive(false);
  }
  void TearDown() override {
    Dbp::SetBreakpointsActive(false);
    FrameworkTest::TearDown();
  }
};

TEST_F(BreakpointBaseTest, BeforeTheFirstArmingEnablingOnlySetsTheFlag) {
  ScriptedBreakpoint breakpoint;
  EXPECT_FALSE(breakpoint.IsActive());
  EXPECT_TRUE(breakpoint.SetEnabled(true));
  EXPECT_TRUE(breakpoint.IsEnabled());
  EXPECT_EQ(breakpoint.installs, 0);
  // Changing the flag sends the kernel one request even though nothing is placed. The failed
  // enabling in the next test sends none.
  EXPECT_THAT(kernel.Requests(), ElementsAre(9));

  EXPECT_TRUE(breakpoint.SetActive(true));
  EXPECT_EQ(breakpoint.installs, 1) << "the arming places it";
  EXPECT_TRUE(breakpoint.SetEnabled(true));
  EXPECT_EQ(breakpoint.installs, 1) << "enabling an enabled breakpoint places nothing again";
  // Disarming takes the placement out but leaves the enabled flag, so a breakpoint can be enabled
  // without being in the target.
  EXPECT_TRUE(breakpoint.SetActive(false));
  EXPECT_EQ(breakpoint.uninstalls, 1);
  EXPECT_TRUE(breakpoint.IsEnabled()) << "disarming keeps the user's state";
}

// Covers the three ways a change can fail: enabling while armed, disabling, and arming while
// enabled. In the first and last the breakpoint ends up disabled, in the second it stays enabled,
// so the flag agrees with what is in the target.
TEST_F(BreakpointBaseTest, AFailedPlacementLeavesTheBreakpointDisabled) {
  Dbp::SetBreakpointsActive(true);
  ScriptedBreakpoint breakpoint;
  EXPECT_TRUE(breakpoint.IsActive()) << "made after the arming";
  breakpoint.installWorks = false;
  EXPECT_FALSE(breakpoint.SetEnabled(true));
  EXPECT_FALSE(breakpoint.IsEnabled());
  EXPECT_THAT(kernel.Requests(), IsEmpty()) << "nothing changed";

  // The earlier failure leaves nothing behind: the same object can be enabled once placement
  // works.
  breakpoint.installWorks = true;
  ASSERT_TRUE(breakpoint.SetEnabled(true));
  breakpoint.uninstallWorks = false;
  EXPECT_FALSE(breakpoint.SetEnabled(false));
  EXPECT_TRUE(breakpoint.IsEnabled()) << "what could not be taken out stays enabled";

  ScriptedBreakpoint rearmed;
  // It was made while armed and so starts active. It has to be made inactive first, so that
  // enabling only sets the flag and the placement is left to SetActive below.
  rearmed.SetActive(false);
  ASSERT_TRUE(rearmed.SetEnabled(true));
  rearmed.installWorks = false;
  EXPECT_FALSE(rearmed.SetActive(true));
  EXPECT_FALSE(rearmed.IsEnabled());
  // A failed arming costs the breakpoint its enabled state, not its active one.
  EXPECT_TRUE(rearmed.IsActive());
}

TEST_F(BreakpointBaseTest, AHitIsReportedAndRecordedAndStops) {
  Category category;
  ScriptedBreakpoint breakpoint;
  // Has to come before the hit, because the report takes the text "Test code" from the category.
  breakpoint.Attach(category);
  // The registry is shared, so earlier hits are dropped first and WasHit can only reflect the call
  // below.
  RequestRegistry().ResetForStop();
  EXPECT_EQ(breakpoint.OnBreak(), Dbp::kStop);
  EXPECT_THAT(log, ElementsAre("debug log message: Breakpoint hit: Test code"));
  EXPECT_TRUE(RequestRegistry().WasHit(breakpoint.GetId()));
  EXPECT_FALSE(breakpoint.PrepareDelete());

  // Saving goes through the kind's descriptor. The stream then holds exactly this one word, so the
  // base adds none of its own.
  breakpoint.descriptor.word = 0x1234;
  IfPerOStream stream;
  EXPECT_TRUE(breakpoint.Save(stream));
  EXPECT_THAT(stream.Words(), ElementsAre(0x1234u));
  RequestRegistry().ResetForStop();
}

}  // namespace

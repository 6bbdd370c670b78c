// Editing a live breakpoint through the dialog's page source: what Apply does to a placed,
// a disabled and an unarmed breakpoint, the questions a failed placement asks with each
// answer, and what Cancel gives back.
#include "driver/ui/breakpoints/DbpCategories.h"
#include "driver/ui/breakpoints/DbpEditProxy.h"
#include "driver/ui/breakpoints/DbpLocEtcPages.h"
#include "platform/mfc/CPropertySheet.h"
#include "platform/win32/CallJournal.h"
#include "platform/win32/Win32Types.h"
#include "tests/driver/ui/breakpoints/ArmedProgramTest.h"

#include <gmock/gmock.h>

using testing::ElementsAre;
using testing::IsEmpty;

namespace {

using Descriptor = Dbp::LocEtcWithSizeDescriptor;

// A code breakpoint whose placement can be made impossible to take out (the simulator's
// registry never refuses a removal; a hardware target can).
class StubbornBreakpoint final : public Dbp::CodeBreakpoint<Descriptor> {
public:
  // When removal is refused, the base method is not called at all, so the request really stays in
  // the target and the breakpoint stays enabled.
  bool Uninstall() override { return !refuseRemoval && Dbp::CodeBreakpoint<Descriptor>::Uninstall(); }
  bool refuseRemoval = false;
};

using Proxy = Dbp::BpProxy<Descriptor, StubbornBreakpoint>;

// Stands for the page: storing it moves the working descriptor to the edited location.
class EditedPage final : public Dbp::Descriptor2PageBase {
public:
  EditedPage() : Descriptor2PageBase("TEST_EDITED_PAGE") {}
  const char* DescriptorClass() const override { return Descriptor::kClassName; }
  // No window is needed. The proxy hands this null on to its caller, and Apply works regardless.
  CPropertyPage* CreatePage(Dbp::BpDescriptor*) override { return nullptr; }
  // Refuses a descriptor of another type by returning false, without changing it.
  bool StorePage(Dbp::BpDescriptor* descriptor) override {
    auto* working = dynamic_cast<Descriptor*>(descriptor);
    if (!working)
      return false;
    working->location = "main";
    return true;
  }
};

// Each test starts with a disabled breakpoint at "bump" and a working descriptor read from it.
// Storing the page moves that descriptor to "main", so the location shows which settings the
// breakpoint has.
class EditProxyTest : public ArmedProgramTest {
protected:
  void SetUp() override {
    ArmedProgramTest::SetUp();
    category = std::make_unique<Dbp::CodeWithSizeCategory>();
    breakpoint = new StubbornBreakpoint();
    breakpoint->SetUle(MakeUle("bump", DkZone(0), 0));
    breakpoint->Attach(*category);
    breakpoint->GetDescriptor(working);
    // Answers and journal outlive a single test, so leftovers are dropped before the test queues
    // its own.
    platform::ClearScriptedAnswers();
    platform::JournalTake();
  }
  void TearDown() override {
    // Has to be lifted before the deletion. A breakpoint that cannot be taken out is not deleted
    // by its category.
    breakpoint->refuseRemoval = false;
    category->DeleteBreakpoint(breakpoint);
    category.reset();
    platform::ClearScriptedAnswers();
    ArmedProgramTest::TearDown();
  }
  // Reads the live breakpoint and not the working descriptor, which may already hold edits that
  // were not applied.
  std::string Location() {
    Descriptor now;
    breakpoint->GetDescriptor(now);
    return now.location;
  }
  // Only the message boxes of the journal.
  static std::vector<std::string> Boxes() {
    // Taking the journal empties it, so a second call returns only the boxes shown since the
    // first.
    std::vector<std::string> boxes;
    for (const std::string& line : platform::JournalTake())
      if (line.rfind("IfMessageBox", 0) == 0)
        boxes.push_back(line);
    return boxes;
  }

  std::unique_ptr<Dbp::CodeWithSizeCategory> category;
  // Not owned by a smart pointer: the category deletes it in TearDown.
  StubbornBreakpoint* breakpoint = nullptr;
  Descriptor working;
  EditedPage page;
};

// Asked when the old placement could not be removed; the text below it is for a new placement that
// failed. The 0x1 is the box style with OK and Cancel, and the tests append the answer given.
constexpr const char kKeepAsked[] =
    "IfMessageBox [Failed to manipulate breakpoint] Failed! Ok = accept fate, Cancel = continue editing (0x1)";
constexpr const char kDisableAsked[] =
    "IfMessageBox [Failed to manipulate breakpoint] Failed! Ok = disable, Cancel = continue editing (0x1)";

// The old request has to leave the target before the new settings are taken over, since the
// breakpoint needs its old location to remove it. Hence the removal at 80fb comes before the
// placement at 810b.
TEST_F(EditProxyTest, APlacedBreakpointIsTakenOutAndPlacedAtItsNewLocation) {
  ASSERT_TRUE(breakpoint->SetEnabled(true));
  target.log.clear();
  Proxy proxy(working, *breakpoint, &page);
  EXPECT_EQ(proxy.CreatePage(), nullptr);
  EXPECT_TRUE(proxy.Apply());
  EXPECT_EQ(Location(), "main");
  EXPECT_TRUE(breakpoint->IsEnabled());
  EXPECT_THAT(target.log, ElementsAre("remove 0@80fb", "add 0@810b"));
  EXPECT_THAT(Boxes(), IsEmpty()) << "no descriptor of this family fails validation";
}

TEST_F(EditProxyTest, ADisabledOrUnarmedBreakpointOnlyTakesTheSettings) {
  Proxy disabled(working, *breakpoint, &page);
  EXPECT_TRUE(disabled.Apply());
  EXPECT_EQ(Location(), "main");
  EXPECT_FALSE(breakpoint->IsEnabled());

  // Deactivated before it is enabled, so that enabling places nothing and the log can stay empty
  // to the end.
  breakpoint->SetActive(false);
  ASSERT_TRUE(breakpoint->SetEnabled(true)) << "an unarmed breakpoint only keeps the flag";
  working.location = "bump";
  // Without a page there is nothing to store, so Apply takes the working descriptor as it stands.
  Proxy unarmed(working, *breakpoint, nullptr);
  EXPECT_TRUE(unarmed.Apply());
  EXPECT_EQ(Location(), "bump");
  EXPECT_THAT(target.log, IsEmpty());
  EXPECT_THAT(Boxes(), IsEmpty());
}

TEST_F(EditProxyTest, AFailedPlacementAsksAndEachAnswerHasItsOutcome) {
  const struct {
    const char* failure;
    int answer;
    bool accepted;
    const char* location;
    bool enabled;
    const char* asked;
  } cases[] = {
      // The old placement cannot be taken out: OK accepts the old settings, still placed.
      {"remove", IDOK, true, "bump", true, kKeepAsked},
      {"remove", IDCANCEL, false, "bump", true, kKeepAsked},
      // The new one cannot be placed: OK keeps the new settings disabled.
      {"add", IDOK, true, "main", false, kDisableAsked},
      {"add", IDCANCEL, false, "main", false, kDisableAsked},
  };
  for (const auto& c : cases) {
    // Puts the breakpoint back to "bump" for each row, because the rows with a failed placement
    // leave it at "main".
    working.location = "bump";
    breakpoint->SetDescriptor(working);
    ASSERT_TRUE(breakpoint->SetEnabled(true));
    // The enabling above has already counted as a placement. With the count back at zero, failing
    // number 1 hits the placement made by Apply.
    target.adds = 0;
    target.failAdd = std::string(c.failure) == "add" ? 1 : 0;
    breakpoint->refuseRemoval = std::string(c.failure) == "remove";
    Proxy proxy(working, *breakpoint, &page);
    // Queued before Apply, because the message box takes its answer from the script while Apply is
    // running. OK is recorded as 1 and Cancel as 2.
    platform::ScriptAnswer(c.answer);
    EXPECT_EQ(proxy.Apply(), c.accepted) << c.failure << " " << c.answer;
    EXPECT_EQ(Location(), c.location) << c.failure << " " << c.answer;
    EXPECT_EQ(breakpoint->IsEnabled(), c.enabled) << c.failure << " " << c.answer;
    EXPECT_THAT(Boxes(), ElementsAre(std::string(c.asked) + " -> " + std::to_string(c.answer)));
    target.failAdd = 0;
    breakpoint->refuseRemoval = false;
    // A row whose removal failed ends with the breakpoint still placed. It is taken out here so
    // that the next row starts disabled, which works only once the refusal is lifted.
    if (breakpoint->IsEnabled()) {
      ASSERT_TRUE(breakpoint->SetEnabled(false));
    }
  }
}

// After the failed Apply the breakpoint is disabled and already holds "main". Revert has to
// restore both the location and the enabled state, which places it at 80fb again.
TEST_F(EditProxyTest, CancelAfterAFailedPlacementPlacesTheOldSettingsAgain) {
  ASSERT_TRUE(breakpoint->SetEnabled(true));
  Proxy proxy(working, *breakpoint, &page);
  target.adds = 0;
  target.failAdd = 1;
  platform::ScriptAnswer(IDCANCEL);
  EXPECT_FALSE(proxy.Apply()) << "continue editing";
  target.failAdd = 0;
  target.log.clear();
  proxy.Revert();
  EXPECT_EQ(Location(), "bump");
  EXPECT_TRUE(breakpoint->IsEnabled());
  EXPECT_THAT(target.log, ElementsAre("add 0@80fb"));

  Proxy placed(working, *breakpoint, &page);
  // Changes only the working descriptor. No Apply follows, so Revert has nothing to undo and must
  // not carry this edit into the breakpoint.
  working.location = "main";
  placed.Revert();
  EXPECT_EQ(Location(), "bump") << "a placed breakpoint was never changed, so nothing goes back";
}

TEST_F(EditProxyTest, TheCategoryEditsOnlyItsOwnKindInItsSheet) {
  Dbp::Descr2Page<Descriptor> pages;
  DkUleUserBreakpointBase* own = category->CreateBreakpoint(MakeUle("main", DkZone(0), 0), kBreakCode);
  Dbp::DataWithSizeCategory data;
  EXPECT_FALSE(data.EditBreakpoint(own)) << "another category's breakpoint";
  // This breakpoint is attached to the category, but its class is the test's own. Belonging to the
  // category is therefore not enough to be edited.
  EXPECT_FALSE(category->EditBreakpoint(breakpoint)) << "not the category's class";
  EXPECT_THAT(Boxes(), IsEmpty());
  int shown = 0;
  // This script presses no button, so the sheet ends as if cancelled and the edit reports false.
  // The next one presses OK and the edit reports true.
  platform::mfc::ScriptSheet([&shown](CPropertySheet&) { ++shown; });
  EXPECT_FALSE(category->EditBreakpoint(own)) << "a sheet closed by Cancel";
  platform::mfc::ScriptSheet([&shown](CPropertySheet& sheet) {
    ++shown;
    sheet.PressButton(IDOK);
  });
  EXPECT_TRUE(category->EditBreakpoint(own));
  // Each script must have run once, so both edits really opened a sheet.
  EXPECT_EQ(shown, 2);
  category->DeleteBreakpoint(own);
  // The kind's page factory lives on after the edit; the page it made went with the sheet.
  Descriptor later;
  EXPECT_FALSE(pages.StorePage(&later)) << "no page is left to store";
  EXPECT_EQ(later.location, "");
}

}  // namespace

// Breakpoints as texts and in the saved settings, on the test program with the categories
// the simulator makes: what a text recreates, which texts create nothing, what a save
// writes and what a load brings back.
#include "driver/ui/breakpoints/DbpCategories.h"
#include "driver/ui/breakpoints/DbpMacroBreakpoints.h"
#include "driver/ui/breakpoints/DbpSerialization.h"
#include "driver/ui/breakpoints/DbuUserBreakpoints.h"
#include "platform/orvikcore/IfPersistentStorage.h"
#include "tests/driver/ui/breakpoints/ArmedProgramTest.h"

#include <gmock/gmock.h>

#include <memory>

using testing::ElementsAre;
using testing::IsEmpty;

namespace {

// Made once the kernel is bound.
struct SavedCategories {
  // These categories exist as long as this object does. One test drops them all to let another
  // category with the same name take over.
  Dbp::CodeWithSizeCategory code;
  Dbp::DataWithSizeCategory data;
  Dbp::LogCategory log;
};

// Works on breakpoints at the program's symbols, such as bump and calls, and compares them by
// their serialized text. That way a list taken before a deletion can be compared with the
// breakpoints recreated after it.
class SerializationTest : public ArmedProgramTest {
protected:
  void SetUp() override {
    ArmedProgramTest::SetUp();
    // Tests compare the storage's whole journal, so it must hold nothing from an earlier test. The
    // storage is therefore switched off and on again before the categories are made.
    IfPersistentStorage::SetAvailable(false);
    IfPersistentStorage::SetAvailable(true);
    categories = std::make_unique<SavedCategories>();
  }
  void TearDown() override {
    // Breakpoints are deleted through their category, so they have to go before the categories do,
    // and the categories before the base class takes the kernel down.
    DeleteAll();
    categories.reset();
    // The mode is global and one test changes it. Setting it back here works even when that test
    // ends early.
    platform::orvikcore::SetUsingMode(platform::orvikcore::UsingMode::Batch);
    ArmedProgramTest::TearDown();
  }
  void DeleteAll() {
    // Macro-set breakpoints are cleared first, so the list for the loop is taken afterwards.
    Dbp::ClearAllMacroBreakpoints();
    for (DkUserBreakpointBase* breakpoint : ListAllBreakpoints())
      breakpoint->GetCategory()->DeleteBreakpoint(breakpoint);
  }
  // The returned pointer is not owned by the caller. DeleteAll removes the breakpoint through its
  // category, after which the pointer is no longer valid.
  DkUleUserBreakpointBase* Make(DkUserBreakCategoryProvider& category, const char* at, int32_t type, bool on) {
    DkUleUserBreakpointBase* made = category.CreateBreakpoint(MakeUle(at, DkZone(0), 0), type);
    EXPECT_TRUE(made->SetEnabled(on));
    return made;
  }
  // Each breakpoint's enabled state and serialized text, in the kernel's order.
  std::vector<std::string> Listed() {
    std::vector<std::string> lines;
    for (DkUserBreakpointBase* breakpoint : ListAllBreakpoints()) {
      std::string text;
      EXPECT_TRUE(Dbp::GetUserBreakpointText(breakpoint->GetId(), text));
      lines.push_back(std::string(breakpoint->IsEnabled() ? "on " : "off ") + text);
    }
    return lines;
  }
  // Opens the same "Debug" storage that Breakpoints2Save writes to and Breakpoints2Load reads, so
  // tests can plant entries and inspect the journal.
  IfPersistentStorage& Storage() { return *IfPersistentStorage::Open("Debug"); }

  std::unique_ptr<SavedCategories> categories;
  Dbp::CodeWithSizeCategory& code() { return categories->code; }
  Dbp::DataWithSizeCategory& data() { return categories->data; }
};

TEST_F(SerializationTest, ATextRecreatesTheBreakpointWithItsEnabledState) {
  DkUleUserBreakpointBase* off = Make(data(), "calls", kBreakDataWrite, false);
  DkUleUserBreakpointBase* on = Make(code(), "bump", kBreakCode, true);
  // The last string starts non-empty so that the check below shows a failed lookup clears its
  // output.
  std::string offText, onText, none = "kept";
  ASSERT_TRUE(Dbp::GetUserBreakpointText(off->GetId(), offText));
  ASSERT_TRUE(Dbp::GetUserBreakpointText(on->GetId(), onText));
  EXPECT_FALSE(Dbp::GetUserBreakpointText(99, none));
  EXPECT_EQ(none, "");
  const std::vector<std::string> before = Listed();
  DeleteAll();
  EXPECT_GT(Dbp::CreateUserBreakpointFromText(offText), 0);
  EXPECT_GT(Dbp::CreateUserBreakpointFromText(onText), 0);
  // The texts are read back in the order the breakpoints were made, so the whole lists match,
  // including the disabled one in front.
  EXPECT_EQ(Listed(), before);
  EXPECT_FALSE(ListAllBreakpoints().front()->IsEnabled());
}

TEST_F(SerializationTest, ACutOrDamagedTextCreatesNothing) {
  std::string text;
  ASSERT_TRUE(Dbp::GetUserBreakpointText(Make(data(), "calls", kBreakDataRead, true)->GetId(), text));
  DeleteAll();
  std::vector<std::string> bad = {"", "zz", "1  2", "1 123456789", "-1", text + " ", " " + text};
  // Cuts the text at each space from the right: "a b c" gives "a b" and then "a". The test for cut
  // > 0 matters because cut - 1 would wrap at zero and start the search from the end again.
  for (size_t cut = text.rfind(' '); cut != std::string::npos && cut > 0; cut = text.rfind(' ', cut - 1))
    bad.push_back(text.substr(0, cut));
  for (const std::string& t : bad)
    EXPECT_EQ(Dbp::CreateUserBreakpointFromText(t), -1) << "'" << t << "'";
  EXPECT_THAT(ListAllBreakpoints(), IsEmpty());
  // The undamaged text still works, so the failures above come from the damage and not from the
  // text itself.
  EXPECT_GT(Dbp::CreateUserBreakpointFromText(text), 0);
}

TEST_F(SerializationTest, AnUnknownCategoryIsDiscardedWithItsName) {
  IfPerOStream stream;
  stream << true << std::string("STD_NOPE") << std::string("bump");
  log.clear();
  EXPECT_EQ(Dbp::CreateUserBreakpointFromText(stream.Get()), -1);
  EXPECT_THAT(log, ElementsAre("debug log warning: Discarded breakpoint of type STD_NOPE, unknown to the current "
                               "driver."));
}

TEST_F(SerializationTest, SavingWritesEveryUserBreakpointAndDropsTheMacroSetOnes) {
  // A leftover key from a longer list. The save deletes the whole section before it writes,
  // otherwise Bp7 would survive beside the two new entries.
  Storage().WriteNumber("Breakpoints2", "Bp7", 1);
  Make(code(), "bump", kBreakCode, true);
  Make(data(), "calls", kBreakDataWrite, false);
  Dbp::LogDescriptor logged;
  logged.location = "main";
  Dbp::RecordMacroBreakpoint(Dbp::LogCategory::CreateFromDescriptor(logged)->GetId());
  // The macro-set breakpoint was made last, so the first two lines are the ones that must survive.
  const std::vector<std::string> kept = {Listed()[0], Listed()[1]};
  Breakpoints2Save();
  // The count is written after the streams and covers just the two entries saved, without the
  // macro-set breakpoint.
  EXPECT_THAT(Storage().Journal(), ElementsAre("number Breakpoints2/Bp7=1", "delete Breakpoints2",
                                               "stream Breakpoints2/Bp0", "stream Breakpoints2/Bp1",
                                               "number Breakpoints2/Count=2"));
  EXPECT_EQ(Listed(), kept) << "the macro-set breakpoint is gone";
  DeleteAll();
  Breakpoints2Load();
  EXPECT_EQ(Listed(), kept);
}

TEST_F(SerializationTest, LoadingSkipsWhatDoesNotReadAndStopsAtTheFirstMissingKey) {
  IfPerOStream unknown;
  unknown << true << std::string("STD_NOPE");
  IfPerOStream cut;
  cut << true << std::string("STD_CODE2") << std::string("bump");
  IfPerOStream good;
  // The entry is taken from a real breakpoint, which must be serialized before DeleteAll destroys
  // it.
  Dbp::SerializeUserBreakpoint(good, *Make(code(), "bump", kBreakCode, true));
  DeleteAll();
  Storage().WriteStream("Breakpoints2", "Bp0", unknown);
  Storage().WriteStream("Breakpoints2", "Bp1", cut);
  Storage().WriteStream("Breakpoints2", "Bp2", good);
  Storage().WriteStream("Breakpoints2", "Bp4", good);
  // Far more than the keys present and too large for a signed 32-bit number. The load has to end
  // at the missing Bp3 and not run up to this count.
  Storage().WriteNumber("Breakpoints2", "Count", int64_t{4000000000});
  Breakpoints2Load();
  // Bp0 and Bp1 are skipped without ending the load, Bp2 is created, and Bp4 is never reached
  // behind the gap.
  EXPECT_EQ(ListAllBreakpoints().size(), 1u);
}

// The code category with sizes and the one without share their name, so either reads the
// breakpoints the other saved.
TEST_F(SerializationTest, EitherCodeCategoryReadsTheOthersBreakpoints) {
  std::string withSize;
  ASSERT_TRUE(Dbp::GetUserBreakpointText(Make(code(), "bump", kBreakCode, true)->GetId(), withSize));
  DeleteAll();
  // The shared name must lead to the category made below, so the one with sizes has to be gone
  // first.
  categories.reset();
  std::string withoutSize;
  {
    Dbp::CodeWithoutSizeCategory without;
    ASSERT_GT(Dbp::CreateUserBreakpointFromText(withSize), 0);
    ASSERT_EQ(ListAllBreakpoints().size(), 1u);
    DkUserBreakpointBase* read = ListAllBreakpoints().front();
    EXPECT_EQ(read->GetCategory(), &without);
    EXPECT_TRUE(read->IsEnabled());
    EXPECT_EQ(read->GetText(false), "Code @ bump");
    ASSERT_TRUE(Dbp::GetUserBreakpointText(read->GetId(), withoutSize));
    // Deleted inside the block, because the breakpoint belongs to a category that is destroyed at
    // its end.
    EXPECT_TRUE(without.DeleteBreakpoint(read));
  }
  categories = std::make_unique<SavedCategories>();
  ASSERT_GT(Dbp::CreateUserBreakpointFromText(withoutSize), 0);
  ASSERT_EQ(ListAllBreakpoints().size(), 1u);
  EXPECT_EQ(ListAllBreakpoints().front()->GetCategory(), &code());
  EXPECT_EQ(ListAllBreakpoints().front()->GetText(false), "Code @ bump");
}

// The first download arms the breakpoints: what cannot be placed is disabled, and one
// warning says so however many there are.
TEST_F(SerializationTest, ArmingDisablesWhatCannotBePlacedAndSaysSoOnce) {
  // While inactive, enabling a breakpoint succeeds without placing anything, even at a line that
  // has no code. Errors come up when the breakpoints are armed.
  Dbp::SetBreakpointsActive(false);
  DkUleUserBreakpointBase* bump = Make(code(), "bump", kBreakCode, true);
  DkUleUserBreakpointBase* calls = Make(data(), "calls", kBreakDataWrite, true);
  DkUleUserBreakpointBase* nowhere = Make(code(), "places.c:2", kBreakCode, true);
  EXPECT_THAT(target.log, IsEmpty()) << "nothing is placed before the download";
  target.failAdd = 2;  // the first address of calls
  log.clear();
  BreakpointsAfterLoad();
  EXPECT_TRUE(bump->IsEnabled());
  EXPECT_FALSE(calls->IsEnabled());
  EXPECT_FALSE(nowhere->IsEnabled()) << "a line without code";
  // Two breakpoints were disabled, calls by the failed placement and the one at places.c:2 for
  // lack of code, yet there is a single warning.
  EXPECT_THAT(log, ElementsAre("debug log warning: One or more breakpoints could not be set and have been disabled."));

  // A second round with placement working: calls can be enabled again while inactive and then
  // stays on. The breakpoint at places.c:2 is already disabled, so it causes no new warning.
  Dbp::SetBreakpointsActive(false);
  ASSERT_TRUE(calls->SetEnabled(true));
  target.failAdd = 0;
  log.clear();
  BreakpointsAfterLoad();
  EXPECT_TRUE(calls->IsEnabled());
  EXPECT_THAT(log, IsEmpty());
}

TEST_F(SerializationTest, TheEclipseFrontEndKeepsNoBreakpoints) {
  platform::orvikcore::SetUsingMode(platform::orvikcore::UsingMode::Eclipse);
  Make(code(), "bump", kBreakCode, true);
  Breakpoints2Save();
  // The section is still deleted and a zero count written, so breakpoints saved earlier do not
  // come back, and the existing one gets no stream.
  EXPECT_THAT(Storage().Journal(), ElementsAre("delete Breakpoints2", "number Breakpoints2/Count=0"));
}

}  // namespace

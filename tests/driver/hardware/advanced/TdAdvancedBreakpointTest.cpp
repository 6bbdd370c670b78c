// Advanced breakpoints over the hardware family's fixture: the category's answers, the one
// comparator request a breakpoint places and its driver data, edits through the
// descriptor, the saved form, and the category's removal.
#include "platform/orvikcore/IfPersistentStorage.h"
#include "tests/driver/hardware/advanced/AdvancedFixture.h"

#include <gmock/gmock.h>

namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using TdAdvancedBreakpoint::Descriptor;
using TdAdvancedBreakpoint::Object;

// The two comparator words a placed request points at.
std::pair<uint32_t, uint32_t> LinkedValues(uintptr_t link) {
  // The link is the address of the breakpoint's values held as an integer, so the words must be
  // read while the breakpoint still exists.
  const auto* words = reinterpret_cast<const uint32_t*>(link);
  return {words[0], words[1]};
}

TEST_F(AdvancedTest, TheCategoryTakesOnlyItsOwnTypeAndMakesBreakpointsOnlyThroughDescriptors) {
  TdAdvancedBreakpoint::Category* category = TdAdvancedBreakpoint::CurrentCategory();
  ASSERT_NE(category, nullptr);
  // A second call keeps the existing category, so pointers to it stay valid.
  TdAdvancedBreakpoint::CreateCategory();
  EXPECT_EQ(TdAdvancedBreakpoint::CurrentCategory(), category) << "one category per driver";
  EXPECT_EQ(category->GetName(), "ADVANCED_BREAKPOINT");
  EXPECT_EQ(category->GetDisplayName(), "Advanced Breakpoint");
  for (int32_t type = 0; type <= 6; ++type)
    EXPECT_EQ(category->SupportsBreakType(type), type == 5) << type;
  // Even the category's own type 5 is refused here, since an expression alone does not carry the
  // two values, the type and the access.
  EXPECT_EQ(category->CreateBreakpoint(MakeUle("0x8000", true, 1), 5), nullptr);
  AddData("x");
  // AddData's breakpoint belongs to another category, so no descriptor is made for it.
  EXPECT_EQ(category->CreateDescriptor(ListAllBreakpoints().at(0)), nullptr);
}

TEST_F(AdvancedTest, ANewBreakpointPlacesOneComparatorRequestPointingAtItsValues) {
  // 33023 is 0x80ff in decimal. Both notations are accepted, but the value comes back in
  // hexadecimal below.
  Descriptor made = Made("0x8000", "33023", 2, 1);
  ASSERT_TRUE(made.Validate());
  ASSERT_TRUE(made.Apply());
  ASSERT_EQ(Objects().size(), 1u);
  Object* object = Objects()[0];
  ASSERT_NE(object, nullptr);
  EXPECT_TRUE(object->IsEnabled());
  EXPECT_EQ(object->GetBreakType(), 5);
  // Type 2 with access 1 selects comparator kind 6, logged as 106 on a base of 100. The request is
  // placed at the first value.
  EXPECT_THAT(fake.log, ElementsAre("add 106@8000"));
  ASSERT_EQ(fake.links.size(), 1u);
  EXPECT_EQ(LinkedValues(fake.links[0]), std::make_pair(0x8000u, 0x80ffu));
  EXPECT_EQ(object->GetText(false), "Data @ [R ] 0x8000 <= address <= 0x80ff");

  // A descriptor read from an existing breakpoint starts out neither new nor modified.
  const Descriptor shown(*object);
  EXPECT_EQ(shown.first, "0x8000");
  EXPECT_EQ(shown.second, "0x80ff");
  EXPECT_EQ(shown.type, 2u);
  EXPECT_EQ(shown.access, 1u);
  EXPECT_FALSE(shown.modified || shown.isNew);
}

TEST_F(AdvancedTest, AnEditPlacesTheRequestAgainWithTheNewKindAndValuesAtTheFirstLocation) {
  ASSERT_TRUE(Made("0x8000", "0x80ff", 2, 1).Apply());
  fake.log.clear();
  fake.links.clear();
  Descriptor edit(*Objects()[0]);
  edit.first = "0x1";
  edit.second = "4";
  edit.type = 0;
  edit.access = 0;
  edit.modified = true;
  ASSERT_TRUE(edit.Apply());
  // The old request is taken out before the new one is placed. The address stays 8000 although the
  // first value is now 1: the new values reach the comparator only through the linked words. Type
  // 0 with access 0 is kind 1, hence 101.
  EXPECT_THAT(fake.log, ElementsAre("remove 106@8000", "add 101@8000"));
  ASSERT_EQ(fake.links.size(), 1u);
  EXPECT_EQ(LinkedValues(fake.links[0]), std::make_pair(0x1u, 4u));
  EXPECT_EQ(Objects()[0]->GetText(false), "Data @ [ W] 0x1, value 0x4");

  // Disabled by the edit: its request comes out and stays out.
  Descriptor off(*Objects()[0]);
  off.enabled = false;
  off.modified = true;
  fake.log.clear();
  ASSERT_TRUE(off.Apply());
  EXPECT_THAT(fake.log, ElementsAre("remove 101@8000"));
  EXPECT_FALSE(Objects()[0]->IsEnabled());
}

TEST_F(AdvancedTest, TextsThatAreNoNumbersAreRefusedAndAnExistingBreakpointKeepsItsValues) {
  // "main" could be a symbol, but values are read as numbers only. Apply refuses the descriptor as
  // Validate does, and registers nothing.
  Descriptor notANumber = Made("main", "0", 0, 0);
  EXPECT_FALSE(notANumber.Validate());
  EXPECT_FALSE(notANumber.Apply());
  EXPECT_THAT(Objects(), IsEmpty());
  // Types end at 9 and accesses at 2, so these are the first numbers past each range.
  EXPECT_FALSE(Made("0", "0", 10, 0).Validate());
  EXPECT_FALSE(Made("0", "0", 0, 3).Validate());

  ASSERT_TRUE(Made("0x8000", "0x80ff", 2, 1).Apply());
  fake.log.clear();
  // The new type is valid and only the second text is bad, yet the whole edit is refused. The
  // unchanged description shows that no part of it was stored, and the empty log shows that the
  // placed request was never touched.
  Descriptor edit(*Objects()[0]);
  edit.second = "end";
  edit.type = 1;
  edit.modified = true;
  EXPECT_FALSE(edit.Apply());
  ASSERT_EQ(Objects().size(), 1u);
  EXPECT_EQ(Objects()[0]->GetText(false), "Data @ [R ] 0x8000 <= address <= 0x80ff");
  EXPECT_TRUE(Objects()[0]->IsEnabled());
  EXPECT_THAT(fake.log, IsEmpty());
}

TEST_F(AdvancedTest, DeletionAndUnplacedBreakpoints) {
  Descriptor dropped = Made("0x8000", "0", 1, 0);
  dropped.RequestDelete();
  EXPECT_TRUE(dropped.Apply());
  EXPECT_THAT(Objects(), IsEmpty()) << "a new one marked for deletion makes nothing";

  // A disabled breakpoint is registered like any other, but sends no request.
  Descriptor disabled = Made("0x8000", "0x8010", 5, 0);
  disabled.enabled = false;
  ASSERT_TRUE(disabled.Apply());
  ASSERT_EQ(Objects().size(), 1u);
  EXPECT_THAT(fake.log, IsEmpty());

  // When the request cannot be placed, Apply still succeeds: the breakpoint is registered but ends
  // up disabled, so callers must look at IsEnabled and not at the result alone.
  fake.failAdd = 1;
  ASSERT_TRUE(Made("0x8000", "0x80ff", 2, 2).Apply());
  ASSERT_EQ(Objects().size(), 2u);
  EXPECT_FALSE(Objects()[1]->IsEnabled()) << "no comparator left";

  Descriptor removed(*Objects()[0]);
  removed.RequestDelete();
  ASSERT_TRUE(removed.Apply());
  EXPECT_EQ(Objects().size(), 1u);
}

TEST_F(AdvancedTest, TheSavedFormRestoresTheValuesAndTheEnabledState) {
  // Each round saves a breakpoint, deletes it and loads it back. The deletion comes before the
  // load so that the single object found afterwards must be the restored one.
  for (bool enabled : {true, false}) {
    Descriptor made = Made("0x17FF", "0x100", 9, 1);
    made.enabled = enabled;
    ASSERT_TRUE(made.Apply());
    IfPerOStream saved;
    ASSERT_TRUE(TdAdvancedBreakpoint::CurrentCategory()->SaveBreakpoint(saved, Objects().at(0)));
    ASSERT_TRUE(TdAdvancedBreakpoint::CurrentCategory()->DeleteBreakpoint(Objects().at(0)));
    // Cleared after the deletion, so that only requests made by loading are counted.
    fake.log.clear();
    IfPerIStream stream(saved.Words());
    ASSERT_TRUE(TdAdvancedBreakpoint::CurrentCategory()->LoadBreakpoint(stream));
    ASSERT_EQ(Objects().size(), 1u);
    const TdAdvancedBreakpoint::Values& values = Objects()[0]->GetValues();
    EXPECT_EQ(values.first, 0x17FFu);
    EXPECT_EQ(values.second, 0x100u);
    EXPECT_EQ(values.type, 9u);
    EXPECT_EQ(values.access, 1u);
    EXPECT_EQ(Objects()[0]->IsEnabled(), enabled);
    // Type 9 with access 1 is kind 21, logged as 121. A breakpoint saved as disabled comes back
    // without placing a request.
    EXPECT_EQ(fake.log, enabled ? std::vector<std::string>{"add 121@17ff"} : std::vector<std::string>{});
    // Empties the category so that the next round finds its own breakpoint at index 0.
    ASSERT_TRUE(TdAdvancedBreakpoint::CurrentCategory()->DeleteBreakpoint(Objects().at(0)));
  }
}

TEST_F(AdvancedTest, ARecordCutShortRegistersNothing) {
  ASSERT_TRUE(Made("0x17FF", "0x100", 9, 1).Apply());
  IfPerOStream saved;
  ASSERT_TRUE(TdAdvancedBreakpoint::CurrentCategory()->SaveBreakpoint(saved, Objects().at(0)));
  std::vector<uint32_t> words = saved.Words();
  // One missing word is enough to fail the load. The count of 1 below is the original breakpoint,
  // which was not deleted.
  words.pop_back();
  IfPerIStream stream(words);
  EXPECT_FALSE(TdAdvancedBreakpoint::CurrentCategory()->LoadBreakpoint(stream));
  EXPECT_EQ(Objects().size(), 1u);
}

TEST_F(AdvancedTest, TheFamilysSavedBreakpointsIncludeTheAdvancedOnes) {
  IfPersistentStorage::SetAvailable(false);
  IfPersistentStorage::SetAvailable(true);
  ASSERT_TRUE(Made("0x1", "4", 0, 0).Apply());
  AddData("x");
  ASSERT_TRUE(DbuBreakpointsSave());
  // The categories go and come back in the fixture's order, the advanced one destroyed first and
  // made last. Both exist again before loading, so each saved breakpoint has a category to return
  // to.
  TdAdvancedBreakpoint::DestroyCategory();
  DestroyAllDbuCategories();
  CreateDbuCategory(2, 0, 0);
  TdAdvancedBreakpoint::CreateCategory();
  ASSERT_TRUE(DbuBreakpointsLoad());
  ASSERT_EQ(Objects().size(), 1u);
  EXPECT_EQ(Objects()[0]->GetText(false), "Data @ [ W] 0x1, value 0x4");
  // The advanced breakpoint and the data breakpoint from AddData.
  EXPECT_EQ(ListAllBreakpoints().size(), 2u);
  IfPersistentStorage::SetAvailable(false);
}

TEST_F(AdvancedTest, DestroyingTheCategoryTakesItsBreakpointsOutOfTheTargetAndTheKernel) {
  ASSERT_TRUE(Made("0x8000", "0x80ff", 2, 1).Apply());
  ASSERT_TRUE(Made("0x9000", "0x9010", 5, 0).Apply());
  AddData("x");
  fake.log.clear();
  TdAdvancedBreakpoint::DestroyCategory();
  EXPECT_EQ(TdAdvancedBreakpoint::CurrentCategory(), nullptr);
  // Requests are taken out in the order they were made. Type 5 is kind 12, hence 112.
  EXPECT_THAT(fake.log, ElementsAre("remove 106@8000", "remove 112@9000"));
  EXPECT_EQ(ListAllBreakpoints().size(), 1u) << "the data breakpoint stays";
  // Destroying a category that is already gone does nothing. TearDown relies on this, as it calls
  // the function once more.
  TdAdvancedBreakpoint::DestroyCategory();
}

}  // namespace

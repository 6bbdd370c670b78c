// The pages that edit the sheet's descriptor in place, with the user typing and clicking on
// them: what each change tells the sheet, a new breakpoint made from the first location
// typed and given up again when it is emptied, an edit that takes effect and an untouched
// page that changes nothing, and the refusal that keeps the sheet open.
#include "driver/ui/breakpoints/DbuImmBreakpointPage.h"
#include "driver/ui/breakpoints/DbuTraceBreakpointPage.h"
#include "driver/ui/breakpoints/DbuTraceTriggerBreakpointPage.h"

#include "platform/win32/CallJournal.h"
#include "tests/driver/hardware/bpwindow/PageTest.h"

#include <gmock/gmock.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace {

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::Not;
using ::testing::Pair;
using Log = Dbu::TraceBreakpointPage;
using Trigger = Dbu::TraceTriggerBreakpointPage;
using Imm = Dbu::ImmBreakpointPage;

// Tests pages that write to the descriptor while the user types, in two settings. RunOnServer()
// puts a page alone in a plain sheet and links it to the recording server, which shows what the
// page tells its host and when. The inherited Run() uses the family's own sheet and categories,
// which shows what reaches the kernel after OK. In both, the user's part is a lambda that runs
// while the modal sheet is open.
class InPlacePageTest : public PageTest {
protected:
  void SetUp() override {
    PageTest::SetUp();
    // These categories are not among those the other page tests use. They have to exist before a
    // test asks for an Instance(), and they start without sizes.
    for (int type : {3, 4, 5, 6})
      CreateDbuCategory(type, 0, 0);
  }
  // The page alone in a plain sheet, linked to the recording server.
  void RunOnServer(CPropertyPage& page, std::function<void(CPropertySheet&, CPropertyPage&)> user) {
    // Linked before the sheet opens, because the page gets the descriptor to edit, if there is
    // one, through its server.
    dynamic_cast<BfDialogClient&>(page).server = &server;
    // The user's part is copied into the script, which runs later, inside DoModal().
    platform::mfc::ScriptSheet([user](CPropertySheet& sheet) { user(sheet, *sheet.GetActivePage()); });
    CPropertySheet sheet("Edit Breakpoint", nullptr, 0);
    // The sheet gets a pointer to the caller's page, so the page has to live longer than this
    // function's sheet.
    sheet.AddPage(&page);
    sheet.DoModal();
  }
  static BfDialogClient& Client(CPropertyPage& page) { return dynamic_cast<BfDialogClient&>(page); }

  // Shared by all sheets of one test: its notices add up from one RunOnServer() to the next, and a
  // descriptor set as given stays set.
  RecordingServer server;
};

TEST_F(InPlacePageTest, TheFirstLocationTypedMakesADescriptorAndEmptyingItGivesItUp) {
  Log page;
  BfUserBreakpointDescr* made = nullptr;
  RunOnServer(page, [&](CPropertySheet& sheet, CPropertyPage& active) {
    EXPECT_EQ(Client(active).GetDescriptor(), nullptr);
    // There is no descriptor yet to take the message, so the page keeps it in its control until
    // the location makes one.
    Type(active, Log::kMessage, "early");
    Type(active, Log::kLocation, "m");
    // Remembered by the test, because the page returns null once the location has been emptied.
    made = Client(active).GetDescriptor();
    ASSERT_NE(made, nullptr);
    ASSERT_NE(dynamic_cast<Dbu::TraceBreakpointDescr*>(made), nullptr);
    EXPECT_EQ(dynamic_cast<Dbu::TraceBreakpointDescr&>(*made).message, "early") << "the message typed first";
    Type(active, Log::kLocation, "main");
    EXPECT_EQ(made->location, "main");
    EXPECT_TRUE(made->modified);
    Type(active, Log::kLocation, "");
    EXPECT_EQ(Client(active).GetDescriptor(), nullptr);
    // Not made yet, so there is nothing for the sheet to apply.
    EXPECT_TRUE(made->deleteRequested);
    EXPECT_FALSE(made->modified);
    sheet.PressButton(IDOK);
  });
  // The whole exchange in order: "m" makes the descriptor (0), "main" changes it (1) and the empty
  // text gives it up (2). Typing the message before that told the sheet nothing.
  EXPECT_THAT(server.notices, ElementsAre(Pair(0, made), Pair(1, made), Pair(2, made)));
}

// What the user typed before the location, or kept on the page while the location was
// emptied and retyped, is in the descriptor the location makes when the sheet is told of it
// and stays there through OK.
TEST_F(InPlacePageTest, SettingsTypedBeforeTheLocationReachTheDescriptorItMakes) {
  DestroyDbuCategory(4);
  // The log category is replaced by one with sizes, as the manual size below needs its controls.
  CreateDbuCategory(4, 1, 0);
  const auto log = [](BfUserBreakpointDescr* descriptor) { return dynamic_cast<Dbu::TraceBreakpointDescr*>(descriptor); };
  Log logPage;
  Dbu::TraceBreakpointDescr* made = nullptr;
  RunOnServer(logPage, [&](CPropertySheet& sheet, CPropertyPage& active) {
    Type(active, Log::kCondition, "1");
    Click(active, Log::kConditionChanged);
    Type(active, Log::kMessage, "hello");
    Click(active, Log::kMessageStyle);
    Click(active, Log::kManualSize);
    Type(active, Log::kSize, "2");
    // Typed last on purpose: everything above must already be in the descriptor when this makes
    // it.
    Type(active, Log::kLocation, "main");
    made = log(Client(active).GetDescriptor());
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->condition.GetExpression(), "1");
    EXPECT_EQ(made->condition.GetKind(), 1);
    EXPECT_EQ(made->message, "hello");
    EXPECT_TRUE(made->macroStyle);
    EXPECT_EQ(made->size, 2u);
    sheet.PressButton(IDOK);
  });
  ASSERT_NE(made, nullptr);
  // Checked again after the sheet has closed, since leaving the page stores the controls once more
  // and must not lose or reset a setting.
  EXPECT_EQ(made->condition.GetExpression(), "1") << "OK keeps the condition";
  EXPECT_EQ(made->condition.GetKind(), 1);
  // The first notice is the making of this descriptor; the settings typed earlier cause none of
  // their own before it.
  EXPECT_EQ(server.notices.front(), std::make_pair(0, static_cast<BfUserBreakpointDescr*>(made)));

  Imm immPage;
  Dbu::ImmBreakpointDescr* imm = nullptr;
  RunOnServer(immPage, [&](CPropertySheet& sheet, CPropertyPage& active) {
    // The same order on the immediate page, whose action comes before the location here.
    Type(active, Imm::kAction, "x = 1");
    Type(active, Imm::kLocation, "main");
    imm = dynamic_cast<Dbu::ImmBreakpointDescr*>(Client(active).GetDescriptor());
    ASSERT_NE(imm, nullptr);
    EXPECT_EQ(imm->action.GetExpression(), "x = 1");
    sheet.PressButton(IDOK);
  });
  ASSERT_NE(imm, nullptr);
  EXPECT_EQ(imm->action.GetExpression(), "x = 1") << "OK keeps the action";

  Dbu::TraceBreakpointDescr existing;
  existing.location = "main";
  existing.condition.SetExpression("2", 1);
  existing.message = "kept";
  // The next page asks the server for its descriptor and so opens on this existing one.
  server.given = &existing;
  Log retyped;
  RunOnServer(retyped, [&](CPropertySheet& sheet, CPropertyPage& active) {
    // Emptying the location gives up the existing descriptor and retyping it makes a second one.
    // Its condition "2" of kind 1 and its message can come only from the page's controls, which
    // kept them in between.
    Type(active, Log::kLocation, "");
    Type(active, Log::kLocation, "main");
    made = log(Client(active).GetDescriptor());
    ASSERT_NE(made, nullptr);
    EXPECT_NE(made, &existing);
    EXPECT_EQ(made->condition.GetExpression(), "2");
    EXPECT_EQ(made->condition.GetKind(), 1);
    EXPECT_EQ(made->message, "kept");
    sheet.PressButton(IDOK);
  });
}

// Through the family's sheet, whose categories answer their pages.
TEST_F(InPlacePageTest, ANewPageWithoutALocationHandsNothingOverAndIsNotChecked) {
  struct Case {
    BfUserBreakCategoryProvider* category;
    int location;
  };
  const Case cases[] = {
      {Dbu::TraceBpCategory::Instance(), Log::kLocation},
      {Dbu::ImmBpCategory::Instance(), Imm::kLocation},
      {Dbu::TraceStartBpCategory::Instance(), Trigger::kLocation},
      {Dbu::TraceStopBpCategory::Instance(), Trigger::kLocation},
  };
  // Two ways to an empty page are tried for each category: one never touched, and one where a
  // location was typed and removed again. OK must close the sheet in both.
  for (const Case& test : cases) {
    const std::string name = test.category->GetName();
    const long refreshes = Refreshes();
    // Taken before both sheets, so that a refusal box from either one would be found below.
    platform::JournalTake();
    EXPECT_EQ(Run(test.category, nullptr, [](CPropertySheet& sheet, CPropertyPage&) { sheet.PressButton(IDOK); }), IDOK)
        << name;
    EXPECT_EQ(Run(test.category, nullptr,
                  [&test](CPropertySheet& sheet, CPropertyPage& page) {
                    Type(page, test.location, "main");
                    Type(page, test.location, "");
                    sheet.PressButton(IDOK);
                  }),
              IDOK)
        << name;
    EXPECT_THAT(platform::JournalTake(), Not(Contains(HasSubstr("MessageBoxA")))) << name;
    EXPECT_TRUE(ListAllBreakpoints().empty()) << name;
    EXPECT_EQ(Refreshes(), refreshes) << name;
  }
}

TEST_F(InPlacePageTest, ANewTriggerIsMadeFromItsLocation) {
  struct Case {
    BfUserBreakCategoryProvider* category;
    std::string text;
  };
  const Case cases[] = {
      {Dbu::TraceStartBpCategory::Instance(), "Trace Start @ main"},
      {Dbu::TraceStopBpCategory::Instance(), "Trace Stop @ main"},
  };
  for (const Case& test : cases) {
    const long refreshes = Refreshes();
    Run(test.category, nullptr, [](CPropertySheet& sheet, CPropertyPage& page) {
      Type(page, Trigger::kLocation, "main");
      sheet.PressButton(IDOK);
    });
    ASSERT_EQ(ListAllBreakpoints().size(), 1u) << test.text;
    // The category builds a descriptor from the kernel's breakpoint and the text names its kind,
    // so start and stop cannot be mixed up although they share one page class.
    EXPECT_EQ(test.category->CreateDescriptor(ListAllBreakpoints().at(0))->GetText(), test.text);
    EXPECT_EQ(Refreshes(), refreshes + 1) << test.text;
    // Removed so that the second case again starts without breakpoints.
    ASSERT_TRUE(test.category->DeleteBreakpoint(ListAllBreakpoints().at(0)));
  }
}

TEST_F(InPlacePageTest, AnEditedTriggerMovesAndAnUntouchedOneStays) {
  auto* category = Dbu::TraceStopBpCategory::Instance();
  // Added without the page, so the test covers editing alone.
  Dbu::TraceStopBreakpointDescr added;
  added.location = "main";
  ASSERT_TRUE(added.Apply());
  auto descriptor = category->CreateDescriptor(ListAllBreakpoints().at(0));
  // Counted after the breakpoint was added, as just the sheets' refreshes matter here.
  const long refreshes = Refreshes();
  Run(category, descriptor.get(), [](CPropertySheet& sheet, CPropertyPage& page) {
    EXPECT_EQ(Text(page, Trigger::kLocation), "main");
    sheet.PressButton(IDOK);
  });
  EXPECT_FALSE(descriptor->modified);
  EXPECT_EQ(Refreshes(), refreshes);

  Run(category, descriptor.get(), [](CPropertySheet& sheet, CPropertyPage& page) {
    Type(page, Trigger::kLocation, "bump");
    sheet.PressButton(IDOK);
  });
  // Still one breakpoint: the edit moved the old one from "main" to "bump" and did not add
  // another.
  ASSERT_EQ(ListAllBreakpoints().size(), 1u);
  EXPECT_EQ(category->CreateDescriptor(ListAllBreakpoints().at(0))->location, "bump");
  EXPECT_EQ(Refreshes(), refreshes + 1);
}

TEST_F(InPlacePageTest, ALocationThatCannotBeSetKeepsTheSheetOpenAndHelpHasThePagesTopic) {
  platform::JournalTake();
  std::string kept;
  EXPECT_EQ(Run(Dbu::TraceStartBpCategory::Instance(), nullptr,
                [&kept](CPropertySheet& sheet, CPropertyPage& page) {
                  Type(page, Trigger::kLocation, "no_such_place");
                  sheet.PressButton(IDOK);
                  // Read between the refused OK and the cancel, while the controls still exist.
                  kept = Text(page, Trigger::kLocation);
                  // The sheet is still open after the refusal, so the same run can also ask for
                  // the help topic.
                  page.SendMessage(WM_HELP);
                  sheet.PressButton(IDCANCEL);
                }),
            IDCANCEL);
  EXPECT_EQ(kept, "no_such_place");
  const std::vector<std::string> journal = platform::JournalTake();
  EXPECT_THAT(journal, Contains("MessageBeep 4294967295"));
  EXPECT_THAT(journal, Contains(HasSubstr(
                           "MessageBoxA [Invalid Breakpoint] Cannot set breakpoint: Trace Start @ no_such_place (0x40)")));
  EXPECT_THAT(journal, Contains(HasSubstr("DBU_PAGE_TRACE_START_STOP_BREAKPOINT")));
  EXPECT_TRUE(ListAllBreakpoints().empty());
}

TEST_F(InPlacePageTest, ANewImmediateBreakpointTakesTheCheckedAccessAndEachChangeIsTold) {
  Imm page;
  BfUserBreakpointDescr* made = nullptr;
  RunOnServer(page, [&](CPropertySheet& sheet, CPropertyPage& active) {
    EXPECT_TRUE(Checked(active, Imm::kRead)) << "a new page reads";
    Type(active, Imm::kLocation, "x");
    made = Client(active).GetDescriptor();
    ASSERT_NE(made, nullptr);
    // The access is taken from the button already checked when the location makes the descriptor,
    // with no click needed.
    EXPECT_EQ(dynamic_cast<Dbu::ImmBreakpointDescr&>(*made).access, 1);
    Click(active, Imm::kWrite);
    // In place means at once: the descriptor has the new access before OK is pressed.
    EXPECT_EQ(dynamic_cast<Dbu::ImmBreakpointDescr&>(*made).access, 2);
    Type(active, Imm::kAction, "1");
    EXPECT_EQ(dynamic_cast<Dbu::ImmBreakpointDescr&>(*made).action.GetExpression(), "1");
    sheet.PressButton(IDOK);
  });
  // One notice for the making and one each for the write button and the action. Pressing OK adds
  // no further one.
  EXPECT_THAT(server.notices, ElementsAre(Pair(0, made), Pair(1, made), Pair(1, made)));
}

TEST_F(InPlacePageTest, AnImmediateBreakpointIsMadeEditedAndLeftAloneThroughItsPage) {
  auto* category = Dbu::ImmBpCategory::Instance();
  // Three sheets follow on the same breakpoint: the first makes it, the second leaves it alone and
  // the third changes its access.
  Run(category, nullptr, [](CPropertySheet& sheet, CPropertyPage& page) {
    Type(page, Imm::kLocation, "x");
    Click(page, Imm::kWrite);
    Type(page, Imm::kAction, "1");
    sheet.PressButton(IDOK);
  });
  ASSERT_EQ(ListAllBreakpoints().size(), 1u);
  auto descriptor = category->CreateDescriptor(ListAllBreakpoints().at(0));
  EXPECT_EQ(dynamic_cast<Dbu::ImmBreakpointDescr&>(*descriptor).access, 2);
  EXPECT_EQ(dynamic_cast<Dbu::ImmBreakpointDescr&>(*descriptor).action.GetExpression(), "1");

  // Counted after the breakpoint was made, so the untouched sheet must leave this number as it is.
  const long refreshes = Refreshes();
  Run(category, descriptor.get(), [](CPropertySheet& sheet, CPropertyPage& page) {
    EXPECT_EQ(Text(page, Imm::kLocation), "x");
    EXPECT_EQ(Text(page, Imm::kAction), "1");
    EXPECT_TRUE(Checked(page, Imm::kWrite));
    sheet.PressButton(IDOK);
  });
  EXPECT_FALSE(descriptor->modified) << "loading the controls is no change";
  EXPECT_EQ(Refreshes(), refreshes);

  Run(category, descriptor.get(), [](CPropertySheet& sheet, CPropertyPage& page) {
    // The access alone changes, from 2 to 1, and that must be enough to be applied.
    Click(page, Imm::kRead);
    sheet.PressButton(IDOK);
  });
  EXPECT_EQ(dynamic_cast<Dbu::ImmBreakpointDescr&>(*category->CreateDescriptor(ListAllBreakpoints().at(0))).access, 1);
  EXPECT_EQ(Refreshes(), refreshes + 1);
}

TEST_F(InPlacePageTest, ALogBreakpointIsMadeFromItsPageLoadsBackAndTakesAnEdit) {
  auto* category = Dbu::TraceBpCategory::Instance();
  Run(category, nullptr, [](CPropertySheet& sheet, CPropertyPage& page) {
    Type(page, Log::kLocation, "main");
    Type(page, Log::kCondition, "1");
    Click(page, Log::kConditionChanged);
    Type(page, Log::kMessage, "hello");
    Click(page, Log::kMessageStyle);
    sheet.PressButton(IDOK);
  });
  ASSERT_EQ(ListAllBreakpoints().size(), 1u);
  auto descriptor = category->CreateDescriptor(ListAllBreakpoints().at(0));
  // Refers into the object that descriptor owns, so it is valid as long as descriptor is not given
  // another one.
  auto& log = dynamic_cast<Dbu::TraceBreakpointDescr&>(*descriptor);
  EXPECT_EQ(log.condition.GetExpression(), "1");
  EXPECT_EQ(log.condition.GetKind(), 1);
  EXPECT_EQ(log.message, "hello");
  EXPECT_TRUE(log.macroStyle);

  const long refreshes = Refreshes();
  // Every setting made by the first sheet has to come back into its control; a control left at its
  // default would show here or be taken for an edit on OK.
  Run(category, descriptor.get(), [](CPropertySheet& sheet, CPropertyPage& page) {
    EXPECT_EQ(Text(page, Log::kLocation), "main");
    EXPECT_EQ(Text(page, Log::kCondition), "1");
    EXPECT_TRUE(Checked(page, Log::kConditionChanged));
    EXPECT_EQ(Text(page, Log::kMessage), "hello");
    EXPECT_TRUE(Checked(page, Log::kMessageStyle));
    sheet.PressButton(IDOK);
  });
  EXPECT_FALSE(descriptor->modified) << "loading the controls is no change";
  EXPECT_EQ(Refreshes(), refreshes);

  Run(category, descriptor.get(), [](CPropertySheet& sheet, CPropertyPage& page) {
    // The box was loaded checked, so this one click clears it. The message next to it must
    // survive.
    Click(page, Log::kMessageStyle);
    sheet.PressButton(IDOK);
  });
  auto changed = category->CreateDescriptor(ListAllBreakpoints().at(0));
  EXPECT_FALSE(dynamic_cast<Dbu::TraceBreakpointDescr&>(*changed).macroStyle);
  EXPECT_EQ(dynamic_cast<Dbu::TraceBreakpointDescr&>(*changed).message, "hello");
  EXPECT_EQ(Refreshes(), refreshes + 1);
}

TEST_F(InPlacePageTest, ALogPageShowsSizesOnlyWithTheCapabilityAndKeepsAnAutomaticSizeZero) {
  auto* category = Dbu::TraceBpCategory::Instance();
  Run(category, nullptr, [](CPropertySheet&, CPropertyPage& page) {
    for (int id : {Log::kTask, Log::kSizeGroup, Log::kAutoSize, Log::kManualSize, Log::kSize})
      EXPECT_FALSE(Shown(page, id)) << id;
    platform::JournalTake();
    page.SendMessage(WM_HELP);
    EXPECT_THAT(platform::JournalTake(), Contains(HasSubstr("DBU_PAGE_TRACE_BREAKPOINT")));
  });

  DestroyDbuCategory(4);
  // Replaces the log category by one with the size capability, which makes the page show the group
  // it hid above.
  CreateDbuCategory(4, 1, 0);
  // Fetched again, because the pointer from the start of the test belonged to the category just
  // destroyed.
  category = Dbu::TraceBpCategory::Instance();
  Run(category, nullptr, [](CPropertySheet& sheet, CPropertyPage& page) {
    EXPECT_TRUE(Shown(page, Log::kSizeGroup));
    Type(page, Log::kLocation, "main");
    Click(page, Log::kManualSize);
    EXPECT_TRUE(page.GetDlgItem(Log::kSize)->IsWindowEnabled());
    Type(page, Log::kSize, "2");
    sheet.PressButton(IDOK);
  });
  ASSERT_EQ(ListAllBreakpoints().size(), 1u);
  auto descriptor = category->CreateDescriptor(ListAllBreakpoints().at(0));
  EXPECT_EQ(dynamic_cast<Dbu::TraceBreakpointDescr&>(*descriptor).size, 2u);

  Run(category, descriptor.get(), [](CPropertySheet& sheet, CPropertyPage& page) {
    // A size other than zero is loaded back as manual, with the number in the edit.
    EXPECT_TRUE(Checked(page, Log::kManualSize));
    EXPECT_EQ(Text(page, Log::kSize), "2");
    Click(page, Log::kAutoSize);
    EXPECT_FALSE(page.GetDlgItem(Log::kSize)->IsWindowEnabled());
    // The edit is disabled by now, so the 4 must not reach the breakpoint: the size goes from 2 to
    // 0.
    Type(page, Log::kSize, "4");
    sheet.PressButton(IDOK);
  });
  // The old descriptor is replaced by one read from the kernel, so the check below is on what was
  // applied.
  descriptor = category->CreateDescriptor(ListAllBreakpoints().at(0));
  EXPECT_EQ(dynamic_cast<Dbu::TraceBreakpointDescr&>(*descriptor).size, 0u);
}

}  // namespace

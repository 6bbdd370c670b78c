// The interrupt setup dialog and the interrupt editor, scripted over the real interrupt
// handler with two device interrupts: adding an interrupt, the editor's range and definition
// checks, forced interrupts that cannot be changed, removal, and what OK hands over.
#include "driver/sim/driver/TduIrqSettingsDialog.h"
#include "driver/sim/driver/TduIrqSetupDialog.h"

#include "driver/sim/core/TdInterruptFactory.h"
#include "driver/sim/core/TdStandaloneCore.h"
#include "driver/sim/driver/TduInterruptHandler.h"
#include "platform/win32/CallJournal.h"
#include "tests/driver/sim/driver/SimDriverFakes.h"
#include "tests/driver/sim/driver/TimerInterrupts.h"

#include <gmock/gmock.h>

namespace {

using platform::mfc::AskForHelp;
using platform::mfc::CheckButton;
using platform::mfc::PressButton;
using platform::mfc::SelectRow;
using platform::mfc::TypeText;
using platform::mfc::UncheckButton;
using testing::ElementsAre;
using testing::HasSubstr;
using SetupDlg = TduIrqSetupDialog;
using Settings = TduIrqSettingsDialog;

// The search resumes one character after each hit, so overlapping matches count as well: "aa"
// occurs twice in "aaa". Callers pass a non-empty part, because an empty one would match at each
// position.
size_t Occurrences(const std::string& text, const std::string& part) {
  size_t n = 0;
  for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
    ++n;
  return n;
}

// The handler outlives the dialogs shown in a test, so a second Show starts from whatever the
// first one handed over. Each test gets a new fixture and with it a handler without interrupts.
class TduIrqDialogsTest : public ::testing::Test {
protected:
  void SetUp() override {
    // The registers named by kTim4 and kTim2 are registered before a test creates an interrupt or
    // has the editor check a definition against them.
    AddTimerInterruptRegisters(core.Services());
    driver.interruptDefinitions = {kTim4, kTim2};
    ASSERT_EQ(0, handler.Init(&driver, &factory, &core.ReadWrite()));
    // Dialog history and journal live outside the fixture and would still hold the previous test's
    // entries. Tests index the history from 0 and search the whole journal, so both are emptied
    // here; taking the journal is what empties it.
    platform::mfc::ClearDialogs();
    platform::JournalTake();
  }
  // Shows the setup dialog with its script and the scripts of the editors it opens; what it
  // wrote to the standard error stream (batch-mode warnings).
  std::string Show(std::vector<platform::mfc::DialogAction> setup,
                   std::vector<std::vector<platform::mfc::DialogAction>> editors = {}) {
    // Scripts are queued in the order in which the dialogs open: the setup dialog first, then one
    // script for each editor it opens. They must be in place before DoModal, which comes back only
    // once the dialog has closed.
    platform::mfc::ScriptDialog(std::move(setup));
    for (auto& editor : editors)
      platform::mfc::ScriptDialog(std::move(editor));
    // The dialog stays in the member after it closes, so that tests can still read its list and
    // the state of its controls. The next Show replaces it.
    dialog = std::make_unique<SetupDlg>(handler);
    // Google Test allows one stderr capture at a time, so each one started here has to be
    // collected before the next Show. Everything the editors write falls inside it, since they run
    // within the setup dialog's DoModal.
    testing::internal::CaptureStderr();
    result = dialog->DoModal();
    return testing::internal::GetCapturedStderr();
  }
  // The four columns are name, id, kind and activation times, for example "TIM2_UPDATE", "1",
  // "Repeat", "2000 + n*500". It reads the dialog shown last, so Show must have run before.
  std::vector<std::string> Row(int row) {
    std::vector<std::string> cells;
    for (int column = 0; column < 4; ++column)
      cells.push_back(dialog->list.GetItemText(row, column));
    return cells;
  }

  FakeDriver driver;
  TdStandaloneCore core;
  // Built from the core's services, so the core has to be declared above it.
  TdBasicInterruptFactory factory{core.Services()};
  TduInterruptHandler handler;
  // Null until the first Show. Declared after the handler it refers to, so it is destroyed before
  // the handler is.
  std::unique_ptr<SetupDlg> dialog;
  int result = 0;
};

// Two rounds over one handler: the same kind of new interrupt is first dropped with Cancel and
// then kept with OK. In both rounds the row appears in the dialog's list, so the list alone does
// not show what the handler has.
TEST_F(TduIrqDialogsTest, ANewInterruptReachesTheHandlerOnlyWithOk) {
  Show({PressButton(SetupDlg::kNew), PressButton(SetupDlg::kCancel)},
       {{TypeText(Settings::kFirstActivation, "2000"), TypeText(Settings::kRepeatInterval, "500"),
         PressButton(Settings::kOk)}});
  EXPECT_EQ(IDCANCEL, result);
  ASSERT_EQ(1, dialog->list.GetItemCount());
  std::vector<TduInterruptEntry> setup;
  handler.GetSetup(setup);
  EXPECT_TRUE(setup.empty()) << "Cancel hands nothing over";

  // Typing the name and then pressing the name control plays the choice of an entry in the box,
  // which fills in the description checked below. A timed hold of 7 should arrive as infiniteHold
  // false and holdTime 7.
  Show({PressButton(SetupDlg::kNew), PressButton(SetupDlg::kOk)},
       {{CheckButton(Settings::kTimedHold), TypeText(Settings::kHoldTime, "7"), TypeText(Settings::kName, "TIM2_UPDATE"),
         PressButton(Settings::kName), TypeText(Settings::kFirstActivation, "2000"),
         TypeText(Settings::kRepeatInterval, "500"), PressButton(Settings::kOk)}});
  EXPECT_EQ(IDOK, result);
  // First activation 2000 with interval 500 means requests at 2000, 2500, 3000 and so on, which
  // the last column writes as a formula.
  EXPECT_THAT(Row(0), ElementsAre("TIM2_UPDATE", "1", "Repeat", "2000 + n*500")) << "id 0 went to the cancelled one";
  // Dialogs enter the history as they close, and an editor closes before the setup dialog that
  // opened it. The two rounds therefore give editor, setup, editor, setup, and index 2 is the
  // second round's editor.
  const auto& editor = platform::mfc::DialogHistory()[2];
  EXPECT_EQ("IDD_IRQ_SETTINGS", editor.templateName);
  EXPECT_EQ("803C  13  TIM2_IER.UIE  TIM2_SR1.UIF  ITC_SPR4.VECT13SPR", editor.texts.at(Settings::kDescription))
      << "choosing TIM2 shows its parameters";
  handler.GetSetup(setup);
  ASSERT_EQ(1u, setup.size());
  EXPECT_EQ("TIM2_UPDATE", setup[0].source->GetName());
  EXPECT_EQ(500u, setup[0].timing.repeatInterval);
  EXPECT_FALSE(setup[0].timing.infiniteHold);
  EXPECT_EQ(7u, setup[0].timing.holdTime);
  EXPECT_TRUE(handler.IsEnabled());
}

TEST_F(TduIrqDialogsTest, F1LooksUpEachDialogsHelpTopicAndLeavesItOpen) {
  Show({AskForHelp(), PressButton(SetupDlg::kNew), PressButton(SetupDlg::kCancel)},
       {{AskForHelp(), PressButton(Settings::kCancel)}});
  std::vector<std::string> lookups;
  // Finding the prefix at position 0 keeps just the help lookups; whatever else the dialogs wrote
  // to the journal does not matter here.
  for (const std::string& line : platform::JournalTake())
    if (line.rfind("IfHelpLauncher", 0) == 0)
      lookups.push_back(line);
  // The setup dialog asks for help before it opens the editor, so its topic comes first, although
  // the editor comes first in the dialog history.
  EXPECT_THAT(lookups, ElementsAre("IfHelpLauncher::ContextHelpLookup HelpTag_Tdu_IrqDialog",
                                   "IfHelpLauncher::ContextHelpLookup HelpTag_Tdu_IrqSettings"));
  const auto& shown = platform::mfc::DialogHistory();
  ASSERT_EQ(2u, shown.size()) << "the editor opened after help in the setup dialog";
  // An action the dialog had no answer for would be listed as unhandled. The loop variable is a
  // history entry and hides the fixture's dialog member.
  for (const auto& dialog : shown)
    EXPECT_THAT(dialog.unhandled, testing::IsEmpty()) << dialog.templateName;
}

TEST_F(TduIrqDialogsTest, TheEditorRefusesValuesOutOfRangeAndDefinitionsTheFactoryRejects) {
  // The first OK fails on the probability, 150 against a limit of 100. With 50 that check passes,
  // and the second OK gets as far as the factory, which rejects the unknown registers. Cancel then
  // closes the editor, as the last of six actions; had an OK closed it, fewer would have been
  // played.
  const std::string errors =
      Show({PressButton(SetupDlg::kNew), PressButton(SetupDlg::kCancel)},
           {{TypeText(Settings::kProbability, "150"), PressButton(Settings::kOk), TypeText(Settings::kProbability, "50"),
             TypeText(Settings::kDescription, "8064  23  NOWHERE.X  NOWHERE.Y  NOWHERE.Z"), PressButton(Settings::kOk), PressButton(Settings::kCancel)}});
  const auto& editor = platform::mfc::DialogHistory()[0];
  EXPECT_EQ(IDCANCEL, editor.result);
  EXPECT_EQ(6u, editor.actionsPlayed) << "both OKs left the editor open";
  // The two refusals arrive by different ways: the range message is found in the journal, the
  // factory's text on the standard error stream.
  const auto journal = platform::JournalTake();
  EXPECT_TRUE(std::any_of(journal.begin(), journal.end(), [](const std::string& line) {
    return line.find("Enter an integer between 0 and 100.") != std::string::npos;
  }));
  EXPECT_THAT(errors, HasSubstr("Warning: ")) << "the factory's error text";
  EXPECT_EQ(0, dialog->list.GetItemCount());
}

TEST_F(TduIrqDialogsTest, AForcedInterruptIsListedButCannotBeChanged) {
  // Forced directly in the handler and not added to the setup, which is why its row shows "--" in
  // place of an id.
  handler.ForceInterrupt(std::shared_ptr<TduInterrupt>(factory.Create(kTim4)));
  // Edit and uncheck are each refused with the same warning, hence the count of two below.
  // Clearing the enable box concerns the whole simulation, not this interrupt, so it is accepted
  // and takes effect with OK.
  const std::string warnings = Show({SelectRow(SetupDlg::kList, 0), PressButton(SetupDlg::kEdit),
                                     platform::mfc::UncheckRow(SetupDlg::kList, 0), UncheckButton(SetupDlg::kEnable),
                                     PressButton(SetupDlg::kOk)});
  EXPECT_THAT(Row(0), ElementsAre("TIM4_UPDATE", "--", "Forced", "0"));
  EXPECT_TRUE(dialog->list.GetCheck(0)) << "checked again";
  EXPECT_EQ(1u, platform::mfc::DialogHistory().size()) << "no editor for a forced interrupt";
  EXPECT_EQ(2u, Occurrences(warnings, "Not allowed to modify a forced interrupt."));
  EXPECT_FALSE(handler.IsEnabled()) << "OK switches the simulation as the check box says";
}

TEST_F(TduIrqDialogsTest, AnEditedTimingIsHandedOverAndTheEditorStartsFromTheInterrupt) {
  // The hold of 9 is set here and not typed in the script, so finding it in the editor and again
  // after OK shows that the editor loaded the interrupt and handed back the fields nobody touched.
  TduInterruptTiming timing;
  timing.firstActivation = 100;
  timing.infiniteHold = false;
  timing.holdTime = 9;
  handler.AddInterrupt(std::shared_ptr<TduInterrupt>(factory.Create(kTim4)), timing, false);
  Show({SelectRow(SetupDlg::kList, 0), PressButton(SetupDlg::kEdit), PressButton(SetupDlg::kOk)},
       {{TypeText(Settings::kFirstActivation, "300"), PressButton(Settings::kOk)}});
  const auto& editor = platform::mfc::DialogHistory()[0];
  EXPECT_EQ("TIM4_UPDATE", editor.texts.at(Settings::kName));
  EXPECT_EQ("8064  23  TIM4_IER.UIE  TIM4_SR.UIF  ITC_SPR6.VECT23SPR", editor.texts.at(Settings::kDescription));
  EXPECT_EQ("9", editor.texts.at(Settings::kHoldTime));
  // The id stays 0 through the edit, and without a repeat interval the row reads "Single" with the
  // one activation time.
  EXPECT_THAT(Row(0), ElementsAre("TIM4_UPDATE", "0", "Single", "300"));
  std::vector<TduInterruptEntry> setup;
  handler.GetSetup(setup);
  ASSERT_EQ(1u, setup.size());
  EXPECT_EQ(300u, setup[0].timing.firstActivation);
  EXPECT_FALSE(setup[0].timing.infiniteHold) << "the timed hold was kept";
}

TEST_F(TduIrqDialogsTest, RemovedInterruptsLeaveTheListAndTheHandlerOnOk) {
  TduInterruptTiming timing;
  timing.firstActivation = 100;
  handler.AddInterrupt(std::shared_ptr<TduInterrupt>(factory.Create(kTim4)), timing, false);
  handler.AddInterrupt(std::shared_ptr<TduInterrupt>(factory.Create(kTim2)), timing, false);
  // Row 1 is TIM2. The first Delete removes it and leaves no selection, so the second press is
  // refused; if the selection moved on to the next row, TIM4 would be lost as well.
  Show({SelectRow(SetupDlg::kList, 1), PressButton(SetupDlg::kDelete), PressButton(SetupDlg::kDelete),
        PressButton(SetupDlg::kOk)});
  const auto& shown = platform::mfc::DialogHistory().back();
  EXPECT_THAT(shown.refused, ElementsAre(SetupDlg::kDelete)) << "nothing selected after a delete";
  ASSERT_EQ(1, dialog->list.GetItemCount());
  EXPECT_EQ("TIM4_UPDATE", dialog->list.GetItemText(0, 0));
  std::vector<TduInterruptEntry> setup;
  handler.GetSetup(setup);
  ASSERT_EQ(1u, setup.size());
  EXPECT_EQ("TIM4_UPDATE", setup[0].source->GetName());

  // This dialog starts from what the first OK left in the handler, which is TIM4 alone.
  Show({PressButton(SetupDlg::kDeleteAll), PressButton(SetupDlg::kOk)});
  EXPECT_EQ(0, dialog->list.GetItemCount());
  EXPECT_FALSE(dialog->IsControlEnabled(SetupDlg::kDeleteAll));
  // The vector is emptied first, so that the entry read above cannot be mistaken for one the
  // handler still has.
  handler.GetSetup(setup = {});
  EXPECT_TRUE(setup.empty());
}

// An interrupt that is executing cannot be edited; unchecking or deleting it is taken, with a
// warning, and comes into force when its instances have finished.
TEST_F(TduIrqDialogsTest, AnExecutingInterruptIsChangedOnlyOnceItFinishes) {
  // Afterwards TIM4 is executing with TIM2 nested inside it; without that the warnings below would
  // not appear.
  ASSERT_TRUE(EnterBothTimerInterrupts(core, handler, factory));
  // All three actions go to TIM4 in row 0, and each has its own warning: the edit is refused,
  // while the uncheck and the delete are accepted but put off until it finishes.
  const std::string warnings =
      Show({SelectRow(SetupDlg::kList, 0), PressButton(SetupDlg::kEdit), platform::mfc::UncheckRow(SetupDlg::kList, 0),
            PressButton(SetupDlg::kDelete), PressButton(SetupDlg::kOk)});
  EXPECT_EQ(1u, platform::mfc::DialogHistory().size()) << "no editor for an executing interrupt";
  EXPECT_THAT(warnings, HasSubstr("Not allowed to modify an interrupt that is currently executing."));
  EXPECT_THAT(warnings,
              HasSubstr("This interrupt is currently executing.\nIt will be disabled when all instances have finished."));
  EXPECT_THAT(warnings, HasSubstr("This interrupt is currently executing. It will be removed when finished."));
  ASSERT_EQ(1, dialog->list.GetItemCount()) << "the deleted interrupt is no longer listed";
  EXPECT_EQ("TIM2_UPDATE", dialog->list.GetItemText(0, 0));

  std::vector<TduInterruptEntry> setup;
  handler.GetSetup(setup);
  // The handler's setup loses TIM4 at OK, while its execution state is kept: id 0 still counts as
  // executing.
  ASSERT_EQ(1u, setup.size());
  EXPECT_EQ("TIM2_UPDATE", setup[0].source->GetName());
  EXPECT_TRUE(handler.IsExecuting(0)) << "its running instance goes on";
}

TEST_F(TduIrqDialogsTest, DeleteAllWarnsOnceForTheInterruptsStillExecuting) {
  ASSERT_TRUE(EnterBothTimerInterrupts(core, handler, factory));
  const std::string two = Show({PressButton(SetupDlg::kDeleteAll), PressButton(SetupDlg::kCancel)});
  EXPECT_THAT(two, HasSubstr("Some interrupts are currently executing and will be removed when finished."));
  // Two interrupts are executing, but they share one warning; a warning for each would make this
  // count 2.
  EXPECT_EQ(1u, Occurrences(two, "Warning")) << two;
  EXPECT_EQ(0, dialog->list.GetItemCount());
  // An empty list is not enough to disable the button. With nothing executing it is disabled, as
  // the removal test shows.
  EXPECT_TRUE(dialog->IsControlEnabled(SetupDlg::kDeleteAll)) << "the executing ones remain";

  // TIM2 was entered last and so is the one that returns. TIM4 is left as the only one executing,
  // which changes the warning to its singular wording.
  handler.ReturnFromInterrupt(30, false);  // TIM2 returns to TIM4's routine
  ASSERT_FALSE(handler.IsExecuting(1));
  const std::string one = Show({PressButton(SetupDlg::kDeleteAll), PressButton(SetupDlg::kOk)});
  EXPECT_THAT(one, HasSubstr("The interrupt currently executing will be removed when finished."));
  EXPECT_EQ(1u, Occurrences(one, "Warning")) << one;
  std::vector<TduInterruptEntry> setup;
  handler.GetSetup(setup);
  EXPECT_TRUE(setup.empty());
}

}  // namespace

// The location picker and the task dialog, alone and behind the pages' buttons: the kind a
// location opens on, every refusal with its field, the numbers that name one address, and
// a task restriction that changes a breakpoint only when it differs.
#include "driver/ui/breakpoints/DbuCodeBreakpointPage.h"
#include "driver/ui/breakpoints/DbuTaskSpecificDlg.h"
#include "driver/ui/breakpoints/DbuTraceBreakpointPage.h"
#include "driver/ui/breakpoints/DbuUlePicker.h"

#include "platform/win32/CallJournal.h"
#include "tests/driver/hardware/bpwindow/PageTest.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

namespace {

using ::testing::Contains;
using ::testing::HasSubstr;
using ::testing::Not;
using namespace platform::mfc;
using Picker = DbuUlePicker;
using Tasks = CDbuTaskSpecificDlg;

// Checks the location picker and the task dialog by scripting the user's actions before a dialog
// opens and reading its recorded state after it closes. Scripts are used up in the order the
// dialogs open, and a dialog without one ends as cancelled, which is enough to look at its opening
// state. The first three tests run the dialogs alone; the last two open them from a page's buttons
// and check the breakpoint that results. The zones, the tasks and the call journal are shared
// state that is set up before each use.
class PickerTest : public PageTest {
protected:
  void SetUp() override {
    PageTest::SetUp();
    CreateDbuCategory(4, 0, 0);
    // Hidden stands between the two visible zones, so a place in the picker's list differs from a
    // place in this table: Register is third here but item 1 in the list.
    kernel.SetZones({{0, "Memory", 0, 0xFFFFFF, 1, 1, 1, 8, 0},
                     {2, "Hidden", 0, 0xFF, 1, 0, 1, 8, 0},
                     {1, "Register", 0, 0xFF, 1, 1, 1, 8, 0}});
    // The table is emptied and built again after the zones are set, so that it holds these three.
    ClearZoneTable();
    BuildZoneTable();
    ClearDialogs();
    // Drops whatever setting up has logged, so that Boxes starts from nothing.
    platform::JournalTake();
  }
  void TearDown() override {
    ClearDialogs();
    PageTest::TearDown();
  }
  // The boxes shown since the last call.
  static std::vector<std::string> Boxes() {
    // Taking the journal empties it, so lines of other calls are discarded here as well.
    std::vector<std::string> boxes;
    for (const std::string& line : platform::JournalTake())
      if (line.find("MessageBoxA") != std::string::npos) boxes.push_back(line);
    return boxes;
  }
};

TEST_F(PickerTest, ALocationOpensOnItsKindWithItsFieldsAndOnlyTheVisibleZones) {
  struct Case {
    std::string initial;
    int kind;
    std::vector<std::pair<int, std::string>> texts;
    // The expected selection as an index into the visible zones, not a zone's own number.
    int zone;
  };
  // Register:0xAB comes back with its address in lower case and selects item 1. Text that fits no
  // other kind, such as @@, opens on the source kind with no file and with row and column at 1.
  const Case cases[] = {
      {"main", Picker::kExpressionKind, {{Picker::kExpression, "main"}, {Picker::kAddress, ""}}, 0},
      {"Register:0xAB", Picker::kAbsoluteKind, {{Picker::kAddress, "0xab"}, {Picker::kExpression, ""}}, 1},
      {"places.c:12:3", Picker::kSourceKind,
       {{Picker::kFile, "places.c"}, {Picker::kRow, "12"}, {Picker::kColumn, "3"}}, 0},
      {"@@", Picker::kSourceKind, {{Picker::kFile, ""}, {Picker::kRow, "1"}, {Picker::kColumn, "1"}}, 0},
  };
  for (const Case& test : cases) {
    std::string location = test.initial;
    // No script is queued, so the picker opens, is recorded and is cancelled.
    EXPECT_FALSE(PickLocation(location)) << test.initial;
    EXPECT_EQ(location, test.initial) << "a cancelled picker leaves the text";
    const ShownDialog& shown = DialogHistory().back();
    EXPECT_EQ(shown.templateName, "5120");
    for (const auto& [id, text] : test.texts) EXPECT_EQ(shown.texts.at(id), text) << test.initial << " " << id;
    const ComboState& zones = shown.combos.at(Picker::kZone);
    // Asserted rather than expected, because the next line reads the second item.
    ASSERT_EQ(zones.items.size(), 2u);
    EXPECT_EQ(zones.items[1].text, "Register");
    EXPECT_EQ(zones.selected, test.zone) << test.initial;
    // The kind's own field is shown, the other kinds' are hidden.
    for (int field : {Picker::kExpression, Picker::kAddress, Picker::kFile}) {
      // The file field stands for the whole source kind; row and column are not checked for being
      // hidden.
      const int kind = field == Picker::kExpression ? Picker::kExpressionKind
                       : field == Picker::kAddress  ? Picker::kAbsoluteKind
                                                    : Picker::kSourceKind;
      const bool hidden = std::count(shown.hidden.begin(), shown.hidden.end(), field) != 0;
      EXPECT_EQ(hidden, kind != test.kind) << test.initial << " " << field;
    }
  }
}

TEST_F(PickerTest, EachKindBuildsItsLocationOrRefusesWithTheFieldAtFault) {
  // This has to name a file that exists, since the picker refuses a missing one before it looks at
  // row and column.
  const std::string file = TEST_PROGRAM_LINES;
  struct Case {
    std::vector<DialogAction> script;
    std::string result;  // empty: refused
    std::string box;
    int focus;
  };
  // The kind is checked first, because the picker opens on the expression kind in this test.
  auto source = [](std::string file, std::string row, std::string column) {
    return std::vector<DialogAction>{CheckButton(Picker::kSourceKind), TypeText(Picker::kFile, std::move(file)),
                                     TypeText(Picker::kRow, std::move(row)),
                                     TypeText(Picker::kColumn, std::move(column)), PressButton(IDOK)};
  };
  auto absolute = [](std::string address, std::string zone) {
    return std::vector<DialogAction>{CheckButton(Picker::kAbsoluteKind), ChooseItem(Picker::kZone, std::move(zone)),
                                     TypeText(Picker::kAddress, std::move(address)), PressButton(IDOK)};
  };
  // 0x8000, 32768 and octal 0100000 are one address (8 to the fifth is 32768), and the result is
  // written in hex with at least four digits. 0x100 lies just past Register's end of 0xFF.
  // 0x100000000 needs 33 bits; cut to 32 it would become 0, which Memory holds. 2147483648 is one
  // more than a signed 32-bit integer can hold and gets the range message, while x gets the one
  // for text that is no number.
  const Case cases[] = {
      {{TypeText(Picker::kExpression, "   "), PressButton(IDOK)}, "", "Invalid Expression", Picker::kExpression},
      {{TypeText(Picker::kExpression, "main +"), PressButton(IDOK)}, "", "Invalid Expression", Picker::kExpression},
      {{TypeText(Picker::kExpression, "  main "), PressButton(IDOK)}, "main", "", 0},
      {absolute("0x8000", "Memory"), "Memory:0x8000", "", 0},
      {absolute("32768", "Memory"), "Memory:0x8000", "", 0},
      {absolute("0100000", "Memory"), "Memory:0x8000", "", 0},
      {absolute("0x10", "Register"), "Register:0x0010", "", 0},
      {absolute("0x100", "Register"), "", "The address is not valid in that zone", Picker::kAddress},
      {absolute("0x100000000", "Memory"), "", "The address is not valid in that zone", Picker::kAddress},
      {absolute("12z", "Memory"), "", "The address is not valid in that zone", Picker::kAddress},
      {absolute("", "Memory"), "", "The address is not valid in that zone", Picker::kAddress},
      {source("no/such/file.c", "3", "2"), "", "The file does not exist", Picker::kFile},
      {source(file, "0", "2"), "", "Row and column must be > 0", Picker::kRow},
      {source(file, "3", "0"), "", "Row and column must be > 0", Picker::kColumn},
      {source(file, "2147483648", "1"), "", "Row and column must be > 0", Picker::kRow},
      {source(file, "x", "2"), "", "Please enter a positive integer.", Picker::kRow},
      {source(file, "3", "2"), file + ":3:2", "", 0},
  };
  for (const Case& test : cases) {
    ScriptDialog(test.script);
    // Starting from main opens the expression kind, so the expression cases need no kind button.
    Picker picker("main");
    const int answer = picker.DoModal();
    const std::vector<std::string> boxes = Boxes();
    // Names the case in a failure: the expected box for a refusal, otherwise the expected
    // location.
    const std::string label = test.result.empty() ? test.box : test.result;
    if (test.result.empty()) {
      // A refused OK does not close the picker; the script then runs out and the dialog ends as
      // cancelled.
      EXPECT_EQ(answer, IDCANCEL) << label;
      EXPECT_EQ(DialogHistory().back().actionsPlayed, test.script.size()) << "stayed open: " << label;
      ASSERT_EQ(boxes.size(), 1u) << label;
      EXPECT_THAT(boxes[0], HasSubstr(test.box));
      // The focus is read after the dialog has ended, so it shows where the refusal left it.
      EXPECT_EQ(picker.FocusedControl(), test.focus) << label;
    } else {
      EXPECT_EQ(answer, IDOK) << label;
      EXPECT_EQ(picker.Result(), test.result);
      EXPECT_TRUE(boxes.empty()) << label;
    }
  }
}

TEST_F(PickerTest, TheTaskListFollowsTheKernelAndThePresetTask) {
  ScriptDialog({PressButton(IDOK)});
  Tasks none;
  // With no tasks in the kernel the preset 4 has nothing to match: the task comes back as CB_ERR,
  // yet the restriction itself stays on.
  none.Preset(true, 4);
  EXPECT_EQ(none.DoModal(), IDOK);
  EXPECT_TRUE(DialogHistory().back().combos.at(Tasks::kTaskList).items.empty());
  EXPECT_EQ(none.task, CB_ERR);
  EXPECT_EQ(none.taskSpecific, 1);

  kernel.SetTasks({{3, "idle", true}, {7, "worker", false}}, 3);
  struct Case {
    bool specific;
    int32_t task;
    int selected;
  };
  // The preset task is selected only when the restriction is on and the task exists. Task 7 is
  // item 1 when specific; without the restriction, or for the unknown task 99, the first item is
  // selected.
  for (const Case& test : {Case{true, 7, 1}, Case{false, 7, 0}, Case{true, 99, 0}}) {
    Tasks dialog;
    dialog.Preset(test.specific, test.task);
    // Cancelled at once, since only the opening selection matters here.
    dialog.DoModal();
    const ComboState& list = DialogHistory().back().combos.at(Tasks::kTaskList);
    ASSERT_EQ(list.items.size(), 2u);
    EXPECT_EQ(list.items[1].text, "worker");
    EXPECT_EQ(list.selected, test.selected) << test.specific << " " << test.task;
  }
  ScriptDialog({ChooseItem(Tasks::kTaskList, "worker"), UncheckButton(Tasks::kTaskSpecific), AskForHelp(),
                PressButton(IDOK)});
  Tasks chosen;
  chosen.Preset(true, 3);
  EXPECT_EQ(chosen.DoModal(), IDOK);
  // The chosen task is reported even with the restriction unchecked, so a caller has to look at
  // taskSpecific before using task.
  EXPECT_EQ(chosen.task, 7);
  EXPECT_EQ(chosen.taskSpecific, 0);
  EXPECT_THAT(DialogHistory().back().unhandled, Not(Contains(0))) << "help has the dialog's topic";
}

TEST_F(PickerTest, ThePagesTakeAPickedLocationAsTypedAndATaskOnlyWhenItChanged) {
  kernel.SetTasks({{3, "idle", true}, {7, "worker", false}}, 3);
  using Code = Dbu::CodeBreakpointPage;
  // An empty location opens on the source kind.
  ScriptDialog({CheckButton(Picker::kExpressionKind), TypeText(Picker::kExpression, "main"), PressButton(IDOK)});
  // Second in the queue, so it answers the task button, which is clicked after the picker's.
  ScriptDialog({CheckButton(Tasks::kTaskSpecific), ChooseItem(Tasks::kTaskList, "worker"), PressButton(IDOK)});
  Run(Dbu::CodeBpCategory::Instance(), nullptr, [](CPropertySheet& sheet, CPropertyPage& page) {
    Click(page, Dbu::kPickLocation);
    EXPECT_EQ(Text(page, Code::kLocation), "main");
    Click(page, Dbu::kTask);
    sheet.PressButton(IDOK);
  });
  ASSERT_EQ(ListAllBreakpoints().size(), 1u);
  Dbu::CodeBreakpointDescr made(dynamic_cast<Dbu::CodeBreakpoint&>(*ListAllBreakpoints().at(0)));
  EXPECT_EQ(made.location, "main");
  EXPECT_TRUE(made.taskSpecific);
  EXPECT_EQ(made.task, 7);

  // Confirmed unchanged, and then picked again but cancelled: nothing to apply.
  made.modified = false;
  // The queue order is reversed for this run: the task dialog opens first and is confirmed with
  // its preset values, then the picker is cancelled after typing.
  ScriptDialog({PressButton(IDOK)});
  ScriptDialog({TypeText(Picker::kExpression, "bump"), PressButton(IDCANCEL)});
  const long refreshes = Refreshes();
  Run(Dbu::CodeBpCategory::Instance(), &made, [](CPropertySheet& sheet, CPropertyPage& page) {
    Click(page, Dbu::kTask);
    Click(page, Dbu::kPickLocation);
    // The text typed into the cancelled picker must not reach the page.
    EXPECT_EQ(Text(page, Code::kLocation), "main");
    sheet.PressButton(IDOK);
  });
  EXPECT_FALSE(made.modified);
  // An unchanged count shows that OK sent nothing to the kernel when neither dialog had changed
  // the descriptor.
  EXPECT_EQ(Refreshes(), refreshes);

}

// On the log page a changed restriction is a change the sheet hears of.
TEST_F(PickerTest, ALogPageTakesAPickedLocationAndATaskRestriction) {
  kernel.SetTasks({{3, "idle", true}, {7, "worker", false}}, 3);
  ScriptDialog({CheckButton(Picker::kExpressionKind), TypeText(Picker::kExpression, "main"), PressButton(IDOK)});
  // No task is chosen here, so the list's first item, idle, is taken; that is where the 3 checked
  // at the end comes from.
  ScriptDialog({CheckButton(Tasks::kTaskSpecific), PressButton(IDOK)});
  Run(Dbu::TraceBpCategory::Instance(), nullptr, [](CPropertySheet& sheet, CPropertyPage& page) {
    Click(page, Dbu::kPickLocation);
    Click(page, Dbu::kTask);
    sheet.PressButton(IDOK);
  });
  ASSERT_EQ(ListAllBreakpoints().size(), 1u);
  // Read back from the breakpoint in the list, so the checks cover what was applied and not just
  // what the page showed.
  Dbu::TraceBreakpointDescr log(dynamic_cast<Dbu::TraceBreakpoint&>(*ListAllBreakpoints().at(0)));
  EXPECT_EQ(log.location, "main");
  EXPECT_TRUE(log.taskSpecific);
  EXPECT_EQ(log.task, 3);
}

}  // namespace

// The trace expressions window as the IDE framework reads it: its rows and the edit row,
// editing, moving, removing and formatting through the context menu, and the list's
// storage across an attach and a detach of the simulator's trace.
#include "driver/ui/trace/DbuTraceExpressions.h"
#include "driver/ui/trace/DbuTraceExpressionsWindow.h"
#include "driver/ui/trace/DbuTraceExprMfcWindow.h"

#include "driver/framework/DkHostBinding.h"
#include "driver/ui/trace/DbuSimpleTrace.h"
#include "driver/ui/trace/DbuSimpleTraceDataProvider.h"
#include "platform/kernel/Kernel.h"
#include "platform/mfc/CWnd.h"
#include "platform/orvikcore/IfIdleChore.h"
#include "platform/orvikcore/IfListWindows.h"
#include "platform/orvikcore/IfPersistentStorage.h"
#include "platform/orvikcore/IfRunMode.h"
#include "platform/orvikcore/IfText.h"
#include "tests/driver/framework/ToolStripText.h"

#include <gmock/gmock.h>

using testing::ElementsAre;

namespace {

using platform::orvikcore::UsingMode;

// Drives the trace expressions window through its model and compares rows and menu items as plain
// text. Open attaches a trace, which loads the stored expressions into the global
// TraceExpressionList, and then creates the window over that list. Add commits text on the edit
// row, while Rows and Menu read the result back. Detaching the trace writes the list to storage
// again. Storage, list, windows and using mode all outlive a single test, so the fixture resets
// them around each one.
constexpr const char* kSection = "TraceExpressions";

// The result of Open is used unchecked, so the storage has to be made available first, as the
// fixture's constructor does.
IfPersistentStorage& Storage() { return *IfPersistentStorage::Open("Debug"); }

// Writes one expression in its stored form: index 0 gives the stream Exp0 and the number Fmt0. It
// has to run before Open, because the attach is what reads these entries.
void Store(size_t index, const std::string& text, int64_t format) {
  IfPerOStream stream;
  stream << text;
  Storage().WriteStream(kSection, "Exp" + std::to_string(index), stream);
  Storage().WriteNumber(kSection, "Fmt" + std::to_string(index), format);
}

struct TraceExpressionsTest : testing::Test {
  TraceExpressionsTest() {
    // Set before any window is created; the last test expects the window to be the IDE's own view
    // class.
    platform::orvikcore::SetUsingMode(UsingMode::Ide);
    BindKernelTable(platform::kernel::TheKernel().Table());
    IfPersistentStorage::SetAvailable(true);
    Storage().DeleteSection(kSection);
    TraceExpressionList().clear();
  }
  ~TraceExpressionsTest() override {
    // The windows close first, while the trace and the list they show are still there.
    IfDesktop::Instance().CloseAll();
    DetachSimpleTraceProvider();
    // The detach stored the list; the next test's attach must not bring it back.
    Storage().DeleteSection(kSection);
    TraceExpressionList().clear();
    platform::orvikcore::SetUsingMode(UsingMode::Batch);
  }
  // The trace attached (which reads the stored list) and the window open.
  TraceExpressionsListWindow& Open() {
    // Open may be called again after a detach; window and model are then set afresh.
    AttachSimpleTraceProvider(new DbuSimpleTraceDataProvider(0, 100));
    window = dynamic_cast<IfListWindow2*>(IfDesktop::Instance().CreateWnd("TRACEEXPRESSIONS", true));
    // The window's model need not be the expressions list itself, so the cast is made on what
    // RealModel gives.
    model = dynamic_cast<TraceExpressionsListWindow*>(window->GetModel()->RealModel());
    return *model;
  }
  // "TEXT|FORMAT" per row, the edit row last.
  std::vector<std::string> Rows() {
    std::vector<std::string> rows;
    for (int row = 0; row < model->GetRowCount(); ++row) {
      std::vector<std::wstring> texts;
      // The call fills styles too, but only the texts are compared.
      std::vector<ListCellStyle> styles;
      model->GetRowTexts(row, texts, styles);
      rows.push_back(IfU2M(texts.at(0)) + "|" + IfU2M(texts.at(1)));
    }
    return rows;
  }
  // "TEXT" or "TEXT -" (disabled) per item.
  std::vector<std::string> Menu() {
    std::vector<IfListModel2::MenuItem> items;
    model->GetContextMenu(items);
    std::vector<std::string> texts;
    // A separator has no text and is disabled, so it appears as " -" in the expected lists.
    for (const IfListModel2::MenuItem& item : items) texts.push_back(IfU2M(item.text) + (item.enabled ? "" : " -"));
    return texts;
  }
  // The edit row is the last one, so its index is the row count less one: 0 in an empty list, 2
  // after two expressions.
  void Add(const std::string& text) { model->SetValue(model->GetRowCount() - 1, 0, IfM2U(text)); }

  IfListWindow2* window = nullptr;
  TraceExpressionsListWindow* model = nullptr;
};

TEST_F(TraceExpressionsTest, ABlankCommitAddsNothingOnTheEditRowAndDeletesAnExpression) {
  TraceExpressionsListWindow& window = Open();
  EXPECT_THAT(Rows(), ElementsAre("<click to edit>|"));
  // Starts as "x" so that the check below proves the call emptied it.
  std::wstring start = L"x";
  EXPECT_TRUE(window.GetEditableString(0, 0, start));
  EXPECT_EQ(L"", start) << "the edit row starts empty";
  for (const char* blank : {"", " \t "}) Add(blank);
  EXPECT_THAT(Rows(), ElementsAre("<click to edit>|"));
  Add("  x ");
  Add("calls\t");
  EXPECT_THAT(Rows(), ElementsAre("x|Default", "calls|Default", "<click to edit>|"));
  window.SetSelection(0);
  // The format commands follow kDefaultFormat in menu order: 0 is Default, 4 Hexadecimal and 5
  // Char.
  window.HandleContextMenu(TraceExpressionsListWindow::kDefaultFormat + 4);
  // A commit in column 1 replaces the expression's text just as one in column 0 does. Blanks are
  // cut at the ends only, so those around the plus sign stay.
  window.SetValue(0, 1, L" x + 1 ");
  EXPECT_THAT(Rows(), ElementsAre("x + 1|Hexadecimal", "calls|Default", "<click to edit>|")) << "the format stays";
  window.SetValue(0, 0, L" ");
  EXPECT_THAT(Rows(), ElementsAre("calls|Default", "<click to edit>|"));
}

TEST_F(TraceExpressionsTest, TheStoredListEndsAtItsFirstGapAndIsSavedWhole) {
  // Formats run from 0 to 5, so 9 is shown as Default, yet the number itself is kept and saved
  // again.
  Store(0, "x", 9);
  Store(2, "calls", 1);
  Open();
  EXPECT_THAT(Rows(), ElementsAre("x|Default", "<click to edit>|")) << "index 1 is missing; format 9 is none";
  Add("y");
  DetachSimpleTraceProvider();
  // The two expressions now take Exp0 and Exp1. The old Exp2 must be gone, or it would come back
  // as soon as a third expression closed the gap.
  EXPECT_FALSE(Storage().HasKey(kSection, "Exp2"));
  // Emptied so that the rows seen after the second Open can only have come from storage.
  TraceExpressionList().clear();
  Open();
  EXPECT_THAT(Rows(), ElementsAre("x|Default", "y|Default", "<click to edit>|"));
  EXPECT_EQ(9, TraceExpressionList()[0].format) << "kept as stored";
}

TEST_F(TraceExpressionsTest, MovingNeedsTwoExpressionsAndARowToGoTo) {
  TraceExpressionsListWindow& window = Open();
  Add("a");
  window.SetSelection(0);
  // The argument true means up and false means down. The edit row below "a" does not count as a
  // row to go to.
  EXPECT_FALSE(window.CanMove(true));
  EXPECT_FALSE(window.CanMove(false));
  EXPECT_THAT(Menu(), ElementsAre("Move Up -", "Move Down -", "Remove", " -", "Default", "Binary", "Octal", "Decimal",
                                  "Hexadecimal", "Char"));
  // Move keeps the rule itself, so calling it without asking CanMove changes nothing.
  window.Move(false);
  EXPECT_THAT(Rows(), ElementsAre("a|Default", "<click to edit>|"));

  Add("b");
  EXPECT_FALSE(window.CanMove(true));
  EXPECT_TRUE(window.CanMove(false));
  window.Move(true);
  EXPECT_THAT(Rows(), ElementsAre("a|Default", "b|Default", "<click to edit>|"));
  window.HandleContextMenu(TraceExpressionsListWindow::kMoveDown);
  EXPECT_THAT(Rows(), ElementsAre("b|Default", "a|Default", "<click to edit>|"));
  EXPECT_EQ(1, window.GetSelection()) << "the selection goes with the row";
  EXPECT_TRUE(window.CanMove(true));
  EXPECT_FALSE(window.CanMove(false));

  // With no row selected, Default is the one entry that stays enabled.
  window.SetSelection(-1);
  EXPECT_THAT(Menu(), ElementsAre("Move Up -", "Move Down -", "Remove -", " -", "Default", "Binary -", "Octal -",
                                  "Decimal -", "Hexadecimal -", "Char -"));
}

TEST_F(TraceExpressionsTest, TheEditRowIgnoresRemoveTheFormatsAndMoveUp) {
  TraceExpressionsListWindow& window = Open();
  Add("a");
  Add("b");
  // Row 2 is the edit row. Move Up is the telling command here, as there is an expression above
  // that it could swap with.
  window.SetSelection(2);
  for (int32_t command : {TraceExpressionsListWindow::kRemove, TraceExpressionsListWindow::kDefaultFormat + 1,
                          TraceExpressionsListWindow::kDefaultFormat + 5, TraceExpressionsListWindow::kMoveUp})
    window.HandleContextMenu(command);
  EXPECT_THAT(Rows(), ElementsAre("a|Default", "b|Default", "<click to edit>|"));
  window.SetSelection(0);
  window.HandleContextMenu(TraceExpressionsListWindow::kDefaultFormat + 5);
  // Char, at offset 5, is the last format; offset 6 is ignored and leaves Char in place.
  window.HandleContextMenu(TraceExpressionsListWindow::kDefaultFormat + 6);
  EXPECT_THAT(Rows(), ElementsAre("a|Char", "b|Default", "<click to edit>|")) << "no seventh format";
  window.HandleContextMenu(TraceExpressionsListWindow::kRemove);
  EXPECT_THAT(Rows(), ElementsAre("b|Default", "<click to edit>|"));
}

// The framework's row keys move the selected expression as the buttons do; the edit row
// stays last, and other keys are the framework's.
TEST_F(TraceExpressionsTest, TheRowKeysMoveTheSelectedExpression) {
  using List = TraceExpressionsListWindow;
  List& window = Open();
  Add("a");
  Add("b");
  window.SetSelection(0);
  window.KeyNavigate(List::kKeyRowDown, 0, 0, 0);
  EXPECT_THAT(Rows(), ElementsAre("b|Default", "a|Default", "<click to edit>|"));
  EXPECT_EQ(1, window.GetSelection());
  // The expression is now in row 1 and only the edit row lies below it, so a second press does
  // nothing.
  window.KeyNavigate(List::kKeyRowDown, 0, 0, 0);
  EXPECT_THAT(Rows(), ElementsAre("b|Default", "a|Default", "<click to edit>|")) << "not below the edit row";
  window.KeyNavigate(List::kKeyRowUp, 0, 0, 0);
  EXPECT_THAT(Rows(), ElementsAre("a|Default", "b|Default", "<click to edit>|"));
  EXPECT_EQ(0, window.GetSelection());
  // Only the order of the rows is checked for these keys, not the selection, which is why it is
  // set again afterwards.
  for (int other : {0, 1, 5, 8}) {
    window.KeyNavigate(other, 0, 0, 0);
    EXPECT_THAT(Rows(), ElementsAre("a|Default", "b|Default", "<click to edit>|")) << other;
  }
  window.SetSelection(2);
  window.KeyNavigate(List::kKeyRowUp, 0, 0, 0);
  EXPECT_THAT(Rows(), ElementsAre("a|Default", "b|Default", "<click to edit>|")) << "the edit row stays";
}

// The IDE's view: two buttons that follow the list's moving rules at each idle moment, and
// a click on one leaves the keyboard with the list.
TEST_F(TraceExpressionsTest, TheStripsButtonsMoveTheSelectionAndGiveTheListBackTheFocus) {
  TraceExpressionsListWindow& list = Open();
  // The created window is itself the view that holds the button strip.
  auto* view = dynamic_cast<DbuTraceExprMfcWindow*>(window);
  ASSERT_NE(nullptr, view);
  CWnd& up = *view->DialogBar().GetDlgItem(TraceExprDialogBar::kMoveUp);
  CWnd& down = *view->DialogBar().GetDlgItem(TraceExprDialogBar::kMoveDown);
  Add("a");
  list.SetSelection(0);
  // The buttons take their enabled state from CanMove's rules at idle time, so the chores must run
  // after each change before the state is read.
  IfRunIdleChores();
  EXPECT_FALSE(up.IsWindowEnabled());
  EXPECT_FALSE(down.IsWindowEnabled()) << "one expression";
  Add("b");
  IfRunIdleChores();
  EXPECT_FALSE(up.IsWindowEnabled());
  EXPECT_TRUE(down.IsWindowEnabled());

  // The button gets the focus first; otherwise the list might have had it all along and the later
  // check would prove nothing.
  platform::mfc::Focus(&down);
  platform::mfc::Click(down);
  EXPECT_THAT(Rows(), ElementsAre("b|Default", "a|Default", "<click to edit>|"));
  EXPECT_EQ(view, CWnd::GetFocus());
  // "a" has moved to row 1 of two expressions, so after the next idle moment only the way up is
  // open.
  IfRunIdleChores();
  EXPECT_TRUE(up.IsWindowEnabled());
  EXPECT_FALSE(down.IsWindowEnabled());
  EXPECT_NE(BST_CHECKED, up.SendMessage(BM_GETCHECK)) << "the buttons only push";
  EXPECT_EQ("IDI_DBU_TRACE_MOVE_UP 16x16|Move the selected row up|Move Up",
            ToolStripText(view->DialogBar(), TraceExprDialogBar::kMoveUp));
  EXPECT_EQ("IDI_DBU_TRACE_MOVE_DOWN 16x16|Move the selected row down|Move Down",
            ToolStripText(view->DialogBar(), TraceExprDialogBar::kMoveDown));
}

}  // namespace

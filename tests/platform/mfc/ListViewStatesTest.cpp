// The stand-in list view's row states as the Breakpoints window uses them: several
// selections made with the control key, one focused row, check boxes turned over by a click
// or by the program, every change told to the view with only the bits that changed, and the
// image list its rows draw from.
#include "platform/mfc/CImageList.h"
#include "platform/mfc/CListView.h"
#include "platform/win32/CallJournal.h"

#include <gmock/gmock.h>

#include <string>
#include <vector>

namespace {

using ::testing::ElementsAre;

// Records every reflected item change as "row new/old" in hex.
class RecordingView : public CListView {
public:
  std::vector<std::string> changes;
  // Adds one entry for the notification reflected back to the view and links to the base class's
  // map, so other messages are still looked up there. The tables are static because the caller
  // gets a pointer to them.
  const AFX_MSGMAP* GetMessageMap() const override {
    static const AFX_MSGMAP_ENTRY entries[] = {
        {WM_REFLECT_BASE + WM_NOTIFY, 0, 0, 0, AfxSig_vp, AfxHandler(&RecordingView::OnItemChanged)},
        {0, 0, 0, 0, AfxSig_end, {}},
    };
    static const AFX_MSGMAP map{CListView::GetMessageMap(), entries};
    return &map;
  }
  void OnItemChanged(void* change) {
    const auto* item = static_cast<const NMLISTVIEW*>(change);
    char text[32];
    // In these bits 1 is the focus and 2 the selection; 1000 and 2000 are state images 1 and 2,
    // the unchecked and the checked box.
    std::snprintf(text, sizeof text, "%d %X/%X", item->iItem, item->uNewState, item->uOldState);
    changes.emplace_back(text);
  }
};

// Gives each test a view with three rows and check boxes switched on. The frame is declared before
// the view, so the view, its child, is destroyed first.
class ListViewStatesTest : public ::testing::Test {
protected:
  void SetUp() override {
    ASSERT_TRUE(frame.Create("Frame", "", 0, {0, 0, 300, 200}, nullptr, 0));
    ASSERT_TRUE(view.CreateView(&frame, {0, 0, 300, 200}));
    CListCtrl& list = view.GetListCtrl();
    list.SetExtendedStyle(LVS_EX_CHECKBOXES | LVS_EX_FULLROWSELECT);
    list.InsertColumn(0, "", 300);
    for (int row = 0; row < 3; ++row)
      list.InsertItem(row, "row " + std::to_string(row), row == 1 ? 1 : 0);
    // Drops whatever was recorded while the list was filled, so the tests see their own changes
    // only.
    view.changes.clear();
  }
  // A click on the row's text, past its check box.
  void ClickRow(int row, UINT keys = 0) {
    platform::mfc::ClickAt(view, {40, static_cast<LONG>(row * CListCtrl::kRowHeight + 2)}, keys);
  }
  // At x = 4 the click lands on the check box; without the check box style the same point is an
  // ordinary click on the row.
  void ClickCheckBox(int row) { platform::mfc::ClickAt(view, {4, static_cast<LONG>(row * CListCtrl::kRowHeight + 2)}); }
  std::vector<int> Selected() {
    std::vector<int> rows;
    // The search begins after the row it is given, so -1 starts at row 0 and each hit is the next
    // start; a negative answer ends the loop.
    for (int row = view.GetListCtrl().GetNextItem(-1, LVNI_SELECTED); row >= 0;
         row = view.GetListCtrl().GetNextItem(row, LVNI_SELECTED))
      rows.push_back(row);
    return rows;
  }

  CFrameWnd frame;
  RecordingView view;
};

// Each click changes the selection first and then moves the focus. Control-clicking row 2 gives "2
// 2/0" for its selection, then "0 0/1" and "2 1/0" as the focus passes from row 0 to row 2. The
// plain click on row 1 first clears row 2's selection.
TEST_F(ListViewStatesTest, TheControlKeyAddsAndRemovesSelectionsAndTheFocusFollowsTheClick) {
  ClickRow(0);
  ClickRow(2, MK_CONTROL);
  EXPECT_THAT(Selected(), ElementsAre(0, 2));
  EXPECT_EQ(view.GetListCtrl().GetSelectedCount(), 2);
  EXPECT_EQ(view.GetListCtrl().GetNextItem(-1, LVNI_FOCUSED), 2);
  ClickRow(0, MK_CONTROL);
  EXPECT_THAT(Selected(), ElementsAre(2));
  EXPECT_EQ(view.GetListCtrl().GetNextItem(-1, LVNI_FOCUSED), 0) << "one focused row";
  ClickRow(1);
  EXPECT_THAT(Selected(), ElementsAre(1)) << "a plain click selects that row only";
  EXPECT_EQ(view.GetListCtrl().GetSelection(), 1);
  EXPECT_THAT(view.changes, ElementsAre("0 2/0", "0 1/0", "2 2/0", "0 0/1", "2 1/0", "0 0/2", "2 0/1", "0 1/0",
                                        "2 0/2", "1 2/0", "0 0/1", "1 1/0"));
}

TEST_F(ListViewStatesTest, ASingleSelectionListIgnoresTheControlKey) {
  // Adds the style and removes none; the control click then replaces row 0 instead of joining it.
  view.ModifyStyle(0, LVS_SINGLESEL);
  ClickRow(0);
  ClickRow(2, MK_CONTROL);
  EXPECT_THAT(Selected(), ElementsAre(2));
}

TEST_F(ListViewStatesTest, CheckBoxesTurnOverByAClickAndTellEveryChangeAlsoTheProgramsOwn) {
  CListCtrl& list = view.GetListCtrl();
  list.SetCheck(0, true);
  // A new row has no state image yet, so even unchecking it is a change, from 0 to 1000. The
  // repeat below changes nothing and is not told.
  list.SetCheck(1, false);
  list.SetCheck(1, false);
  EXPECT_THAT(view.changes, ElementsAre("0 2000/0", "1 1000/0")) << "no change, no notice";
  view.changes.clear();
  ClickCheckBox(0);
  EXPECT_FALSE(list.GetCheck(0));
  EXPECT_THAT(view.changes, ElementsAre("0 1000/2000"));
  EXPECT_THAT(Selected(), ElementsAre()) << "the check box leaves the selection";
  // Replaces the styles, leaving out the check boxes. Row 1 keeps its state image, and the click
  // at the same place now selects it.
  list.SetExtendedStyle(LVS_EX_FULLROWSELECT);
  ClickCheckBox(1);
  EXPECT_EQ(list.GetStateImage(1), 1) << "without check boxes the click selects";
  EXPECT_THAT(Selected(), ElementsAre(1));
}

TEST_F(ListViewStatesTest, StatesOfEveryRowAndSearchesFromAStart) {
  CListCtrl& list = view.GetListCtrl();
  // Row -1 stands for every row.
  ASSERT_TRUE(list.SetItemState(-1, LVIS_SELECTED, LVIS_SELECTED));
  EXPECT_THAT(Selected(), ElementsAre(0, 1, 2));
  list.SetItemState(2, LVIS_FOCUSED, LVIS_FOCUSED);
  // Both states must hold: all three rows are selected, but row 2 alone also has the focus.
  EXPECT_EQ(list.GetNextItem(-1, LVNI_FOCUSED | LVNI_SELECTED), 2);
  EXPECT_EQ(list.GetNextItem(2, LVNI_ALL), -1);
  EXPECT_EQ(list.GetNextItem(0, LVNI_ALL), 1);
  // The rows are 0 to 2, so row 3 is refused.
  EXPECT_FALSE(list.SetItemState(3, LVIS_SELECTED, LVIS_SELECTED));
  // The later rows move up with their states and images: the focused row 2 becomes row 1, and the
  // image 1 of the old row 1 is now found at row 0.
  list.DeleteItem(0);
  EXPECT_EQ(list.GetNextItem(-1, LVNI_FOCUSED), 1) << "states move with their rows";
  EXPECT_EQ(list.GetItemImage(0), 1);
  EXPECT_EQ(list.GetItemImage(1), 0);
  list.DeleteAllItems();
  EXPECT_EQ(list.GetSelectedCount(), 0);
}

TEST(ImageListTest, MadeOnceFromANamedBitmapAndJournalled) {
  // Takes out what earlier code journalled, so the check below sees this test's entries alone.
  platform::JournalTake();
  CImageList images;
  EXPECT_FALSE(images.Create("", 8, 2, 0));
  EXPECT_FALSE(images.Create("MARKS", 0, 2, 0));
  ASSERT_TRUE(images.Create("MARKS", 8, 2, RGB(0, 128, 128)));
  // A list that has been made refuses to be made again and keeps its bitmap. The journal holds one
  // line, so the three refused calls left no entry.
  EXPECT_FALSE(images.Create("OTHER", 8, 2, 0));
  EXPECT_EQ(images.Bitmap(), "MARKS");
  EXPECT_THAT(platform::JournalTake(), ElementsAre("CImageList MARKS 8 2 008080"));
  CListCtrl list;
  // The return value is the list set before, and there was none.
  EXPECT_EQ(list.SetImageList(&images, LVSIL_SMALL), nullptr);
  EXPECT_EQ(list.GetImageList(LVSIL_SMALL), &images);
}

}  // namespace

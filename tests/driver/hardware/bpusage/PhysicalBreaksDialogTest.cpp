// The breakpoint usage dialog through the dialog stand-in: the tree it fills from the
// registry's listing, its placement kept across openings and dropped when it lies off
// every monitor, how it ends, and its frame's limits.
#include "driver/hardware/bpusage/DbuPhysicalBreaksDlg.h"

#include "driver/ui/breakpoints/DbpLowLevelBreaks.h"
#include "platform/orvikcore/IfFontDb.h"
#include "platform/orvikcore/IfPersistentStorage.h"
#include "platform/win32/CallJournal.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <thread>

namespace {

using namespace platform::mfc;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// A registry whose target describes what the test sets, or cannot tell; it sees whether
// another thread could take the registries' lock meanwhile.
class ListedBreaks final : public DbpLowLevelBreaks {
public:
  std::vector<DbpUsageItem> items;
  bool fails = false;
  // True when the other thread failed to get the lock, meaning that the caller held it during the
  // listing.
  bool lockedWhileListing = false;

  void ResetForStop() override {}
  void DispatchBreak(const TduBreakEvent&) override {}
  int16_t AddSystemBreak(const BpRequest&, intptr_t&) override { return -1; }
  int16_t RemoveSystemBreak(intptr_t) override { return -1; }
  // The attempt needs a thread of its own: a try_lock on the calling thread, which may be the
  // holder, would not tell whether others are kept out.
  int16_t DescribePhysicalBreakpoints(std::vector<DbpUsageItem>& out) override {
    std::thread other([this] {
      lockedWhileListing = !TargetLock().try_lock();
      // A lock that was free is given back at once, or the probe itself would block the code that
      // comes after it.
      if (!lockedWhileListing) TargetLock().unlock();
    });
    other.join();
    // A failure leaves the output list untouched, and the lock has been probed by then in either
    // case.
    if (fails) return -1;
    out = items;
    return 0;
  }
  void Clear() override {}
};

class PhysicalBreaksDialog : public ::testing::Test {
protected:
  void SetUp() override {
    ClearDialogs();
    // Switching the storage off and on is meant to drop what earlier tests stored, as the tests
    // count on starting without a saved placement.
    IfPersistentStorage::SetAvailable(false);
    IfPersistentStorage::SetAvailable(true);
    platform::win32::SetMonitors({});
  }
  void TearDown() override { platform::win32::SetMonitors({}); }
  // The dialog opened and closed with the script; its rectangle when it ended.
  RECT Open(std::vector<DialogAction> script) {
    // The script has to be in place before DoModal, which plays it and returns when the dialog has
    // ended.
    ScriptDialog(std::move(script));
    DbuPhysicalBreaksDlg dialog(breaks);
    dialog.DoModal();
    RECT rect;
    dialog.GetWindowRect(&rect);
    return rect;
  }
  // Reads the four edges in the order left, top, right, bottom. An empty result means that no
  // placement was stored.
  static std::vector<uint32_t> SavedPlacement() {
    IfPerIStream stream;
    if (!IfPersistentStorage::Open("Debug")->ReadStream("BreakpointUsageDialog", "Placement", stream)) return {};
    std::vector<uint32_t> words(4);
    for (uint32_t& word : words) stream >> word;
    return words;
  }
  // Writes the same form that SavedPlacement reads. Negative edges wrap around: -1200 is stored as
  // 4294966096 and has to be turned back into a signed value by the reader.
  static void SavePlacement(RECT rect) {
    IfPerOStream stream;
    for (LONG edge : {rect.left, rect.top, rect.right, rect.bottom}) stream << static_cast<uint32_t>(edge);
    IfPersistentStorage::Open("Debug")->WriteStream("BreakpointUsageDialog", "Placement", stream);
  }

  ListedBreaks breaks;
};

TEST_F(PhysicalBreaksDialog, EveryPlacedBreakpointIsARootWithTheUserBreakpointsItServes) {
  breaks.items = {{"0x8024               [Fetch           ] ", {"bump"}},
                  {"0x0001               [Write           ] ", {"x", "y"}},
                  {"0x803B               [Fetch           ] ", {}}};
  platform::JournalTake();
  ScriptDialog({AskForHelp(), CloseBox()});
  DbuPhysicalBreaksDlg dialog(breaks);
  dialog.DoModal();
  EXPECT_THAT(platform::JournalTake(), testing::Contains("IfHelpLauncher::ContextHelpLookup DBU_DLG_PHYSICAL_BREAKPOINTS"));
  EXPECT_THAT(DialogHistory().back().trees.at(DbuPhysicalBreaksDlg::kTree),
              ElementsAre("0x8024               [Fetch           ] ", "  bump", "0x0001               [Write           ] ",
                          "  x", "  y", "0x803B               [Fetch           ] "));
  const CTreeCtrl& tree = dialog.Tree();
  for (HTREEITEM root = tree.GetRootItem(); root; root = tree.GetNextSiblingItem(root))
    EXPECT_FALSE(tree.IsExpanded(root)) << "no item is expanded";
  EXPECT_EQ(tree.GetSelectedItem(), nullptr);
  EXPECT_EQ(tree.GetFont(), IfFontDb::GetFont("DefaultFixed")) << "the padded titles line up";
  // The dialog must hold the registries' lock while it asks for the listing. The flag was set by
  // the second thread in ListedBreaks.
  EXPECT_TRUE(breaks.lockedWhileListing);
  ASSERT_NE(tree.GetFont(), nullptr);

  // The items from above are still set, so an empty tree can only follow from the failure result.
  breaks.fails = true;
  ScriptDialog({CloseBox()});
  DbuPhysicalBreaksDlg failed(breaks);
  failed.DoModal();
  EXPECT_THAT(DialogHistory().back().trees.at(DbuPhysicalBreaksDlg::kTree), IsEmpty());
}

TEST_F(PhysicalBreaksDialog, AClickBesideTheItemsClearsTheSelection) {
  breaks.items = {{"first", {"a"}}, {"second", {}}};
  // Rows are counted as they are visible. "first" is collapsed, so row 0 is "first" and row 1 is
  // "second".
  ScriptDialog({ClickTreeRow(DbuPhysicalBreaksDlg::kTree, 1), CloseBox()});
  DbuPhysicalBreaksDlg dialog(breaks);
  dialog.DoModal();
  EXPECT_EQ(dialog.Tree().GetItemText(dialog.Tree().GetSelectedItem()), "second") << "a's row is hidden";
  // The click on row 0 gives the tree a selection to lose. Row 2 lies below the two visible rows,
  // so it hits no item.
  ScriptDialog({ClickTreeRow(DbuPhysicalBreaksDlg::kTree, 0), ClickTreeRow(DbuPhysicalBreaksDlg::kTree, 2),
                CloseBox()});
  DbuPhysicalBreaksDlg other(breaks);
  other.DoModal();
  EXPECT_EQ(other.Tree().GetSelectedItem(), nullptr);
}

TEST_F(PhysicalBreaksDialog, OnlyTheCloseBoxStoresThePlacementWhichTheNextOpeningTakes) {
  // The width check two lines below shows that the resize did happen, so the empty storage is due
  // to the way the dialog was ended.
  const RECT first = Open({ResizeTo(500, 400), PressButton(IDCANCEL)});
  EXPECT_THAT(SavedPlacement(), IsEmpty()) << "Escape stores nothing";
  EXPECT_EQ(first.right - first.left, 500);

  const RECT closed = Open({ResizeTo(640, 300), CloseBox()});
  EXPECT_THAT(SavedPlacement(), ElementsAre(closed.left, closed.top, closed.right, closed.bottom));
  // This script does not resize, so the width of 640 can only come from the stored placement.
  const RECT reopened = Open({CloseBox()});
  EXPECT_EQ(reopened.right - reopened.left, 640);
  EXPECT_EQ(reopened.left, closed.left);
}

TEST_F(PhysicalBreaksDialog, APlacementOffEveryMonitorIsIgnored) {
  // Measured while nothing is stored, and ended by Cancel so that nothing gets stored: this is the
  // rectangle a refused placement must fall back to.
  const RECT standard = Open({PressButton(IDCANCEL)});
  // The second monitor lies left of the first, which gives it negative coordinates. With an inset
  // of 20 pixels the first one counts from 20 to 1900 across and down to 1060. So a left edge of
  // 1910 is out and 1890 is in, and a top of 1065 is out. The second one's inset starts at -1260,
  // which a right edge of -1261 misses by a pixel.
  platform::win32::SetMonitors({{0, 0, 1920, 1080}, {-1280, 0, 0, 1024}});
  const struct {
    RECT saved;
    bool taken;
  } cases[] = {
      {{-1200, 100, -800, 400}, true},    // on the second monitor
      {{1910, 100, 2300, 400}, false},    // within the 20 pixels of the right edge only
      {{1890, 100, 2300, 400}, true},     // ten pixels inside
      {{-1600, 100, -1261, 400}, false},  // left of the second monitor's inset
      {{100, 1065, 400, 1400}, false},    // below the bottom inset
  };
  for (const auto& c : cases) {
    // The placement goes straight into the storage, and Cancel below keeps the dialog from
    // overwriting it.
    SavePlacement(c.saved);
    const RECT opened = Open({PressButton(IDCANCEL)});
    EXPECT_EQ(opened.left, c.taken ? c.saved.left : standard.left) << c.saved.left << "," << c.saved.top;
    EXPECT_EQ(opened.bottom, c.taken ? c.saved.bottom : standard.bottom) << c.saved.left << "," << c.saved.top;
  }
}

TEST_F(PhysicalBreaksDialog, TheTreeFillsTheClientAreaWithinItsMarginsAndTheFrameHasALeastSize) {
  // The requested size is below both minimums, so the frame must stop at kMinWidth by kMinHeight.
  ScriptDialog({ResizeTo(120, 80), CloseBox()});
  DbuPhysicalBreaksDlg dialog(breaks);
  dialog.DoModal();
  RECT window, tree;
  dialog.GetWindowRect(&window);
  dialog.Tree().GetWindowRect(&tree);
  EXPECT_EQ(window.right - window.left, DbuPhysicalBreaksDlg::kMinWidth);
  EXPECT_EQ(window.bottom - window.top, DbuPhysicalBreaksDlg::kMinHeight);
  // The tree keeps 15 pixels on each side. The right and bottom edges are worked out from the
  // frame's least size, so they also show that the tree was laid out again after the resize was
  // limited.
  EXPECT_EQ(tree.left, 15);
  EXPECT_EQ(tree.top, 15);
  EXPECT_EQ(tree.right, DbuPhysicalBreaksDlg::kMinWidth - 15);
  EXPECT_EQ(tree.bottom, DbuPhysicalBreaksDlg::kMinHeight - 15);
}

}  // namespace

// The recording device context's off-screen drawing, saved states and clip exclusion, and
// the scroll bars of the control and of a window.
#include "platform/mfc/CDC.h"
#include "platform/mfc/CScrollBar.h"

#include <gmock/gmock.h>

using testing::ElementsAre;
using testing::IsEmpty;

namespace {

// Drawing on the memory context is recorded in the selected bitmap, not in the context's own list,
// and BitBlt writes that record into the target's list.
TEST(DrawingTest, MemoryPictureIsReplayedWhereItIsCopied) {
  CDC screen;
  CDC memory;
  memory.CreateCompatibleDC(&screen);
  CBitmap bitmap;
  bitmap.CreateCompatibleBitmap(&screen, 40, 10);
  // Nothing to draw on before a bitmap is selected.
  memory.FillSolidRect(RECT{0, 0, 1, 1}, RGB(1, 2, 3));
  // Keeps the bitmap selected before, so that it can be put back below and the new one selected a
  // second time.
  CBitmap* old = memory.SelectObject(&bitmap);
  CPen pen(PS_SOLID, 2, RGB(255, 0, 0));
  memory.SelectObject(&pen);
  memory.FillSolidRect(RECT{0, 0, 40, 10}, RGB(255, 255, 255));
  memory.MoveTo(0, 5);
  memory.LineTo(40, 5);
  EXPECT_THAT(memory.Ops(), IsEmpty());
  // The fill and the line; MoveTo records nothing by itself, and the fill made before the
  // selection is lost.
  EXPECT_EQ(bitmap.Ops().size(), 2u);

  screen.BitBlt(100, 20, 40, 10, &memory, 0, 0, SRCCOPY);
  screen.BitBlt(100, 40, 40, 10, &memory, 0, 0, SRCCOPY);
  // Copying does not use the picture up: both copies list the same two operations. The heading
  // gives the target rectangle, 100+40 by 20+10, while the operations keep the bitmap's own
  // coordinates.
  EXPECT_THAT(screen.Ops(), ElementsAre("BitBlt 100,20,140,30 from 0,0", "  FillSolidRect 0,0,40,10 #ffffff",
                                        "  Line 0,5-40,5 width 2 #ff0000", "BitBlt 100,40,140,50 from 0,0",
                                        "  FillSolidRect 0,0,40,10 #ffffff", "  Line 0,5-40,5 width 2 #ff0000"));
  // Selected again, the bitmap starts a new picture.
  memory.SelectObject(old);
  memory.SelectObject(&bitmap);
  EXPECT_THAT(bitmap.Ops(), IsEmpty());
}

TEST(DrawingTest, RestoreDcGoesBackToTheSavedState) {
  CDC dc;
  CPen thick(PS_SOLID, 3, RGB(0, 0, 255));
  dc.SetTextColor(RGB(1, 1, 1));
  const int first = dc.SaveDC();
  dc.SelectObject(&thick);
  dc.SetTextColor(RGB(2, 2, 2));
  dc.SetBkMode(TRANSPARENT);
  dc.ExcludeClipRect(RECT{0, 0, 10, 10});
  const int second = dc.SaveDC();
  dc.SetTextColor(RGB(3, 3, 3));
  // -1 takes back the latest save, here the second, so that level is gone when it is named again
  // below; the refused call records nothing.
  EXPECT_TRUE(dc.RestoreDC(-1));
  EXPECT_EQ(dc.GetTextColor(), RGB(2, 2, 2));
  EXPECT_FALSE(dc.RestoreDC(second));
  EXPECT_TRUE(dc.RestoreDC(first));
  EXPECT_EQ(dc.GetTextColor(), RGB(1, 1, 1));
  dc.MoveTo(0, 0);
  dc.LineTo(1, 1);
  dc.TextOut(5, 6, "x");
  // Line and text are drawn after both restores: width 1 and black show that the thick pen is
  // gone, and #010101 is the color set before the first save.
  EXPECT_THAT(dc.Ops(), ElementsAre("SaveDC 1", "ExcludeClip 0,0,10,10", "SaveDC 2", "RestoreDC 2", "RestoreDC 1",
                                    "Line 0,0-1,1 width 1 #000000", "TextOut 5,6 \"x\" #010101 on #ffffff"));
}

TEST(DrawingTest, ScrollBarHoldsItsPositionInsideTheRange) {
  CScrollBar bar;
  SCROLLINFO info;
  info.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
  info.nMax = 99;
  info.nPage = 30;
  info.nPos = 90;
  bar.SetScrollInfo(&info);
  // The last position that still shows a full page: 99 - 30 + 1 = 70, so 90 is pulled back.
  EXPECT_EQ(bar.GetScrollPos(), 70);
  // Only the page is taken this time; the range stays 0 to 99. The page is cut to its 100 units,
  // which leaves 0 as the only position.
  info.fMask = SIF_PAGE;
  info.nPage = 500;
  bar.SetScrollInfo(&info);
  SCROLLINFO read;
  bar.GetScrollInfo(&read);
  EXPECT_EQ(read.nPage, 100u);
  EXPECT_EQ(read.nPos, 0);
  bar.ShowScrollBar(FALSE);
  EXPECT_FALSE(bar.IsShown());
}

TEST(DrawingTest, AWindowKeepsItsOwnBars) {
  CWnd window;
  EXPECT_FALSE(window.IsScrollBarShown(SB_HORZ));
  SCROLLINFO info;
  info.fMask = SIF_ALL;
  info.nMax = 99;
  info.nPage = 100;
  info.nPos = 5;
  window.SetScrollInfo(SB_HORZ, &info);
  // Position 5 carries over from above and fits here, since the limit is 9 - 2 + 1 = 8.
  info.nMax = 9;
  info.nPage = 2;
  window.SetScrollInfo(SB_VERT, &info);
  window.ShowScrollBar(SB_BOTH);
  window.ShowScrollBar(SB_VERT, FALSE);
  SCROLLINFO horizontal;
  window.GetScrollInfo(SB_HORZ, &horizontal);
  SCROLLINFO vertical;
  window.GetScrollInfo(SB_VERT, &vertical);
  // A page of the whole range leaves no room to move.
  EXPECT_EQ(horizontal.nPos, 0);
  EXPECT_EQ(vertical.nPos, 5);
  EXPECT_TRUE(window.IsScrollBarShown(SB_HORZ));
  EXPECT_FALSE(window.IsScrollBarShown(SB_VERT));
  // SB_CTL names a scroll bar control, not one of the window's own two bars.
  EXPECT_FALSE(window.SetScrollInfo(SB_CTL, &info));
}

}  // namespace

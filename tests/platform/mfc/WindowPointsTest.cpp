// Points between a window's client area and the screen: a child's position is its parent's
// client coordinates, so a point moves by every window's position on the way up.
#include "platform/mfc/CWnd.h"

#include <gtest/gtest.h>

namespace {

TEST(WindowPointsTest, APointMovesByEveryWindowOnTheWayUp) {
  CWnd frame;
  CWnd pane;
  CWnd view;
  ASSERT_TRUE(frame.Create("Frame", "", 0, {100, 50, 900, 650}, nullptr, 0));
  ASSERT_TRUE(pane.Create("Pane", "", WS_CHILD, {20, 10, 500, 400}, &frame, 1));
  ASSERT_TRUE(view.Create("View", "", WS_CHILD, {3, 4, 300, 200}, &pane, 2));
  POINT point{7, 9};
  view.ClientToScreen(&point);
  EXPECT_EQ(point.x, 7 + 3 + 20 + 100);
  EXPECT_EQ(point.y, 9 + 4 + 10 + 50);
  view.ScreenToClient(&point);
  EXPECT_EQ(point.x, 7);
  EXPECT_EQ(point.y, 9);
  POINT top{0, 0};
  frame.ScreenToClient(&top);
  EXPECT_EQ(top.x, -100) << "a point left of the window";
  EXPECT_EQ(top.y, -50);
}

}  // namespace

// Posted messages: a window destroyed before the pump takes none of its messages to a window
// made after it (which may get its address), and posts from another thread all arrive.
#include "platform/mfc/CWnd.h"

#include <gtest/gtest.h>

#include <thread>

namespace {

// A message number no stand-in window handles.
constexpr UINT kPing = 0x8001;

class Counting : public CWnd {
public:
  int pings = 0;

protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == kPing) {
      ++pings;
      return 0;
    }
    return CWnd::WindowProc(message, wParam, lParam);
  }
};

TEST(PostedMessages, ADestroyedWindowsMessagesReachNoLaterWindow) {
  // Several rounds: the allocator hands a freed window's address to the next one often, not always.
  for (int round = 0; round < 8; ++round) {
    Counting first;
    ASSERT_TRUE(first.Create("Frame", "", 0, {0, 0, 10, 10}, nullptr, 0));
    ASSERT_TRUE(first.PostMessage(kPing));
    first.DestroyWindow();
    Counting second;
    ASSERT_TRUE(second.Create("Frame", "", 0, {0, 0, 10, 10}, nullptr, 0));
    platform::mfc::PumpMessages();
    EXPECT_EQ(first.pings, 0);
    EXPECT_EQ(second.pings, 0) << "round " << round;
    second.DestroyWindow();
  }
}

TEST(PostedMessages, PostsFromAnotherThreadAllArrive) {
  Counting window;
  ASSERT_TRUE(window.Create("Frame", "", 0, {0, 0, 10, 10}, nullptr, 0));
  constexpr int kPosts = 2000;
  std::thread worker([&] {
    for (int i = 0; i < kPosts; ++i) window.PostMessage(kPing);
  });
  while (window.pings < kPosts / 2) platform::mfc::PumpMessages();
  worker.join();
  platform::mfc::PumpMessages();
  EXPECT_EQ(window.pings, kPosts);
  window.DestroyWindow();
}

}  // namespace

// Focus moves between stand-in windows: the parent that destroys its edit control when the
// control loses the focus (an in-place editor closing) gets the notification, and nothing of
// the destroyed control is read afterwards (the sanitized run sees a read of it).
#include "platform/mfc/CWnd.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

class ClosingParent : public CWnd {
public:
  std::unique_ptr<CEdit> editor;
  int closed = 0;

protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == WM_COMMAND && HIWORD(wParam) == EN_KILLFOCUS && editor) {
      editor.reset();
      ++closed;
      return 0;
    }
    return CWnd::WindowProc(message, wParam, lParam);
  }
};

TEST(FocusTest, AnEditDestroyedWhenItLosesTheFocusIsLeftAlone) {
  ClosingParent parent;
  ASSERT_TRUE(parent.Create("Frame", "", 0, {0, 0, 100, 100}, nullptr, 0));
  parent.editor = std::make_unique<CEdit>();
  ASSERT_TRUE(parent.editor->Create("Edit", "text", 0, {0, 0, 50, 20}, &parent, 7));
  platform::mfc::Focus(parent.editor.get());
  EXPECT_EQ(CWnd::GetFocus(), parent.editor.get());
  platform::mfc::Focus(&parent);
  EXPECT_EQ(parent.closed, 1);
  EXPECT_EQ(parent.editor, nullptr);
  EXPECT_EQ(CWnd::GetFocus(), &parent);
}

}  // namespace

// MFC's device contexts, headless: a paint context knows the window it paints; what is drawn
// is left to the caller to record.
#pragma once

#include "platform/mfc/CWnd.h"
#include "platform/win32/CallJournal.h"

#include <string>

class CDC {
public:
  virtual ~CDC() = default;
  // Journals "DrawFrameControl left,top,right,bottom type state".
  BOOL DrawFrameControl(const RECT& rect, UINT type, UINT state);
};

class CPaintDC : public CDC {
public:
  explicit CPaintDC(CWnd* window) : window_(window) {}
  CWnd* Window() const { return window_; }

private:
  CWnd* window_;
};

inline BOOL CDC::DrawFrameControl(const RECT& rect, UINT type, UINT state) {
  platform::JournalRecord("DrawFrameControl " + std::to_string(rect.left) + "," + std::to_string(rect.top) + "," +
                          std::to_string(rect.right) + "," + std::to_string(rect.bottom) + " " + std::to_string(type) +
                          " " + std::to_string(state));
  return TRUE;
}

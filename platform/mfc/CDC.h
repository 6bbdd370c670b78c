// MFC's device contexts, headless: a paint context knows the window it paints; what is drawn
// is left to the caller to record.
#pragma once

#include "platform/mfc/CWnd.h"

class CDC {
public:
  virtual ~CDC() = default;
};

class CPaintDC : public CDC {
public:
  explicit CPaintDC(CWnd* window) : window_(window) {}
  CWnd* Window() const { return window_; }

private:
  CWnd* window_;
};

// MFC's view window, headless: a view is an object with a run-time type, so that
// the framework can hand out views and callers can ask which kind they hold.
#pragma once

class CView {
public:
  CView() = default;
  CView(const CView&) = delete;
  CView& operator=(const CView&) = delete;
  virtual ~CView() = default;
};

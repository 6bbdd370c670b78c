// MFC's views, headless: a view is a child window of a frame that the framework creates and
// then gives its initial update; a form view is laid out by a dialog template, whose controls
// it creates as its children.
#pragma once

#include "platform/mfc/CWnd.h"

#include <string>

constexpr UINT AFX_IDW_PANE_FIRST = 0xE900;

class CDC;
class CView;

// A window class the framework makes by name (a view of a frame, a page of a sheet): the
// stand-in's run-time class of a creatable class holds the function that makes one.
struct CRuntimeClass {
  const char* m_lpszClassName;
  CWnd* (*m_pfnCreateObject)();
  // A new object of the class; null when the class cannot make one now.
  CWnd* CreateObject() const { return m_pfnCreateObject ? m_pfnCreateObject() : nullptr; }
};

// What a frame's creation hands on to the view it makes in its client area.
struct CCreateContext {
  const CRuntimeClass* m_pNewViewClass = nullptr;
  CFrameWnd* m_pCurrentFrame = nullptr;
};

class CView : public CWnd {
public:
  // Creates the view's window in the frame; false when it cannot be made.
  virtual BOOL CreateView(CWnd* frame, const RECT& rect);
  // The base repaints the whole view.
  virtual void OnInitialUpdate() { Invalidate(); }
  // What a paint of the view draws; the base draws nothing.
  virtual void OnDraw(CDC*) {}
  const AFX_MSGMAP* GetMessageMap() const override;
};

class CFormView : public CView {
public:
  explicit CFormView(const char* templateName) : templateName_(templateName) {}
  // The view and then the template's controls; false when the template does not exist.
  BOOL CreateView(CWnd* frame, const RECT& rect) override;
  // Dialog keys as a dialog handles them: Enter presses the default button (IDOK).
  BOOL PreTranslateMessage(MSG* message) override;
  const AFX_MSGMAP* GetMessageMap() const override;
  const std::string& TemplateName() const { return templateName_; }

private:
  std::string templateName_;
};

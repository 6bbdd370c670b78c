// The dockable frames and the factories' registration with the desktop.
#include "platform/orvikcore/IfDockWindows.h"

#include "platform/orvikcore/IfListWindows.h"

#include <memory>

// Ties factories to the desktop for as long as they exist and builds docked frames.
// IfMakeDockedFrame puts the view class and the docking window's parent frame into a creation
// context; IfDockableFrame::Create then makes its own window first, because the view needs it as
// parent. The caller owns the returned frame, and the frame owns its view.
IfPersistentDockWndFactory::IfPersistentDockWndFactory(std::string kind, std::string caption, int value)
    : kind_(std::move(kind)), caption_(std::move(caption)), value_(value) {
  IfDesktop::Instance().AddDockFactory(this);
}

IfPersistentDockWndFactory::~IfPersistentDockWndFactory() { IfDesktop::Instance().RemoveDockFactory(this); }

bool IfPersistentDockWndFactory::GetDefaultPosition(IfDockPosition& position) {
  // On false, position keeps what the caller put there.
  if (!stored_)
    return false;
  position = *stored_;
  return true;
}

BOOL IfDockableFrame::Create(DWORD style, const RECT& rect, CWnd* parent, CCreateContext* context) {
  if (!CFrameWnd::Create("DockableFrame", "", style, rect, parent, 0))
    return FALSE;
  if (!context)
    return TRUE;
  creatorFrame_ = context->m_pCurrentFrame;
  if (!context->m_pNewViewClass)
    return TRUE;
  std::unique_ptr<CWnd> made(context->m_pNewViewClass->CreateObject());
  // The cast gives null for a class that is not a view; made then still owns the object and
  // deletes it, and Create fails below. When the cast succeeds, made must let go, or the object
  // would be deleted twice.
  view_.reset(dynamic_cast<CView*>(made.get()));
  if (view_)
    made.release();
  RECT client{};
  GetClientRect(&client);
  if (view_ && view_->CreateView(this, client))
    return TRUE;
  // Only the view is dropped here; the frame's window stays until the frame is destroyed, as
  // happens when IfMakeDockedFrame returns null.
  view_.reset();
  return FALSE;
}

std::unique_ptr<IfDockableFrame> IfMakeDockedFrame(HWND dockingWindow, const CRuntimeClass& viewClass) {
  CWnd* dock = CWnd::FromHandle(dockingWindow);
  if (!dock)
    return nullptr;
  auto frame = std::make_unique<IfDockableFrame>();
  frame->SetDockingWindow(dockingWindow);
  CCreateContext context;
  context.m_pNewViewClass = &viewClass;
  context.m_pCurrentFrame = dock->GetParentFrame();
  RECT area{};
  dock->GetClientRect(&area);
  if (!frame->Create(WS_CHILD | WS_CLIPCHILDREN, area, dock, &context))
    return nullptr;
  return frame;
}

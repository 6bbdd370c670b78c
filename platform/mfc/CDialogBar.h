// MFC's dialog bar, headless: a control bar of a frame laid out by a dialog template. Its
// controls' commands go to the bar's owner, and the command-update cycle that MFC runs at
// idle asks the owner's update handlers how each control looks.
#pragma once

#include "platform/mfc/CWnd.h"
#include "platform/mfc/ControlBarStyles.h"

// The notification code of an update handler's message-map entry (ON_UPDATE_COMMAND_UI); no
// control notifies it, as it is wider than a notification's word.
constexpr UINT CN_UPDATE_COMMAND_UI = 0xFFFFFFFF;

// What an update handler is given: the control of the command; the handler sets its state.
class CCmdUI {
public:
  CCmdUI(UINT id, CWnd* control) : m_nID(id), m_pOther(control) {}
  void Enable(BOOL on = TRUE);
  void SetCheck(int check = 1);

  UINT m_nID;
  CWnd* m_pOther;
};

class CDialogBar : public CWnd {
public:
  // The bar and the template's controls in the frame; false when the template does not exist.
  BOOL Create(CWnd* frame, const char* templateName, DWORD barStyle, UINT id);
  DWORD GetBarStyle() const { return barStyle_; }
  // Commands of the controls go to the owner; null drops them.
  void SetOwner(CWnd* owner) { owner_ = owner; }
  // Each control whose id has an update handler in the target's map is given to it; with
  // `disableIfNoHandler` the others are disabled.
  void UpdateDialogControls(CCmdTarget* target, BOOL disableIfNoHandler);
  // What the bar shows for a control under the mouse: the string resource of the control's
  // number holds the status bar's text, "\n", then the tooltip. Empty when the bar's style
  // shows none (CBRS_FLYBY, CBRS_TOOLTIPS) or no resource has the number.
  std::string FlyByText(UINT id) const;
  std::string ToolTipText(UINT id) const;

protected:
  BOOL OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override;

private:
  CWnd* owner_ = nullptr;
  DWORD barStyle_ = 0;
};

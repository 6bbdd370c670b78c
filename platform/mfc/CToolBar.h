// MFC's tool bar, headless: a child window of a frame that holds the buttons of a tool-bar
// resource. Modules register the tool-bar resources they hold.
#pragma once

#include "platform/mfc/CWnd.h"
#include "platform/mfc/ControlBarStyles.h"

constexpr DWORD TBSTYLE_FLAT = 0x0800;
constexpr UINT AFX_IDW_TOOLBAR = 0xE800;

class CToolBar : public CWnd {
public:
  BOOL CreateEx(CWnd* parent, DWORD controlStyle, DWORD style, const RECT& borders, UINT id);
  // False when no module holds the resource.
  BOOL LoadToolBar(UINT resourceId);
  void SetBarStyle(DWORD style) { barStyle_ = style; }
  DWORD GetBarStyle() const { return barStyle_; }
  DWORD ControlStyle() const { return controlStyle_; }
  UINT LoadedResource() const { return loaded_; }

private:
  DWORD controlStyle_ = 0;
  DWORD barStyle_ = 0;
  UINT loaded_ = 0;
};

namespace platform::mfc {
void RegisterToolBarResource(UINT resourceId);
void WithdrawToolBarResource(UINT resourceId);
}  // namespace platform::mfc

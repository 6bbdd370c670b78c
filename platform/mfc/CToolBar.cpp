// Tool bars of the MFC stand-in.
#include "platform/mfc/CToolBar.h"

#include <set>

namespace {

// Keeps one process-wide set of tool-bar resource ids and lets a bar load only an id in it. The
// register and withdraw functions fill and empty the set; a bar needs its window before
// LoadToolBar can succeed.
std::set<UINT>& Resources() {
  static std::set<UINT> resources;
  return resources;
}

}  // namespace

BOOL CToolBar::CreateEx(CWnd* parent, DWORD controlStyle, DWORD style, const RECT& borders, UINT id) {
  if (!parent || !CWnd::IsWindow(parent->m_hWnd)) return FALSE;
  controlStyle_ = controlStyle;
  // The low word is the bar style, the high word the window style: 0x50000800 leaves 0x0800 here.
  barStyle_ = style & 0xFFFF;
  return Create("ToolbarWindow32", "", (style & 0xFFFF0000) | controlStyle, borders, parent, id);
}

BOOL CToolBar::LoadToolBar(UINT resourceId) {
  if (!CWnd::IsWindow(m_hWnd) || !Resources().count(resourceId)) return FALSE;
  loaded_ = resourceId;
  return TRUE;
}

namespace platform::mfc {
void RegisterToolBarResource(UINT resourceId) { Resources().insert(resourceId); }
void WithdrawToolBarResource(UINT resourceId) { Resources().erase(resourceId); }
}  // namespace platform::mfc

// The resizable system configuration sheet and its resizer.
#include "driver/sim/psp/config/CPspSimSystemConfigSheet.h"

#include "driver/sim/psp/config/DbuPspSysConfigPages.h"
#include "platform/mfc/CDC.h"
#include "platform/mfc/CString.h"

#include <algorithm>

namespace {

constexpr UINT kCaption = 25694;
constexpr uint32_t kFollowCorner = CPspSimSystemConfigSheet::kRight | CPspSimSystemConfigSheet::kBottom;
constexpr uint32_t kStretch = 15;

}  // namespace

void CPspSimSystemConfigSheet::CDlgItemResizer::Add(CWnd* control, uint32_t anchors) {
  if (anchors == 0 || !control)
    return;
  RECT rect;
  control->GetWindowRect(&rect);
  records_.push_back({anchors, control->m_hWnd, rect});
  if (records_.size() > 1)
    return;
  RECT client;
  if (CWnd* parent = control->GetParent()) {
    parent->GetClientRect(&client);
    parentWidth_ = client.right;
    parentHeight_ = client.bottom;
  }
}

void CPspSimSystemConfigSheet::CDlgItemResizer::Apply(CWnd& parent) {
  if ((parentWidth_ == 0 && parentHeight_ == 0) || (parent.GetStyle() & WS_MINIMIZE))
    return;
  RECT client;
  parent.GetClientRect(&client);
  const LONG dx = client.right - parentWidth_;
  const LONG dy = client.bottom - parentHeight_;
  // One axis: both anchors stretch, the far one moves, the near one stays.
  auto place = [](LONG& low, LONG& high, LONG recordedLow, LONG recordedHigh, LONG size, bool nearSide, bool farSide,
                  LONG growth) {
    if (nearSide && farSide) {
      low = recordedLow;
      high = recordedHigh + growth;
    } else if (farSide) {
      high = recordedHigh + growth;
      low = high - size;
    } else if (nearSide) {
      low = recordedLow;
      high = low + size;
    }
  };
  for (const Entry& entry : records_) {
    CWnd* control = CWnd::FromHandle(entry.window);
    if (!control)
      continue;
    RECT rect;
    control->GetWindowRect(&rect);
    if (control->GetDlgCtrlID() != AFX_IDC_TAB_CONTROL)
      parent.Invalidate();
    place(rect.left, rect.right, entry.rect.left, entry.rect.right, rect.right - rect.left, entry.anchors & kLeft,
          entry.anchors & kRight, dx);
    place(rect.top, rect.bottom, entry.rect.top, entry.rect.bottom, rect.bottom - rect.top, entry.anchors & kTop,
          entry.anchors & kBottom, dy);
    control->MoveWindow(rect, TRUE);
  }
}

void CPspSimSystemConfigSheet::AddPage(DbuPspSysConfigDlgPart* page) {
  CPropertySheet::AddPage(page);
  pages_.push_back(page);
}

DbuPspSysConfigDlgPart* CPspSimSystemConfigSheet::FindPage(int pageId) const {
  auto found = std::find_if(pages_.begin(), pages_.end(),
                            [&](DbuPspSysConfigDlgPart* page) { return page->PageId() == pageId; });
  return found == pages_.end() ? nullptr : *found;
}

const AFX_MSGMAP* CPspSimSystemConfigSheet::GetMessageMap() const {
  static const AFX_MSGMAP_ENTRY entries[] = {
      {WM_SIZE, 0, 0, 0, AfxSig_vwii, AfxHandler(&CPspSimSystemConfigSheet::OnSize)},
      {WM_GETMINMAXINFO, 0, 0, 0, AfxSig_vp, AfxHandler(&CPspSimSystemConfigSheet::OnGetMinMaxInfo)},
      {WM_PAINT, 0, 0, 0, AfxSig_vv, AfxHandler(&CPspSimSystemConfigSheet::OnPaint)},
      {0, 0, 0, 0, AfxSig_end, {}},
  };
  static const AFX_MSGMAP map{CPropertySheet::GetMessageMap(), entries};
  return &map;
}

BOOL CPspSimSystemConfigSheet::OnInitDialog() {
  CPropertySheet::OnInitDialog();
  GetClientRect(&initialClient_);
  // Every page window exists from here on, and the first one is active.
  for (int page = GetPageCount() - 1; page >= 0; --page)
    SetActivePage(page);
  resizer_.Add(GetDlgItem(ID_APPLY_NOW), kFollowCorner);
  resizer_.Add(GetDlgItem(IDOK), kFollowCorner);
  if (CWnd* help = GetDlgItem(IDHELP))
    help->ModifyStyle(WS_VISIBLE, 0);
  resizer_.Add(GetDlgItem(IDCANCEL), kFollowCorner);
  if (CWnd* tabs = GetTabControl()) {
    RECT rect;
    tabs->GetWindowRect(&rect);
    tabs->MoveWindow(rect, TRUE);
    resizer_.Add(tabs, kStretch);
  }
  if (CPropertyPage* active = GetActivePage())
    active->GetWindowRect(&pageRect_);
  for (int page = 0; page < GetPageCount(); ++page)
    if (IsWindow(GetPage(page)->m_hWnd))
      GetPage(page)->MoveWindow(pageRect_, TRUE);
  for (DbuPspSysConfigDlgPart* page : pages_)
    page->Load();
  ModifyStyle(0, WS_THICKFRAME);
  return TRUE;
}

void CPspSimSystemConfigSheet::OnSize(UINT, int, int) {
  ModifyStyle(0, WS_THICKFRAME);
  Default();
  Invalidate();
  resizer_.Apply(*this);
  if (!GetTabControl())
    return;
  RECT client;
  GetClientRect(&client);
  const RECT stretched{pageRect_.left, pageRect_.top, pageRect_.right + client.right - initialClient_.right,
                       pageRect_.bottom + client.bottom - initialClient_.bottom};
  for (int page = 0; page < GetPageCount(); ++page)
    if (IsWindow(GetPage(page)->m_hWnd))
      GetPage(page)->MoveWindow(stretched, TRUE);
}

void CPspSimSystemConfigSheet::OnGetMinMaxInfo(void* info) {
  RECT window = initialClient_;
  AdjustWindowRectEx(&window, GetStyle(), FALSE, 0);
  auto* limits = static_cast<MINMAXINFO*>(info);
  limits->ptMinTrackSize = {window.right - window.left, window.bottom - window.top};
  Default();
}

void CPspSimSystemConfigSheet::OnPaint() {
  CPaintDC dc(this);
  RECT client;
  GetClientRect(&client);
  gripRect_ = {client.right - GetSystemMetrics(SM_CXHSCROLL), client.bottom - GetSystemMetrics(SM_CYVSCROLL), client.right,
               client.bottom};
  dc.DrawFrameControl(gripRect_, DFC_SCROLL, DFCS_SCROLLSIZEGRIP);
}

void OpenSystemConfigurationSheet(PspConfiguration& configuration) {
  DbuPspSysConfigStimuliDlg stimuli(configuration);
  DbuPspSysConfigRequiredDlg required(configuration);
  DbuPspSysConfigExcludedDlg excluded(configuration);
  CString caption;
  caption.LoadString(kCaption);
  CPspSimSystemConfigSheet sheet(caption, AfxGetMainWnd());
  sheet.AddPage(&stimuli);
  sheet.AddPage(&required);
  sheet.AddPage(&excluded);
  // The pages store what changed themselves, on OK and on Apply.
  sheet.DoModal();
}

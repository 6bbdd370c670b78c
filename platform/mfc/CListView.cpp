// List views and combo boxes of the MFC stand-in.
#include "platform/mfc/CListView.h"

#include "platform/mfc/CDC.h"

#include <algorithm>
#include <cctype>

// Messages reaching DefWindowProc become calls on list_, which holds the rows and the geometry,
// and then go on to CView. A left click is hit-tested and passed to ClickRow, which changes the
// check box or the selection and focus. CreateList must succeed first, since it makes this window
// the one list_ notifies. The combo box keeps its strings and one selected index, while the free
// functions play the user by sending the messages of a pick or a click.
BOOL CListView::CreateView(CWnd* frame, const RECT& rect) {
  return CreateList(WS_CHILD | WS_VISIBLE, rect, frame, AFX_IDW_PANE_FIRST);
}

BOOL CListView::CreateList(DWORD style, const RECT& rect, CWnd* parent, UINT id) {
  // PreCreateWindow runs before the window exists, so it can still change the style or refuse the
  // creation.
  CREATESTRUCT create{style};
  if (!PreCreateWindow(create)) return FALSE;
  if (!Create("SysListView32", "", create.style, rect, parent, id)) return FALSE;
  list_.SetNotifyWindow(this);
  return TRUE;
}

// A click on a row's check box turns it over and leaves the selection (an owner-drawn list
// draws its boxes itself, and handles their clicks too); elsewhere on the row
// it selects that row only, or with the control key (in a list of several selections)
// turns that row's selection over, and the row takes the focus.
void CListView::ClickRow(int row, POINT point, UINT keys) {
  if (row < 0) return;
  RECT rect{};
  list_.GetItemRect(row, &rect);
  // With rect.left at 0, x from 0 to 15 hits the box and 16 already counts as the row.
  if ((list_.GetExtendedStyle() & LVS_EX_CHECKBOXES) && !(GetStyle() & LVS_OWNERDRAWFIXED) &&
      point.x < rect.left + kListCheckBoxWidth) {
    list_.SetCheck(row, !list_.GetCheck(row));
    return;
  }
  if ((keys & MK_CONTROL) && !(GetStyle() & LVS_SINGLESEL))
    list_.SetItemState(row, list_.GetItemState(row, LVIS_SELECTED) ^ LVIS_SELECTED, LVIS_SELECTED);
  else
    list_.SetSelection(row);
  list_.SetSelectionMark(row);
  // The mask holds the focus bit alone, so the selection just made is left as it is.
  list_.SetItemState(row, LVIS_FOCUSED, LVIS_FOCUSED);
}

LRESULT CListView::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_SIZE) {
    list_.SetClientHeight(HIWORD(static_cast<uintptr_t>(lParam)));
    if (GetStyle() & LVS_OWNERDRAWFIXED) {
      // Starts from the present height, which stays in force if nobody answers the message.
      MEASUREITEMSTRUCT measure{static_cast<UINT>(list_.RowHeight())};
      SendMessage(WM_REFLECT_BASE + WM_MEASUREITEM, 0, reinterpret_cast<LPARAM>(&measure));
      list_.SetRowHeight(static_cast<int>(measure.itemHeight));
    }
  }
  if (message == WM_PAINT && (GetStyle() & LVS_OWNERDRAWFIXED)) {
    CPaintDC dc(this);
    // At least one row is painted even when the window is shorter than a row. With 10 rows, top 8
    // and 5 per page, the end is min(10, 13) = 10, so rows 8 and 9 are drawn.
    const int end = std::min(list_.GetItemCount(), list_.GetTopIndex() + std::max(list_.GetCountPerPage(), 1));
    for (int row = list_.GetTopIndex(); row < end; ++row) {
      DRAWITEMSTRUCT item{&dc, row, {}};
      list_.GetItemRect(row, &item.rcItem);
      DrawItem(&item);
    }
    lastPaint_ = dc.Ops();
  }
  if (message == WM_LBUTTONDOWN) {
    // The casts to short keep the sign: 0xFFFF is -1, a point left of or above the client area,
    // not 65535.
    const POINT point{static_cast<short>(LOWORD(static_cast<uintptr_t>(lParam))),
                      static_cast<short>(HIWORD(static_cast<uintptr_t>(lParam)))};
    ClickRow(list_.HitTest(point), point, static_cast<UINT>(wParam));
    SetFocus();
  }
  return CView::DefWindowProc(message, wParam, lParam);
}

int CComboBox::AddString(const std::string& text) {
  strings_.push_back(text);
  return GetCount() - 1;
}

int CComboBox::SetCurSel(int index) {
  selected_ = index >= 0 && index < GetCount() ? index : CB_ERR;
  return selected_;
}

std::string CComboBox::GetLBText(int index) const {
  return index >= 0 && index < GetCount() ? strings_[static_cast<size_t>(index)] : std::string();
}

int CComboBox::FindStringExact(int start, const std::string& text) const {
  auto same = [&](const std::string& entry) {
    // The sizes must match first, because std::equal reads as many characters of the text as the
    // entry has.
    return entry.size() == text.size() &&
           std::equal(entry.begin(), entry.end(), text.begin(), [](char a, char b) {
             return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
           });
  };
  for (int step = 1; step <= GetCount(); ++step) {
    // With 3 entries and start 1 the order is 2, 0, 1, so the start entry is tried last; any
    // negative start gives 0, 1, 2. An empty list never gets here, which avoids a modulo by zero.
    const int index = ((start < 0 ? -1 : start) + step) % GetCount();
    if (same(strings_[static_cast<size_t>(index)])) return index;
  }
  return CB_ERR;
}

namespace platform::mfc {

void ChooseComboEntry(CComboBox& combo, int index) {
  // Selected before the message goes out, so the parent's handler already reads the new entry.
  combo.SetCurSel(index);
  if (CWnd* parent = combo.GetParent())
    parent->SendMessage(WM_COMMAND, MAKEWPARAM(static_cast<WORD>(combo.GetDlgCtrlID()), CBN_SELENDOK),
                        reinterpret_cast<LPARAM>(combo.m_hWnd));
}

void ClickAt(CWnd& window, POINT point, UINT keys) {
  const LPARAM where = MAKELPARAM(static_cast<WORD>(point.x), static_cast<WORD>(point.y));
  window.SendMessage(WM_LBUTTONDOWN, keys, where);
  window.SendMessage(WM_LBUTTONUP, keys, where);
}

}  // namespace platform::mfc

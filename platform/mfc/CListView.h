// MFC's list view and combo box, headless. A list view is a view whose window is a report
// list control: its default processing selects and focuses the row under a left click (with
// the control key adds or removes it), turns over a check box clicked, reflects every state
// change of a row to the window as LVN_ITEMCHANGED, takes the focus, and keeps the list's
// page height up to date on size changes. An owner-drawn list asks its owner the height of
// its rows (a reflected WM_MEASUREITEM) whenever it is resized, and paints through DrawItem.
#pragma once

#include "platform/mfc/CListCtrl.h"
#include "platform/mfc/CView.h"

#include <string>
#include <vector>

struct CREATESTRUCT {
  DWORD style;
};

class CDC;
struct DRAWITEMSTRUCT {
  CDC* dc;
  int itemID;
  RECT rcItem;
};
struct MEASUREITEMSTRUCT {
  UINT itemHeight;
};

class CListView : public CView {
public:
  // An owner-drawn list paints each visible row through DrawItem; the drawing of the last
  // paint is kept for tests.
  virtual void DrawItem(DRAWITEMSTRUCT*) {}
  const std::vector<std::string>& LastPaint() const { return lastPaint_; }
  CListCtrl& GetListCtrl() { return list_; }
  const CListCtrl& GetListCtrl() const { return list_; }
  BOOL CreateView(CWnd* frame, const RECT& rect) override;
  // Creates the list window with the styles PreCreateWindow settles.
  BOOL CreateList(DWORD style, const RECT& rect, CWnd* parent, UINT id);
  virtual BOOL PreCreateWindow(CREATESTRUCT&) { return TRUE; }
  LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
  void ClickRow(int row, POINT point, UINT keys);

  CListCtrl list_;
  std::vector<std::string> lastPaint_;
};

constexpr DWORD CBS_DROPDOWNLIST = 0x0003;
constexpr WORD CBN_SETFOCUS = 3;
constexpr WORD CBN_KILLFOCUS = 4;
constexpr WORD CBN_SELENDOK = 9;

class CComboBox : public CWnd {
public:
  int AddString(const std::string& text);
  int GetCount() const { return static_cast<int>(strings_.size()); }
  int GetCurSel() const { return selected_; }
  int SetCurSel(int index);
  std::string GetLBText(int index) const;
  // The first entry equal to the text ignoring case, searching from after `start` and
  // wrapping round; CB_ERR when none is.
  int FindStringExact(int start, const std::string& text) const;

private:
  std::vector<std::string> strings_;
  int selected_ = CB_ERR;
};

namespace platform::mfc {
// The user picks entry `index` of an open combo box: the selection, then CBN_SELENDOK.
void ChooseComboEntry(CComboBox& combo, int index);
// A left click at a point of the window's client area, with the keys held (MK_CONTROL).
void ClickAt(CWnd& window, POINT point, UINT keys = 0);
}  // namespace platform::mfc

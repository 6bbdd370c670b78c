// MFC's report-style list control, headless: columns with their widths and alignment, rows of
// texts with a state image (check box), an image of the small image list and a data word
// each, selected rows, a focused row and a selection mark, extended styles, and the geometry
// of a report view with rows of fixed height that scrolls by rows and pixels. Everything is
// readable by tests. A derived list receives the mouse clicks and the label-edit
// notifications reflected to it, as MFC's list would; its in-place label editor is a text
// the user types and ends with Enter or Escape. Every change of a row's state (selection,
// focus, check box), made by the program or the user, is told to the list's notify window.
#pragma once

#include "platform/win32/Win32Windows.h"

#include <cstdint>
#include <string>
#include <vector>

constexpr int LVCFMT_LEFT = 0;
constexpr int LVCFMT_RIGHT = 1;
constexpr int LVCFMT_CENTER = 2;
// Column widths that fit the column's texts, without and with its heading.
constexpr int LVSCW_AUTOSIZE = -1;
constexpr int LVSCW_AUTOSIZE_USEHEADER = -2;
constexpr DWORD LVS_REPORT = 0x0001;
constexpr DWORD LVS_SMALLICON = 0x0002;
constexpr DWORD LVS_SINGLESEL = 0x0004;
constexpr DWORD LVS_OWNERDRAWFIXED = 0x0400;
constexpr DWORD LVS_EX_CHECKBOXES = 0x0004;
constexpr DWORD LVS_EX_FULLROWSELECT = 0x0020;
constexpr DWORD LVS_SHOWSELALWAYS = 0x0008;
constexpr DWORD LVS_NOCOLUMNHEADER = 0x4000;
// Row states: the selection, the focus and the state image (1 unchecked, 2 checked).
constexpr UINT LVIS_FOCUSED = 0x0001;
constexpr UINT LVIS_SELECTED = 0x0002;
constexpr UINT LVIS_STATEIMAGEMASK = 0xF000;
constexpr UINT INDEXTOSTATEIMAGEMASK(UINT index) { return index << 12; }
// GetNextItem's searches: any row, a selected one, the focused one.
constexpr UINT LVNI_ALL = 0x0000;
constexpr UINT LVNI_FOCUSED = 0x0001;
constexpr UINT LVNI_SELECTED = 0x0002;
constexpr int LVSIL_SMALL = 1;
// The check box's width at the left of a row of a list with check boxes.
constexpr int kListCheckBoxWidth = 16;

// A list's item change as its owner hears it (reflected to the list window itself).
constexpr UINT WM_NOTIFY = 0x004E;
constexpr UINT WM_REFLECT_BASE = 0xBC00;
constexpr UINT LVIF_STATE = 0x0008;
struct NMLISTVIEW {
  int iItem;
  UINT uNewState;
  UINT uOldState;
  UINT uChanged;
};

class CImageList;
class CWnd;
class CListCtrl {
public:
  CListCtrl() = default;
  virtual ~CListCtrl() = default;
  CListCtrl(const CListCtrl&) = delete;
  CListCtrl& operator=(const CListCtrl&) = delete;

  struct Column {
    std::string heading;
    int width;
    int format = LVCFMT_LEFT;
  };
  // The height of every row, in pixels, until the owner measures its rows.
  static constexpr int kRowHeight = 16;
  // A fitted column gives each character this many pixels, and the cell its margins.
  static constexpr int kCharWidth = 7;
  static constexpr int kCellMargins = 12;
  void SetRowHeight(int height) { rowHeight_ = height > 0 ? height : kRowHeight; }
  int RowHeight() const { return rowHeight_; }

  int InsertColumn(int position, const std::string& heading, int width = -1, int format = LVCFMT_LEFT);
  bool DeleteColumn(int position);
  int GetColumnWidth(int column) const;
  bool SetColumnWidth(int column, int width);
  int InsertItem(int row, const std::string& text, int image = 0);
  // The row's image in the small image list.
  int GetItemImage(int row) const;
  bool DeleteItem(int row);
  bool SetItemText(int row, int column, const std::string& text);
  std::string GetItemText(int row, int column) const;
  bool DeleteAllItems();
  void SetCheck(int row, bool checked);
  bool GetCheck(int row) const;
  // 0 no image, 1 unchecked, 2 checked.
  int GetStateImage(int row) const;
  void SetItemData(int row, int64_t data);
  int64_t GetItemData(int row) const;
  int GetItemCount() const { return static_cast<int>(rows_.size()); }
  // Only that row selected; -1, or a row out of range, selects nothing.
  void SetSelection(int row);
  // The first selected row, or -1.
  int GetSelection() const { return GetNextItem(-1, LVNI_SELECTED); }
  // The bits of `mask` take those of `state`; row -1 sets them on every row. Setting the
  // focus on a row takes it from the row that had it.
  bool SetItemState(int row, UINT state, UINT mask);
  UINT GetItemState(int row, UINT mask) const;
  // The first row after `start` (-1: from the first) that has the flags' states.
  int GetNextItem(int start, UINT flags) const;
  int GetSelectedCount() const;
  // Where state changes are sent, as a reflected WM_NOTIFY with an NMLISTVIEW whose new and
  // old states hold the changed bits only.
  void SetNotifyWindow(CWnd* window) { notifyWindow_ = window; }
  CImageList* SetImageList(CImageList* images, int which);
  CImageList* GetImageList(int which) const { return which == LVSIL_SMALL ? smallImages_ : nullptr; }
  int GetSelectionMark() const { return selectionMark_; }
  void SetSelectionMark(int row) { selectionMark_ = row; }
  const std::vector<Column>& Columns() const { return columns_; }
  DWORD GetExtendedStyle() const { return extendedStyle_; }
  void SetExtendedStyle(DWORD style) { extendedStyle_ = style; }

  // Geometry, in the list's client coordinates.
  void SetClientHeight(int height) { clientHeight_ = height; }
  int GetTopIndex() const { return top_; }
  int GetScrollX() const { return scrollX_; }
  int GetCountPerPage() const { return clientHeight_ / rowHeight_; }
  // dy in pixels scrolls by whole rows.
  void Scroll(int dx, int dy);
  void EnsureVisible(int row);
  // The whole row; false for a row outside the list.
  bool GetItemRect(int row, RECT* rect) const;
  bool GetSubItemRect(int row, int column, RECT* rect) const;
  // The row under the point, or -1.
  int HitTest(POINT point) const;
  // The row under the point, or -1, and the column of the cell (-1 outside every column).
  int SubItemHitTest(POINT point, int* column) const;

  // In-place editing of a row's label: OnBeginLabelEdit may refuse it; the editor starts
  // with the label's text. False for a row outside the list or a refused edit.
  bool EditLabel(int row);
  bool IsEditingLabel() const { return editRow_ >= 0; }
  int GetEditedRow() const { return editRow_; }
  std::string GetEditText() const { return editText_; }
  void SetEditText(const std::string& text) { editText_ = text; }
  // The editor closes: with Enter its text goes to OnEndLabelEdit, with Escape null. The
  // label takes the text when the handler accepts it. False when nothing was being edited.
  bool EndLabelEdit(bool cancelled);

  // The user's mouse, in client coordinates. The list's own handling of a left click
  // selects the row under it; a right click shows nothing.
  virtual void OnLButtonDown(UINT flags, POINT point);
  virtual void OnContextMenu(POINT point);

protected:
  // LVN_BEGINLABELEDIT: false refuses the edit.
  virtual bool OnBeginLabelEdit(int) { return true; }
  // LVN_ENDLABELEDIT; the text is null when the edit was cancelled. True keeps the text
  // as the label.
  virtual bool OnEndLabelEdit(int, const std::string*) { return false; }

private:
  void ChangeState(int row, UINT state, UINT mask);

  std::vector<Column> columns_;
  struct Row {
    std::vector<std::string> cells;
    UINT state = 0;
    int image = 0;
    int64_t data = 0;
  };
  std::vector<Row> rows_;
  CWnd* notifyWindow_ = nullptr;
  CImageList* smallImages_ = nullptr;
  int selectionMark_ = -1;
  DWORD extendedStyle_ = 0;
  int clientHeight_ = 0;
  int rowHeight_ = kRowHeight;
  int top_ = 0;
  int scrollX_ = 0;
  int editRow_ = -1;
  std::string editText_;
};

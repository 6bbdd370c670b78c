// The base of the driver's list windows: a report list whose rows it reads only through its
// abstract row operations, with highlight colours that stay visible when the list loses the
// focus, column widths, selection and scroll position kept in the framework's content
// storage, export to a tab-separated text file, and cells edited in place through an edit
// field or a drop-down list (the owner decides which cells, which choices and whether a new
// value is accepted).
#pragma once

#include "driver/sim/psp/window/DpGUIWindow.h"
#include "platform/mfc/CListView.h"

#include <memory>
#include <string>
#include <vector>

// How one cell is drawn and whether it opens an edit field.
struct CellFormat {
  int fontStyle = 1;  // 1 normal, 2 bold, 3 italic, 4 fixed, 5 fixed bold, 6 fixed italic
  COLORREF textColour = static_cast<COLORREF>(-1);  // -1: the system window-text colour
  COLORREF backColour = static_cast<COLORREF>(-1);  // -1: the system window colour
  bool editable = false;
  uint16_t bitmapId = 0;
  COLORREF maskColour = 0;
};

class DpListWindowBase : public CListView, public DpGUIWindow {
public:
  static constexpr UINT kEditId = 1;
  static constexpr UINT kComboId = 2;
  static constexpr UINT kRefusedMessage = 25096;

  class DpInPlaceEdit;
  class DpInPlaceComboBoxEdit;

  DpListWindowBase();
  ~DpListWindowBase() override;

  const AFX_MSGMAP* GetMessageMap() const override;
  BOOL PreCreateWindow(CREATESTRUCT& create) override;
  // Full-row selection, then InitContents; the view's own initial update does not run.
  void OnInitialUpdate() override;
  CWnd* GetWnd() override { return this; }
  bool SaveState(IfContentStorage* storage) override;
  bool RestoreState(IfContentStorage* storage) override;
  void HandleEvent(const IfFontDbEvent& event) override;

  virtual void InitContents() {}
  virtual void SetCheckBoxes(bool on) = 0;
  virtual bool HasCheckBoxes() const = 0;
  virtual void SetCheck(int row, bool on) = 0;
  virtual bool GetCheck(int row) const = 0;
  virtual bool SetItemText(int row, int column, const std::string& text) = 0;
  virtual bool GetItemText(int row, int column, std::string& text) const = 0;
  virtual bool IsCellEditable(int, int) const { return false; }
  virtual bool IsCellComboEditable(int, int) const { return false; }
  virtual void GetCellChoices(int, int, std::vector<std::string>&) {}
  // True accepts the new text.
  virtual bool OnCellEdited(int, int, const std::string&) { return false; }
  virtual void OnDoubleClick(int) {}
  virtual void OnSelect(int) {}
  // True when the owner handled the request.
  virtual bool OnContextMenu(int, POINT) { return false; }
  virtual bool SaveAsText(const std::string& path);
  virtual int GetItemCount() const = 0;
  virtual bool GetRow(int row, std::vector<std::string>& texts, std::vector<CellFormat>* formats) const = 0;
  virtual void ToggleCheck(int row) { SetCheck(row, !GetCheck(row)); }

  void SetHighlightColour(COLORREF colour);
  void ResetHighlightColour() { SetHighlightColour(GetSysColor(COLOR_HIGHLIGHT)); }
  COLORREF HighlightColour() const;
  COLORREF HighlightTextColour() const;
  COLORREF InactiveHighlightColour() const;
  COLORREF InactiveHighlightTextColour() const;

  bool CellRect(int row, int column, RECT& rect);
  bool CheckBoxRect(int row, RECT& rect);
  // Paints one row: per-cell fonts and colours, bitmaps, check boxes and the focus.
  void DrawItem(DRAWITEMSTRUCT* item) override;
  // Widens the column to its widest text among the rows on the page.
  void AutoSizeColumn(int column);
  void AutoSizeAllColumns();

  void StartEdit(int row, int column);
  void CommitEdit();
  void CancelEdit();
  void StartCombo(int row, int column);
  void CommitCombo();
  void CancelCombo();
  // The open editors, for tests of the owner; null when closed.
  CEdit* ActiveEdit() const;
  CComboBox* ActiveCombo() const;

protected:
  int OnCreate(void* createStruct);
  void OnLButtonDown(UINT flags, POINT point);
  void OnLButtonDblClk(UINT flags, POINT point);
  void OnContextMenuMessage(UINT window, POINT point);
  LRESULT OnGetDlgCode();
  // Keys the list does not take itself; the default processing by default.
  virtual void OnKeyDown(UINT key);

private:
  void OnKeyDownMessage(UINT_PTR key);
  void OnItemChanged(void* change);
  void OnMeasureItem(void* measure);
  void OnNotify(void* header);
  // The font of a cell's style; the window's font for styles without one.
  CFont* FontOf(int fontStyle);
  // Takes the database's proportional font as the window font and lets the list measure its
  // rows again.
  void TakeProportionalFont();
  void OnEditKillFocus(UINT id);
  void OnComboKillFocus(UINT id);
  void OnComboSelEndOk(UINT id);
  // The editor lost the focus: to a window of the same frame it commits, otherwise it cancels.
  bool FocusStaysInFrame() const;
  void Refuse();
  void RedrawRow(int row);

  struct ListState;
  std::unique_ptr<ListState> state_;
};

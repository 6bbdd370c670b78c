// The list window base: colours, persistence, export, mouse and keyboard, and the in-place
// editors.
#include "driver/sim/psp/window/DpListWindowBase.h"

#include "platform/mfc/CDC.h"
#include "platform/mfc/CString.h"
#include "platform/orvikcore/IfContentStorage.h"

#include <filesystem>
#include <fstream>

namespace {

// Halves each channel on its own. The sum is formed as an int, so 255 + 255 does not wrap before
// the division. RGB(0, 120, 215) against white gives RGB(127, 187, 235), the halves being dropped.
COLORREF Mean(COLORREF a, COLORREF b) {
  return RGB(static_cast<BYTE>((GetRValue(a) + GetRValue(b)) / 2), static_cast<BYTE>((GetGValue(a) + GetGValue(b)) / 2),
             static_cast<BYTE>((GetBValue(a) + GetBValue(b)) / 2));
}

// White text on a dark colour, black on a light one.
COLORREF Contrast(COLORREF colour) {
  // The three channels weigh the same, and an average of exactly 128 already counts as light.
  // RGB(0, 120, 215) averages 111 and gets white text; its blend with white, RGB(127, 187, 235),
  // averages 183 and gets black.
  return (GetRValue(colour) + GetGValue(colour) + GetBValue(colour)) / 3 < 128 ? RGB(255, 255, 255) : RGB(0, 0, 0);
}

// A bold or italic font made from another one; null when there is none to start from.
std::unique_ptr<CFont> Derived(CFont* base, bool bold) {
  LOGFONT description;
  // The description is a copy, so the changes below leave the base font alone. Size and face carry
  // over, and only the weight or the italic flag differs.
  if (!base || !base->GetLogFont(&description))
    return nullptr;
  if (bold)
    description.lfWeight = 700;
  else
    description.lfItalic = 1;
  auto font = std::make_unique<CFont>();
  font->CreateFontIndirect(&description);
  return font;
}

constexpr int kHeaderDividerDoubleClickA = -306;
constexpr int kHeaderDividerDoubleClickW = -326;

// Right and bottom edges are outside, so cells that share an edge never both claim a point: with
// cells at 0..100 and 100..150, x = 100 belongs to the second.
bool Inside(const RECT& rect, POINT point) {
  return point.x >= rect.left && point.x < rect.right && point.y >= rect.top && point.y < rect.bottom;
}

}  // namespace

// An editor over a cell: Enter commits, Escape cancels, and it keeps Enter, Escape and Tab from
// the dialog or frame around the list.
template <class Control, void (DpListWindowBase::*Commit)(), void (DpListWindowBase::*Cancel)()>
class InPlaceEditor : public Control {
public:
  // The list is held by reference and must outlive the editor. Which of its methods Enter and
  // Escape call is fixed by the template arguments, so the edit field and the drop-down list share
  // this class.
  explicit InPlaceEditor(DpListWindowBase& list) : list_(list) {}
  const AFX_MSGMAP* GetMessageMap() const override {
    static const AFX_MSGMAP_ENTRY entries[] = {
        {WM_GETDLGCODE, 0, 0, 0, AfxSig_lv, AfxHandler(&InPlaceEditor::OnGetDlgCode)},
        {WM_KEYDOWN, 0, 0, 0, AfxSig_vw, AfxHandler(&InPlaceEditor::OnKeyDown)},
        {0, 0, 0, 0, AfxSig_end, {}},
    };
    static const AFX_MSGMAP map{CWnd::GetMessageMap(), entries};
    return &map;
  }

private:
  LRESULT OnGetDlgCode() { return DLGC_WANTALLKEYS; }
  void OnKeyDown(UINT_PTR key) {
    // CommitEdit and CancelEdit free the edit field before they return, so no member may be
    // touched after either call. Enter and Escape are not passed on to Default.
    if (key == VK_RETURN)
      (list_.*Commit)();
    else if (key == VK_ESCAPE)
      (list_.*Cancel)();
    else
      this->Default();
  }
  DpListWindowBase& list_;
};

class DpListWindowBase::DpInPlaceEdit
    : public InPlaceEditor<CEdit, &DpListWindowBase::CommitEdit, &DpListWindowBase::CancelEdit> {
public:
  using InPlaceEditor::InPlaceEditor;
};

// It deletes itself when its window is gone.
class DpListWindowBase::DpInPlaceComboBoxEdit
    : public InPlaceEditor<CComboBox, &DpListWindowBase::CommitCombo, &DpListWindowBase::CancelCombo> {
public:
  using InPlaceEditor::InPlaceEditor;
  void PostNcDestroy() override { delete this; }
};

struct DpListWindowBase::ListState {
  // Owned here, unlike the drop-down list below, which is a plain pointer because that object
  // deletes itself. Each is null while its editor is closed.
  std::unique_ptr<DpInPlaceEdit> activeEdit;
  DpInPlaceComboBoxEdit* activeCombo = nullptr;
  std::string textBeforeEdit;
  // The cell under edit, shared by both kinds of editor. It is left set after closing, because the
  // commit methods close the editor first and then still need to know which cell to report.
  int editRow = -1;
  int editColumn = -1;
  int clickRow = -1;
  int clickColumn = -1;
  COLORREF highlightText = 0;
  COLORREF highlight = 0;
  COLORREF inactiveHighlightText = 0;
  COLORREF inactiveHighlight = 0;
  COLORREF windowTextColour = 0;
  COLORREF windowColour = 0;
  // The plain fonts come from the font database and are only borrowed. The bold and italic ones
  // are made here and owned, and each stays null when its base font is missing.
  CFont* proportional = nullptr;
  std::unique_ptr<CFont> proportionalBold;
  std::unique_ptr<CFont> proportionalItalic;
  CFont* fixed = nullptr;
  std::unique_ptr<CFont> fixedBold;
  std::unique_ptr<CFont> fixedItalic;
};

DpListWindowBase::DpListWindowBase() : state_(std::make_unique<ListState>()) {
  // The window colour has to be known before SetHighlightColour runs, since the inactive highlight
  // is mixed from it. In the other order it would be mixed with the initial 0, which is black.
  state_->windowTextColour = GetSysColor(COLOR_WINDOWTEXT);
  state_->windowColour = GetSysColor(COLOR_WINDOW);
  SetHighlightColour(GetSysColor(COLOR_HIGHLIGHT));
}

DpListWindowBase::~DpListWindowBase() {
  CancelEdit();
  // DestroyWindow acts at once, where CancelCombo would only post a close message. The object then
  // frees itself in PostNcDestroy, so there is no delete here.
  if (state_->activeCombo)
    state_->activeCombo->DestroyWindow();
  DestroyWindow();
}

const AFX_MSGMAP* DpListWindowBase::GetMessageMap() const {
  // Messages arrive by three routes. The reflected entries are the list's own notifications, sent
  // to its parent and handed back; plain WM_NOTIFY comes from a child such as the header; the
  // WM_COMMAND entries come from the in-place editors and are told apart by kEditId and kComboId.
  static const AFX_MSGMAP_ENTRY entries[] = {
      {WM_CREATE, 0, 0, 0, AfxSig_is, AfxHandler(&DpListWindowBase::OnCreate)},
      {WM_LBUTTONDOWN, 0, 0, 0, AfxSig_vwp, AfxHandler(&DpListWindowBase::OnLButtonDown)},
      {WM_LBUTTONDBLCLK, 0, 0, 0, AfxSig_vwp, AfxHandler(&DpListWindowBase::OnLButtonDblClk)},
      {WM_CONTEXTMENU, 0, 0, 0, AfxSig_vwp, AfxHandler(&DpListWindowBase::OnContextMenuMessage)},
      {WM_GETDLGCODE, 0, 0, 0, AfxSig_lv, AfxHandler(&DpListWindowBase::OnGetDlgCode)},
      {WM_ACTIVATE, 0, 0, 0, AfxSig_lv, AfxHandler(&CWnd::Default)},
      {WM_KEYDOWN, 0, 0, 0, AfxSig_vw, AfxHandler(&DpListWindowBase::OnKeyDownMessage)},
      {WM_REFLECT_BASE + WM_NOTIFY, 0, 0, 0, AfxSig_vp, AfxHandler(&DpListWindowBase::OnItemChanged)},
      {WM_REFLECT_BASE + WM_MEASUREITEM, 0, 0, 0, AfxSig_vp, AfxHandler(&DpListWindowBase::OnMeasureItem)},
      {WM_NOTIFY, 0, 0, 0, AfxSig_vp, AfxHandler(&DpListWindowBase::OnNotify)},
      {WM_COMMAND, EN_KILLFOCUS, kEditId, kEditId, AfxSigCmd_RANGE, AfxHandler(&DpListWindowBase::OnEditKillFocus)},
      {WM_COMMAND, CBN_KILLFOCUS, kComboId, kComboId, AfxSigCmd_RANGE, AfxHandler(&DpListWindowBase::OnComboKillFocus)},
      {WM_COMMAND, CBN_SELENDOK, kComboId, kComboId, AfxSigCmd_RANGE, AfxHandler(&DpListWindowBase::OnComboSelEndOk)},
      {0, 0, 0, 0, AfxSig_end, {}},
  };
  static const AFX_MSGMAP map{CListView::GetMessageMap(), entries};
  return &map;
}

BOOL DpListWindowBase::PreCreateWindow(CREATESTRUCT& create) {
  // The view mode is a two-bit field, not a set of flags: report is 1, small icon is 2, and both
  // together are 3, the plain list mode. The small-icon bit must therefore be cleared before
  // report is set. Owner drawing is what routes painting to DrawItem and row height to
  // OnMeasureItem.
  create.style = (create.style & ~LVS_SMALLICON) | LVS_REPORT | LVS_SINGLESEL | LVS_OWNERDRAWFIXED;
  return CListView::PreCreateWindow(create);
}

int DpListWindowBase::OnCreate(void*) {
  // The default processing has to succeed first; -1 makes window creation fail, and the tool bar
  // is then not attempted.
  if (Default() == -1)
    return -1;
  CreateToolBar();
  return 0;
}

void DpListWindowBase::OnInitialUpdate() {
  GetListCtrl().SetExtendedStyle(GetListCtrl().GetExtendedStyle() | LVS_EX_FULLROWSELECT);
  // Without the database's fonts the list keeps the font it has, in every style.
  state_->proportional = IfFontDb::GetFont("DefaultProportional");
  // The derived fonts are built from the base font just fetched, so the lookup must come first.
  // InitContents is called last, when the fonts and the extended style are already in place for an
  // override.
  state_->proportionalBold = Derived(state_->proportional, true);
  state_->proportionalItalic = Derived(state_->proportional, false);
  state_->fixed = IfFontDb::GetFont("DefaultFixed");
  state_->fixedBold = Derived(state_->fixed, true);
  state_->fixedItalic = Derived(state_->fixed, false);
  TakeProportionalFont();
  SetInitialised();
  InitContents();
}

void DpListWindowBase::TakeProportionalFont() {
  if (state_->proportional)
    SetFont(state_->proportional, TRUE);
  // An owner-drawn list measures its rows only when its size changes.
  if (!GetParent())
    return;
  RECT rect;
  GetWindowRect(&rect);
  MoveWindow({rect.left, rect.top, rect.right, rect.bottom - 1}, TRUE);
  MoveWindow(rect, TRUE);
}

void DpListWindowBase::HandleEvent(const IfFontDbEvent& event) {
  if (event.Type() != 0)
    return;
  state_->proportional = IfFontDb::GetFont("DefaultProportional");
  TakeProportionalFont();
}

void DpListWindowBase::OnMeasureItem(void* measure) {
  CClientDC dc(this);
  // A fresh device context holds the system's default font, so the window's font must be selected
  // before measuring. A font 13 pixels high gives rows of 14.
  dc.SelectObject(GetFont());
  TEXTMETRIC metrics;
  dc.GetTextMetrics(&metrics);
  static_cast<MEASUREITEMSTRUCT*>(measure)->itemHeight = static_cast<UINT>(metrics.tmHeight + 1);
}

CFont* DpListWindowBase::FontOf(int fontStyle) {
  CFont* font = nullptr;
  switch (fontStyle) {
  case 2: font = state_->proportionalBold.get(); break;
  case 3: font = state_->proportionalItalic.get(); break;
  case 4: font = state_->fixed; break;
  case 5: font = state_->fixedBold.get(); break;
  case 6: font = state_->fixedItalic.get(); break;
  default: font = state_->proportional; break;
  }
  // Style 1 and unknown styles have ended up at the proportional font. If the chosen font is
  // missing, the window's current font stands in, so a cell with an odd style is still drawn.
  return font ? font : GetFont();
}

void DpListWindowBase::DrawItem(DRAWITEMSTRUCT* item) {
  const CListCtrl& list = GetListCtrl();
  const int columns = static_cast<int>(list.Columns().size());
  if (columns == 0)
    return;
  CDC& dc = *item->dc;
  const int row = item->itemID;
  std::vector<std::string> texts;
  std::vector<CellFormat> formats;
  GetRow(row, texts, &formats);
  // Selection and focus are asked of the list and the window themselves; the state carried in the
  // draw request is not used.
  const bool selected = list.GetSelection() == row;
  const bool focused = GetFocus() == this;
  const bool checkBoxes = HasCheckBoxes();
  for (int c = 0; c < columns; ++c) {
    // A row may supply fewer formats than there are columns, and the last one then repeats: with
    // two formats and four columns, columns 2 and 3 both use formats[1]. With none at all, a
    // default CellFormat applies.
    const CellFormat format = c < static_cast<int>(formats.size()) ? formats[static_cast<size_t>(c)]
                              : formats.empty()                     ? CellFormat{}
                                                                    : formats.back();
    dc.SelectObject(FontOf(format.fontStyle));
    RECT cell;
    if (!list.GetSubItemRect(row, c, &cell))
      continue;
    RECT text = cell;
    // These insets are allowed for in AutoSizeColumn's padding, so the two must be changed
    // together.
    const LONG inset = c == 0 ? 4 : 6;
    text.left += inset;
    text.right -= inset;
    RECT box{};
    if (c == 0 && checkBoxes && CheckBoxRect(row, box))
      text.left = box.right + 5;
    // A column narrower than its insets would give a negative width. A second column 8 pixels wide
    // has its text left at 6 and right at 2, so right is raised to 6 and the area is empty.
    text.right = std::max(text.right, text.left);
    COLORREF foreground = format.textColour == static_cast<COLORREF>(-1) ? GetSysColor(COLOR_WINDOWTEXT) : format.textColour;
    COLORREF background = format.backColour == static_cast<COLORREF>(-1) ? GetSysColor(COLOR_WINDOW) : format.backColour;
    // Selection overrides the cell's own colours. Without the focus the paler pair is used, so the
    // selected row can still be seen.
    if (selected) {
      foreground = focused ? state_->highlightText : state_->inactiveHighlightText;
      background = focused ? state_->highlight : state_->inactiveHighlight;
    }
    dc.FillSolidRect(cell, background);
    dc.SetTextColor(foreground);
    dc.SetBkColor(background);
    // A bitmap replaces the text of its cell and is given the whole text area; id 0 means there is
    // none.
    if (format.bitmapId != 0) {
      dc.DrawTransparentBitmap(format.bitmapId, text.left, text.top, text.right - text.left, text.bottom - text.top,
                               format.maskColour);
    } else {
      const int alignment = list.Columns()[static_cast<size_t>(c)].format;
      const UINT align = alignment == LVCFMT_RIGHT ? DT_RIGHT : alignment == LVCFMT_CENTER ? DT_CENTER : DT_LEFT;
      // A row with fewer texts than columns leaves the remaining cells blank. DT_NOPREFIX keeps an
      // ampersand in the data visible instead of turning it into an underline.
      dc.DrawText(texts.size() > static_cast<size_t>(c) ? texts[static_cast<size_t>(c)] : std::string(), &text,
                  align | DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS | DT_NOPREFIX);
    }
    if (c != 0 || !checkBoxes)
      continue;
    CPen pen(PS_SOLID, 1, selected ? foreground : dc.GetTextColor());
    // On an unselected row the box is filled with the window colour, even where the cell has a
    // background of its own.
    CBrush brush(selected ? background : state_->windowColour);
    CPen* oldPen = dc.SelectObject(&pen);
    CBrush* oldBrush = dc.SelectObject(&brush);
    dc.Rectangle(box);
    if (GetCheck(row)) {
      CPen tick(PS_SOLID, 2, selected ? foreground : dc.GetTextColor());
      dc.SelectObject(&tick);
      // The tick keeps a fifth of the box free on every side. In a 10 by 10 box at the origin,
      // inner is {2, 2, 8, 8} and the strokes run from (2, 5) to (5, 8) to (8, 2).
      const LONG dx = (box.right - box.left) / 5;
      const LONG dy = (box.bottom - box.top) / 5;
      const RECT inner{box.left + dx, box.top + dy, box.right - dx, box.bottom - dy};
      dc.MoveTo(inner.left, (inner.top + inner.bottom) / 2);
      dc.LineTo((inner.left + inner.right) / 2, inner.bottom);
      dc.LineTo(inner.right, inner.top);
    }
    dc.SelectObject(oldPen);
    dc.SelectObject(oldBrush);
  }
  RECT label;
  RECT whole;
  if (selected && focused && list.GetSubItemRect(row, 0, &label) && list.GetItemRect(row, &whole))
    dc.DrawFocusRect({label.left, whole.top, whole.right, whole.bottom});
}

void DpListWindowBase::AutoSizeColumn(int column) {
  const CListCtrl& list = GetListCtrl();
  if (column < 0 || column >= static_cast<int>(list.Columns().size()))
    return;
  CClientDC dc(this);
  // The new width is set outright, so a column can shrink as well as grow. When no row on the page
  // has text for it, only the padding chosen below remains.
  LONG widest = 0;
  const int end = std::min(list.GetItemCount(), list.GetTopIndex() + list.GetCountPerPage());
  for (int row = list.GetTopIndex(); row < end; ++row) {
    std::vector<std::string> texts;
    std::vector<CellFormat> formats;
    if (!GetRow(row, texts, &formats) || static_cast<size_t>(column) >= texts.size())
      continue;
    dc.SelectObject(FontOf(formats[static_cast<size_t>(column)].fontStyle));
    widest = std::max(widest, dc.GetTextExtent(texts[static_cast<size_t>(column)]).cx);
  }
  // The padding covers DrawItem's insets on both sides plus 4 spare pixels: 4 + 4 + 4 = 12 for the
  // first column, 6 + 6 + 4 = 16 for the others.
  LONG width = widest + (column == 0 ? 12 : 16);
  RECT box;
  // With check boxes the text starts 5 pixels right of the box. In a row 14 high the box begins at
  // 6 and is 10 wide, so text starts at 21 and needs 4 more at its right: 25 besides the text,
  // against the 27 given here.
  if (column == 0 && HasCheckBoxes())
    width = widest + 17 + (CheckBoxRect(list.GetTopIndex(), box) ? box.right - box.left : 0);
  GetListCtrl().SetColumnWidth(column, static_cast<int>(width));
}

void DpListWindowBase::AutoSizeAllColumns() {
  for (int column = 0; column < static_cast<int>(GetListCtrl().Columns().size()); ++column)
    AutoSizeColumn(column);
}

void DpListWindowBase::OnNotify(void* header) {
  struct Divider {
    int code;
    int item;
  };
  const auto* divider = static_cast<const Divider*>(header);
  if (divider->code != kHeaderDividerDoubleClickA && divider->code != kHeaderDividerDoubleClickW)
    return;
  SetFocus();
  AutoSizeColumn(divider->item);
}

void DpListWindowBase::SetHighlightColour(COLORREF colour) {
  // All four colours are set together, the inactive text last because it depends on the inactive
  // background. Nothing is invalidated, so rows already painted keep their old colours until their
  // next paint.
  state_->highlight = colour;
  state_->highlightText = Contrast(colour);
  state_->inactiveHighlight = Mean(colour, state_->windowColour);
  state_->inactiveHighlightText = Contrast(state_->inactiveHighlight);
}

COLORREF DpListWindowBase::HighlightColour() const { return state_->highlight; }
COLORREF DpListWindowBase::HighlightTextColour() const { return state_->highlightText; }
COLORREF DpListWindowBase::InactiveHighlightColour() const { return state_->inactiveHighlight; }
COLORREF DpListWindowBase::InactiveHighlightTextColour() const { return state_->inactiveHighlightText; }

bool DpListWindowBase::SaveState(IfContentStorage* storage) {
  // Having nowhere to save counts as success, as it does in RestoreState. The keys written below
  // must match the ones read there.
  if (!storage)
    return true;
  const CListCtrl& list = GetListCtrl();
  for (int c = 0; c < static_cast<int>(list.Columns().size()); ++c)
    storage->Save(3, "Column" + std::to_string(c), list.GetColumnWidth(c));
  storage->Save(1, "DpListWindow-Selection", list.GetSelectionMark());
  storage->Save(1, "DpListWindow-TopItem", list.GetTopIndex());
  storage->Save(1, "DpListWindow-ScrollH", list.GetScrollX());
  return true;
}

bool DpListWindowBase::RestoreState(IfContentStorage* storage) {
  if (!storage)
    return true;
  CListCtrl& list = GetListCtrl();
  for (int c = 0; c < static_cast<int>(list.Columns().size()); ++c) {
    const std::string key = "Column" + std::to_string(c);
    // A column with no stored width keeps its present one; without this test it would shrink to
    // the fallback of 10.
    if (storage->Has(key))
      list.SetColumnWidth(c, static_cast<int>(storage->Restore(key, 10)));
  }
  const auto top = static_cast<int>(storage->Restore("DpListWindow-TopItem", 0));
  const auto scrollH = static_cast<int>(storage->Restore("DpListWindow-ScrollH", 0));
  const auto selection = static_cast<int>(storage->Restore("DpListWindow-Selection", -1));
  if (selection != -1) {
    list.SetSelectionMark(selection);
    list.SetSelection(selection);
  }
  RECT first{};
  // Scroll works in pixels in report view, while the stored top item is a row index: row 20 with
  // rows 14 high means 280. An empty list has no row to measure, so it gets no vertical movement.
  // The distance is relative, so the result is right only if the list still stands at its origin.
  const int rowHeight = list.GetItemRect(0, &first) ? first.bottom - first.top : 0;
  list.Scroll(scrollH, top * rowHeight);
  return true;
}

bool DpListWindowBase::SaveAsText(const std::string& path) {
  // Binary mode keeps each line end a single newline instead of a carriage return pair. The path
  // is taken as UTF-8, and an existing file is replaced.
  std::ofstream file(std::filesystem::u8path(path), std::ios::out | std::ios::trunc | std::ios::binary);
  if (!file)
    return false;
  // A row that cannot be read still produces an empty line, so line numbers in the file keep
  // matching row numbers.
  for (int row = 0; row < GetItemCount(); ++row) {
    std::vector<std::string> texts;
    if (GetRow(row, texts, nullptr))
      for (size_t c = 0; c < texts.size(); ++c)
        file << (c ? "\t" : "") << texts[c];
    file << "\n";
  }
  return static_cast<bool>(file);
}

bool DpListWindowBase::CellRect(int row, int column, RECT& rect) {
  const CListCtrl& list = GetListCtrl();
  RECT bounds;
  if (!list.GetItemRect(row, &bounds) || column < 0 || column >= static_cast<int>(list.Columns().size()))
    return false;
  // The row's left edge already reflects horizontal scrolling, so adding widths is enough. With
  // widths 100, 50 and 80 and the list scrolled by 30, column 2 runs from -30 + 150 = 120 to 200.
  // The caller's rect is written only on success.
  for (int c = 0; c < column; ++c)
    bounds.left += list.GetColumnWidth(c);
  bounds.right = bounds.left + list.GetColumnWidth(column);
  rect = bounds;
  return true;
}

bool DpListWindowBase::CheckBoxRect(int row, RECT& rect) {
  RECT label;
  if (!GetListCtrl().GetSubItemRect(row, 0, &label))
    return false;
  label.left += 4;
  // The box is a square as high as the row, less a fifth on each side. For a row 14 high at the
  // origin, inset is 2 and the box is {6, 2, 16, 12}. Painting, click testing and column sizing
  // all use this one result, so they agree on where the box is.
  const LONG side = label.bottom - label.top;
  const LONG inset = side / 5;
  rect = {label.left + inset, label.top + inset, label.left + side - inset, label.bottom - inset};
  return true;
}

// Arrows and characters come to the list, while Tab, Enter and Escape stay with a surrounding
// dialog.
LRESULT DpListWindowBase::OnGetDlgCode() { return DLGC_WANTARROWS | DLGC_WANTCHARS; }

void DpListWindowBase::OnKeyDownMessage(UINT_PTR key) { OnKeyDown(static_cast<UINT>(key)); }

void DpListWindowBase::OnKeyDown(UINT key) {
  // Control with the numeric pad's plus key is handled here and not passed on. The high bit of the
  // key state means the key is down.
  if (key == VK_ADD && (GetKeyState(VK_CONTROL) & 0x8000)) {
    AutoSizeAllColumns();
    return;
  }
  Default();
}

void DpListWindowBase::OnItemChanged(void* change) {
  const auto* item = static_cast<const NMLISTVIEW*>(change);
  // A selection change also reports the row that loses the selection. Its new state lacks the
  // selected bit, so OnSelect hears only of rows that gain it.
  if ((item->uChanged & LVIF_STATE) && (item->uNewState & LVIS_SELECTED))
    OnSelect(item->iItem);
}

void DpListWindowBase::OnLButtonDblClk(UINT, POINT point) {
  const int row = GetListCtrl().HitTest(point);
  if (row >= 0)
    OnDoubleClick(row);
}

void DpListWindowBase::OnContextMenuMessage(UINT, POINT point) {
  // The row passed on is the selection mark, not the row under the pointer.
  if (!OnContextMenu(GetListCtrl().GetSelectionMark(), point))
    Default();
}

void DpListWindowBase::OnLButtonDown(UINT, POINT point) {
  const int row = GetListCtrl().HitTest(point);
  int column = -1;
  bool onCheckBox = false;
  if (row >= 0) {
    for (int c = 0; c < static_cast<int>(GetListCtrl().Columns().size()) && column < 0; ++c) {
      RECT cell;
      if (CellRect(row, c, cell) && Inside(cell, point))
        column = c;
    }
    if (column >= 0) {
      state_->clickRow = row;
      state_->clickColumn = column;
      RECT box;
      onCheckBox = HasCheckBoxes() && CheckBoxRect(row, box) && Inside(box, point);
    }
  }
  // The cell is found first, then the list does its own handling, and only then may an editor
  // open. The list takes the focus during its default processing, which would close an editor
  // opened earlier. It also makes a field open in another cell commit, so activeEdit is normally
  // null again by the test below.
  Default();
  if (column < 0)
    return;
  if (onCheckBox)
    ToggleCheck(row);
  else if (IsCellEditable(row, column) && !state_->activeEdit)
    StartEdit(row, column);
  else if (IsCellComboEditable(row, column))
    StartCombo(row, column);
}

// The row number is not used. Repainting the whole window also covers the strips where an editor
// overlapped neighbouring rows.
void DpListWindowBase::RedrawRow(int) { Invalidate(); }

void DpListWindowBase::StartEdit(int row, int column) {
  // Scrolling has to happen before the cell is measured, or the field would be placed where the
  // row used to be.
  GetListCtrl().EnsureVisible(row);
  RECT rect;
  if (!CellRect(row, column, rect))
    return;
  rect.top -= 2;
  rect.bottom += 2;
  auto edit = std::make_unique<DpInPlaceEdit>(*this);
  std::string text;
  if (!edit->Create("Edit", "", WS_CHILD | WS_VISIBLE | WS_BORDER | ES_AUTOHSCROLL, rect, this, kEditId) ||
      !GetItemText(row, column, text)) {
    RedrawRow(row);
    return;
  }
  state_->textBeforeEdit = text;
  edit->SetWindowText(text);
  // Selects the whole text, so typing replaces it.
  edit->SendMessage(EM_SETSEL, 0, -1);
  state_->activeEdit = std::move(edit);
  state_->activeEdit->SetFocus();
  // Set only after the focus has moved. If a drop-down list held the focus until now, its commit
  // runs inside SetFocus and must still see its own cell here.
  state_->editRow = row;
  state_->editColumn = column;
}

void DpListWindowBase::CommitEdit() {
  if (!state_->activeEdit)
    return;
  // The text must be read before CancelEdit destroys the field. Unchanged text is not reported to
  // the owner, and a refused one leaves the cell as it was, since SetItemText is then skipped.
  const std::string text = state_->activeEdit->GetWindowText();
  CancelEdit();
  if (text == state_->textBeforeEdit)
    return;
  if (OnCellEdited(state_->editRow, state_->editColumn, text))
    SetItemText(state_->editRow, state_->editColumn, text);
  else
    Refuse();
}

void DpListWindowBase::CancelEdit() {
  if (!state_->activeEdit)
    return;
  // Taken out first: destroying the field sends its focus loss back here.
  std::unique_ptr<DpInPlaceEdit> edit = std::move(state_->activeEdit);
  // The nested focus-loss call finds activeEdit null and returns at once, so Escape does not turn
  // into a commit and a commit does not run twice.
  edit->DestroyWindow();
  RedrawRow(state_->editRow);
}

void DpListWindowBase::StartCombo(int row, int column) {
  GetListCtrl().EnsureVisible(row);
  std::vector<std::string> choices;
  GetCellChoices(row, column, choices);
  RECT rect;
  if (choices.empty() || !CellRect(row, column, rect))
    return;
  rect.top -= 2;
  // The height of a drop-down control includes its opened list, hence the 200 extra pixels.
  rect.bottom += 200;
  CancelCombo();
  auto* combo = new DpInPlaceComboBoxEdit(*this);
  if (!combo->Create("ComboBox", "", WS_CHILD | WS_VISIBLE | WS_VSCROLL | CBS_DROPDOWNLIST, rect, this, kComboId)) {
    delete combo;
    RedrawRow(row);
    return;
  }
  state_->activeCombo = combo;
  for (const std::string& choice : choices)
    combo->AddString(choice);
  std::string text;
  const int found = GetItemText(row, column, text) ? combo->FindStringExact(0, text) : CB_ERR;
  // A cell whose text is unreadable or not among the choices starts on the first entry.
  combo->SetCurSel(found == CB_ERR ? 0 : found);
  state_->editRow = row;
  state_->editColumn = column;
  combo->SetFocus();
}

void DpListWindowBase::CommitCombo() {
  DpInPlaceComboBoxEdit* combo = state_->activeCombo;
  if (!combo)
    return;
  // Read before CancelCombo gives up the pointer. With the pointer cleared, the focus loss that
  // follows a choice finds nothing left to commit.
  const std::string text = combo->GetLBText(combo->GetCurSel());
  CancelCombo();
  // Asked even for the same entry: choosing is an answer of its own.
  if (OnCellEdited(state_->editRow, state_->editColumn, text))
    SetItemText(state_->editRow, state_->editColumn, text);
  else
    Refuse();
}

void DpListWindowBase::CancelCombo() {
  DpInPlaceComboBoxEdit* combo = state_->activeCombo;
  if (!combo)
    return;
  state_->activeCombo = nullptr;
  // The close is posted because this can run inside a notification or key message of the control
  // itself. Destroying it now would delete the object while its own handler is still running.
  combo->PostMessage(WM_CLOSE);
  RedrawRow(state_->editRow);
}

CEdit* DpListWindowBase::ActiveEdit() const { return state_->activeEdit.get(); }

CComboBox* DpListWindowBase::ActiveCombo() const { return state_->activeCombo; }

bool DpListWindowBase::FocusStaysInFrame() const {
  CWnd* focus = CWnd::GetFocus();
  // There is no focus window when another application has taken over, and a window under a
  // different top-level parent does not match; both cancel the edit.
  return focus && focus->GetTopLevelParent() == GetTopLevelParent();
}

void DpListWindowBase::OnEditKillFocus(UINT) {
  if (FocusStaysInFrame())
    CommitEdit();
  else
    CancelEdit();
}

void DpListWindowBase::OnComboKillFocus(UINT) {
  if (FocusStaysInFrame())
    CommitCombo();
  else
    CancelCombo();
}

void DpListWindowBase::OnComboSelEndOk(UINT) { CommitCombo(); }

void DpListWindowBase::Refuse() {
  MessageBeep(MB_ICONEXCLAMATION);
  // Without a parent frame there is nowhere to show the message, and the beep is the only sign.
  if (CFrameWnd* frame = GetParentFrame()) {
    CString text;
    text.LoadString(kRefusedMessage);
    frame->SetMessageText(text.Str());
  }
}

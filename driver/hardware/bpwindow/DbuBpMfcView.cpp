// The Breakpoints window's list view: its refill from the model, the check boxes, the
// context menu and its commands.
#include "driver/hardware/bpwindow/DbuBpMfcView.h"

#include "driver/framework/DbuResources.h"
#include "driver/ui/breakpoints/DbuBpDialog.h"
#include "driver/framework/DkUle.h"
#include "driver/framework/DkUserBreakpoints.h"
#include "driver/ui/breakpoints/BfUserBreakCategoryProvider.h"
#include "driver/ui/breakpoints/DbuBreakpoints.h"
#include "driver/ui/breakpoints/DbuDescriptors.h"
#include "platform/mfc/CString.h"
#include "platform/orvikcore/IfFontDb.h"
#include "platform/orvikcore/IfHelpLauncher.h"
#include "platform/win32/Win32Menu.h"
#include "platform/win32/Win32Resources.h"

#include <algorithm>

namespace {

// The context menu shows one of these two texts for its toggle command, depending on the
// selection.
constexpr unsigned kEnableText = 25636;
constexpr unsigned kDisableText = 25637;
const Win32StringResource kBpViewStrings[] = {
    {kEnableText, "Enable"},
    {kDisableText, "Disable"},
};
const platform::win32::StringTableRegistration bpViewStrings(kBpViewStrings,
                                                             static_cast<int>(std::size(kBpViewStrings)));

// A strip of images 8 pixels wide: image 1 marks a breakpoint that caused the current stop, image
// 0 stands for the others.
const char kMarksBitmap[] = "IDR_CURRENT_BP_ICONS";
constexpr int kMarkWidth = 8;
constexpr int kMarksGrow = 2;
constexpr int kCurrentMark = 1;
// The keyboard's context menu opens this far right of and below the client origin.
constexpr int kKeyboardMenuOffset = 5;

CWnd* MakeView() { return new DbuBpMfcView(); }

// The kind is tested before ToSourceUle, so only a source location is converted. A source location
// with an empty file name counts as having no position.
bool HasSourcePosition(BfUserBreakpointDescr& descriptor) {
  const DkUle location = descriptor.GetUle();
  if (location.GetHandle() == 0 || location.GetKind() != DkUle::kSource)
    return false;
  return !location.ToSourceUle().GetSourcePosition().GetFileName().empty();
}

}  // namespace

const CRuntimeClass DbuBpMfcView::kRuntimeClass{"DbuBpMfcView", &MakeView};

DbuBpMfcView::DbuBpMfcView(DbuBpAbstractView::Clock clock) : model_(std::move(clock)) {}

// The view stops listening first, so no model event can start a refill of a list that is going
// away. The window is destroyed in the body, while the model and the image list still exist for
// messages that arrive meanwhile.
DbuBpMfcView::~DbuBpMfcView() {
  model_.Unlisten(this);
  DestroyWindow();
}

// The list control sends its notifications to its parent, which reflects them back; the
// WM_REFLECT_BASE entry is how this view sees changes to its own items.
const AFX_MSGMAP* DbuBpMfcView::GetMessageMap() const {
  static const AFX_MSGMAP_ENTRY entries[] = {
      {WM_SIZE, 0, 0, 0, AfxSig_vwii, AfxHandler(&DbuBpMfcView::OnSize)},
      {WM_KEYDOWN, 0, 0, 0, AfxSig_vw, AfxHandler(&DbuBpMfcView::OnKeyDown)},
      {WM_LBUTTONDBLCLK, 0, 0, 0, AfxSig_vwp, AfxHandler(&DbuBpMfcView::OnDoubleClick)},
      {WM_CONTEXTMENU, 0, 0, 0, AfxSig_vwp, AfxHandler(&DbuBpMfcView::OnContextMenuMessage)},
      {WM_REFLECT_BASE + WM_NOTIFY, 0, 0, 0, AfxSig_vp, AfxHandler(&DbuBpMfcView::OnItemChanged)},
      {WM_HELP, 0, 0, 0, AfxSig_lv, AfxHandler(&DbuBpMfcView::OnHelp)},
      {0, 0, 0, 0, AfxSig_end, {}},
  };
  static const AFX_MSGMAP map{CListView::GetMessageMap(), entries};
  return &map;
}

// The view type is a two-bit field: report is 1, small icon 2 and list 3. Adding LVS_REPORT to a
// leftover LVS_SMALLICON would give 3, the list type, so that bit is cleared first. Clearing
// LVS_SINGLESEL permits several selected rows, which delete and toggle work on.
BOOL DbuBpMfcView::PreCreateWindow(CREATESTRUCT& create) {
  create.style = (create.style & ~(LVS_SMALLICON | LVS_SINGLESEL)) | LVS_REPORT | LVS_NOCOLUMNHEADER |
                 LVS_SHOWSELALWAYS | WS_BORDER | WS_TABSTOP;
  return CListView::PreCreateWindow(create);
}

// The check box style and the column must be in place before the first Refresh, which sets checks
// and inserts rows that report view shows through a column.
void DbuBpMfcView::OnInitialUpdate() {
  CListCtrl& list = GetListCtrl();
  SetFont(IfFontDb::GetFont("DefaultProportional"));
  list.SetExtendedStyle(list.GetExtendedStyle() | LVS_EX_CHECKBOXES | LVS_EX_FULLROWSELECT);
  RECT client{};
  GetClientRect(&client);
  list.InsertColumn(0, "", client.right - client.left);
  // The colour is the mask, drawn as transparent. If the bitmap can't be loaded, the list works
  // without marks.
  if (marks_.Create(kMarksBitmap, kMarkWidth, kMarksGrow, RGB(0, 128, 128)))
    list.SetImageList(&marks_, LVSIL_SMALL);
  model_.Listen(this);
  Refresh();
}

void DbuBpMfcView::OnSubjectEvent(const void*, const DbuBpAbstractViewEvent&) { Refresh(); }

// Refills the whole list from the model while keeping selection, focus and scroll position. These
// are kept by row number, not by breakpoint: with rows 2 and 5 selected, 5 focused and only four
// rows afterwards, row 2 is selected again and the focus moves to row 3.
void DbuBpMfcView::Refresh() {
  CListCtrl& list = GetListCtrl();
  std::vector<int> selected;
  for (int row = list.GetNextItem(-1, LVNI_SELECTED); row >= 0; row = list.GetNextItem(row, LVNI_SELECTED))
    selected.push_back(row);
  const int focused = list.GetNextItem(-1, LVNI_FOCUSED);

  // Replaces every entry, so references and indices taken from the model before this call no
  // longer hold.
  model_.Rebuild();
  // Inserting and checking rows raises item notifications. OnItemChanged would take them for user
  // clicks and change breakpoints while the loop still walks the entries.
  updating_ = true;
  const int top = list.GetTopIndex();
  list.DeleteAllItems();
  int row = 0;
  for (const DbuBpAbstractView::Entry& entry : model_.Entries()) {
    list.InsertItem(row, entry.descriptor->GetText(), entry.current ? kCurrentMark : 0);
    list.SetCheck(row, entry.descriptor->IsEnabled());
    ++row;
  }
  // Scroll takes pixels in report view: a former top row of 10 with rows 17 pixels high scrolls by
  // 170.
  if (list.GetItemCount() > 0)
    list.Scroll(0, top * list.RowHeight());
  Invalidate();
  updating_ = false;

  for (int index : selected)
    if (index < list.GetItemCount())
      list.SetItemState(index, LVIS_SELECTED, LVIS_SELECTED);
  // A focus beyond the end moves to the last row; with an empty list there is nothing to focus.
  if (focused >= 0 && list.GetItemCount() > 0)
    list.SetItemState(std::min(focused, list.GetItemCount() - 1), LVIS_FOCUSED, LVIS_FOCUSED);
}

// The control handles the new size first, then its only column is stretched to the full width.
void DbuBpMfcView::OnSize(UINT, int width, int) {
  Default();
  GetListCtrl().SetColumnWidth(0, width);
}

// Row numbers serve directly as model indices because Refresh inserts one row per entry in order.
// Rows the model has no entry for are dropped, so callers may index Entries() with the result.
std::vector<std::size_t> DbuBpMfcView::Selected() const {
  const CListCtrl& list = GetListCtrl();
  std::vector<std::size_t> rows;
  for (int row = list.GetNextItem(-1, LVNI_SELECTED); row >= 0; row = list.GetNextItem(row, LVNI_SELECTED))
    if (static_cast<std::size_t>(row) < model_.Entries().size())
      rows.push_back(static_cast<std::size_t>(row));
  return rows;
}

// Decides both the toggle's direction and its menu text. With one enabled and one disabled
// breakpoint selected it is true, so the toggle disables both, and the next one enables both. An
// empty selection gives false.
bool DbuBpMfcView::AnySelectedEnabled() const {
  const std::vector<std::size_t> rows = Selected();
  return std::any_of(rows.begin(), rows.end(),
                     [&](std::size_t row) { return model_.Entries()[row].descriptor->IsEnabled(); });
}

// The size test comes first and protects front() from an empty selection.
bool DbuBpMfcView::SelectedHasSourcePosition() {
  const std::vector<std::size_t> rows = Selected();
  return rows.size() == 1 && HasSourcePosition(*model_.Entries()[rows.front()].descriptor);
}

bool DbuBpMfcView::IsCommandEnabled(UINT id) {
  const std::size_t selected = Selected().size();
  switch (id) {
    case kGoToSource:
      return SelectedHasSourcePosition();
    case kEdit:
      return selected == 1;
    case kDelete:
    case kToggle:
      return selected > 0;
    case kEnableAll:
    case kDisableAll:
      return GetListCtrl().GetItemCount() > 0;
    default:
      // Ids from kNewBreakpoint up to, but not including, kNewBreakpoint + kMaxNewCategories
      // belong to the submenu, one per category.
      return id >= kNewBreakpoint && id < kNewBreakpoint + kMaxNewCategories;
  }
}

// Doesn't ask IsCommandEnabled itself; the menu grays its items and OnKeyDown asks beforehand.
// Several branches can end in a Refresh, so rows read before a command may not fit after it.
void DbuBpMfcView::RunCommand(UINT id) {
  switch (id) {
    case kGoToSource:
      return GoToSource();
    case kEdit:
      return EditSelected();
    case kDelete:
      return model_.Delete(Selected());
    case kToggle:
      return model_.SetEnabled(Selected(), !AnySelectedEnabled());
    case kEnableAll:
    case kDisableAll:
      return model_.SetAllEnabled(id == kEnableAll);
    default:
      if (id >= kNewBreakpoint && id < kNewBreakpoint + kMaxNewCategories)
        NewBreakpoint(id - kNewBreakpoint);
  }
}

void DbuBpMfcView::EditSelected() {
  // This can notify the view and so rebuild the entries, which is why the selection is read only
  // afterwards.
  model_.CheckForChanges();
  const std::vector<std::size_t> selected = Selected();
  if (selected.size() != 1 || selected.front() >= model_.Entries().size())
    return;
  // Not the entry's descriptor: a refresh while the sheet is open rebuilds the entries.
  const DbuBpAbstractView::Entry& entry = model_.Entries()[selected.front()];
  entry.category->EditBreakpoint(entry.descriptor->breakpoint, this);
}

// The index counts categories in the order MakeContextMenu listed them. The list is fetched anew
// here, so an index past its end is ignored.
void DbuBpMfcView::NewBreakpoint(std::size_t index) {
  const std::vector<DkUserBreakCategoryProvider*> categories = ListBreakCategories();
  if (index < categories.size())
    DbuBpDialog(categories[index], nullptr, this).DoModal();
}

// The stand-in IDE has no text-editor component, so a breakpoint's source position has no
// editor to open in: as in an IDE without one, nothing happens then.
void DbuBpMfcView::GoToSource() {
  // Brings the entries up to date before the location is examined. Anything but a single selected
  // row with a source position gets a beep.
  model_.CheckForChanges();
  if (!SelectedHasSourcePosition())
    MessageBeep(0);
}

// The Delete key is consumed only when something is selected; every other key goes to the control,
// which needs them for moving and selecting.
void DbuBpMfcView::OnKeyDown(UINT_PTR key) {
  if (key == VK_DELETE && IsCommandEnabled(kDelete)) {
    RunCommand(kDelete);
    return;
  }
  Default();
}

void DbuBpMfcView::OnDoubleClick(UINT, POINT) { GoToSource(); }

LRESULT DbuBpMfcView::OnHelp() {
  IfHelpLauncher::Instance().ContextHelpLookup("DBU_WND_BREAKPOINTS");
  return TRUE;
}

// Turns a click on a check box into a model change. Refresh's own changes are shut out by
// updating_, and an index outside the model is ignored.
void DbuBpMfcView::OnItemChanged(void* change) {
  const auto* item = static_cast<const NMLISTVIEW*>(change);
  if (updating_ || !(item->uChanged & LVIF_STATE) || item->iItem < 0 ||
      static_cast<std::size_t>(item->iItem) >= model_.Entries().size())
    return;
  // The check box is kept as a state image number in these bits: 1 is unchecked (0x1000), 2 is
  // checked (0x2000). Zero means the notification reports no check box state, so there is nothing
  // to enable or disable.
  const UINT checkState = item->uNewState & LVIS_STATEIMAGEMASK;
  if (checkState == 0)
    return;
  model_.SetEnabled({static_cast<std::size_t>(item->iItem)}, checkState == INDEXTOSTATEIMAGEMASK(2));
}

// Built afresh for each opening, so graying, toggle text and categories match the present
// selection. The caller must destroy the returned menu.
HMENU DbuBpMfcView::MakeContextMenu() {
  HMENU menu = CreatePopupMenu();
  auto add = [&](UINT id, const char* text) {
    AppendMenuA(menu, MF_STRING | (IsCommandEnabled(id) ? 0 : MF_GRAYED), id, text);
  };
  add(kGoToSource, "Go to Source");
  AppendMenuA(menu, MF_SEPARATOR, 0, nullptr);
  add(kEdit, "Edit...");
  add(kDelete, "Delete");
  AppendMenuA(menu, MF_SEPARATOR, 0, nullptr);
  add(kToggle, LoadResourceString(AnySelectedEnabled() ? kDisableText : kEnableText).c_str());
  add(kEnableAll, "Enable All");
  add(kDisableAll, "Disable All");
  AppendMenuA(menu, MF_SEPARATOR, 0, nullptr);
  HMENU categories = CreatePopupMenu();
  UINT id = kNewBreakpoint;
  for (DkUserBreakCategoryProvider* category : ListBreakCategories()) {
    // Keeps the ids inside the range that IsCommandEnabled and RunCommand accept; further
    // categories are not listed.
    if (id == kNewBreakpoint + kMaxNewCategories)
      break;
    AppendMenuA(categories, MF_STRING, id++, (category->GetDisplayName() + "...").c_str());
  }
  // Attaching the submenu makes it part of the menu, so the one DestroyMenu call in
  // OnContextMenuMessage frees both.
  AppendMenuA(menu, MF_POPUP, reinterpret_cast<uintptr_t>(categories), "New Breakpoint");
  return menu;
}

void DbuBpMfcView::OnContextMenuMessage(UINT, POINT point) {
  // Windows sends -1 for both coordinates when the menu was opened from the keyboard.
  if (point.x == -1 && point.y == -1)
    point = {kKeyboardMenuOffset, kKeyboardMenuOffset};
  HMENU menu = MakeContextMenu();
  CWnd* owner = GetTopLevelParent();
  if (!owner)
    owner = AfxGetMainWnd();
  // TPM_RETURNCMD makes the call return the chosen id, or 0 if the menu was dismissed, instead of
  // posting a WM_COMMAND.
  const UINT chosen = static_cast<UINT>(TrackPopupMenu(menu, TPM_RIGHTBUTTON | TPM_RETURNCMD, point.x, point.y, 0,
                                                       owner->m_hWnd, nullptr));
  // The menu is released before the command runs, since editing or creating a breakpoint can keep
  // a dialog open for a long time.
  DestroyMenu(menu);
  if (chosen != 0)
    RunCommand(chosen);
}

// Dialog 5122 "Breakpoint Usage" with the tree 11589, its placement kept in the "Debug"
// storage under "BreakpointUsageDialog" / "Placement" as left, top, right, bottom.
#include "driver/hardware/bpusage/DbuPhysicalBreaksDlg.h"

#include "driver/ui/breakpoints/DbpLowLevelBreaks.h"
#include "platform/orvikcore/IfFontDb.h"
#include "platform/orvikcore/IfHelpLauncher.h"
#include "platform/orvikcore/IfPersistentStorage.h"

#include <algorithm>
#include <mutex>

namespace {

constexpr char kSection[] = "BreakpointUsageDialog";
constexpr char kPlacement[] = "Placement";
constexpr LONG kScreenInset = 20;
constexpr int kTemplateWidth = 286;
constexpr int kTemplateHeight = 150;

RECT ShrunkVirtualScreen() {
  const LONG left = GetSystemMetrics(SM_XVIRTUALSCREEN), top = GetSystemMetrics(SM_YVIRTUALSCREEN);
  return {left + kScreenInset, top + kScreenInset, left + GetSystemMetrics(SM_CXVIRTUALSCREEN) - kScreenInset,
          top + GetSystemMetrics(SM_CYVIRTUALSCREEN) - kScreenInset};
}

bool Overlap(const RECT& a, const RECT& b) {
  return std::max(a.left, b.left) < std::min(a.right, b.right) && std::max(a.top, b.top) < std::min(a.bottom, b.bottom);
}

}  // namespace

void PhysBreakTree::OnLButtonDown(UINT flags, POINT point) {
  if (!HitTest(point))
    SelectItem(nullptr);
  else
    CTreeCtrl::OnLButtonDown(flags, point);
}

DbuPhysicalBreaksDlg::DbuPhysicalBreaksDlg(DbpLowLevelBreaks& breaks)
    : CDialog("5122"), breaks_(breaks), tree_(std::make_unique<PhysBreakTree>()) {
  tree_->SetStyle(TVS_HASBUTTONS | TVS_HASLINES | TVS_LINESATROOT | TVS_DISABLEDRAGDROP | TVS_FULLROWSELECT);
}

DbuPhysicalBreaksDlg::~DbuPhysicalBreaksDlg() = default;

BOOL DbuPhysicalBreaksDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  SetTemplateSize(kTemplateWidth, kTemplateHeight);
  BindTree(kTree, *tree_);
  RestorePlacement();
  PlaceTree();
  tree_->SetFont(IfFontDb::GetFont("DefaultFixed"));
  InsertEntries();
  tree_->SelectItem(nullptr);
  return TRUE;
}

// A saved place is taken only when some of it lies on the screen as it is now, more than
// the inset from its edges; else the dialog could open where nobody sees it.
void DbuPhysicalBreaksDlg::RestorePlacement() {
  const IfPersistentStorage* storage = IfPersistentStorage::Open("Debug");
  IfPerIStream stream;
  if (!storage || !storage->ReadStream(kSection, kPlacement, stream))
    return;
  uint32_t words[4] = {};
  for (uint32_t& word : words)
    stream >> word;
  if (stream.Failed())
    return;
  const RECT saved = {static_cast<LONG>(static_cast<int32_t>(words[0])), static_cast<LONG>(static_cast<int32_t>(words[1])),
                      static_cast<LONG>(static_cast<int32_t>(words[2])), static_cast<LONG>(static_cast<int32_t>(words[3]))};
  if (Overlap(saved, ShrunkVirtualScreen()))
    MoveWindow(saved);
}

void DbuPhysicalBreaksDlg::PlaceTree() {
  RECT client;
  GetClientRect(&client);
  tree_->MoveWindow({client.left + marginX_, client.top + marginY_, client.right - marginX_, client.bottom - marginY_});
}

// The registry is read under the lock every reader from outside the run loop takes; the
// dialog itself runs without it.
void DbuPhysicalBreaksDlg::InsertEntries() {
  std::vector<DbpUsageItem> items;
  {
    std::lock_guard<std::recursive_mutex> lock(TargetLock());
    if (breaks_.DescribePhysicalBreakpoints(items) != 0)
      return;
  }
  for (const DbpUsageItem& item : items) {
    HTREEITEM root = tree_->InsertItem(item.line);
    for (const std::string& request : item.requests)
      tree_->InsertItem(request, root);
  }
}

void DbuPhysicalBreaksDlg::OnClose() {
  if (IfPersistentStorage* storage = IfPersistentStorage::Open("Debug")) {
    RECT rect;
    GetWindowRect(&rect);
    IfPerOStream stream;
    for (LONG edge : {rect.left, rect.top, rect.right, rect.bottom})
      stream << static_cast<uint32_t>(static_cast<int32_t>(edge));
    storage->WriteStream(kSection, kPlacement, stream);
  }
  CDialog::OnClose();
}

void DbuPhysicalBreaksDlg::OnSize(UINT, int, int) { PlaceTree(); }

void DbuPhysicalBreaksDlg::OnGetMinMaxInfo(MINMAXINFO* limits) {
  limits->ptMinTrackSize.x = kMinWidth;
  limits->ptMinTrackSize.y = kMinHeight;
}

bool DbuPhysicalBreaksDlg::OnHelpInfo() {
  IfHelpLauncher::Instance().ContextHelpLookup("DBU_DLG_PHYSICAL_BREAKPOINTS");
  return true;
}

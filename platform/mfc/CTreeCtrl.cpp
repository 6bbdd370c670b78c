// The headless tree control.
#include "platform/mfc/CTreeCtrl.h"

#include <algorithm>

// Stores a tree as one flat list that owns the items in insertion order, while raw parent and
// child handles give it its shape. A handle from a caller is looked up in that list before it is
// followed, so one that is not there gives null, empty or false. Clicks go through HitTest, which
// turns a point into a row number and picks that entry of VisibleItems.
struct CTreeItem {
  std::string text;
  HTREEITEM parent = nullptr;
  std::vector<HTREEITEM> children;
  bool expanded = false;
};

CTreeCtrl::CTreeCtrl() = default;
CTreeCtrl::~CTreeCtrl() = default;

// Compares addresses only, so an unknown handle is never dereferenced.
bool CTreeCtrl::Owns(HTREEITEM item) const {
  return std::any_of(items_.begin(), items_.end(), [item](const auto& owned) { return owned.get() == item; });
}

HTREEITEM CTreeCtrl::InsertItem(const std::string& text, HTREEITEM parent, HTREEITEM after) {
  if (after != TVI_LAST || (parent != TVI_ROOT && !Owns(parent)))
    return nullptr;
  auto item = std::make_unique<CTreeItem>();
  item->text = text;
  // A root is stored with a null parent rather than TVI_ROOT; the root searches test for exactly
  // that.
  item->parent = parent == TVI_ROOT ? nullptr : parent;
  HTREEITEM handle = item.get();
  if (item->parent)
    item->parent->children.push_back(handle);
  items_.push_back(std::move(item));
  return handle;
}

bool CTreeCtrl::DeleteAllItems() {
  items_.clear();
  selected_ = nullptr;
  return true;
}

HTREEITEM CTreeCtrl::GetRootItem() const {
  for (const auto& item : items_)
    if (!item->parent)
      return item.get();
  return nullptr;
}

HTREEITEM CTreeCtrl::GetChildItem(HTREEITEM item) const {
  return Owns(item) && !item->children.empty() ? item->children.front() : nullptr;
}

HTREEITEM CTreeCtrl::GetNextSiblingItem(HTREEITEM item) const {
  if (!Owns(item))
    return nullptr;
  if (item->parent) {
    const auto& siblings = item->parent->children;
    const auto at = std::find(siblings.begin(), siblings.end(), item);
    return at + 1 == siblings.end() ? nullptr : *(at + 1);
  }
  // Roots have no sibling list, so the next parentless entry is searched for: with A, its child A1
  // and then B inserted, A skips A1 and gives B.
  auto at = std::find_if(items_.begin(), items_.end(), [item](const auto& owned) { return owned.get() == item; });
  at = std::find_if(at + 1, items_.end(), [](const auto& owned) { return !owned->parent; });
  return at == items_.end() ? nullptr : at->get();
}

HTREEITEM CTreeCtrl::GetParentItem(HTREEITEM item) const { return Owns(item) ? item->parent : nullptr; }

std::string CTreeCtrl::GetItemText(HTREEITEM item) const { return Owns(item) ? item->text : std::string(); }

bool CTreeCtrl::ItemHasChildren(HTREEITEM item) const { return Owns(item) && !item->children.empty(); }

bool CTreeCtrl::Expand(HTREEITEM item, UINT code) {
  if (!Owns(item) || (code != TVE_EXPAND && code != TVE_COLLAPSE))
    return false;
  item->expanded = code == TVE_EXPAND;
  return true;
}

bool CTreeCtrl::IsExpanded(HTREEITEM item) const { return Owns(item) && item->expanded; }

bool CTreeCtrl::SelectItem(HTREEITEM item) {
  if (item && !Owns(item))
    return false;
  selected_ = item;
  return true;
}

// Depth first, without recursion: a tree may be deep.
std::vector<HTREEITEM> CTreeCtrl::VisibleItems() const {
  std::vector<HTREEITEM> visible;
  std::vector<HTREEITEM> pending;
  // The stack pops from the back, so roots and children go in reversed. An expanded A with A1 and
  // A2, then B, comes out as A, A1, A2, B.
  for (auto root = items_.rbegin(); root != items_.rend(); ++root)
    if (!(*root)->parent)
      pending.push_back(root->get());
  while (!pending.empty()) {
    HTREEITEM item = pending.back();
    pending.pop_back();
    visible.push_back(item);
    if (item->expanded)
      pending.insert(pending.end(), item->children.rbegin(), item->children.rend());
  }
  return visible;
}

HTREEITEM CTreeCtrl::HitTest(POINT point) const {
  const std::vector<HTREEITEM> visible = VisibleItems();
  const LONG width = rect_.right - rect_.left;
  // Negative y must go first, since -1 / 16 is 0 and would hit the top row. With no width set, x
  // has no right limit.
  if (point.x < 0 || point.y < 0 || (width > 0 && point.x >= width))
    return nullptr;
  const size_t row = static_cast<size_t>(point.y / kRowHeight);
  return row < visible.size() ? visible[row] : nullptr;
}

void CTreeCtrl::OnLButtonDown(UINT, POINT point) {
  if (HTREEITEM item = HitTest(point))
    selected_ = item;
}

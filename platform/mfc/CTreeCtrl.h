// MFC's tree control, headless: items with their texts under the root or another item,
// in insertion order, expanded or not, one selected item or none, a font and a place in
// its parent. Its visible items (the roots, and the children of expanded items) stand in
// rows of fixed height from the top, which is what a click hits.
#pragma once

#include "platform/win32/Win32Windows.h"

#include <memory>
#include <string>
#include <vector>

class CFont;
struct CTreeItem;
using HTREEITEM = CTreeItem*;

// Where InsertItem puts an item: under the root, at the end of its parent's children.
inline const HTREEITEM TVI_ROOT = reinterpret_cast<HTREEITEM>(-0x10000);
inline const HTREEITEM TVI_LAST = reinterpret_cast<HTREEITEM>(-0x0FFFE);
constexpr UINT TVE_COLLAPSE = 0x0001;
constexpr UINT TVE_EXPAND = 0x0002;
constexpr DWORD TVS_HASBUTTONS = 0x0001;
constexpr DWORD TVS_HASLINES = 0x0002;
constexpr DWORD TVS_LINESATROOT = 0x0004;
constexpr DWORD TVS_DISABLEDRAGDROP = 0x0010;
constexpr DWORD TVS_FULLROWSELECT = 0x1000;

class CTreeCtrl {
public:
  static constexpr int kRowHeight = 16;

  CTreeCtrl();
  virtual ~CTreeCtrl();
  CTreeCtrl(const CTreeCtrl&) = delete;
  CTreeCtrl& operator=(const CTreeCtrl&) = delete;

  // Only TVI_LAST places an item; null for a parent that is not an item of this tree.
  HTREEITEM InsertItem(const std::string& text, HTREEITEM parent = TVI_ROOT, HTREEITEM after = TVI_LAST);
  bool DeleteAllItems();
  unsigned GetCount() const { return static_cast<unsigned>(items_.size()); }
  HTREEITEM GetRootItem() const;
  HTREEITEM GetChildItem(HTREEITEM item) const;
  HTREEITEM GetNextSiblingItem(HTREEITEM item) const;
  HTREEITEM GetParentItem(HTREEITEM item) const;
  std::string GetItemText(HTREEITEM item) const;
  bool ItemHasChildren(HTREEITEM item) const;
  bool Expand(HTREEITEM item, UINT code);
  bool IsExpanded(HTREEITEM item) const;
  // Null clears the selection.
  bool SelectItem(HTREEITEM item);
  HTREEITEM GetSelectedItem() const { return selected_; }
  // The visible item in the row under the point (client coordinates), or null.
  HTREEITEM HitTest(POINT point) const;

  DWORD GetStyle() const { return style_; }
  void SetStyle(DWORD style) { style_ = style; }
  void SetFont(CFont* font) { font_ = font; }
  CFont* GetFont() const { return font_; }
  // In the parent's client coordinates.
  void MoveWindow(const RECT& rect) { rect_ = rect; }
  void GetWindowRect(RECT* rect) const { *rect = rect_; }

  // A left click; the tree's own handling selects the item under it, if any.
  virtual void OnLButtonDown(UINT flags, POINT point);

private:
  bool Owns(HTREEITEM item) const;
  std::vector<HTREEITEM> VisibleItems() const;

  std::vector<std::unique_ptr<CTreeItem>> items_;
  HTREEITEM selected_ = nullptr;
  DWORD style_ = 0;
  CFont* font_ = nullptr;
  RECT rect_{};
};

// The IDE framework's tree list window as its model side sees it, headless: the provider
// keeps the items of a tree, top-level ones and the children an item makes when it is first
// expanded, and shows the expanded ones' children as lines under them. Which items are
// expanded is kept by item key, so a tree rebuilt from new items opens where it was open.
// The window hears of changes through numbered update notifications and confirms each when
// it next draws. Rows carry check boxes when the list spec says so; a click on one goes to
// the model. IfUniversalTreeWrapper holds a provider for a window that owns its model.
#pragma once

#include "platform/orvikcore/IfListModel.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

// What one item shows and whether it opens.
class IfTreeItemModel {
public:
  virtual ~IfTreeItemModel() = default;
  virtual bool HasChildren() { return false; }
  // One text and one style per column, the two words of the framework and the check flag.
  virtual void GetCells(std::vector<std::wstring>& texts, std::vector<ListCellStyle>& styles, int32_t (&words)[2],
                        bool& checked) = 0;
  // Makes the children when the item is first expanded; how many it has then.
  virtual size_t CreateChildren() { return 0; }
};

// An item's place in its tree. Line kinds: 0 a top-level item, 1 the last child of its
// parent, 2 any other child; the prefix draws the tree's lines in front of the first cell.
template <class T>
class IfListWindowTreeItem {
public:
  static constexpr int kTopLevel = 0;
  static constexpr int kLastChild = 1;
  static constexpr int kChild = 2;

  IfListWindowTreeItem(T* parent, std::string key, int lineKind)
      : key_(std::move(key)),
        prefix_(parent ? parent->indent_ + (lineKind == kLastChild ? L"`- " : L"|- ") : L""),
        indent_(parent ? parent->indent_ + (lineKind == kLastChild ? L"   " : L"|  ") : L"") {}
  virtual ~IfListWindowTreeItem() = default;
  IfListWindowTreeItem(const IfListWindowTreeItem&) = delete;
  IfListWindowTreeItem& operator=(const IfListWindowTreeItem&) = delete;

  bool IsExpanded() const { return expanded_; }
  const std::string& Key() const { return key_; }
  const std::wstring& Prefix() const { return prefix_; }
  std::vector<std::unique_ptr<T>>& Children() { return children_; }

private:
  template <class>
  friend class IfTreeListWindowProvider;

  bool expanded_ = false;
  bool childrenMade_ = false;
  std::string key_;
  std::wstring prefix_;
  // What the children's prefixes start with.
  std::wstring indent_;
  std::vector<std::unique_ptr<T>> children_;
  // The item's line when it was last shown.
  int64_t line_ = -1;
};

// What every tree provider has, whatever its items: whether its window is shown, the
// numbered updates it sent that window, and the window's lines.
class IfTreeListWindowProviderBase : public IfListWindowProvider, public IfTreeListModel {
public:
  // The update notification that asks the window to re-read its lines.
  static constexpr int kUpdateLines = 3;
  // The list spec's flag that gives the rows check boxes.
  static constexpr int kCheckBoxes = 3;

  IfTreeListModel* GetTreeListModel() override { return this; }
  void ShowWindow(bool shown) override { visible_ = shown; }
  bool IsVisible() const { return visible_; }
  uint64_t LatestIssuedUpdate() const { return latestUpdate_; }
  // The next update's number, then the window told {kind, number, argument}; the window's
  // answer, 0 without one.
  int IssueUpdate(int kind, int64_t argument);
  // The window drew the lines as they were at that update.
  virtual void AcknowledgeUpdate(uint64_t) {}

  // The lines the window shows: top-level items and under each expanded one its children.
  virtual int64_t GetLineCount() = 0;
  // The tree's drawing in front of the line's first cell.
  virtual std::wstring GetLinePrefix(int64_t line) = 0;
  // None when the line cannot be expanded, else whether it is.
  virtual std::optional<bool> GetLineExpanded(int64_t line) = 0;
  virtual void ExpandLine(int64_t line, bool expand) = 0;
  // The line's tooltip; false when it has none.
  virtual bool GetLineToolTip(int64_t line, std::wstring& text) = 0;
  // The line's check box: none unless the list spec's fourth flag gives the rows check
  // boxes, else the item's check flag.
  virtual std::optional<bool> GetLineCheck(int64_t line) = 0;
  // The user clicked the check box of a line that has one; the model decides what follows.
  virtual void ToggleRowCheck(int64_t) {}

  int GetColumnCount() override;
  std::wstring GetCellText(int64_t row, int column) override;

private:
  bool visible_ = false;
  uint64_t latestUpdate_ = 0;
};

template <class T>
class IfTreeListWindowProvider : public IfTreeListWindowProviderBase {
public:
  ~IfTreeListWindowProvider() override = default;

  void DeleteAllItems() {
    items_.clear();
    linesValid_ = false;
  }
  // A new top-level item, expanded when an item of its key was.
  void AddTopItem(std::unique_ptr<T> item) {
    T& added = *item;
    items_.push_back(std::move(item));
    linesValid_ = false;
    Reopen(added);
  }
  // The item's tooltip; 0 when it has none.
  virtual int GetItemToolTip(T&, std::wstring&) { return 0; }

  int64_t GetLineCount() override { return static_cast<int64_t>(Lines().size()); }
  T* ItemAt(int64_t line) {
    const std::vector<T*>& lines = Lines();
    return line >= 0 && static_cast<size_t>(line) < lines.size() ? lines[static_cast<size_t>(line)] : nullptr;
  }
  std::wstring GetLinePrefix(int64_t line) override {
    T* item = ItemAt(line);
    return item ? item->Prefix() : std::wstring();
  }
  std::optional<bool> GetLineExpanded(int64_t line) override {
    T* item = ItemAt(line);
    if (!item || !item->HasChildren())
      return std::nullopt;
    return item->IsExpanded();
  }
  void ExpandLine(int64_t line, bool expand) override {
    T* item = ItemAt(line);
    if (!item || !item->HasChildren())
      return;
    if (expand)
      expandedKeys_.insert(item->Key());
    else
      expandedKeys_.erase(item->Key());
    SetExpanded(*item, expand);
  }
  bool GetLineToolTip(int64_t line, std::wstring& text) override {
    T* item = ItemAt(line);
    return item && GetItemToolTip(*item, text) != 0;
  }
  std::optional<bool> GetLineCheck(int64_t line) override {
    ListSpec spec;
    GetListSpec(spec);
    T* item = ItemAt(line);
    if (!spec.flags[kCheckBoxes] || !item)
      return std::nullopt;
    return CellsOf(*item).checked;
  }
  bool GetRowCells(int64_t line, std::vector<ListCell>& cells) override {
    T* item = ItemAt(line);
    if (!item)
      return false;
    const ItemCells got = CellsOf(*item);
    for (size_t i = 0; i < got.texts.size(); ++i)
      cells.push_back({got.texts[i], i == 0 ? got.words[0] : 0, i == 0 ? got.words[1] : 0,
                       i < got.styles.size() ? got.styles[i] : ListCellStyle{}});
    return true;
  }

  // The tree face: a row is a line; only an expanded line has children.
  int GetChildCount(int64_t parent) override {
    if (parent < 0)
      return static_cast<int>(items_.size());
    T* item = ItemAt(parent);
    return item && item->IsExpanded() ? static_cast<int>(item->Children().size()) : 0;
  }
  int64_t GetChild(int64_t parent, int index) override {
    const std::vector<std::unique_ptr<T>>* siblings = &items_;
    if (parent >= 0) {
      T* item = ItemAt(parent);
      if (!item || !item->IsExpanded())
        return -1;
      siblings = &item->Children();
    }
    if (index < 0 || static_cast<size_t>(index) >= siblings->size())
      return -1;
    Lines();
    return (*siblings)[static_cast<size_t>(index)]->line_;
  }

private:
  struct ItemCells {
    std::vector<std::wstring> texts;
    std::vector<ListCellStyle> styles;
    int32_t words[2] = {0, 0};
    bool checked = false;
  };
  static ItemCells CellsOf(T& item) {
    ItemCells cells;
    item.GetCells(cells.texts, cells.styles, cells.words, cells.checked);
    return cells;
  }

  // The items in line order, each told its line; made again only after the tree changed, so
  // a window reading every line does not walk the tree per line. Walked with a stack, so a
  // deep tree does not deepen the call.
  const std::vector<T*>& Lines() {
    if (linesValid_)
      return lines_;
    lines_.clear();
    std::vector<T*> pending;
    for (auto it = items_.rbegin(); it != items_.rend(); ++it)
      pending.push_back(it->get());
    while (!pending.empty()) {
      T* item = pending.back();
      pending.pop_back();
      item->line_ = static_cast<int64_t>(lines_.size());
      lines_.push_back(item);
      if (item->IsExpanded())
        for (auto it = item->Children().rbegin(); it != item->Children().rend(); ++it)
          pending.push_back(it->get());
    }
    linesValid_ = true;
    return lines_;
  }

  void SetExpanded(T& item, bool expand) {
    if (expand && !item.childrenMade_) {
      item.childrenMade_ = true;
      item.CreateChildren();
    }
    item.expanded_ = expand;
    linesValid_ = false;
  }

  // The item and its children made on the way open as the remembered keys say.
  void Reopen(T& top) {
    std::vector<T*> pending{&top};
    while (!pending.empty()) {
      T* item = pending.back();
      pending.pop_back();
      if (!item->HasChildren() || !expandedKeys_.count(item->Key()))
        continue;
      SetExpanded(*item, true);
      for (const std::unique_ptr<T>& child : item->Children())
        pending.push_back(child.get());
    }
  }

  std::vector<std::unique_ptr<T>> items_;
  std::set<std::string> expandedKeys_;
  std::vector<T*> lines_;
  bool linesValid_ = false;
};

template <class T>
using IfUniversalTreeWrapper = IfUniversalWrapper<T>;

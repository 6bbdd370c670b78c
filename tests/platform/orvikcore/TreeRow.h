// A tree item for the tree provider's tests: named by its key, with as many children as it
// was made with (each with `grandchildren_` of its own), and a check flag the test sets.
#pragma once

#include "platform/orvikcore/IfTreeListWindowProvider.h"

#include <memory>
#include <string>
#include <vector>

class Row : public IfListWindowTreeItem<Row>, public IfTreeItemModel {
public:
  Row(Row* parent, std::string key, int lineKind, int children)
      : IfListWindowTreeItem<Row>(parent, std::move(key), lineKind), children_(children) {}
  bool HasChildren() override { return children_ > 0; }
  void GetCells(std::vector<std::wstring>& texts, std::vector<ListCellStyle>& styles, int32_t (&)[2],
                bool& checked) override {
    texts.push_back(std::wstring(Key().begin(), Key().end()));
    styles.emplace_back();
    checked = checked_;
  }
  size_t CreateChildren() override {
    for (int i = 0; i < children_; ++i)
      Children().push_back(std::make_unique<Row>(this, Key() + "/" + std::to_string(i),
                                                 i + 1 == children_ ? kLastChild : kChild, grandchildren_));
    return Children().size();
  }
  bool checked_ = true;
  int grandchildren_ = 0;

private:
  int children_;
};

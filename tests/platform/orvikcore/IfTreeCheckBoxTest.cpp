// Check boxes in tree rows: a line has one only while the list spec gives the rows check
// boxes, it shows its item's flag wherever the line is (children included), and a click
// reaches the model with the line the user saw.
#include "platform/orvikcore/IfTreeListWindowProvider.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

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
      Children().push_back(
          std::make_unique<Row>(this, Key() + "/" + std::to_string(i), i + 1 == children_ ? kLastChild : kChild, 0));
    return Children().size();
  }
  bool checked_ = true;

private:
  int children_;
};

class CheckedTree : public IfTreeListWindowProvider<Row> {
public:
  void GetListSpec(ListSpec& spec) override { spec.flags[kCheckBoxes] = checkBoxes; }
  void ToggleRowCheck(int64_t line) override {
    Row* row = ItemAt(line);
    clicked.push_back(row ? row->Key() : "?");
    if (row)
      row->checked_ = !row->checked_;
  }
  void GetContextMenu(std::vector<MenuItem>&) override {}
  bool checkBoxes = true;
  std::vector<std::string> clicked;
};

std::vector<std::optional<bool>> Checks(CheckedTree& tree) {
  std::vector<std::optional<bool>> checks;
  for (int64_t line = 0; line < tree.GetLineCount(); ++line)
    checks.push_back(tree.GetLineCheck(line));
  return checks;
}

TEST(IfTreeCheckBoxTest, LinesShowTheirItemsFlagOnlyWhileTheListHasCheckBoxes) {
  CheckedTree tree;
  tree.AddTopItem(std::make_unique<Row>(nullptr, "a", Row::kTopLevel, 2));
  tree.AddTopItem(std::make_unique<Row>(nullptr, "b", Row::kTopLevel, 0));
  tree.ExpandLine(0, true);
  ASSERT_EQ(4, tree.GetLineCount());  // a, a/0, a/1, b
  tree.ItemAt(2)->checked_ = false;
  EXPECT_EQ((std::vector<std::optional<bool>>{true, true, false, true}), Checks(tree));
  EXPECT_EQ(std::nullopt, tree.GetLineCheck(4)) << "past the last line";

  tree.checkBoxes = false;
  EXPECT_EQ((std::vector<std::optional<bool>>(4, std::nullopt)), Checks(tree));
}

TEST(IfTreeCheckBoxTest, AClickTogglesTheLineTheUserSaw) {
  CheckedTree tree;
  tree.AddTopItem(std::make_unique<Row>(nullptr, "a", Row::kTopLevel, 2));
  tree.AddTopItem(std::make_unique<Row>(nullptr, "b", Row::kTopLevel, 0));
  tree.ExpandLine(0, true);
  IfTreeListWindowProviderBase& face = tree;
  face.ToggleRowCheck(3);
  face.ToggleRowCheck(2);
  tree.ExpandLine(0, false);
  face.ToggleRowCheck(1);  // "b" is the second line now
  EXPECT_EQ((std::vector<std::string>{"b", "a/1", "b"}), tree.clicked);
  EXPECT_EQ((std::vector<std::optional<bool>>{true, true}), Checks(tree));
  tree.ExpandLine(0, true);
  EXPECT_EQ(false, tree.GetLineCheck(2));
}

}  // namespace

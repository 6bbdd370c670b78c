// Check boxes in tree rows: a line has one only while the list spec gives the rows check
// boxes, it shows its item's flag wherever the line is (children included), and a click
// reaches the model with the line the user saw.
#include "platform/orvikcore/IfTreeListWindowProvider.h"
#include "tests/platform/orvikcore/TreeRow.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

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

// The lines of a tree provider and their children as the tree face numbers them, after each
// change a window makes or a rebuild brings: the lines are kept between changes, so every
// change must show in the next answer.
#include "platform/orvikcore/IfTreeListWindowProvider.h"
#include "tests/platform/orvikcore/TreeRow.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

class Tree : public IfTreeListWindowProvider<Row> {
public:
  void GetListSpec(ListSpec&) override {}
  void GetContextMenu(std::vector<MenuItem>&) override {}

  // "a" with two children, the second of which has one; "b" with none.
  void Build() {
    DeleteAllItems();
    auto a = std::make_unique<Row>(nullptr, "a", Row::kTopLevel, 2);
    a->grandchildren_ = 1;
    AddTopItem(std::move(a));
    AddTopItem(std::make_unique<Row>(nullptr, "b", Row::kTopLevel, 0));
  }
  std::vector<std::string> Keys() {
    std::vector<std::string> keys;
    for (int64_t line = 0; line < GetLineCount(); ++line)
      keys.push_back(ItemAt(line)->Key());
    return keys;
  }
  std::vector<int64_t> ChildLines(int64_t parent) {
    std::vector<int64_t> lines;
    for (int i = 0; i < GetChildCount(parent); ++i)
      lines.push_back(GetChild(parent, i));
    return lines;
  }
};

TEST(IfTreeLinesTest, LinesAndTheirChildrenFollowEveryChange) {
  struct Step {
    const char* what;
    std::function<void(Tree&)> change;
    std::vector<std::string> keys;
    std::vector<int64_t> top;
    int64_t parent;
    std::vector<int64_t> children;
  };
  const Step steps[] = {
      {"built", [](Tree& tree) { tree.Build(); }, {"a", "b"}, {0, 1}, 0, {}},
      {"a opened", [](Tree& tree) { tree.ExpandLine(0, true); }, {"a", "a/0", "a/1", "b"}, {0, 3}, 0, {1, 2}},
      {"a/1 opened", [](Tree& tree) { tree.ExpandLine(2, true); }, {"a", "a/0", "a/1", "a/1/0", "b"}, {0, 4}, 2,
       {3}},
      {"rebuilt open", [](Tree& tree) { tree.Build(); }, {"a", "a/0", "a/1", "a/1/0", "b"}, {0, 4}, 0, {1, 2}},
      {"a closed", [](Tree& tree) { tree.ExpandLine(0, false); }, {"a", "b"}, {0, 1}, 0, {}},
      {"emptied", [](Tree& tree) { tree.DeleteAllItems(); }, {}, {}, 0, {}},
  };
  Tree tree;
  for (const Step& step : steps) {
    step.change(tree);
    EXPECT_EQ(tree.Keys(), step.keys) << step.what;
    EXPECT_EQ(tree.ChildLines(-1), step.top) << step.what;
    EXPECT_EQ(tree.ChildLines(step.parent), step.children) << step.what;
  }
  EXPECT_EQ(tree.ItemAt(0), nullptr);
  EXPECT_EQ(tree.GetChild(-1, 0), -1);
}

}  // namespace

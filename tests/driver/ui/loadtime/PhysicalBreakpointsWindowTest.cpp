// The Breakpoint Usage window over the request registry: the tree of physical breakpoints
// with the requests under each, its tooltips, and when it is rebuilt: only when its window
// confirms an update while the target is stopped, and never while the window is hidden.
#include "driver/ui/loadtime/DbuPhysicalBreakpointsWindow.h"
#include "driver/protocol/frontend/DbgListWindows.h"
#include "driver/ui/breakpoints/DbpCategories.h"
#include "driver/ui/loadtime/DbuBreakpointWindows.h"
#include "platform/orvikcore/IfIdleChore.h"
#include "platform/orvikcore/IfListWindows.h"
#include "platform/orvikcore/IfRunMode.h"
#include "platform/orvikcore/IfText.h"
#include "tests/driver/ui/breakpoints/ArmedProgramTest.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

using testing::ElementsAre;
using testing::IsEmpty;

namespace {

constexpr IfListModel2::Color kGrey = 0x808080;

class PhysicalBreakpointsWindowTest : public ArmedProgramTest {
protected:
  void SetUp() override {
    ArmedProgramTest::SetUp();
    code.emplace();
  }
  void TearDown() override {
    window.reset();
    for (DkUserBreakpointBase* breakpoint : made)
      code->DeleteBreakpoint(breakpoint);
    code.reset();
    ArmedProgramTest::TearDown();
  }
  void Add(const char* location) {
    DkUserBreakpointBase* breakpoint = code->CreateBreakpoint(MakeUle(location, DkZone(0), 0), kBreakCode);
    ASSERT_NE(breakpoint, nullptr);
    ASSERT_TRUE(breakpoint->SetEnabled(true));
    made.push_back(breakpoint);
  }
  void Open(bool shown) {
    window = std::make_unique<IfListWindow2>(
        "PHYSBPWIN", new IfUniversalTreeWrapper<DbuPhysicalBreakpointsWindow>(new DbuPhysicalBreakpointsWindow));
    Tree().ShowWindow(shown);
  }
  DbuPhysicalBreakpointsWindow& Tree() {
    return *static_cast<DbuPhysicalBreakpointsWindow*>(window->GetModel()->RealModel());
  }
  // Each line as its prefix, then its cells joined by "|".
  std::vector<std::string> Lines() {
    std::vector<std::string> lines;
    for (int64_t line = 0; line < Tree().GetLineCount(); ++line) {
      std::vector<ListCell> cells;
      EXPECT_TRUE(Tree().GetRowCells(line, cells));
      std::string text = IfU2M(Tree().GetLinePrefix(line));
      for (const ListCell& cell : cells)
        text += IfU2M(cell.text) + "|";
      lines.push_back(text);
    }
    return lines;
  }
  IfListModel2::Color TextColour(int64_t line) {
    std::vector<ListCell> cells;
    Tree().GetRowCells(line, cells);
    return cells.at(1).style.color2;
  }
  std::wstring ToolTip(int64_t line) {
    std::wstring text = L"unset";
    EXPECT_TRUE(Tree().GetLineToolTip(line, text));
    return text;
  }
  // The GUI goes idle, then the window draws.
  void Idle() {
    IfRunIdleChores();
    window->Draw();
  }

  std::optional<Dbp::CodeWithSizeCategory> code;
  std::vector<DkUserBreakpointBase*> made;
  std::unique_ptr<IfListWindow2> window;
};

TEST_F(PhysicalBreakpointsWindowTest, ThreeRequestsOfOnePhysicalBreakpointAreItsChildren) {
  Open(true);
  EXPECT_EQ(Tree().GetLineCount(), 0) << "no physical breakpoints";
  std::string tag;
  EXPECT_TRUE(Tree().GetHelpTag(tag));
  EXPECT_EQ(tag, "DBU_DLG_PHYSICAL_BREAKPOINTS");
  std::vector<ListCell> columns;
  EXPECT_EQ(Tree().GetColumns(columns), 2);
  EXPECT_EQ(columns[0].text + L"/" + columns[1].text, L"#/Breakpoint");
  EXPECT_EQ(columns[0].word0 + columns[1].word0, 460);

  Add("bump");
  Add("bump");
  Add("bump");
  Add("main");
  Idle();
  ASSERT_EQ(Tree().GetLineCount(), 2);
  const std::vector<std::string> top = Lines();
  EXPECT_THAT(top[0], testing::StartsWith("3|"));
  EXPECT_THAT(top[1], testing::StartsWith("1|"));
  EXPECT_EQ(Tree().GetLineExpanded(0), false);
  const std::wstring tip = ToolTip(0);
  EXPECT_EQ(std::count(tip.begin(), tip.end(), L'\n'), 2) << IfU2M(tip);
  EXPECT_NE(tip.back(), L'\n');

  Tree().ExpandLine(0, true);
  const std::vector<std::string> open = Lines();
  ASSERT_EQ(open.size(), 5u);
  for (size_t child = 1; child <= 3; ++child) {
    EXPECT_THAT(open[child], testing::StartsWith(child == 3 ? "`- |" : "|- |")) << "no count on a request";
    EXPECT_EQ(Tree().GetLineExpanded(static_cast<int64_t>(child)), std::nullopt);
    EXPECT_EQ(ToolTip(static_cast<int64_t>(child)), L"");
  }
  EXPECT_EQ(IfM2U(open[1].substr(4, open[1].size() - 5)), tip.substr(0, tip.find(L'\n')));
  EXPECT_EQ(open[4], top[1]);
  EXPECT_EQ(Tree().GetChildCount(-1), 2);
  EXPECT_EQ(Tree().GetChildCount(0), 3);
  EXPECT_EQ(Tree().GetChild(-1, 1), 4);

  // A rebuild makes new items; the open one opens again by its key.
  Add("bump");
  Idle();
  ASSERT_EQ(Tree().GetLineCount(), 6);
  EXPECT_THAT(Lines()[0], testing::StartsWith("4|"));
  EXPECT_EQ(Tree().GetLineExpanded(0), true);
}

TEST_F(PhysicalBreakpointsWindowTest, WhileTheTargetRunsTheTreeStaysAsItWasDrawnGrey) {
  Add("bump");
  Open(true);
  ASSERT_EQ(Tree().GetLineCount(), 1);
  EXPECT_NE(TextColour(0), kGrey);
  kernel.Notify(1);
  Add("main");
  Idle();
  EXPECT_EQ(Tree().GetLineCount(), 1) << "not rebuilt while the target runs";
  EXPECT_EQ(TextColour(0), kGrey);
  EXPECT_THAT(window->Updates(), ElementsAre("tree 1")) << "the grey lines are redrawn";
  kernel.Notify(0);
  Idle();
  EXPECT_EQ(Tree().GetLineCount(), 2);
  EXPECT_NE(TextColour(0), kGrey);
  EXPECT_NE(TextColour(1), kGrey);
}

TEST_F(PhysicalBreakpointsWindowTest, AHiddenWindowIsNotRefreshedUntilItIsShownAndAsked) {
  Add("bump");
  Open(false);
  Add("main");
  kernel.Notify(9);
  Idle();
  EXPECT_EQ(Tree().GetLineCount(), 1) << "the state at construction";
  EXPECT_THAT(window->Updates(), IsEmpty());
  Tree().ShowWindow(true);
  Idle();
  EXPECT_EQ(Tree().GetLineCount(), 1) << "the requests made while hidden are gone";
  kernel.Notify(9);
  Idle();
  EXPECT_EQ(Tree().GetLineCount(), 2);
  // An update the window did not confirm last rebuilds nothing.
  Add("calls");
  kernel.Notify(9);
  IfRunIdleChores();
  Tree().AcknowledgeUpdate(Tree().LatestIssuedUpdate() - 1);
  EXPECT_EQ(Tree().GetLineCount(), 2);
}

TEST_F(PhysicalBreakpointsWindowTest, TheFrontEndsModelIsTheTree) {
  platform::orvikcore::SetUsingMode(platform::orvikcore::UsingMode::Eclipse);
  RegisterBreakpointWindows();
  Add("bump");
  std::unique_ptr<IfListModel2> model(CreateListModel("PHYSBPWIN"));
  ASSERT_NE(model, nullptr);
  ASSERT_NE(model->GetTreeListModel(), nullptr);
  EXPECT_EQ(model->GetTreeListModel()->GetChildCount(-1), 1);
  EXPECT_EQ(model->GetFlatListModel(), nullptr);
  platform::orvikcore::SetUsingMode(platform::orvikcore::UsingMode::Batch);
}

}  // namespace

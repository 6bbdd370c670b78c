// Browsing the trace: the kernel shows the machine as at the selected row, the keys move
// by rows in the trace list, the other list follows, and a run or a reload ends it.
#include "driver/framework/DkNotify.h"
#include "driver/ui/trace/DbuTraceListWindows.h"
#include "tests/driver/ui/trace/TraceProgramFixture.h"

#include <gmock/gmock.h>

namespace {

constexpr int kKeyDown = 1;
constexpr int kKeyUp = 0;

class TraceBrowsingTest : public TraceProgramTest {
protected:
  static DbuTraceWindowBase& Open(const std::string& name) {
    auto* window = dynamic_cast<IfListWindow2*>(IfDesktop::Instance().CreateWnd(name, true));
    auto& model = *dynamic_cast<DbuTraceWindowBase*>(window->GetModel());
    model.GetRowCount();
    return model;
  }
  // The row of each list line, with "*" on a row's own line.
  std::vector<std::string> Rows() {
    std::vector<std::string> rows;
    for (uint64_t line = 0; line < provider->GetListLineCount(); ++line) {
      std::vector<std::string> cells;
      TraceLineInfo info;
      provider->GetListLine(line, cells, info);
      rows.push_back(std::to_string(info.row) + (info.isRowLine ? "*" : ""));
    }
    return rows;
  }
  static int64_t Selected(DbuTraceWindowBase& model) { return model.GetWindow()->GetSelection(); }
};

TEST_F(TraceBrowsingTest, DownAndUpMoveByRowsOntoTheirOwnLines) {
  DispatchKernelNotification(7);
  Run({0x80fb, 0x8103, 0x810b, 0x810e});
  DbuTraceWindowBase& trace = Open("Driver-Trace");
  DbuTraceWindowBase& calls = Open("Function-Trace");
  // Each row follows the line of its statement.
  ASSERT_THAT(Rows(), testing::ElementsAre("0", "0*", "1", "1*", "2", "2*", "3", "3*"));
  EXPECT_FALSE(trace.CanBrowse()) << "nothing selected";
  trace.Click(1, 0, 0);
  trace.KeyNavigate(kKeyDown, 0, 0, 0);
  EXPECT_EQ(Selected(trace), 2) << "without browsing a line at a time";
  trace.Click(1, 0, 0);
  trace.DoubleClick(1, 0);
  ASSERT_TRUE(trace.IsBrowsing());
  const int shown = CountCalls("176 ");
  EXPECT_GE(shown, 1) << "the kernel shows the browsed row";
  trace.KeyNavigate(kKeyDown, 0, 0, 0);
  EXPECT_EQ(Selected(trace), 3) << "onto row 1's own line";
  trace.KeyNavigate(kKeyDown, 0, 0, 0);
  EXPECT_EQ(Selected(trace), 5);
  trace.KeyNavigate(kKeyUp, 0, 0, 0);
  EXPECT_EQ(Selected(trace), 3);
  EXPECT_GT(CountCalls("176 "), shown) << "each move shows its row";
  EXPECT_EQ(calls.IsBrowsing(), true) << "browse mode is the provider's";

  trace.KeyNavigate(kKeyDown, 0, 0, 0);
  trace.KeyNavigate(kKeyDown, 0, 0, 0);
  trace.KeyNavigate(kKeyDown, 0, 0, 0);
  EXPECT_EQ(Selected(trace), 7) << "the last row stays";

  // A run ends browsing and shows the machine as it is.
  const int beforeRun = CountCalls("176 ");
  DispatchKernelNotification(1);
  EXPECT_FALSE(provider->IsBrowsing());
  EXPECT_EQ(CountCalls("176 "), beforeRun + 1);

  trace.DoubleClick(3, 0);
  ASSERT_TRUE(provider->IsBrowsing());
  DispatchKernelNotification(2);
  EXPECT_FALSE(provider->IsBrowsing()) << "a reload ends browsing";
  EXPECT_EQ(provider->GetRowCount(), 0u);
}

}  // namespace

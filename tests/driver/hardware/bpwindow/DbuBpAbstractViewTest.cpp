// The Breakpoints window's model on the hardware family's categories: its entries in the
// kernel's order with the current stop's marks, the change watch (a description changed,
// the current breakpoints changed, once a second at most), event 9, and the changes it
// makes through descriptors.
#include "driver/hardware/bpwindow/DbuBpAbstractView.h"

#include "driver/ui/breakpoints/DbuBreakpoints.h"
#include "tests/driver/hardware/bpwindow/BreakpointFamilyTest.h"

#include <gmock/gmock.h>

#include <algorithm>

namespace {

using ::testing::ElementsAre;

// Counts the notices and ignores their content, so a test can tell one notice from two.
class Listener : public DbuBpAbstractView::Handler {
public:
  int told = 0;
  void OnSubjectEvent(const void*, const DbuBpAbstractViewEvent&) override { ++told; }
};

class DbuBpAbstractViewTest : public BreakpointFamilyTest {
protected:
  // Rebuilds before reading, so the rows show the present state. A row is a two-character mark,
  // the state and the text: a disabled breakpoint of the current stop starts with "* off ".
  std::vector<std::string> Rows(DbuBpAbstractView& model) {
    model.Rebuild();
    std::vector<std::string> rows;
    for (const DbuBpAbstractView::Entry& entry : model.Entries())
      rows.push_back((entry.current ? "* " : "  ") + std::string(entry.descriptor->IsEnabled() ? "on " : "off ") +
                     entry.descriptor->GetText());
    return rows;
  }
};

TEST_F(DbuBpAbstractViewTest, EntriesFollowTheKernelsOrderAndMarkTheCurrentStop) {
  // The data breakpoint is made first on purpose, so that its place at the end shows the sorting
  // by category.
  AddData("x");
  AddCode("bump");
  AddCode("main", false);
  DbuBpAbstractView model(clock);
  const std::vector<std::string> before = Rows(model);
  ASSERT_EQ(before.size(), 3u);
  // Categories in the kernel's order: code before data, whatever the creation order.
  EXPECT_EQ(model.Entries()[0].category, Dbu::CodeBpCategory::Instance());
  EXPECT_EQ(model.Entries()[2].category, Dbu::DataBpCategory::Instance());
  EXPECT_EQ(before[0].substr(0, 5), "  on ");
  EXPECT_EQ(before[1].substr(0, 6), "  off ");

  // Index 1 among the code breakpoints is "main", the disabled one. The mark follows the recorded
  // id alone, and the next Rows call picks it up through its rebuild.
  RecordDbuHitId(ListCategoryBreakpoints(Dbu::CodeBpCategory::Instance()).at(1)->GetId());
  const std::vector<std::string> after = Rows(model);
  EXPECT_EQ(after[0][0], ' ');
  EXPECT_EQ(after[1][0], '*');
  EXPECT_EQ(after[2][0], ' ');
}

TEST_F(DbuBpAbstractViewTest, TheWatchTellsOfChangedTextsAndCurrentBreakpointsOncePerSecond) {
  AddCode("bump");
  DbuBpAbstractView model(clock);
  Listener listener;
  model.Listen(&listener);
  model.Rebuild();

  IfRunIdleChores();
  EXPECT_EQ(listener.told, 0) << "nothing changed";
  // The clock still stands at 100, so the chore runs but the watch must not compare yet. At 101 it
  // does, and finds the changed text.
  SetFirstCondition("x == 3");
  IfRunIdleChores();
  EXPECT_EQ(listener.told, 0) << "not a second since the last check";
  now += 1;
  IfRunIdleChores();
  EXPECT_EQ(listener.told, 1) << "the description changed";
  // Takes the new text in as the state to compare with, so the next notice can only be due to the
  // recorded hit.
  model.Rebuild();

  RecordDbuHitId(ListAllBreakpoints().at(0)->GetId());
  now += 1;
  IfRunIdleChores();
  EXPECT_EQ(listener.told, 2) << "the current breakpoints changed";
  // There is no rebuild before this check. The watch has kept the list of current breakpoints it
  // compared last, so the same hit is not told twice.
  now += 1;
  IfRunIdleChores();
  EXPECT_EQ(listener.told, 2) << "the copied list is the cache";

  // The watch looks at the descriptions it knows and at the current breakpoints. An added one
  // changes neither, so only event 9 brings it to the handlers.
  AddCode("main");
  now += 1;
  IfRunIdleChores();
  EXPECT_EQ(listener.told, 2) << "a new breakpoint waits for event 9";
  DispatchKernelNotification(9);
  EXPECT_EQ(listener.told, 3);
  DispatchKernelNotification(8);
  EXPECT_EQ(listener.told, 3);
  // The listener is declared after the model and so is destroyed first. It has to be taken off
  // before that.
  model.Unlisten(&listener);
}

TEST_F(DbuBpAbstractViewTest, TheWatchComparesAgainstTheMarksOfTheLastRebuild) {
  AddCode("bump");
  // The hit is recorded before the model exists. If the rebuild did not keep it as the state to
  // compare with, the first check would see one current breakpoint against none and tell of a
  // change.
  RecordDbuHitId(ListAllBreakpoints().at(0)->GetId());
  DbuBpAbstractView model(clock);
  Listener listener;
  model.Listen(&listener);
  model.Rebuild();
  now += 1;
  IfRunIdleChores();
  EXPECT_EQ(listener.told, 0) << "the rebuild already marked the current stop";
  model.Unlisten(&listener);
}

TEST_F(DbuBpAbstractViewTest, HandlersOfTheModelAreToldUntilTheyGo) {
  DbuBpAbstractView model(clock);
  // Both models hear event 9, but each listener must be told once, by the model it was registered
  // with.
  DbuBpAbstractView other(clock);
  Listener first, second;
  model.Listen(&first);
  other.Listen(&second);
  DispatchKernelNotification(9);
  EXPECT_EQ(first.told, 1);
  EXPECT_EQ(second.told, 1);
  model.Unlisten(&first);
  DispatchKernelNotification(9);
  EXPECT_EQ(first.told, 1);
  EXPECT_TRUE(GeSubjectEvent<DbuBpAbstractViewEvent>::HasRegistry());
  other.Unlisten(&second);
  EXPECT_FALSE(GeSubjectEvent<DbuBpAbstractViewEvent>::HasRegistry()) << "gone with the last handler";
}

TEST_F(DbuBpAbstractViewTest, ChangesThroughDescriptorsReachTheBreakpointsAndAskOneRefresh) {
  AddCode("bump");
  AddCode("main", false);
  AddData("x");
  DbuBpAbstractView model(clock);
  // The states come in the kernel's order: bump, main, x.
  auto enabled = [&] {
    std::vector<bool> states;
    for (DkUserBreakpointBase* breakpoint : ListAllBreakpoints())
      states.push_back(breakpoint->IsEnabled());
    return states;
  };
  // Counts all requests for event 9 so far, so the cases compare the count before and after a
  // change.
  auto refreshes = [&] {
    const std::vector<int> requests = kernel.Requests();
    return std::count(requests.begin(), requests.end(), 9);
  };
  // The cases build on each other and must keep their order. The start is on, off, on. The first
  // case enables main, the second finds both already enabled, the third turns all three off, and
  // the last turns bump and x on again and leaves main off.
  const struct {
    std::vector<std::size_t> indices;  // empty: all
    bool enabled;
    std::vector<bool> after;
    long refreshes;
  } cases[] = {
      {{1}, true, {true, true, true}, 1},
      {{0, 1}, true, {true, true, true}, 0},  // nothing to change, nothing asked
      {{}, false, {false, false, false}, 1},
      {{0, 2}, true, {true, false, true}, 1},
  };
  for (const auto& c : cases) {
    model.Rebuild();
    const long before = refreshes();
    if (c.indices.empty())
      model.SetAllEnabled(c.enabled);
    else
      model.SetEnabled(c.indices, c.enabled);
    EXPECT_EQ(enabled(), c.after) << c.indices.size() << c.enabled;
    EXPECT_EQ(refreshes() - before, c.refreshes) << c.indices.size() << c.enabled;
  }

  model.Rebuild();
  const long before = refreshes();
  // The indices refer to the entries of the last rebuild, here bump and x. Two deletions still ask
  // for a single refresh.
  model.Delete({0, 2});
  EXPECT_EQ(refreshes() - before, 1);
  model.Rebuild();
  ASSERT_EQ(model.Entries().size(), 1u);
  EXPECT_EQ(model.Entries()[0].descriptor->location, "main");
  // The remaining "main" is disabled and has no break in the target either, so the count must be
  // zero.
  EXPECT_EQ(fake.placed.size(), 0u) << "the deleted breakpoints' breaks are out";
}

}  // namespace

// The full profilers' clocks (recursion, suspension, unwinding), their texts, the
// registry's ids and snapshots, and the profiling clock.
#include "driver/ui/profiling/DbuCallsProfiling.h"
#include "driver/ui/profiling/DbuProfiler.h"
#include "driver/ui/profiling/DbuProfilerLess.h"
#include "tests/driver/ui/profiling/ProfilingFixture.h"

#include <gmock/gmock.h>

#include <memory>
#include <sstream>

using profiling_test::kF;
using profiling_test::kG;
using profiling_test::kMain;
using testing::ElementsAre;

namespace {

// Drives full profilers by hand with made-up times and checks the figures that come out. A call is
// fed in a fixed order: the caller is suspended, the callee entered, and the caller told of its
// callee; a return leaves the callee, tells the caller, then resumes it. Other tests go through
// the shared registry, call stack and clock, which outlive a single profiler, so tests that
// register profilers delete them again at their end. The rest check name lookup, cell and table
// texts, and the sort orders of the window's columns.
struct ProfilerTest : profiling_test::ProfilingTest {};

TEST_F(ProfilerTest, RecursionCountsTheOuterActivationOnceInTheAccumulatedTime) {
  ProfiledFunction& f = Function(kF);
  DbuFullProfiler profiler(f);
  profiler.Enter(0);
  profiler.Suspend(10);
  // The second Enter comes before any Leave, so two activations of the same function are open from
  // 10 to 30.
  profiler.Enter(10);
  profiler.CalleeEntered(&f, 10);
  profiler.Leave(30);
  profiler.CalleeLeft(&f, 30);
  profiler.Resume(30);
  profiler.Leave(40);
  profiler.Update(40);
  EXPECT_EQ(2u, profiler.GetCallCount());
  // Flat time covers both activations: 0 to 10, 10 to 30 and 30 to 40.
  EXPECT_EQ(40u, profiler.GetFlatTime());
  // Only the outer activation's own time counts here, 0 to 10 and 30 to 40; the inner 20 is booked
  // under f as its own callee.
  EXPECT_EQ(20u, profiler.OuterSelfTime());
  uint64_t calls = 0;
  uint64_t time = 0;
  ASSERT_EQ(1, profiler.GetCalleeCount());
  EXPECT_EQ(&f, profiler.GetCallee(0, calls, time));
  EXPECT_EQ(1u, calls);
  EXPECT_EQ(20u, time);
  // Outer self time 20 plus callee time 20. Adding the callee's 20 to the flat 40 would count the
  // inner run twice and give 60.
  EXPECT_EQ(40u, profiler.GetAccTime());
  EXPECT_EQ(0, profiler.Activations());
}

TEST_F(ProfilerTest, UnwindingClosesEveryActivationAtTheClocksLastTime) {
  CreateFullProfilers();
  DbuFullProfiler* root = GetRootProfiler();
  DbuFullProfiler* main = Function(kMain).profiler;
  DbuFullProfiler* f = Function(kF).profiler;
  DbuFullProfiler* g = Function(kG).profiler;
  // root -> main at 10 -> f at 20 -> g at 30, unwound at 100.
  DbuFullProfiler* chain[] = {root, main, f, g};
  for (int i = 1; i < 4; ++i) {
    chain[i - 1]->Suspend(i * 10);
    chain[i]->Enter(i * 10);
    chain[i - 1]->CalleeEntered(&chain[i]->Function(), i * 10);
    PushCall(chain[i], i);
  }
  // UnwindCallStack takes no time argument, so this value is the moment at which the open calls
  // end.
  SetProfilingLast(100);
  UnwindCallStack();
  EXPECT_EQ(70u, g->GetFlatTime());
  EXPECT_EQ(10u, f->GetFlatTime());
  EXPECT_EQ(10u, main->GetFlatTime());
  // Callee totals run from each entry to the unwinding: 100 - 10 for main, 100 - 20 for f, 100 -
  // 30 for g.
  EXPECT_EQ(90u, root->Callee(&main->Function())->total);
  EXPECT_EQ(80u, main->Callee(&f->Function())->total);
  EXPECT_EQ(70u, f->Callee(&g->Function())->total);
  for (DbuFullProfiler* profiler : {main, f, g})
    EXPECT_EQ(0, profiler->Activations()) << profiler->GetName();
  int32_t depth = -1;
  EXPECT_EQ(root, TopCall(&depth));
  EXPECT_EQ(0, depth);
  // The root is not closed but runs again, from the moment of unwinding.
  EXPECT_EQ(100u, root->RunStart());
  DeleteAllProfilers();
}

TEST_F(ProfilerTest, ASnapshotOfARunningFunctionGrowsOnlyTheSnapshot) {
  DbuFullProfiler* main = new DbuFullProfiler(Function(kMain));
  RegisterProfiler(main);
  main->Enter(10);
  AdvanceProfilingTime(50);
  // A second round would show a figure above 40 if the first snapshot had added the open run to
  // the live profiler.
  for (int round = 0; round < 2; ++round) {
    std::vector<DbuProfiler*> snapshot;
    SnapshotProfilers(snapshot);
    ASSERT_EQ(1u, snapshot.size());
    // The snapshot's clones belong to the caller, so each round frees its own.
    std::unique_ptr<DbuProfiler> clone(snapshot[0]);
    EXPECT_EQ(40u, clone->GetFlatTime()) << round;
    EXPECT_EQ(0u, main->GetFlatTime()) << round;
  }
  DeleteAllProfilers();
}

TEST_F(ProfilerTest, TheClockAddsOnlyForwardTime) {
  AdvanceProfilingTime(100);
  // A step back adds nothing to the total but still moves the last time to 40, so the later 60
  // adds 20, not 0.
  AdvanceProfilingTime(40);
  EXPECT_EQ(100u, GetProfilingTotal());
  EXPECT_EQ(40u, GetProfilingLast());
  AdvanceProfilingTime(60);
  EXPECT_EQ(120u, GetProfilingTotal());
}

TEST_F(ProfilerTest, ClonesKeepTheirIdAndIdsRestartAfterDeletingAll) {
  for (uint32_t address : {kMain, kF})
    RegisterProfiler(new DbuFullProfiler(Function(address)));
  std::vector<DbuProfiler*> live;
  CopyProfilerList(live);
  ASSERT_EQ(2u, live.size());
  std::unique_ptr<DbuProfiler> clone(live[1]->Clone());
  // Ids count up from 0 in order of registration: main has 0 and f has 1.
  EXPECT_EQ(1, clone->id);
  EXPECT_EQ("f", clone->GetName());
  EXPECT_EQ(nullptr, GetRootProfiler()) << "a clone never becomes the root";
  DeleteAllProfilers();
  auto* again = new DbuFullProfiler(Function(kG));
  RegisterProfiler(again);
  EXPECT_EQ(0, again->id);
  DeleteAllProfilers();
  // Deleting the profilers also clears the function's pointer to its own, so no dangling pointer
  // stays in the table.
  EXPECT_EQ(nullptr, Function(kG).profiler);
}

TEST_F(ProfilerTest, TheFunctionListEndsWithOther) {
  std::vector<ProfiledFunction*> functions;
  ListProfiledFunctions(functions);
  std::vector<std::string> names;
  for (const ProfiledFunction* function : functions)
    names.push_back(function->keyName);
  // h has no location and is listed all the same; only lookups by address cannot reach it.
  EXPECT_THAT(names, ElementsAre("main", "f", "g", "h", "<Other>"));
  EXPECT_EQ(GetOtherFunction(), functions.back());
  // This lookup matches start addresses exactly, while FindFunctionContaining also accepts an
  // address past the start, such as 0x8015 for f at 0x8010.
  EXPECT_EQ(nullptr, FindFunctionAtAddress(kMain + 1));
  EXPECT_EQ(&Function(kF), FindFunctionContaining(kF + 5));
  EXPECT_EQ(nullptr, FindFunctionContaining(kMain - 1));
}

// A total of 0 gives a dash instead of a division, even for 0 of 0. Values below ten are padded
// with a space so that the decimal points line up.
TEST(FormatPercent, Cases) {
  const struct {
    uint64_t value, total;
    const char* text;
  } cases[] = {{5, 0, "-"}, {0, 0, "-"}, {3, 100, " 3.00"}, {125, 1000, "12.50"}, {7, 7, "100.00"}, {0, 9, " 0.00"}};
  for (const auto& c : cases)
    EXPECT_EQ(c.text, FormatPercent(c.value, c.total)) << c.value << "/" << c.total;
}

TEST_F(ProfilerTest, CellsAndTableRows) {
  ProfiledFunction& main = Function(kMain);
  DbuFullProfiler profiler(main);
  profiler.Enter(0);
  profiler.Suspend(250);
  profiler.CalleeEntered(&Function(kG), 250);
  profiler.CalleeLeft(&Function(kG), 300);
  profiler.CalleeEntered(&Function(kF), 300);
  profiler.CalleeLeft(&Function(kF), 400);
  profiler.Resume(400);
  profiler.Leave(400);
  profiler.Update(400);
  std::vector<std::string> row;
  profiler.GetCells(row, 1000, true);
  // Flat time is 0 to 250; accumulated time adds 50 for g and 100 for f, giving 400. The percent
  // cells carry the plain fraction in double braces ahead of the text.
  EXPECT_THAT(row, ElementsAre("main", "1", "250", "{{0.25}}25.00", "400", "{{0.4}}40.00"));
  row.clear();
  profiler.GetCells(row, 0, false);
  EXPECT_THAT(row, ElementsAre("main", "1", "250", "-", "400", "-"));
  std::ostringstream table;
  // Fields are separated by tabs and each row ends in a form feed; callee rows start with a tab.
  profiler.WriteTableRow(table, 1000);
  // Callees in the table's order (f before g), not in the order they were called.
  EXPECT_EQ("main\t\t1\t250\t25.00\f\tf\t1\t100\f\tg\t1\t50\f", table.str());
}

TEST_F(ProfilerTest, OtherIsNeverACallee) {
  DbuFullProfiler profiler(Function(kMain));
  profiler.CalleeEntered(GetOtherFunction(), 5);
  profiler.CalleeLeft(GetOtherFunction(), 9);
  EXPECT_EQ(0, profiler.GetCalleeCount());
}

TEST_F(ProfilerTest, WindowColumnOrders) {
  // b has more calls but less flat and accumulated time than a; "B" sorts before "a".
  ProfiledFunction upper;
  upper.keyName = "B";
  DbuFullProfiler a(Function(kMain));
  DbuFullProfiler b(upper);
  a.Enter(0);
  a.Leave(50);
  a.Update(50);
  // Three runs of one unit each: b ends with 3 calls and a flat time of 3, against 1 call and 50
  // for a.
  for (int i = 0; i < 3; ++i) {
    b.Enter(i * 10);
    b.Leave(i * 10 + 1);
  }
  b.Update(30);
  // Whether a sorts before b: call table, then flat table; -1 for no order.
  const struct {
    int32_t column;
    bool descending;
    int call, flat;
  } cases[] = {
      {0, false, 0, 1}, {0, true, 1, 0}, {1, false, 1, 0}, {1, true, 0, 1}, {2, false, 0, 0},
      {2, true, 1, 1},  {3, true, 1, -1}, {4, false, 0, -1}, {5, true, 1, -1}, {6, true, -1, -1},
  };
  for (const auto& c : cases) {
    // Both lookups return null for a column without an order, which must be tested before the
    // call. The same column can differ between tables: ascending column 1 puts a first by calls (1
    // before 3) in the call table, but last by flat time (50 after 3) in the flat table.
    const DbuProfilerLess* call = CallTableOrder(c.column, c.descending);
    const DbuProfilerLess* flat = FlatTableOrder(c.column, c.descending);
    EXPECT_EQ(c.call, call ? int((*call)(&a, &b)) : -1) << c.column << " " << c.descending;
    EXPECT_EQ(c.flat, flat ? int((*flat)(&a, &b)) : -1) << c.column << " " << c.descending;
  }
}

}  // namespace

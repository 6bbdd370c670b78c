// The profiling log's layout: the titles, the rows by name in byte order with their
// callees, and the warnings when it cannot be written.
#include "driver/ui/profiling/DbuProfilingLog.h"
#include "tests/driver/ui/profiling/ProfilingFixture.h"

#include <gmock/gmock.h>

#include <fstream>
#include <sstream>

using profiling_test::kF;
using profiling_test::kG;
using profiling_test::kMain;

namespace {

struct ProfilingLogTest : profiling_test::ProfilingTest {};

TEST_F(ProfilingLogTest, RowsSortedByNameWithTheirCallees) {
  // Names that sort differently in byte order and by letter.
  DbuFullProfiler main(Function(kMain));
  DbuFullProfiler g(Function(kG));
  ProfiledFunction upper;
  upper.keyName = "Zeta";
  upper.order = 99;
  DbuFullProfiler zeta(upper);
  main.Enter(0);
  main.Suspend(10);
  main.CalleeEntered(&Function(kG), 10);
  g.Enter(10);
  g.Leave(30);
  main.CalleeLeft(&Function(kG), 30);
  main.CalleeEntered(&Function(kF), 30);
  main.CalleeLeft(&Function(kF), 35);
  main.Resume(35);
  main.Leave(40);
  main.Update(40);
  g.Update(40);
  const std::string text = FormatProfilingLog({&main, &g, &zeta}, 40);
  EXPECT_EQ(
      "Function\tCalls\tFlat Time\tFlat Time (%)\tAcc. Time\tAcc. Time (%)\n\n\n"
      "Zeta\t0\t0\t 0.00\t0\t 0.00\t\n\n"
      "g\t1\t20\t50.00\t20\t50.00\t\n\n"
      "main\t1\t15\t37.50\t40\t100.00\t\n+++ f\t1\t5\t\n+++ g\t1\t20\t\n\n",
      text);
}

TEST_F(ProfilingLogTest, AnUnwritablePathIsWarnedOf) {
  const std::string path = testing::TempDir() + "/no-such-folder/prof.log";
  EXPECT_FALSE(WriteProfilingLog(path));
  std::ifstream file(path);
  EXPECT_FALSE(file.good());
}

}  // namespace

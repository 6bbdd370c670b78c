// How a driver table entry turns what its work throws into the result the host
// sees, and how one fatal error makes every later call answer 10.
#include "driver/framework/DbuEntryShell.h"
#include "driver/framework/DbuPendingResult.h"
#include "driver/framework/DbuReports.h"
#include "tests/driver/framework/FrameworkTestKernel.h"

#include <gmock/gmock.h>

#include <stdexcept>
#include <thread>

using testing::ElementsAre;
using testing::HasSubstr;

namespace {

class EntryShellTest : public FrameworkTest {
protected:
  int16_t Throwing(int32_t code, DbuShellKind kind = DbuShellKind::A) {
    return RunEntryShell("T1", kind, [code]() -> int16_t { throw DbuErrorException(code); });
  }
  int16_t Succeeding() {
    return RunEntryShell("T2", DbuShellKind::A, [this] {
      ++bodyRuns;
      return int16_t{0};
    });
  }
  int bodyRuns = 0;
};

TEST_F(EntryShellTest, ErrorCodesGiveTheirFirstAnswerAndThenTen) {
  const struct {
    int32_t code;
    DbuShellKind kind;
    int16_t first;
    int16_t later;
  } cases[] = {
      {0, DbuShellKind::A, -2, 10},  {1, DbuShellKind::A, -4, 10}, {3, DbuShellKind::A, -2, 10},
      {0, DbuShellKind::B, -2, 10},  {1, DbuShellKind::B, -4, 10}, {2, DbuShellKind::A, -1, 0},
      {4, DbuShellKind::A, -1, 0},   {-1, DbuShellKind::A, -1, 0}, {3, DbuShellKind::B, -1, 0},
  };
  for (const auto& c : cases) {
    ClearPendingDriverResult();
    bodyRuns = 0;
    EXPECT_EQ(Throwing(c.code, c.kind), c.first) << "code " << c.code;
    EXPECT_EQ(Succeeding(), c.later) << "code " << c.code;
    EXPECT_EQ(Succeeding(), c.later) << "code " << c.code;
    EXPECT_EQ(bodyRuns, c.later == 0 ? 2 : 0) << "a pending result must keep the work from running";
  }
}

TEST_F(EntryShellTest, ShellBPostsRequest14ForCode3) {
  Bind();
  EXPECT_EQ(Throwing(3, DbuShellKind::B), -1);
  EXPECT_THAT(kernel.Requests(), ElementsAre(14));
}

TEST_F(EntryShellTest, ASecondFatalErrorKeepsTen) {
  EXPECT_EQ(Throwing(1), -4);
  EXPECT_EQ(Throwing(1), 10);
  int16_t pending = 0;
  SetPendingDriverResult(false);
  EXPECT_TRUE(GetPendingDriverResult(pending, false));
  EXPECT_EQ(pending, 10);
}

TEST_F(EntryShellTest, UnknownExceptionIsAFatalReportNamingTheTag) {
  testing::internal::CaptureStderr();
  int16_t result = RunEntryShell("SD3", DbuShellKind::A, []() -> int16_t { throw std::runtime_error("x"); });
  EXPECT_EQ(testing::internal::GetCapturedStderr(),
            "Fatal error: Unknown exception in driver (SD3) \n\nSession aborted!\n");
  EXPECT_EQ(result, -2);
}

TEST_F(EntryShellTest, UnknownExceptionReachesTheDebugLogAsOneLineInInteractiveModes) {
  Bind();
  platform::orvikcore::SetUsingMode(platform::orvikcore::UsingMode::Interactive);
  RunEntryShell("SD3", DbuShellKind::A, []() -> int16_t { throw 42; });
  EXPECT_THAT(log, ElementsAre("debug log error: Fatal error: Unknown exception in driver (SD3)   Session aborted!"));
}

TEST_F(EntryShellTest, WorkWithoutThePendingCheckStillRunsAndConsumesTheResult) {
  EXPECT_EQ(Throwing(0), -2);
  SetPendingDriverResult(true);
  ClearPendingDriverResult();
  SetPendingDriverResult(true);
  int16_t result = RunEntryShell(
      "SD4", DbuShellKind::A,
      [this] {
        ++bodyRuns;
        return int16_t{0};
      },
      false);
  EXPECT_EQ(result, 0);
  EXPECT_EQ(bodyRuns, 1);
  EXPECT_EQ(Succeeding(), 10);
}

TEST_F(EntryShellTest, PendingResultIsHandedOutOnceAcrossThreads) {
  SetPendingDriverResult(true);
  std::atomic<int> firsts{0};
  std::vector<std::thread> threads;
  for (int i = 0; i < 8; ++i)
    threads.emplace_back([&] {
      int16_t out = 0;
      GetPendingDriverResult(out, true);
      if (out == -4) ++firsts;
    });
  for (std::thread& thread : threads) thread.join();
  EXPECT_EQ(firsts, 1);
}

}  // namespace

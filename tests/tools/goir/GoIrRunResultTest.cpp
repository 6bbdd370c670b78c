// What the differential checks take for the same behaviour of two interpreter runs: runs that
// ended agree in everything; runs cut off by the instruction budget agree while one's output
// and trace begin the other's, since where the cut falls depends on the steps per trip.
#include "tools/goir/GoIrInterpreter.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

GoIrRunResult MakeRun(GoIrRunResult::Status status, std::vector<std::string> trace, std::string output, int64_t exit) {
  GoIrRunResult result;
  result.status = status;
  result.trace = std::move(trace);
  result.output = std::move(output);
  result.exitValue = exit;
  return result;
}

GoIrRunResult Cut(std::vector<std::string> trace, std::string output = "") {
  return MakeRun(GoIrRunResult::Status::budget, std::move(trace), std::move(output), 0);
}

GoIrRunResult Ended(std::vector<std::string> trace, std::string output = "", int64_t exit = 0) {
  return MakeRun(GoIrRunResult::Status::finished, std::move(trace), std::move(output), exit);
}

struct RunPair {
  const char* what;
  GoIrRunResult first, second;
  bool same;
};

TEST(RunResult, CutOffRunsAgreeOnTheirCommonStartOnly) {
  const std::vector<std::string> w0{"volatile write v+0 = 0"};
  const std::vector<std::string> w01{"volatile write v+0 = 0", "volatile write v+0 = 1"};
  const std::vector<std::string> w02{"volatile write v+0 = 0", "volatile write v+0 = 2"};
  const RunPair cases[] = {
      {"both cut off, one trace longer", Cut(w0, "ab"), Cut(w01, "abc"), true},
      {"both cut off, traces part", Cut(w01), Cut(w02), false},
      {"both cut off, outputs part", Cut(w0, "ab"), Cut(w0, "ac"), false},
      // A loop that no longer runs for ever is a difference, however its trace starts.
      {"cut off against ended", Cut(w0), Ended(w01), false},
      {"ended, one trace longer", Ended(w0), Ended(w01), false},
      {"ended, other exit", Ended(w0, "", 1), Ended(w0, "", 2), false},
      {"ended alike", Ended(w01, "x", 3), Ended(w01, "x", 3), true},
  };
  for (const RunPair& c : cases) {
    EXPECT_EQ(c.first.SameBehaviour(c.second), c.same) << c.what;
    EXPECT_EQ(c.second.SameBehaviour(c.first), c.same) << c.what << " (reversed)";
  }
}

}  // namespace

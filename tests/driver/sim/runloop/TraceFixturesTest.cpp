// The trace of whole programs against the peer simulator's record of them: every
// lockstep fixture, run through the driver to its closing BREAK with the trace on, gives
// one row per executed instruction at exactly the PCs the peer recorded before each, in
// order, and the last row's cycle count is the counter at the stop.
#include "tests/driver/sim/runloop/SimRig.h"

#include "driver/ui/trace/DbuSimpleTrace.h"
#include "driver/ui/trace/DbuTraceSetup.h"
#include "platform/orvikcore/IfRunMode.h"
#include "tests/driver/ui/trace/TraceRows.h"
#include "tools/sim/IntelHex.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace {

// The first column of each state line: the PC before the instruction. The RAM lines
// at the end are the memory at the stop.
std::vector<uint64_t> RecordedPcs(const std::string& path) {
  std::ifstream in(path);
  std::vector<uint64_t> pcs;
  for (std::string line; std::getline(in, line) && !line.starts_with("ram ");)
    if (!line.empty())
      pcs.push_back(std::stoull(line.substr(0, line.find(' ')), nullptr, 16));
  return pcs;
}

TEST(TraceFixturesTest, TheRowsAreThePcsThePeerRecorded) {
  using platform::orvikcore::UsingMode;
  platform::orvikcore::SetUsingMode(UsingMode::Gui);
  for (const char* name : {"arith16", "arith32", "bits", "pointers", "recursion", "switches"}) {
    const std::string base = std::string(SIM_E2E_INPUTS) + "/" + name;
    const std::vector<uint64_t> recorded = RecordedPcs(base + ".trace");
    ASSERT_GT(recorded.size(), 100u) << name;
    auto rig = std::make_unique<SimRig>();
    for (const auto& [address, bytes] : ReadIntelHex(base + ".ihx"))
      rig->Load(address, bytes);
    rig->state.SetRegister(TdRegSP, 0x17FF, 16);
    ASSERT_EQ(0, rig->ResetTarget()) << name;
    rig->executor.StartSession();
    DbuSimpleTraceDataProvider* trace = CurrentSimpleTraceProvider();
    ASSERT_NE(trace, nullptr);
    SetTraceEnabled(trace, true);
    int32_t pending = 0;
    // The closing BREAK does not execute: the run ends refused there, which keeps the
    // records for the next stop.
    EXPECT_EQ(rig->GoTarget(pending), -1) << name;
    EXPECT_EQ(trace->PendingRecords(), recorded.size() - 1) << name;
    FlushAfterRun(0);
    const auto rows = trace_test::TracedRows(*trace);
    std::vector<uint64_t> addresses;
    for (const auto& row : rows)
      addresses.push_back(row.first);
    EXPECT_EQ(addresses, std::vector<uint64_t>(recorded.begin(), recorded.end() - 1)) << name;
    ASSERT_FALSE(rows.empty());
    EXPECT_EQ(rows.back().second, rig->executor.GetCycleCounter()) << name;
  }
  platform::orvikcore::SetUsingMode(UsingMode::Batch);
}

}  // namespace

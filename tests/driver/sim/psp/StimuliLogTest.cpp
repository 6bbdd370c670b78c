// Signal routing, record, replay and the signal log of the stimuli hub, with small units that
// note what reaches them.
#include "tests/driver/sim/psp/RecordingSimulator.h"
#include "tests/support/TemporaryFolder.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

using ::testing::ElementsAre;

namespace {

// Notes every input as "index=value"; its one output is set by the test.
class SinkUnit : public DpPspUnit {
public:
  // A silent unit takes inputs like the others, but the log leaves its lines out.
  explicit SinkUnit(std::string name, bool silent = false) : name_(std::move(name)), silent_(silent) {}
  std::string GetName() const override { return name_; }
  std::string GetDisplayName() const override { return name_; }
  void ResetAtCycle(uint64_t) override {}
  bool IsLogSilent() const override { return silent_; }
  void RegisterPorts() override {
    RegisterOutput(0, "out");
    for (int32_t i = 0; i < 4; ++i)
      RegisterInput(i, "in" + std::to_string(i));
  }
  // With echo set, the unit changes its output while the hub is still delivering. That is how the
  // tests queue new values in the middle of a delivery, and how they build a loop.
  void HandleInput(int32_t index, uint32_t value) override {
    received.push_back(name_ + "." + std::to_string(index) + "=" + std::to_string(value));
    if (echo)
      SetOutput(0, value + 1);
  }
  std::vector<std::string> received;
  bool echo = false;

private:
  std::string name_;
  bool silent_;
};

std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream file(path);
  std::ostringstream text;
  text << file.rdbuf();
  return text.str();
}

class StimuliLogTest : public ::testing::Test {
protected:
  void SetUp() override {
    simulator.RegisterUnit(&a);
    simulator.RegisterUnit(&b);
  }

  StimuliLog& hub() { return simulator.stimuli; }

  // Members are destroyed in reverse order, so the folder outlives the simulator whose log file
  // lies in it. It must also come before dir, which refers to its path.
  const TemporaryFolder folder{"stimuli"};
  const std::filesystem::path& dir = folder.path();
  RecordingSimulator simulator;
  SinkUnit a{"A"};
  SinkUnit b{"B"};
};

TEST_F(StimuliLogTest, AConnectionPassesOnlyChangesOfItsMaskedBitsAfterItsFirstValue) {
  hub().SetLogPath((dir / "log.txt").string());
  hub().SetLogging(true);
  hub().Connect(&a, 0, &b, 3, 0x0F, false);
  for (uint32_t value : {0x12u, 0x22u, 0x23u}) {
    // The cycle is set to the value itself, so a log line's first column tells which value caused
    // it: 18 is 0x12 and 35 is 0x23.
    simulator.cycle = value;
    a.SetOutput(0, value);
    hub().DeliverInputs(value);
  }
  // Masked with 0x0F the three values are 2, 2 and 3, so the second is no change and is not passed
  // on. It leaves no OUTPUT line either. The OUTPUT lines show the whole value, the INPUT lines
  // the masked one.
  EXPECT_THAT(b.received, ElementsAre("B.3=2", "B.3=3"));
  EXPECT_EQ(ReadFile(dir / "log.txt"), "Logging ON\n"
                                       "18\tOUTPUT\tA\tout\t18\n18\tINPUT\tB\tin3\t2\n"
                                       "35\tOUTPUT\tA\tout\t35\n35\tINPUT\tB\tin3\t3\n");
}

TEST_F(StimuliLogTest, IdenticalConnectionsDeliverTwiceAndOneDisconnectRemovesBoth) {
  hub().Connect(&a, 0, &b, 1, 0xFF, false);
  hub().Connect(&a, 0, &b, 1, 0xFF, false);
  a.SetOutput(0, 5);
  hub().DeliverInputs(0);
  EXPECT_THAT(b.received, ElementsAre("B.1=5", "B.1=5"));
  // Disconnect takes no mask: it matches on the two units and their port numbers, and removes
  // every connection that fits.
  hub().Disconnect(&a, 0, &b, 1);
  a.SetOutput(0, 6);
  hub().DeliverInputs(0);
  EXPECT_EQ(b.received.size(), 2u);
  std::vector<PspConnectionRecord> records;
  EXPECT_EQ(hub().GetUnitConnections(records), 0u);
}

TEST_F(StimuliLogTest, ValuesQueuedDuringDeliveryArriveAfterThoseAlreadyPending) {
  hub().Connect(&a, 0, &b, 0, 0xFFFFFFFF, false);
  a.echo = true;
  simulator.InjectInput(&a, 0, 10);
  simulator.InjectInput(&b, 2, 20);
  // A takes 10 first and echoes 11 towards B, but 20 is already waiting, so 11 goes behind it. The
  // same call still delivers the 11 and returns true once the queue is empty.
  ASSERT_TRUE(hub().DeliverInputs(0));
  EXPECT_THAT(a.received, ElementsAre("A.0=10"));
  EXPECT_THAT(b.received, ElementsAre("B.2=20", "B.0=11"));
}

TEST_F(StimuliLogTest, UnitConnectionsLeaveOutConfiguredOnes) {
  hub().Connect(&a, 0, &b, 0, 1, true);
  hub().Connect(&b, 0, &a, 0, 1, true);
  hub().Connect(&a, 0, &b, 2, 0xF0, false);
  // The list starts with one blank record to show that the call appends: the 2 it returns is the
  // size of the whole list, and the single unit-made connection lands at index 1.
  std::vector<PspConnectionRecord> records(1);
  ASSERT_EQ(hub().GetUnitConnections(records), 2u);
  EXPECT_EQ(records[1].fromUnit, &a);
  EXPECT_EQ(records[1].toConsumer, static_cast<DpPspInputConsumer*>(&b));
  EXPECT_EQ(records[1].inputIndex, 2);
  EXPECT_EQ(records[1].mask, 0xF0u);
  // Making connections, configured or not, leaves the changed flag down here. Clearing them raises
  // it.
  EXPECT_FALSE(hub().ConnectionsChanged());
  hub().ClearConnections();
  EXPECT_TRUE(hub().ConnectionsChanged());
}

TEST_F(StimuliLogTest, ARunawayLoopStopsAtTheDeliveryLimitKeepingTheRestQueued) {
  // Each input makes A's output change, and the output leads back into A.
  hub().Connect(&a, 0, &a, 0, 0xFFFFFFFF, false);
  a.echo = true;
  simulator.InjectInput(&a, 0, 0);
  EXPECT_FALSE(hub().DeliverInputs(0));
  // Each delivered value queues exactly one more, so when the limit stops the delivery one value
  // is left over.
  EXPECT_EQ(a.received.size(), StimuliLog::kDeliveryLimit);
  EXPECT_EQ(hub().PendingCount(), 1u);
}

TEST_F(StimuliLogTest, RecordSavesAndReplaysInjectedInputsAtTheirCycles) {
  const std::string file = (dir / "stimuli.rec").string();
  ASSERT_EQ(hub().SaveRecord(file), 0);
  EXPECT_EQ(ReadFile(file), "0\t<END>\t0\t0\n");

  hub().SetRecording(true);
  simulator.cycle = 100;
  simulator.InjectInput(&a, 1, 7);
  // The cycle goes backwards on purpose. The record keeps the order of injection, so the file
  // lists 100 before 50, which the replay check below depends on.
  simulator.cycle = 50;
  simulator.InjectInput(&b, 3, 9);
  hub().SetRecording(false);
  simulator.InjectInput(&b, 0, 1); // not recorded
  EXPECT_EQ(hub().RecordCount(), 2u);
  ASSERT_EQ(hub().SaveRecord(file), 0);
  EXPECT_EQ(hub().RecordCount(), 0u);
  EXPECT_EQ(ReadFile(file), "100\tA\tin1\t7\n50\tB\tin3\t9\n0\t<END>\t0\t0\n");
  // Recorded inputs are also queued as usual. They are delivered and forgotten here so that what
  // arrives later can come only from the replay.
  hub().DeliverInputs(0);
  a.received.clear();
  b.received.clear();

  ASSERT_EQ(hub().LoadReplay(file), 0);
  EXPECT_EQ(hub().ReplayCount(), 2u);
  hub().SetReplaying(true);
  // The replay walks in file order and stops at the first record not yet due.
  hub().DeliverInputs(60);
  EXPECT_TRUE(a.received.empty());
  EXPECT_TRUE(b.received.empty());
  hub().DeliverInputs(100);
  EXPECT_THAT(a.received, ElementsAre("A.1=7"));
  EXPECT_THAT(b.received, ElementsAre("B.3=9"));
  // Without the rewind the replay would stay behind its last record and the second delivery at 100
  // would bring nothing.
  hub().RewindReplay();
  hub().DeliverInputs(100);
  EXPECT_EQ(a.received.size(), 2u);
}

TEST_F(StimuliLogTest, ReplayFilesThatEndEarlyOrCannotBeReadFail) {
  // The temporary stream is destroyed at the end of its statement, so the file is complete before
  // the returned path is loaded.
  const auto write = [&](const std::string& text) {
    std::ofstream(dir / "r.rec") << text;
    return (dir / "r.rec").string();
  };
  struct Case {
    const char* text;
    int result;
    uint32_t records;
  };
  // A record naming an unknown unit or input is skipped and the load still succeeds. A line that
  // cannot be parsed, a value of 4294967296 that is one too large for 32 bits, or an absent END
  // line gives -1, yet the records read before that point stay loaded.
  const Case cases[] = {
      {"0\t<END>\t0\t0\n", 0, 0},
      {"5\tA\tin0\t1\n6\tGhost\tin0\t1\n7\tA\tnope\t1\n0\t<END>\t0\t0\n", 0, 1},
      {"5\tA\tin0\t1\n6\tB\tin1\t2\n", -1, 2},
      {"5\tA\tin0\t1\nfive\tB\tin1\t2\n0\t<END>\t0\t0\n", -1, 1},
      {"5\tA\tin0\t4294967296\n0\t<END>\t0\t0\n", -1, 0},
      {"", -1, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    // One hub serves all cases, so the counts also show that each load replaces the records of the
    // one before, even when it returns -1.
    EXPECT_EQ(hub().LoadReplay(write(c.text)), c.result);
    EXPECT_EQ(hub().ReplayCount(), c.records);
  }
  // A file that cannot be opened keeps the replay loaded before.
  ASSERT_EQ(hub().LoadReplay(write(cases[1].text)), 0);
  EXPECT_EQ(hub().LoadReplay((dir / "missing.rec").string()), -1);
  EXPECT_EQ(hub().ReplayCount(), 1u);
}

TEST_F(StimuliLogTest, LogControlLinesAndSilentUnits) {
  SinkUnit quiet("Q", true);
  simulator.RegisterUnit(&quiet);
  hub().SetLogPath((dir / "log.txt").string());
  // Only a real change of state writes a line: switching off while off and on while on add
  // nothing, and a reset is noted only while logging is on.
  hub().SetLogging(false);
  hub().SetLogging(true);
  hub().SetLogging(true);
  simulator.cycle = 3;
  simulator.InjectInput(&quiet, 0, 1);
  simulator.InjectInput(&a, 0, 2);
  hub().DeliverInputs(3);
  hub().LogReset();
  hub().SetLogging(false);
  hub().LogReset();
  EXPECT_EQ(ReadFile(dir / "log.txt"), "Logging ON\n3\tINPUT\tA\tin0\t2\nRESET\nLogging OFF\n");
}

TEST(StimuliLogPaths, ExpandsArgumentVariablesAndKeepsAPathThatCannotBeExpanded) {
  // Replaces the one variable it knows. Otherwise it returns true for a path without a dollar sign
  // and false for one that still holds an unknown variable.
  StimuliLog expanding([](std::string& path) {
    const std::string variable = "$PROJ_DIR$";
    const auto at = path.find(variable);
    if (at == std::string::npos)
      return path.find('$') == std::string::npos;
    path.replace(at, variable.size(), "/proj");
    return true;
  });
  // No path has been set yet, so this is the default log path, already expanded.
  EXPECT_EQ(expanding.LogPath(), "/proj/stimuli.log");
  expanding.SetLogPath("$NOPE$/x.log");
  EXPECT_EQ(expanding.LogPath(), "$NOPE$/x.log");
  // Unlike the log path, which is kept as it was written, saving and loading give up when the
  // expansion fails.
  EXPECT_EQ(expanding.SaveRecord("$NOPE$/x.rec"), -1);
  EXPECT_EQ(expanding.LoadReplay("$NOPE$/x.rec"), -1);
}

} // namespace

// The stimuli options as the settings window sets and reads them, the record file behind its
// save and load buttons, and the stimuli's part of a target reset.
#include "tests/driver/sim/psp/ProjectStimuli.h"

namespace {

class SimConfigOptionsTest : public ProjectStimuliTest {
protected:
  // Passes 0xDEAD in as the starting value, so an option that yields no value shows up as that
  // marker and not as a plausible 0.
  uint32_t Get(int32_t id) {
    uint32_t value = 0xDEAD;
    return SimConfigGetOption(hub(), id, value);
  }
};

TEST_F(SimConfigOptionsTest, TheSaveAndLoadButtonsGoThroughTheProjectsRecordFile) {
  SimConfigSetOption(hub(), SimOptionRecord, 1);
  EXPECT_EQ(1u, Get(SimOptionRecord));
  Inject(100, 7);
  Inject(250, 8);
  EXPECT_EQ(2u, Get(SimOptionRecordCount));

  // A button's release sends 0, which does nothing.
  SimConfigSetOption(hub(), SimOptionSaveRecord, 0);
  SimConfigSetOption(hub(), SimOptionLoadReplay, 0);
  EXPECT_FALSE(std::filesystem::exists(project / "stimuli.rec"));
  EXPECT_FALSE(SimConfigTakeRefreshRequest());

  SimConfigSetOption(hub(), SimOptionSaveRecord, 1);
  // Each line holds cycle, unit, input and value separated by tabs, and the END line closes the
  // list. Saving also empties the record, so the count read next is 0.
  EXPECT_EQ("100\tProbe\tpin\t7\n250\tProbe\tpin\t8\n0\t<END>\t0\t0\n", ReadFile(project / "stimuli.rec"));
  EXPECT_EQ(0u, Get(SimOptionRecordCount));
  // Taking the request clears it, so one button press gives one refresh and the second call finds
  // nothing.
  EXPECT_TRUE(SimConfigTakeRefreshRequest());
  EXPECT_FALSE(SimConfigTakeRefreshRequest());

  SimConfigSetOption(hub(), SimOptionLoadReplay, 1);
  EXPECT_EQ(2u, Get(SimOptionReplayCount));
  EXPECT_TRUE(SimConfigTakeRefreshRequest());
  SimConfigSetOption(hub(), SimOptionReplay, 1);
  EXPECT_EQ(1u, Get(SimOptionReplay));
}

TEST_F(SimConfigOptionsTest, OptionsWithoutAValueLeaveTheAnswerAlone) {
  for (int32_t id : {int32_t(SimOptionSingleStep), int32_t(SimOptionSaveRecord), int32_t(SimOptionLoadReplay), 8, -1})
    EXPECT_EQ(0xDEADu, Get(id)) << id;
}

TEST_F(SimConfigOptionsTest, AResetEmptiesTheRecordRestartsTheReplayAndNotesItInTheLog) {
  hub().SetLogPath("$PROJ_DIR$/stimuli.log");
  SimConfigSetOption(hub(), SimOptionLogToFile, 1);
  EXPECT_EQ(1u, Get(SimOptionLogToFile));
  SimConfigSetOption(hub(), SimOptionRecord, 1);
  Inject(5, 1);
  {
    // The inner block closes the stream, which flushes the text before the load below reads the
    // file.
    std::ofstream file(project / "stimuli.rec");
    file << "10\tProbe\tpin\t3\n0\t<END>\t0\t0\n";
  }
  SimConfigSetOption(hub(), SimOptionLoadReplay, 1);
  SimConfigSetOption(hub(), SimOptionReplay, 1);
  // The record for cycle 10 is due at 20 and is queued behind the 1 injected earlier, hence 1
  // before 3. The log shows it at cycle 20, when it was queued, not at 10.
  hub().DeliverInputs(20);
  EXPECT_EQ((std::vector<uint32_t>{1, 3}), probe.received);

  // The reset drops the record and rewinds the replay but leaves replaying and logging on, so the
  // same 3 arrives again and the log gains a RESET line.
  SimConfigReset(hub());
  EXPECT_EQ(0u, Get(SimOptionRecordCount));
  hub().DeliverInputs(20);
  EXPECT_EQ((std::vector<uint32_t>{1, 3, 3}), probe.received) << "the replay starts again";
  SimConfigSetOption(hub(), SimOptionLogToFile, 0);
  // Replayed values are logged when they are queued, every input when it is delivered.
  EXPECT_EQ("Logging ON\n20\tREPLAY\tProbe\tpin\t3\n20\tINPUT\tProbe\tpin\t1\n20\tINPUT\tProbe\tpin\t3\nRESET\n"
            "20\tREPLAY\tProbe\tpin\t3\n20\tINPUT\tProbe\tpin\t3\nLogging OFF\n",
            ReadFile(project / "stimuli.log"));
}

TEST_F(SimConfigOptionsTest, TheDriverOptionsLogToTheirFileAndReplayEvenAnUnreadableOne) {
  LogPeripheralSimulation(hub(), "$PROJ_DIR$/options.log");
  EXPECT_TRUE(hub().IsLogging());
  EXPECT_EQ("Logging ON\n", ReadFile(project / "options.log"));
  // Replaying is switched on even though the load brought in no records.
  PlaybackPeripheralStimuli(hub(), "$PROJ_DIR$/missing.rec");
  EXPECT_TRUE(hub().IsReplaying());
  EXPECT_EQ(0u, hub().ReplayCount());
}

}  // namespace

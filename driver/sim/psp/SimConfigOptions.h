// The options of stimuli recording, replay and logging as the settings window and the run
// loop set and read them by id, the stimuli's part of a target reset and of the driver's
// options, and the record file the settings window saves and loads.
#pragma once

#include <cstdint>
#include <string>

class StimuliLog;

enum SimOption : int32_t {
  SimOptionSingleStep = 0,  // the run loop's own
  SimOptionRecord = 1,
  SimOptionReplay = 2,
  SimOptionRecordCount = 3,
  SimOptionReplayCount = 4,
  SimOptionSaveRecord = 5,
  SimOptionLoadReplay = 6,
  SimOptionLogToFile = 7,
};

// The record file of the settings window's save and load buttons.
inline constexpr char kSimConfigRecordFile[] = "$PROJ_DIR$/stimuli.rec";

// Save and load act on the value 1 only (a button press; its release sends 0).
void SimConfigSetOption(StimuliLog& stimuli, int32_t id, uint32_t value);
// Stores the option's value in `out` and returns it; ids without a value leave `out` alone.
uint32_t SimConfigGetOption(StimuliLog& stimuli, int32_t id, uint32_t& out);
// A target reset: the record is emptied, the replay starts again, the log notes the reset.
void SimConfigReset(StimuliLog& stimuli);

// The driver options "--peripheral_log" and "--peripheral_stimuli": logging into `file`, and
// replaying `file`, which is switched on even when the file cannot be read.
void LogPeripheralSimulation(StimuliLog& stimuli, const std::string& file);
void PlaybackPeripheralStimuli(StimuliLog& stimuli, const std::string& file);

// Set when a save or load changed the counts the settings window shows; the window takes
// it on its next refresh.
bool SimConfigTakeRefreshRequest();

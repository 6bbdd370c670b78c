// The stimuli options table.
#include "driver/sim/psp/SimConfigOptions.h"

#include "driver/sim/psp/StimuliLog.h"

#include <atomic>

namespace {

// Translates numeric option ids into calls on a StimuliLog, and bundles the calls a reset or a
// driver option needs. This flag is the only state kept here: a save or load raises it, and
// SimConfigTakeRefreshRequest takes it down.
std::atomic<bool> refreshRequested{false};

}  // namespace

void SimConfigSetOption(StimuliLog& stimuli, int32_t id, uint32_t value) {
  switch (id) {
  case SimOptionRecord: stimuli.SetRecording(value != 0); break;
  case SimOptionReplay: stimuli.SetReplaying(value != 0); break;
  case SimOptionSaveRecord:
    if (value == 1) {
      stimuli.SaveRecord(kSimConfigRecordFile);
      refreshRequested = true;
    }
    break;
  case SimOptionLoadReplay:
    if (value == 1) {
      stimuli.LoadReplay(kSimConfigRecordFile);
      refreshRequested = true;
    }
    break;
  case SimOptionLogToFile: stimuli.SetLogging(value != 0); break;
  default: break;
  }
}

uint32_t SimConfigGetOption(StimuliLog& stimuli, int32_t id, uint32_t& out) {
  switch (id) {
  case SimOptionRecord: out = stimuli.IsRecording(); break;
  case SimOptionReplay: out = stimuli.IsReplaying(); break;
  case SimOptionRecordCount: out = stimuli.RecordCount(); break;
  case SimOptionReplayCount: out = stimuli.ReplayCount(); break;
  case SimOptionLogToFile: out = stimuli.IsLogging(); break;
  default: break;
  }
  return out;
}

void SimConfigReset(StimuliLog& stimuli) {
  stimuli.ClearRecord();
  stimuli.RewindReplay();
  stimuli.LogReset();
}

void LogPeripheralSimulation(StimuliLog& stimuli, const std::string& file) {
  // The path goes first because switching the log on writes a "Logging ON" line at once.
  stimuli.SetLogPath(file);
  stimuli.SetLogging(true);
}

void PlaybackPeripheralStimuli(StimuliLog& stimuli, const std::string& file) {
  stimuli.LoadReplay(file);
  stimuli.SetReplaying(true);
}

// Reading and clearing are one atomic step, so a request raised by another thread in between
// cannot be lost.
bool SimConfigTakeRefreshRequest() { return refreshRequested.exchange(false); }

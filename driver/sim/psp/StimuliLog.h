// The signal hub of peripheral simulation: the registry of unit ports, the connections from
// outputs to inputs, the queue of input values waiting for the next delivery point, and the
// stimuli record, its replay and the signal log. The run-loop thread delivers; other threads
// (unit windows) may inject values and change connections, so those share one lock.
#pragma once

#include "driver/sim/psp/PspConnectionRecord.h"
#include "driver/sim/psp/unit/DpPspUnit.h"

#include <atomic>
#include <cstdint>
#include <deque>
#include <fstream>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <vector>

class StimuliLog {
public:
  // Expands the host's argument variables ("$PROJ_DIR$", ...) in a path; false on failure.
  using PathExpander = std::function<bool(std::string& path)>;

  // Input values handed to units in one delivery call before it gives up on units that keep
  // answering inputs with changed outputs.
  static constexpr std::size_t kDeliveryLimit = 100000;

  explicit StimuliLog(PathExpander expand);
  ~StimuliLog();
  StimuliLog(const StimuliLog&) = delete;
  StimuliLog& operator=(const StimuliLog&) = delete;

  // Ports and connections.
  void RegisterOutput(DpPspUnitApi* unit, int32_t index, const std::string& name);
  void RegisterInput(DpPspInputConsumer* consumer, int32_t index, const std::string& name);
  void UnregisterOutput(DpPspUnitApi*, int32_t) {}
  void UnregisterInput(DpPspInputConsumer*, int32_t) {}
  DpPspUnitApi* FindOutput(DpPspUnitApi* unit, const std::string& name, int32_t& index) const;
  DpPspInputConsumer* FindInput(DpPspInputConsumer* consumer, const std::string& name, int32_t& index) const;
  DpPspInputConsumer* FindInputOwner(const std::string& unitName) const;
  void Connect(DpPspUnitApi* unit, int32_t outputIndex, DpPspInputConsumer* consumer, int32_t inputIndex,
               uint32_t mask, bool configured);
  void Disconnect(DpPspUnitApi* unit, int32_t outputIndex, DpPspInputConsumer* consumer, int32_t inputIndex);
  void ClearConnections();
  std::size_t GetUnitConnections(std::vector<PspConnectionRecord>& records) const;
  bool ConnectionsChanged() const { return connectionsChanged_; }

  // Signal traffic.
  void SetOutput(DpPspUnitApi* unit, int32_t index, uint32_t value, uint64_t cycle);
  void InjectInput(DpPspInputConsumer* consumer, int32_t index, uint32_t value, uint64_t cycle);
  // false when the delivery limit was reached; the undelivered values stay queued.
  bool DeliverInputs(uint64_t cycle);
  std::size_t PendingCount() const;
  // Raised as a value is queued, from whichever thread queues it: a run in blocks ends its
  // block so that the value is delivered where a step would deliver it.
  void NoticeQueuedInputsIn(std::atomic<bool>* flag) { queuedNotice_ = flag; }
  // The cycle count from which the replay has its next value to queue; UINT64_MAX when it
  // has none.
  uint64_t NextReplayDue() const;

  // Record and replay.
  void SetRecording(bool on);
  bool IsRecording() const;
  void SetReplaying(bool on) { replaying_ = on; }
  bool IsReplaying() const { return replaying_; }
  uint32_t RecordCount() const;
  uint32_t ReplayCount() const;
  void ClearRecord();
  void RewindReplay();
  int SaveRecord(const std::string& path);
  // -1 when the file cannot be opened (the previous replay stays), and also when it ends
  // before its end line or holds a line that cannot be read (the replay keeps the records
  // read before it).
  int LoadReplay(const std::string& path);

  // The signal log.
  void SetLogPath(const std::string& path);
  const std::string& LogPath() const { return logPath_; }
  void SetLogging(bool on);
  bool IsLogging() const { return logging_; }
  void LogReset();
  void CloseLog();

private:
  struct InputEvent {
    DpPspInputConsumer* consumer;
    int32_t index;
    uint32_t value;
  };
  struct StimulusRecord {
    uint64_t cycle;
    DpPspInputConsumer* consumer;
    int32_t index;
    uint32_t value;
  };
  struct PortEntry {
    std::string name;
    void* owner;
    int32_t index;
  };
  struct Connection {
    DpPspInputConsumer* consumer;
    int32_t inputIndex;
    uint32_t mask;
    uint32_t lastValue;
    bool force;
    bool configured;
  };
  using OutputConnections = std::multimap<int32_t, Connection>;
  using PortMap = std::multimap<std::string, PortEntry>;

  static void* FindPort(const PortMap& ports, void* owner, const std::string& name, int32_t& index);
  void QueueReplayDue(uint64_t cycle);
  // Under the lock, after a value was queued.
  void NoteQueued() {
    if (queuedNotice_)
      queuedNotice_->store(true);
  }
  // Writes one event line for an input of a unit that is not log-silent.
  void LogInputLine(uint64_t cycle, const char* what, DpPspInputConsumer* consumer, int32_t index,
                    uint32_t value);
  void WriteLogLine(const std::string& line, bool closeAfter);

  PathExpander expand_;
  std::deque<InputEvent> pending_;
  mutable std::mutex lock_;
  std::atomic<bool>* queuedNotice_ = nullptr;
  std::map<DpPspUnitApi*, OutputConnections> connections_;
  PortMap outputs_;
  PortMap inputs_;
  std::deque<StimulusRecord> record_;
  bool recording_ = false;
  std::deque<StimulusRecord> replay_;
  std::size_t replayPosition_ = 0;
  std::atomic<bool> replaying_{false};
  std::map<std::string, DpPspInputConsumer*> inputOwners_;
  std::atomic<bool> logging_{false};
  std::string logPath_;
  std::ofstream logFile_;
  std::mutex logLock_;
  bool connectionsChanged_ = false;
};

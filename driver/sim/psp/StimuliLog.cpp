// Port registry, connections and per-step delivery of signal values, with the stimuli record,
// its replay and the signal log. Unit code is never called with the lock held, so a unit may
// set outputs or inject inputs from inside HandleInput.
#include "driver/sim/psp/StimuliLog.h"

#include <sstream>

namespace {

// Carries signal values from unit outputs and injected stimuli to unit inputs through one pending
// queue. SetOutput, InjectInput and QueueReplayDue fill it, and DeliverInputs empties it in order
// into HandleInput. Injected inputs can also be recorded; SaveRecord writes them out by unit and
// input name, and LoadReplay turns the names back into consumers and indexes, so ports must be
// registered before a replay is loaded. `lock_` guards ports, connections, queue, record and
// replay, while `logLock_` guards the log file.
const char kDefaultLogPath[] = "$PROJ_DIR$/stimuli.log";
// Stands in the unit name column of the last line, which lets LoadReplay tell a complete file from
// one that was cut short.
const char kEndUnit[] = "<END>";

} // namespace

// SetLogPath calls `expand_`, so the expander has to be in place before the body runs.
StimuliLog::StimuliLog(PathExpander expand) : expand_(std::move(expand)) { SetLogPath(kDefaultLogPath); }

StimuliLog::~StimuliLog() = default;

void StimuliLog::RegisterOutput(DpPspUnitApi* unit, int32_t index, const std::string& name) {
  std::lock_guard<std::mutex> guard(lock_);
  outputs_.emplace(name, PortEntry{name, unit, index});
}

void StimuliLog::RegisterInput(DpPspInputConsumer* consumer, int32_t index, const std::string& name) {
  DpPspUnit* unit = consumer->GetUnit();
  const std::string unitName = unit != nullptr ? unit->GetName() : std::string();
  std::lock_guard<std::mutex> guard(lock_);
  inputs_.emplace(name, PortEntry{name, consumer, index});
  // With several consumers for one unit, the last one registered becomes the unit's owner, and
  // LoadReplay looks for inputs under that one only.
  if (unit != nullptr)
    inputOwners_[unitName] = consumer;
}

// Owners are compared as plain addresses, so callers must pass the same pointer type that was
// registered. On a null result `index` is left untouched.
void* StimuliLog::FindPort(const PortMap& ports, void* owner, const std::string& name, int32_t& index) {
  auto [first, last] = ports.equal_range(name);
  if (owner != nullptr) {
    for (auto it = first; it != last; ++it) {
      if (it->second.owner == owner) {
        index = it->second.index;
        return owner;
      }
    }
    return nullptr;
  }
  // Without an owner the name must be unambiguous.
  if (first == last || std::next(first) != last)
    return nullptr;
  index = first->second.index;
  return first->second.owner;
}

DpPspUnitApi* StimuliLog::FindOutput(DpPspUnitApi* unit, const std::string& name, int32_t& index) const {
  std::lock_guard<std::mutex> guard(lock_);
  return static_cast<DpPspUnitApi*>(FindPort(outputs_, unit, name, index));
}

DpPspInputConsumer* StimuliLog::FindInput(DpPspInputConsumer* consumer, const std::string& name,
                                          int32_t& index) const {
  std::lock_guard<std::mutex> guard(lock_);
  return static_cast<DpPspInputConsumer*>(FindPort(inputs_, consumer, name, index));
}

DpPspInputConsumer* StimuliLog::FindInputOwner(const std::string& unitName) const {
  std::lock_guard<std::mutex> guard(lock_);
  auto it = inputOwners_.find(unitName);
  return it != inputOwners_.end() ? it->second : nullptr;
}

void StimuliLog::Connect(DpPspUnitApi* unit, int32_t outputIndex, DpPspInputConsumer* consumer,
                         int32_t inputIndex, uint32_t mask, bool configured) {
  std::lock_guard<std::mutex> guard(lock_);
  // The 0 and true are the last value and the force flag: the first output passes even when its
  // masked value is 0.
  connections_[unit].emplace(outputIndex, Connection{consumer, inputIndex, mask, 0, true, configured});
}

void StimuliLog::Disconnect(DpPspUnitApi* unit, int32_t outputIndex, DpPspInputConsumer* consumer,
                            int32_t inputIndex) {
  std::lock_guard<std::mutex> guard(lock_);
  auto group = connections_.find(unit);
  if (group == connections_.end())
    return;
  auto [first, last] = group->second.equal_range(outputIndex);
  for (auto it = first; it != last;) {
    if (it->second.consumer == consumer && it->second.inputIndex == inputIndex)
      it = group->second.erase(it);
    else
      ++it;
  }
  // An empty group is dropped, so a unit in the map has at least one connection and SetOutput can
  // leave early for the others.
  if (group->second.empty())
    connections_.erase(group);
}

void StimuliLog::ClearConnections() {
  std::lock_guard<std::mutex> guard(lock_);
  connections_.clear();
  connectionsChanged_ = true;
}

std::size_t StimuliLog::GetUnitConnections(std::vector<PspConnectionRecord>& records) const {
  std::lock_guard<std::mutex> guard(lock_);
  for (const auto& [unit, byOutput] : connections_) {
    for (const auto& [outputIndex, connection] : byOutput) {
      // Connections marked as configured are left out; the records cover only the others and carry
      // pointers and indexes, with the names empty.
      if (connection.configured)
        continue;
      PspConnectionRecord record;
      record.fromUnit = unit;
      record.outputIndex = outputIndex;
      record.toConsumer = connection.consumer;
      record.inputIndex = connection.inputIndex;
      record.mask = connection.mask;
      records.push_back(record);
    }
  }
  // Records are appended, and the result counts those already in the vector: 2 before and 3 added
  // give 5.
  return records.size();
}

void StimuliLog::SetOutput(DpPspUnitApi* unit, int32_t index, uint32_t value, uint64_t cycle) {
  bool queued = false;
  {
    std::lock_guard<std::mutex> guard(lock_);
    auto group = connections_.find(unit);
    if (group == connections_.end())
      return;
    auto [first, last] = group->second.equal_range(index);
    for (auto it = first; it != last; ++it) {
      Connection& connection = it->second;
      // With mask 0x0F, value 0x13 is sent as 0x03; a following 0x23 masks to 0x03 again and
      // queues nothing.
      const uint32_t masked = connection.mask & value;
      // A connection passes changes of its masked bits only, except its first value.
      if (masked == connection.lastValue && !connection.force)
        continue;
      connection.lastValue = masked;
      connection.force = false;
      pending_.push_back(InputEvent{connection.consumer, connection.inputIndex, masked});
      NoteQueued();
      queued = true;
    }
  }
  // The log line shows the unmasked value and is written once per call, however many connections
  // took it.
  if (queued && logging_) {
    std::ostringstream line;
    line << cycle << "\tOUTPUT\t" << unit->GetName() << '\t' << unit->GetOutputName(index) << '\t' << value;
    WriteLogLine(line.str(), false);
  }
}

void StimuliLog::InjectInput(DpPspInputConsumer* consumer, int32_t index, uint32_t value, uint64_t cycle) {
  std::lock_guard<std::mutex> guard(lock_);
  pending_.push_back(InputEvent{consumer, index, value});
  NoteQueued();
  // Only inputs injected here are recorded. Connection and replay events go straight to the queue,
  // so a replay does not record itself again.
  if (recording_)
    record_.push_back(StimulusRecord{cycle, consumer, index, value});
}

uint64_t StimuliLog::NextReplayDue() const {
  std::lock_guard<std::mutex> guard(lock_);
  // UINT64_MAX stands for nothing due: replay is off or all its records are used up.
  return replaying_ && replayPosition_ < replay_.size() ? replay_[replayPosition_].cycle : UINT64_MAX;
}

void StimuliLog::QueueReplayDue(uint64_t cycle) {
  std::vector<StimulusRecord> due;
  {
    std::lock_guard<std::mutex> guard(lock_);
    // Records are taken in file order up to the first one that lies ahead. With cycles 10, 30, 20,
    // a call at 20 queues only the first, and a call at 30 queues the other two.
    while (replayPosition_ < replay_.size() && replay_[replayPosition_].cycle <= cycle) {
      const StimulusRecord& record = replay_[replayPosition_++];
      pending_.push_back(InputEvent{record.consumer, record.index, record.value});
      // Copies are kept so that the log lines can be written after the lock is released.
      due.push_back(record);
    }
  }
  if (logging_) {
    for (const StimulusRecord& record : due)
      LogInputLine(cycle, "REPLAY", record.consumer, record.index, record.value);
  }
}

bool StimuliLog::DeliverInputs(uint64_t cycle) {
  // Due stimuli join the queue behind events already waiting, before the first delivery.
  if (replaying_)
    QueueReplayDue(cycle);
  for (std::size_t delivered = 0;; ++delivered) {
    InputEvent event;
    {
      std::lock_guard<std::mutex> guard(lock_);
      if (pending_.empty())
        return true;
      // Units that keep triggering each other would never let the queue run dry. The limit ends
      // the loop with false and leaves the remaining events queued; a queue emptied by exactly the
      // last allowed delivery still returns true.
      if (delivered == kDeliveryLimit)
        return false;
      event = pending_.front();
      pending_.pop_front();
    }
    if (logging_)
      LogInputLine(cycle, "INPUT", event.consumer, event.index, event.value);
    event.consumer->HandleInput(event.index, event.value);
  }
}

std::size_t StimuliLog::PendingCount() const {
  std::lock_guard<std::mutex> guard(lock_);
  return pending_.size();
}

void StimuliLog::SetRecording(bool on) {
  std::lock_guard<std::mutex> guard(lock_);
  recording_ = on;
}

bool StimuliLog::IsRecording() const {
  std::lock_guard<std::mutex> guard(lock_);
  return recording_;
}

uint32_t StimuliLog::RecordCount() const {
  std::lock_guard<std::mutex> guard(lock_);
  return static_cast<uint32_t>(record_.size());
}

uint32_t StimuliLog::ReplayCount() const {
  std::lock_guard<std::mutex> guard(lock_);
  return static_cast<uint32_t>(replay_.size());
}

void StimuliLog::RewindReplay() {
  std::lock_guard<std::mutex> guard(lock_);
  replayPosition_ = 0;
}

void StimuliLog::ClearRecord() {
  std::lock_guard<std::mutex> guard(lock_);
  record_.clear();
}

int StimuliLog::SaveRecord(const std::string& path) {
  std::string expanded = path;
  if (!expand_(expanded))
    return -1;
  std::ofstream file(expanded, std::ios::out | std::ios::trunc);
  if (!file)
    return -1;
  std::lock_guard<std::mutex> guard(lock_);
  for (const StimulusRecord& record : record_) {
    DpPspUnit* unit = record.consumer->GetUnit();
    file << record.cycle << '\t' << (unit != nullptr ? unit->GetName() : std::string()) << '\t'
         << (unit != nullptr ? unit->GetInputName(record.index) : std::string()) << '\t' << record.value << '\n';
  }
  // The end line has four fields like the others, so LoadReplay reads it with the same extraction.
  file << "0\t" << kEndUnit << "\t0\t0\n";
  file.flush();
  if (!file)
    return -1;
  // The record is emptied only after a successful flush; on a failed write it is kept and can be
  // saved again.
  record_.clear();
  return 0;
}

int StimuliLog::LoadReplay(const std::string& path) {
  std::string expanded = path;
  if (!expand_(expanded))
    return -1;
  std::ifstream file(expanded);
  if (!file)
    return -1;
  std::deque<StimulusRecord> loaded;
  bool ended = false;
  std::string line;
  while (std::getline(file, line)) {
    std::istringstream fields(line);
    uint64_t cycle = 0;
    std::string unitName;
    std::string inputName;
    uint64_t value = 0;
    // The value is read in 64 bits so that one too large for 32 can be seen: 4294967296 ends the
    // reading as a malformed line does.
    if (!(fields >> cycle >> unitName >> inputName >> value) || value > 0xFFFFFFFFu)
      break;
    if (unitName == kEndUnit) {
      ended = true;
      break;
    }
    DpPspInputConsumer* owner = FindInputOwner(unitName);
    int32_t index = 0;
    // Lines naming an unknown unit or input are skipped without affecting the result.
    if (owner != nullptr && FindInput(owner, inputName, index) != nullptr)
      loaded.push_back(StimulusRecord{cycle, owner, index, static_cast<uint32_t>(value)});
  }
  // The lock is taken only now because FindInputOwner and FindInput take it themselves, and a
  // std::mutex cannot be locked twice by one thread.
  std::lock_guard<std::mutex> guard(lock_);
  replay_ = std::move(loaded);
  replayPosition_ = 0;
  // Without the end line the result is -1, yet the records read so far have replaced the old
  // replay.
  return ended ? 0 : -1;
}

void StimuliLog::SetLogPath(const std::string& path) {
  // A path whose variables cannot be expanded is kept as given; opening it then fails quietly.
  std::string expanded = path;
  logPath_ = expand_(expanded) ? expanded : path;
}

void StimuliLog::SetLogging(bool on) {
  if (on == logging_)
    return;
  // WriteLogLine does not look at `logging_`, so "Logging OFF" still reaches the file. The file is
  // closed after either line, and the next line reopens it at the current path.
  WriteLogLine(on ? "Logging ON" : "Logging OFF", true);
  logging_ = on;
}

void StimuliLog::LogReset() {
  if (logging_)
    WriteLogLine("RESET", true);
}

void StimuliLog::CloseLog() {
  std::lock_guard<std::mutex> guard(logLock_);
  logFile_.close();
}

void StimuliLog::LogInputLine(uint64_t cycle, const char* what, DpPspInputConsumer* consumer, int32_t index,
                              uint32_t value) {
  DpPspUnit* unit = consumer->GetUnit();
  if (unit == nullptr || unit->IsLogSilent())
    return;
  std::ostringstream line;
  line << cycle << '\t' << what << '\t' << unit->GetName() << '\t' << unit->GetInputName(index) << '\t' << value;
  WriteLogLine(line.str(), false);
}

void StimuliLog::WriteLogLine(const std::string& line, bool closeAfter) {
  std::lock_guard<std::mutex> guard(logLock_);
  // Opening happens on demand and in append mode, so earlier content stays. If it fails, the line
  // is dropped and the next one tries again.
  if (!logFile_.is_open())
    logFile_.open(logPath_, std::ios::out | std::ios::app);
  if (logFile_.is_open()) {
    logFile_ << line << '\n';
    logFile_.flush();
  }
  if (closeAfter)
    logFile_.close();
}

// The program's calls, interrupt entries and returns as the full trace shows them, in
// time order, for the timeline's call-stack stripe: which function was active at each
// nesting level over a time window. One log in the process, made and deleted on the GUI
// thread, fed by the trace worker (which holds the profiling lock and the log's own around
// each fragment's events) and read on the GUI thread.
// Its records are bounded: past the limit the oldest half goes and the log says so.
#pragma once

#include "driver/framework/DkLocation.h"
#include "driver/framework/DkNotify.h"
#include "driver/ui/loadtime/DbuFeatureManagers.h"

#include <atomic>
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <vector>

struct CallStackRecord {
  enum Kind : uint16_t { Call = 0, Interrupt = 1, Return = 2 };
  uint64_t time = 0;
  int32_t parent = -1;
  int32_t end = -1;
  uint32_t address = 0;
  int16_t depth = 0;
  uint16_t function = 0;
  uint16_t kind = Call;
};

// One bar of a level: an empty name is a gap; end 0 while open.
struct CallStackSpan {
  uint64_t start = 0;
  uint64_t end = 0;
  std::string name;
  bool named = false;
  bool isCall = true;
};

// The function containing an address: its name and start.
struct CallStackSymbol {
  std::string name;
  uint32_t start = 0;
};
using CallStackSymbolSource = std::function<std::optional<CallStackSymbol>(uint32_t address)>;

class DbuCallStackLog {
public:
  static constexpr size_t kRecordLimit = 2000000;
  static constexpr int kMaxDrawnLevels = 256;

  static DbuCallStackLog& Instance();
  // The log when one was made and its client is on, else null; the trace worker asks
  // under the profiling lock and makes none.
  static DbuCallStackLog* IfActive();
  // The module's unload: the log goes (its setting was stored at the session's end).
  static void Shutdown();

  DbuCallStackLog();
  ~DbuCallStackLog();
  DbuCallStackLog(const DbuCallStackLog&) = delete;
  DbuCallStackLog& operator=(const DbuCallStackLog&) = delete;

  // Held by the trace feed around one fragment's events.
  std::recursive_mutex& Lock() { return lock_; }

  void OnCall(uint64_t time, uint32_t address, int16_t depth) { Open(time, address, depth, CallStackRecord::Call); }
  void OnInterrupt(uint64_t time, uint32_t address, int16_t depth) {
    Open(time, address, depth, CallStackRecord::Interrupt);
  }
  void OnReturn(uint64_t time, uint32_t address, int16_t depth);
  // The trace names the current frame's function (by the profiler's function id).
  void SetCurrentFunction(uint64_t time, uint32_t functionKey, const std::string& name);
  void Clear();

  bool SetEnabled(bool enable);
  // "Debug" / "CallStackLog" / "Enabled": whether the client is on.
  void SaveSetting();
  bool IsChanged() const { return changed_; }
  void SetChanged(bool changed) { changed_ = changed; }
  void SetContext(int32_t zone, CallStackSymbolSource symbols);
  bool IsTruncated() const { return truncated_; }

  bool IsEmpty();
  int GetDepthSpan();
  void GetTimeRange(uint64_t& first, uint64_t& last);
  bool FindNextTime(uint64_t t, uint64_t& time, bool inclusive);
  bool FindPreviousTime(uint64_t t, uint64_t& time, bool inclusive);
  bool GetRecordAt(uint64_t t, uint64_t& time, DkLocation& location);
  uint64_t FindCallAfter(size_t position, int16_t depth);
  std::string GetFunctionName(uint32_t function, bool& named);
  std::string FormatFunctionName(uint32_t address);
  // One list of spans per level, outermost first; answers the number of levels.
  int GetCallStacks(uint64_t from, uint64_t to, std::vector<std::vector<CallStackSpan>>& levels,
                    uint64_t& lastTime);
  std::vector<CallStackRecord> Records();

private:
  void Open(uint64_t time, uint32_t address, int16_t depth, uint16_t kind);
  // Drops the oldest half at the limit; called before a record takes any index.
  void MakeRoom();
  void NoteDepth(int16_t depth);
  void DropOldestHalf();
  uint16_t GetFunctionId(uint32_t address);
  uint16_t NewName(std::string name);
  // Index of the last record whose time is at most t; -1 when none.
  int64_t LastAtOrBefore(uint64_t t) const;
  uint64_t TimeOfReturnBefore(size_t position, int16_t depth) const;

  // Kernel events: 2 empties the log, 20 (the session's end) stores the setting.
  class Events final : public DkNotifySubscriber {
  public:
    explicit Events(DbuCallStackLog& log) : log_(log) {}
    void Notify(uint8_t code) override;

  private:
    DbuCallStackLog& log_;
  };

  std::recursive_mutex lock_;
  DbuFeatureClient client_;
  std::vector<CallStackRecord> records_;
  std::vector<int32_t> frameStack_;
  int32_t current_ = -1;
  int16_t minDepth_ = 0;
  int16_t maxDepth_ = 0;
  std::atomic<bool> changed_{false};
  bool truncated_ = false;
  int32_t zone_ = 0;
  CallStackSymbolSource symbols_;
  std::vector<std::string> names_;
  std::map<uint32_t, uint16_t> idByAddress_;
  std::map<uint32_t, uint16_t> idByFunction_;
  std::set<uint16_t> namedIds_;
  Events events_{*this};
};

// The levels of GetCallStacks as lines: a heading with the counts, then per level its
// spans "start-end name" ("gap" between frames, "(interrupt)" after a handler's name).
std::string FormatCallStacks(const std::vector<std::vector<CallStackSpan>>& levels, uint64_t lastTime);

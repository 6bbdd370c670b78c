// The interrupt log: every interrupt event of the target (triggered, forced, expired,
// entered, left, rejected, deleted) with its time stamp and program counter, kept for the
// log window and the timeline, and summarised per interrupt (entries, handler durations,
// intervals between entries) whenever the feature "INTERRUPT_LOGS" runs. The keeper tracks
// the nesting of handlers, names the interrupts and saves "InterruptLog.log" and
// "InterruptSummary.log". One per process at most, made when a simulation starts.
#pragma once

#include "driver/framework/DbuDriverLink.h"
#include "driver/ui/logs/DbuKeeperSlot.h"
#include "driver/ui/logs/DbuLogKeeperContainer.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

// One interrupt event.
struct DbuInterruptLog {
  // All bits set: unknown.
  uint64_t timeStamp = 0;
  // Valid only with kInterruptAddressValid.
  uint32_t address = 0;
  // The interrupt's number in the low ten bits.
  uint16_t id = 0;
  // The status in bits 0-2 and the flags below.
  uint8_t flag = 0;
  // The nesting level; the keeper writes it.
  uint8_t level = 0;
};

enum DbuInterruptStatus : uint8_t {
  kInterruptTriggered = 0,
  kInterruptForced = 1,
  kInterruptExpired = 2,
  kInterruptEnter = 3,
  kInterruptLeave = 4,
  kInterruptRejected = 5,
  kInterruptDeleted = 6,
};
constexpr uint8_t kInterruptStatusMask = 0x07;
constexpr uint8_t kInterruptExactTime = 0x08;
constexpr uint8_t kInterruptAddressValid = 0x10;
// Records were lost here; no other field counts.
constexpr uint8_t kInterruptOverflow = 0x80;
constexpr uint32_t kInterruptCount = 1024;
constexpr uint32_t kInterruptNumberMask = 0x3FF;

constexpr uint64_t kUnknownTime = ~uint64_t{0};

// Per interrupt; the minimums start as unknown.
struct InterruptSummary {
  bool defined = false;
  uint64_t enterCount = 0;
  uint64_t totalDuration = 0;
  uint64_t minDuration = kUnknownTime;
  uint64_t maxDuration = 0;
  uint64_t minInterval = kUnknownTime;
  uint64_t maxInterval = 0;
  uint64_t lastEnter = 0;
  uint64_t lastLeave = 0;
  uint64_t firstEnter = 0;
};

class DbuInterruptLogKeeper final : public DbuLogKeeperContainer<DbuInterruptLog> {
public:
  DbuInterruptLogKeeper();
  ~DbuInterruptLogKeeper() override;

  std::string GetName() override { return "Interrupt Log"; }
  bool IsEntryValid(uint32_t) override { return false; }
  bool GetEntryName(uint32_t entry, std::string& out) override;
  bool GetEntryInfo(uint32_t entry, DataLogSymbol& out) override;
  void ResetSummary() override;
  void SaveSummary() override;
  void SaveLog() override;
  void RegisterWindows() override;
  bool HasLogWindow() override;
  void RefreshWindows(bool full) override;
  void SaveSettings() override;
  void LoadSettings() override;
  void ClearHook() override { depth_ = 0; }
  void OnKernelEvent7() override;
  std::string GetTimelineWildcard() override;

  // Names an interrupt (from the simulator's thread, when a source logs for the first
  // time); ids outside the table are ignored.
  void SetInterruptName(const IdText& name);

  // The log and the summary as their files hold them, with "\n" for the files' "\r\n".
  std::string LogText();
  std::string SummaryText();
  // Write them without asking for the file; an unopenable log file is warned of. False
  // when the file was not written.
  bool SaveLogTo(const std::string& path);
  bool SaveSummaryTo(const std::string& path);

  // The name of interrupt n (n below kInterruptCount).
  std::string GetInterruptName(uint32_t n);
  bool IsInterruptDefined(uint32_t n);
  InterruptSummary GetSummary(uint32_t n);
  // The interrupts in the order of their first record since the last reset.
  std::vector<uint32_t> GetOccurredInterrupts();
  int32_t GetSumSortOrder() const { return sumSortOrder_; }
  // The enter record of the leave at the visible row: the nearest kept record before it
  // of the same interrupt id whose level is the leave's.
  bool FindEnterOfLeave(uint32_t row, const DbuInterruptLog*& enter);

  static std::string StatusName(uint8_t flag);

protected:
  bool MergeFragment(DbuLogFragment& fragment) override;
  void ResetHook() override;
  bool IsFlagged(const DbuInterruptLog& record) override { return (record.flag & kInterruptOverflow) != 0; }
  // Its enters and leaves.
  bool MatchesEntry(uint32_t entry, const DbuInterruptLog& record) override;

private:
  // False for an id outside the table.
  bool DefineInterrupt(const IdText& name);
  void MergeRecord(DbuInterruptLog& record, uint64_t absolute, bool keeping);
  // The records' time column: a time text or the cycle count.
  std::string TimeText(uint64_t cycles, bool asTime);

  int32_t sumSortOrder_ = 0;
  std::array<uint64_t, kInterruptCount> occurred_{};
  std::vector<uint32_t> occurredInterrupts_;
  std::array<IdText, kInterruptCount> names_;
  std::array<InterruptSummary, kInterruptCount> summaries_{};
  std::array<uint8_t, kInterruptCount> enterLevel_{};
  uint8_t depth_ = 0;
};

// The process's keeper: made and started, then its windows registered in a GUI.
void CreateInterruptLogKeeper();
// Frees what is queued, stops the worker and deletes the keeper; nothing without one.
void DestroyInterruptLogKeeper();
void ResetInterruptLogKeeper();
// Where the keeper is, for the threads that lease it.
DbuKeeperSlot<DbuInterruptLogKeeper>& InterruptLogKeeperSlot();
// Null when there is none.
DbuInterruptLogKeeper* GetInterruptLogKeeper();
// The keeper takes the records (made with new[]); without a keeper they are freed.
void QueueInterruptFragment(DbuInterruptLog* records, uint32_t count);
void SetInterruptName(const IdText& name);

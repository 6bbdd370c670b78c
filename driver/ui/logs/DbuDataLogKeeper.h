// The data log: a record per logged access to a watched variable (its time, program
// counter, value, access kind and the offset of the byte accessed), kept for the data log
// window and the timeline while the feature "DATA_LOGS" runs. The keeper holds the table of
// logged variables (its entries, typed from their symbols), counts the reads and writes of
// each and tracks their extremes, and saves "DataLog.log" and "DataSummary.log". One per
// process at most, made when a simulation starts in a GUI.
#pragma once

#include "driver/ui/logs/DbuKeeperSlot.h"
#include "driver/ui/logs/DbuLogKeeperContainer.h"

#include <cstdint>
#include <string>
#include <vector>

// One logged access.
struct DbuDataLog {
  uint64_t timeStamp = 0;
  uint32_t pc = 0;
  // The low bytes count, as many as the size code says.
  uint32_t value = 0;
  // From the entry's base address.
  uint16_t addrOffset = 0;
  // The entry's index in the keeper's table.
  uint8_t id = 0;
  uint8_t flag = 0;
};

constexpr uint8_t kDataExactTime = 0x01;
constexpr uint8_t kDataPcValid = 0x02;
constexpr uint8_t kDataOffsetValid = 0x04;
// The access kind and the value count.
constexpr uint8_t kDataAccessValid = 0x08;
constexpr uint8_t kDataWrite = 0x10;
// Codes 0-3 for 0, 1, 2 and 4 bytes.
constexpr uint8_t kDataSizeShift = 5;
constexpr uint8_t kDataSizeMask = 0x60;
// Records were lost here; only the time stamp counts.
constexpr uint8_t kDataOverflow = 0x80;
// The id of a record whose entry was removed while others stayed.
constexpr uint8_t kOrphanedDataId = 255;

// What a driver gives when it starts logging a variable.
struct DataLogInfo {
  int32_t mode = 0;
  int32_t pcSizeInBytes = 0;
  uint32_t baseAddress = 0;
  uint32_t baseAddressMask = 0xFFFFFFFF;
  int32_t zone = 0;
  // The variable's expression text.
  std::string desc;
  int32_t extra = 0;
};

struct DataLogCounters {
  uint64_t total = 0;
  uint64_t reads = 0;
  uint64_t writes = 0;
};

class DbuDataLogKeeper final : public DbuLogKeeperContainer<DbuDataLog> {
public:
  DbuDataLogKeeper();
  ~DbuDataLogKeeper() override;

  std::string GetName() override { return "Data Log"; }
  bool IsEntryValid(uint32_t entry) override;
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
  void ClearHook() override {}
  std::string GetTimelineWildcard() override;

  // The index of the new entry: the id its records carry.
  int32_t AddEntry(const DataLogInfo& info);
  // False when the entry is not in use.
  bool RemoveEntry(uint32_t entry);
  void SetEntryHexFormat(uint32_t entry, bool on) override;
  // True for an entry not in use.
  bool IsEntryHexFormat(uint32_t entry) override;
  bool GetEntryDescription(uint32_t entry, std::string& out);
  bool GetEntryDescriptor(uint32_t entry, DataLogInfo& out);
  bool GetEntryCounters(uint32_t entry, DataLogCounters& out);
  uint32_t GetEntryTableSize();
  uint32_t GetEntriesInUse();

  // The log and the summary as their files hold them, with "\n" for the files' "\r\n".
  std::string LogText();
  std::string SummaryText();
  // Write them without asking for the file; an unopenable file is warned of. False when
  // the file was not written.
  bool SaveLogTo(const std::string& path);
  bool SaveSummaryTo(const std::string& path);

protected:
  bool MergeFragment(DbuLogFragment& fragment) override;
  void ResetHook() override;
  bool IsFlagged(const DbuDataLog& record) override { return (record.flag & kDataOverflow) != 0; }
  bool MatchesEntry(uint32_t entry, const DbuDataLog& record) override {
    return record.id == entry && (record.flag & kDataOverflow) == 0;
  }

private:
  struct Entry {
    bool inUse = false;
    DataLogInfo info;
    DataLogSymbol symbol;
    DataLogCounters counters;
  };

  bool InUse(uint32_t entry) const { return entry < entries_.size() && entries_[entry].inUse; }
  // Counts, marks and rings of one record; false when no entry in use has its id.
  bool MergeRecord(const DbuDataLog& record, uint64_t absolute, bool keeping);
  void TrackExtremes(const DbuDataLog& record);
  // The symbol's byte count and signedness from the variable's C type, when it has one.
  static void TypeFromSymbol(DataLogSymbol& symbol);
  std::string AddressText(const DbuDataLog& record, const DataLogInfo& info);

  std::vector<Entry> entries_;
  uint32_t entriesInUse_ = 0;
  // Records are dropped until a first entry is added.
  bool entryAdded_ = false;
};

// The value range of n bytes (0 to 4), signed or not.
int64_t DataRangeMin(int32_t bytes, bool isSigned);
int64_t DataRangeMax(int32_t bytes, bool isSigned);
// The bytes of a record's size code: 0, 1, 2 or 4.
uint32_t DataRecordBytes(uint8_t flag);
// The mask of n bytes; all 32 bits for 0.
uint32_t DataBytesMask(int32_t bytes);

// The process's keeper: made and started, then its windows registered in a GUI.
void CreateDataLogKeeper();
// Frees what is queued, stops the worker and deletes the keeper; nothing without one.
void DestroyDataLogKeeper();
// Where the keeper is, for the threads that lease it.
DbuKeeperSlot<DbuDataLogKeeper>& DataLogKeeperSlot();
// Null when there is none.
DbuDataLogKeeper* GetDataLogKeeper();
// Without a keeper (no GUI): -1, false, and the records freed.
int32_t AddDataLogEntry(const DataLogInfo& info);
bool RemoveDataLogEntry(uint32_t entry);
bool QueueDataLogFragment(DbuDataLog* records, uint32_t count);

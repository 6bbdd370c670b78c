// The data log keeper: the entry table, merging fragments into counters, marks, rings and
// extremes, settings and the process-wide keeper.
#include "driver/ui/logs/DbuDataLogKeeper.h"

#include "driver/framework/DbuResources.h"
#include "driver/framework/DkSymbols.h"
#include "driver/framework/DkTypes.h"
#include "driver/framework/KernelContext.h"
#include "driver/ui/loadtime/DbuFeatureManagers.h"
#include "driver/ui/logs/DbuDataLogChannel.h"
#include "driver/ui/logs/DbuDataLogWindow.h"
#include "driver/ui/logs/DbuDataSumWindow.h"
#include "platform/orvikcore/IfPersistentStorage.h"
#include "platform/orvikcore/IfRunMode.h"

#include <memory>

namespace {

// Keeps a table of logged variables and turns fragments of trace records into counters, marks,
// record lists and extremes for each entry. An entry's index is the id its records carry, so slots
// are reused but never moved. Methods that change entries do so under the keeper's lock and ask
// for a refresh or touch the timeline channels only after releasing it. The merge methods take no
// lock of their own. The free functions at the end reach the one keeper through its slot and also
// work when there is none.
constexpr char kDataLogFeature[] = "DATA_LOGS";
constexpr char kDataLogSection[] = "DataLog";
// The table grows by this many free entries at a time.
constexpr uint32_t kEntryGrowth = 10;

bool DataLogsActive() {
  DbuFeatureManager* manager = FindFeatureManager(kDataLogFeature);
  return manager && manager->IsActive();
}

// The signed reading of a value of n bytes when the settings say signed.
int64_t ExtremeValue(uint32_t value, const DataLogSymbol& symbol) {
  // For one byte the mask is 0xFF and the top bit 0x80, so 0xFE reads as 254 - 256 = -2 when
  // signed and as 254 when not. The sum is done in 64 bits because mask + 1 does not fit 32 for
  // four bytes. A size outside 1 to 4 gives 0.
  const int32_t bytes = symbol.noOfBytes;
  const uint32_t mask = bytes >= 1 && bytes <= 4 ? DataBytesMask(bytes) : 0;
  const uint32_t masked = value & mask;
  const uint32_t top = mask ^ (mask >> 1);
  if (symbol.signedVal && (masked & top))
    return static_cast<int64_t>(masked) - (static_cast<int64_t>(mask) + 1);
  return masked;
}

}  // namespace

// Two signed bytes give -32768. Unsigned values and sizes outside 1 to 4 give 0.
int64_t DataRangeMin(int32_t bytes, bool isSigned) {
  if (!isSigned || bytes < 1 || bytes > 4)
    return 0;
  return -(int64_t{1} << (8 * bytes - 1));
}

int64_t DataRangeMax(int32_t bytes, bool isSigned) {
  if (bytes < 1 || bytes > 4)
    return 0;
  // One byte gives 127 signed and 255 unsigned. The 64-bit shift is needed for four unsigned
  // bytes, where it goes by 32.
  return isSigned ? (int64_t{1} << (8 * bytes - 1)) - 1 : (int64_t{1} << (8 * bytes)) - 1;
}

// The flag holds a size code, not a byte count: code 3 means 4 bytes and code 0 none. The shifted
// field must stay below 4 to fit the table.
uint32_t DataRecordBytes(uint8_t flag) {
  static constexpr uint32_t kBytes[] = {0, 1, 2, 4};
  return kBytes[(flag & kDataSizeMask) >> kDataSizeShift];
}

// Two bytes give 0xFFFF. Shifting a 32-bit one by 32 is undefined, so four bytes take the full
// mask directly, as does any size out of range, which then masks nothing.
uint32_t DataBytesMask(int32_t bytes) {
  return bytes >= 1 && bytes <= 3 ? (uint32_t{1} << (8 * bytes)) - 1 : 0xFFFFFFFF;
}

DbuDataLogKeeper::DbuDataLogKeeper() {
  logClient_ = std::make_unique<DbuFeatureClient>(kDataLogFeature, "DATA_LOG", LoadResourceString(25806));
  sumClient_ = std::make_unique<DbuFeatureClient>(kDataLogFeature, "DATA_SUM", LoadResourceString(25807));
  graphClient_ = std::make_unique<DbuFeatureClient>(kDataLogFeature, "DATA_GRAPH", LoadResourceString(25808));
  entries_.resize(kEntryGrowth);
  // The count must follow each resize of the table, here and in AddEntry, so that the data kept
  // per entry elsewhere covers the same indexes.
  SetEntryCount(kEntryGrowth);
  LoadSettings();
}

// The updater is stopped while the keeper's members still exist, as they are destroyed after this
// body.
DbuDataLogKeeper::~DbuDataLogKeeper() { StopBackgroundUpdater(); }

bool DbuDataLogKeeper::IsEntryValid(uint32_t entry) {
  KeeperLock lock(*this);
  return InUse(entry);
}

// The text is filled in for any index inside the table, and the answer tells whether the slot is
// in use. GetEntryDescription differs: it answers true for free slots too.
bool DbuDataLogKeeper::GetEntryName(uint32_t entry, std::string& out) {
  KeeperLock lock(*this);
  if (entry >= entries_.size())
    return false;
  out = entries_[entry].symbol.text;
  return entries_[entry].inUse;
}

bool DbuDataLogKeeper::GetEntryInfo(uint32_t entry, DataLogSymbol& out) {
  KeeperLock lock(*this);
  if (!InUse(entry))
    return false;
  out = entries_[entry].symbol;
  return true;
}

bool DbuDataLogKeeper::GetEntryDescription(uint32_t entry, std::string& out) {
  KeeperLock lock(*this);
  if (entry >= entries_.size())
    return false;
  out = entries_[entry].info.desc;
  return true;
}

bool DbuDataLogKeeper::GetEntryDescriptor(uint32_t entry, DataLogInfo& out) {
  KeeperLock lock(*this);
  if (!InUse(entry))
    return false;
  out = entries_[entry].info;
  return true;
}

bool DbuDataLogKeeper::GetEntryCounters(uint32_t entry, DataLogCounters& out) {
  KeeperLock lock(*this);
  if (!InUse(entry))
    return false;
  out = entries_[entry].counters;
  return true;
}

uint32_t DbuDataLogKeeper::GetEntryTableSize() {
  KeeperLock lock(*this);
  return static_cast<uint32_t>(entries_.size());
}

uint32_t DbuDataLogKeeper::GetEntriesInUse() {
  KeeperLock lock(*this);
  return entriesInUse_;
}

void DbuDataLogKeeper::ResetSummary() {
  {
    KeeperLock lock(*this);
    for (Entry& entry : entries_)
      entry.counters = DataLogCounters{};
  }
  // The refresh is asked for only after the block has released the lock.
  AskRefresh(false);
}

// Clears the same counters as ResetSummary, but takes no lock and asks for no refresh.
void DbuDataLogKeeper::ResetHook() {
  for (Entry& entry : entries_)
    entry.counters = DataLogCounters{};
}

// Refines the size, sign and range from the program's debug symbols. Each failed lookup returns
// with the symbol as it was, so the caller must set defaults first. The range comes last because
// it depends on both size and sign: a signed two-byte integer gives -32768 to 32767.
void DbuDataLogKeeper::TypeFromSymbol(DataLogSymbol& symbol) {
  const DkCVariableSymbol variable = FromName<DkCVariableSymbol>(symbol.text, KernelContext::CreateBase());
  if (variable.GetHandle() == 0)
    return;
  const DkCType type = variable.GetType();
  DkLocation at;
  if (!type.IsValid() || !variable.GetLocation(at))
    return;
  const DkIntegerType integer = type.AsIntegerType();
  if (!integer.IsValid())
    return;
  const int32_t size = integer.GetSize();
  if (size >= 1 && size <= 4)
    symbol.noOfBytes = size;
  const int32_t encoding = integer.GetEncoding();
  symbol.signedVal = encoding == 2 || encoding == 4 || encoding == 6 || encoding == 8;
  symbol.factoryMin = DataRangeMin(symbol.noOfBytes, symbol.signedVal);
  symbol.factoryMax = DataRangeMax(symbol.noOfBytes, symbol.signedVal);
}

std::string DbuDataLogKeeper::GetTimelineWildcard() { return GetTimelineLogWildcard(DbuTimelineLog::Data); }

int32_t DbuDataLogKeeper::AddEntry(const DataLogInfo& info) {
  int32_t index = -1;
  DataLogSymbol announced;
  {
    KeeperLock lock(*this);
    // The lowest free slot is taken, so the index of a removed entry comes back into use.
    for (size_t i = 0; i < entries_.size() && index < 0; ++i)
      if (!entries_[i].inUse)
        index = static_cast<int32_t>(i);
    // When all 10 slots are in use, the new entry gets index 10 and the table grows to 20.
    if (index < 0) {
      index = static_cast<int32_t>(entries_.size());
      entries_.resize(entries_.size() + kEntryGrowth);
      SetEntryCount(static_cast<uint32_t>(entries_.size()));
    }
    // This reference must be taken after the resize, which can move the entries.
    Entry& entry = entries_[index];
    entry.inUse = true;
    entry.info = info;
    entry.counters = DataLogCounters{};
    DataLogSymbol& symbol = entry.symbol;
    // Display settings used before for the same description are taken up again. Otherwise the
    // variable starts as four bytes shown in hex.
    if (!TakeCachedSymbol(info.desc, symbol)) {
      symbol = DataLogSymbol{};
      symbol.ok = true;
      symbol.text = info.desc;
      symbol.noOfBytes = 4;
      symbol.hexFormat = true;
    }
    // This range stands when the type lookup below finds nothing. The result is cached only after
    // that lookup, so that it includes the real type.
    symbol.factoryMin = 0;
    symbol.factoryMax = DataRangeMax(symbol.noOfBytes, symbol.signedVal);
    TypeFromSymbol(symbol);
    CacheSymbol(symbol);
    // The descriptor is built after the lock is released, when the table entry may already have
    // changed, so it works from this copy.
    announced = symbol;
    AddMarkQueue(static_cast<uint32_t>(index));
    ++entriesInUse_;
    entryAdded_ = true;
    changed_ = true;
    recordsChanged_ = true;
  }
  AskRefresh(true);
  // The channel registry sends, and sending must not wait on this keeper's lock.
  if (IfUsingModeIsEclipse())
    CreateDataLogChannel(index, DataLogDescriptor(static_cast<uint32_t>(index), info, announced));
  return index;
}

bool DbuDataLogKeeper::RemoveEntry(uint32_t entry) {
  {
    KeeperLock lock(*this);
    if (!InUse(entry))
      return false;
    entries_[entry].inUse = false;
    ClearEntry(entry);
    --entriesInUse_;
    // Without entries no record can be shown, so the whole log is emptied. Otherwise the records
    // stay but get an id of no entry, or a later entry in the same slot would inherit them.
    // Overflow records are left alone, as their id is not used to find an entry.
    if (entriesInUse_ == 0) {
      Clear();
      RemoveMarkQueue(entry);
    } else {
      holder_.ForEachRecord([&](DbuDataLog& record) {
        if (record.id == entry && !(record.flag & kDataOverflow))
          record.id = kOrphanedDataId;
      });
      RemoveMarkQueue(entry);
      AddMarkQueue(entry);
    }
    changed_ = true;
    recordsChanged_ = true;
  }
  AskRefresh(true);
  if (IfUsingModeIsEclipse())
    RemoveDataLogChannel(static_cast<int32_t>(entry));
  return true;
}

void DbuDataLogKeeper::SetEntryHexFormat(uint32_t entry, bool on) {
  {
    KeeperLock lock(*this);
    if (!InUse(entry))
      return;
    DataLogSymbol& symbol = entries_[entry].symbol;
    const bool changed = symbol.hexFormat != on;
    symbol.hexFormat = on;
    // The cached settings are updated even when the entry already had this format, so an entry
    // added later for the same text starts with it. Only a real change asks for a refresh.
    DataLogSymbol cached;
    if (TakeCachedSymbol(symbol.text, cached)) {
      cached.hexFormat = on;
      CacheSymbol(cached);
    }
    if (!changed)
      return;
    changed_ = true;
    recordsChanged_ = true;
  }
  AskRefresh(true);
}

bool DbuDataLogKeeper::IsEntryHexFormat(uint32_t entry) {
  KeeperLock lock(*this);
  return InUse(entry) ? entries_[entry].symbol.hexFormat : true;
}

// Counts and marks are updated whether or not the log or graph is on, and the answer tells whether
// either wants the records kept. Nothing is merged before a first entry has been added.
bool DbuDataLogKeeper::MergeFragment(DbuLogFragment& fragment) {
  if (!DataLogsActive() || !entryAdded_)
    return false;
  const bool keeping = IsLogEnabled() || IsGraphEnabled();
  // Kept records are numbered from the holder's present end. With base 100 and three records of
  // which the second has no entry, the others get 100 and 101. The fragment is packed in place,
  // which works because kept never passes i.
  const uint64_t base = holder_.GetEndIndex();
  // Records of no entry in use leave the fragment: nothing could show them.
  uint32_t kept = 0;
  for (uint32_t i = 0; i < fragment.count; ++i) {
    const DbuDataLog record = fragment.records[i];
    if (MergeRecord(record, base + kept, keeping))
      fragment.records[kept++] = record;
  }
  fragment.count = kept;
  return keeping;
}

bool DbuDataLogKeeper::MergeRecord(const DbuDataLog& record, uint64_t absolute, bool keeping) {
  // An overflow belongs to no entry: it is counted for the whole log and kept so that the log can
  // show where data was lost.
  if (record.flag & kDataOverflow) {
    ++flaggedCount_;
    return true;
  }
  if (!InUse(record.id))
    return false;
  AddMark(record.id, EntryMark{record.timeStamp, record.value, static_cast<uint8_t>(record.flag & kDataExactTime),
                               static_cast<uint8_t>((record.flag & kDataAccessValid) ? 1 : 0)});
  DataLogCounters& counters = entries_[record.id].counters;
  ++counters.total;
  if (record.flag & kDataAccessValid)
    ++((record.flag & kDataWrite) ? counters.writes : counters.reads);
  // The record index and the extremes are needed only for records that stay, so they are skipped
  // when neither log nor graph is on. Extremes also need valid access data, as there is no value
  // without it.
  if (keeping) {
    AppendEntryRecordIndex(record.id, absolute);
    if (record.flag & kDataAccessValid)
      TrackExtremes(record);
  }
  return true;
}

void DbuDataLogKeeper::TrackExtremes(const DbuDataLog& record) {
  const DataLogSymbol& symbol = entries_[record.id].symbol;
  const int64_t v = ExtremeValue(record.value, symbol);
  const int64_t low = DataRangeMin(symbol.noOfBytes, symbol.signedVal);
  const int64_t high = DataRangeMax(symbol.noOfBytes, symbol.signedVal);
  const bool approx = !(record.flag & kDataExactTime);
  EntryExtremes& extremes = extremes_[record.id];
  EntryGraphLimits& limits = graphLimits_[record.id];
  // The first value sets both extremes and both limits, so the comparisons below have something to
  // start from.
  if (!extremes.hasValue) {
    extremes = EntryExtremes{true, v, v, record.timeStamp, record.timeStamp, approx, approx};
    limits = EntryGraphLimits{true, RoundDownToScale(v, low), RoundUpToScale(v, high)};
    return;
  }
  // An equal value changes nothing, so the time stays that of the first occurrence. The graph
  // limits move only when the value passes them, so the scale does not change with each new
  // extreme. A value cannot be a new largest and a new smallest at once, hence the else.
  if (v > extremes.largest) {
    extremes.largest = v;
    extremes.timeOfLargest = record.timeStamp;
    extremes.approxAtMax = approx;
    if (v > limits.upper)
      limits.upper = RoundUpToScale(v, high);
  } else if (v < extremes.smallest) {
    extremes.smallest = v;
    extremes.timeOfSmallest = record.timeStamp;
    extremes.approxAtMin = approx;
    if (v < limits.lower)
      limits.lower = RoundDownToScale(v, low);
  }
}

void DbuDataLogKeeper::RegisterWindows() { RegisterDataLogWindows(); }

bool DbuDataLogKeeper::HasLogWindow() { return GetDataLogWindow() != nullptr; }

// Either window may be absent, and each is refreshed on its own. A full refresh is needed when
// entries or their format change, and the lighter one serves when only the numbers do.
void DbuDataLogKeeper::RefreshWindows(bool full) {
  if (DbuDataLogWindowProvider* window = GetDataLogWindow()) {
    if (full)
      window->FullUpdate(-1);
    else
      window->UpdateRows();
  }
  if (DbuDataSumWindowProvider* summary = GetDataSumWindow()) {
    if (full)
      summary->FullUpdate(-1);
    else
      summary->NormalUpdate(-1);
  }
}

void DbuDataLogKeeper::SaveSettings() {
  IfPersistentStorage* storage = IfPersistentStorage::Open("Debug");
  if (!storage)
    return;
  // Deleting the section first removes values that are no longer written.
  storage->DeleteSection(kDataLogSection);
  StoreCommonSettings(storage, kDataLogSection);
}

void DbuDataLogKeeper::LoadSettings() { LoadCommonSettings(IfPersistentStorage::Open("Debug"), kDataLogSection); }

// The slot is made at the first call, so it exists for any caller, whatever the order in which
// other static objects are set up.
DbuKeeperSlot<DbuDataLogKeeper>& DataLogKeeperSlot() {
  static DbuKeeperSlot<DbuDataLogKeeper> slot;
  return slot;
}

void CreateDataLogKeeper() {
  // The keeper is installed first because the next lines, like the other free functions, reach it
  // through the slot. The updater starts only once the object is complete.
  DataLogKeeperSlot().Install(std::make_unique<DbuDataLogKeeper>());
  GetDataLogKeeper()->StartBackgroundUpdater();
  GetDataLogKeeper()->RegisterWindowsInGui();
}

void DestroyDataLogKeeper() {
  DbuDataLogKeeper* keeper = GetDataLogKeeper();
  if (!keeper)
    return;
  // The queue is drained while the keeper is still installed and complete, and only then does the
  // slot let it go.
  keeper->DrainQueue();
  DataLogKeeperSlot().Release();
}

DbuDataLogKeeper* GetDataLogKeeper() { return DataLogKeeperSlot().Get(); }

// Answers -1 when there is no keeper, so callers must check the index before they use it as an id.
int32_t AddDataLogEntry(const DataLogInfo& info) {
  DbuDataLogKeeper* keeper = GetDataLogKeeper();
  return keeper ? keeper->AddEntry(info) : -1;
}

bool RemoveDataLogEntry(uint32_t entry) {
  DbuDataLogKeeper* keeper = GetDataLogKeeper();
  return keeper && keeper->RemoveEntry(entry);
}

bool QueueDataLogFragment(DbuDataLog* records, uint32_t count) {
  if (DbuDataLogKeeper* keeper = GetDataLogKeeper()) {
    keeper->QueueFragment(records, count);
    return true;
  }
  // Without a keeper the records are freed here. The array must therefore come from new[], and the
  // caller must not use it after the call.
  delete[] records;
  return false;
}

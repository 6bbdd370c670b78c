// Recording the call-stack log and the searches and spans the timeline asks of it.
#include "driver/ui/logs/DbuCallStackLog.h"

#include "driver/framework/util/GeNumberFormat.h"
#include "driver/framework/util/GePublishedInstance.h"
#include "driver/ui/profiling/DbuProfiling.h"
#include "platform/orvikcore/IfPersistentStorage.h"

#include <algorithm>

namespace {

// Records each call and interrupt entry as an open frame and each return as the record that closes
// it, linking records by their index in one time-ordered vector. Open and OnReturn keep current_
// and frameStack_ in step with those indexes, so whatever removes records must shift every stored
// index as well. The feeding methods take no lock themselves and count on the caller holding
// Lock(), while the searches lock on entry. Function names live in a separate table, and records
// carry only 16-bit ids into it.
constexpr uint16_t kNoMoreIds = 65535;
const char* const kCallStackSection = "CallStackLog";

// Read by the trace worker under the profiling lock, made and deleted on the GUI thread.
GePublishedInstance<DbuCallStackLog>& TheLog() {
  static GePublishedInstance<DbuCallStackLog> log;
  return log;
}

}  // namespace

DbuCallStackLog& DbuCallStackLog::Instance() {
  // Made on first use and kept to the module's end (Shutdown).
  return TheLog().GetOrMake([] {
    // The stored setting is applied before Publish, so IfActive cannot find the log while its
    // client still has its initial state. Without a stored value the client stays as constructed.
    auto* log = new DbuCallStackLog;
    int64_t enabled = 0;
    if (IfPersistentStorage* storage = IfPersistentStorage::Open("Debug");
        storage && storage->ReadNumber(kCallStackSection, "Enabled", enabled))
      log->SetEnabled(enabled != 0);
    TheLog().Publish(log);
  });
}

DbuCallStackLog* DbuCallStackLog::IfActive() {
  DbuCallStackLog* log = TheLog().Get();
  return log && log->client_.IsActive() ? log : nullptr;
}

// The destructor withdraws the published pointer itself, and deleting null when no log was made
// does nothing.
void DbuCallStackLog::Shutdown() { delete TheLog().Get(); }

void DbuCallStackLog::SaveSetting() {
  if (IfPersistentStorage* storage = IfPersistentStorage::Open("Debug")) {
    storage->DeleteSection(kCallStackSection);
    storage->WriteNumber(kCallStackSection, "Enabled", client_.IsActive() ? 1 : 0);
  }
}

void DbuCallStackLog::Events::Notify(uint8_t code) {
  if (code == kDkEventCountsReset)
    log_.Clear();
  else if (code == kDkEventSessionEnded)
    log_.SaveSetting();
}

// Id 0 is taken by "<unknown>" from the start, so a record whose function stays 0 still has a name
// to show.
DbuCallStackLog::DbuCallStackLog()
    : client_("FULL_TRACE1", "CALL_STACK", "Timeline Window Call Stack Graph"), names_{"<unknown>"} {}

DbuCallStackLog::~DbuCallStackLog() {
  // Once withdrawn, no fragment still feeds the log.
  TheLog().Withdraw(this, ProfilingLock());
}

bool DbuCallStackLog::SetEnabled(bool enable) {
  changed_ = true;
  return client_.Enable(enable);
}

void DbuCallStackLog::SetContext(int32_t zone, CallStackSymbolSource symbols) {
  std::lock_guard guard(lock_);
  zone_ = zone;
  symbols_ = std::move(symbols);
}

// Both bounds start at 0, so the range includes 0 whatever the trace delivers: depths 2, 3 and 4
// give 0 to 4, a span of four levels.
void DbuCallStackLog::NoteDepth(int16_t depth) {
  minDepth_ = std::min(minDepth_, depth);
  maxDepth_ = std::max(maxDepth_, depth);
  changed_ = true;
}

void DbuCallStackLog::MakeRoom() {
  if (records_.size() >= kRecordLimit)
    DropOldestHalf();
}

// Records refer to each other by index, so each index moves down with the erased front. With
// 2000000 records, 1000000 go: index 1200000 becomes 200000, and 999999 becomes -1, an unknown
// frame. A return lies after the frame it closes, so a kept record never loses its end.
void DbuCallStackLog::DropOldestHalf() {
  const auto dropped = static_cast<int32_t>(records_.size() / 2);
  records_.erase(records_.begin(), records_.begin() + dropped);
  const auto rebase = [dropped](int32_t& index) { index = index < dropped ? -1 : index - dropped; };
  for (CallStackRecord& record : records_) {
    rebase(record.parent);
    if (record.end >= 0)
      rebase(record.end);
  }
  // Enclosing frames that were dropped become unknown ones: the returns that reach
  // them still go up a level.
  for (int32_t& index : frameStack_)
    rebase(index);
  rebase(current_);
  truncated_ = true;
}

void DbuCallStackLog::Open(uint64_t time, uint32_t address, int16_t depth, uint16_t kind) {
  // Room first: the drop rebases current_, which the new record takes as its parent.
  MakeRoom();
  const uint16_t function = GetFunctionId(address);
  records_.push_back({time, current_, -1, address, depth, function, kind});
  // The enclosing index is pushed even when it is -1, so each entry has exactly one matching pop
  // in OnReturn.
  frameStack_.push_back(current_);
  current_ = static_cast<int32_t>(records_.size() - 1);
  NoteDepth(depth);
}

// The return's record describes the frame returned to, not the one left. After calls at index 0
// and 1, a return gets index 2: record 1 ends at 2, current_ goes back to 0, and the new record
// has parent 0 and that frame's function.
void DbuCallStackLog::OnReturn(uint64_t time, uint32_t address, int16_t depth) {
  MakeRoom();
  // The size is the index the return takes when it is pushed below. MakeRoom must therefore run
  // before this line, or a drop would shift the records under it.
  if (current_ >= 0)
    records_[current_].end = static_cast<int32_t>(records_.size());
  // A return with no open frame, or into one that was dropped, keeps function 0 and parent -1.
  uint16_t function = 0;
  if (!frameStack_.empty()) {
    current_ = frameStack_.back();
    frameStack_.pop_back();
    if (current_ >= 0)
      function = records_[current_].function;
  }
  records_.push_back({time, current_, -1, address, depth, function, CallStackRecord::Return});
  NoteDepth(depth);
}

// Replaces the address-based name of the current frame's record alone. Ids are kept per function
// key, apart from those kept per address, and the first name given for a key stays. With no known
// current frame the name is ignored.
void DbuCallStackLog::SetCurrentFunction(uint64_t, uint32_t functionKey, const std::string& name) {
  changed_ = true;
  if (current_ < 0)
    return;
  auto found = idByFunction_.find(functionKey);
  if (found == idByFunction_.end()) {
    const uint16_t id = NewName(name);
    found = idByFunction_.emplace(functionKey, id).first;
    if (id != kNoMoreIds)
      namedIds_.insert(id);
  }
  records_[current_].function = found->second;
}

// The names and both id maps stay, so ids given out before the clear keep their meaning.
void DbuCallStackLog::Clear() {
  std::lock_guard guard(lock_);
  records_.clear();
  frameStack_.clear();
  current_ = -1;
  minDepth_ = maxDepth_ = 0;
  changed_ = true;
  truncated_ = false;
}

// Ids are positions in names_ and stop at 65534. Once 65535 names exist the answer is 65535, which
// GetFunctionName shows as "<?>" because it lies past the table.
uint16_t DbuCallStackLog::NewName(std::string name) {
  if (names_.size() >= kNoMoreIds)
    return kNoMoreIds;
  names_.push_back(std::move(name));
  return static_cast<uint16_t>(names_.size() - 1);
}

// The key is the exact address, so two entry points inside one function get separate ids and
// texts.
uint16_t DbuCallStackLog::GetFunctionId(uint32_t address) {
  auto found = idByAddress_.find(address);
  if (found != idByAddress_.end())
    return found->second;
  const uint16_t id = NewName(FormatFunctionName(address));
  idByAddress_.emplace(address, id);
  return id;
}

// An address at the symbol's start gives the bare name, and one 4 bytes further gives the name
// with the offset 4 in brackets. Without a symbol the location itself stands in the brackets. The
// trace feed may already hold the lock here, which the recursive mutex allows.
std::string DbuCallStackLog::FormatFunctionName(uint32_t address) {
  std::lock_guard guard(lock_);
  if (std::optional<CallStackSymbol> symbol = symbols_ ? symbols_(address) : std::nullopt) {
    if (address == symbol->start)
      return symbol->name;
    return "[" + symbol->name + " + " + GeFormatHex(address - symbol->start) + "]";
  }
  return "[" + DkLocation(zone_, address).ToString() + "]";
}

// An id past the table leaves named untouched, so callers must initialise it. It becomes true only
// for ids that SetCurrentFunction made.
std::string DbuCallStackLog::GetFunctionName(uint32_t function, bool& named) {
  std::lock_guard guard(lock_);
  if (function >= names_.size())
    return "<?>";
  named = namedIds_.count(static_cast<uint16_t>(function)) != 0;
  return names_[function];
}

bool DbuCallStackLog::IsEmpty() {
  std::lock_guard guard(lock_);
  return records_.empty();
}

int DbuCallStackLog::GetDepthSpan() {
  std::lock_guard guard(lock_);
  return maxDepth_ - minDepth_;
}

void DbuCallStackLog::GetTimeRange(uint64_t& first, uint64_t& last) {
  std::lock_guard guard(lock_);
  first = records_.empty() ? 0 : records_.front().time;
  last = records_.empty() ? 0 : records_.back().time;
}

// Needs the caller's lock and records in time order. With times 10, 20, 20, 30, t = 20 gives index
// 2, the last of the equal ones, and t = 5 gives -1.
int64_t DbuCallStackLog::LastAtOrBefore(uint64_t t) const {
  auto after = std::upper_bound(records_.begin(), records_.end(), t,
                                [](uint64_t time, const CallStackRecord& record) { return time < record.time; });
  return (after - records_.begin()) - 1;
}

// As p is the last record at or before t, the one after it is strictly later. With times 10, 20,
// 30, t = 20 gives 20 when inclusive and 30 when not, while t = 30 without inclusive finds
// nothing.
bool DbuCallStackLog::FindNextTime(uint64_t t, uint64_t& time, bool inclusive) {
  std::lock_guard guard(lock_);
  const int64_t p = LastAtOrBefore(t);
  if (p < 0) {
    if (records_.empty())
      return false;
    time = records_.front().time;
    return true;
  }
  if (records_[p].time == t && inclusive) {
    time = t;
    return true;
  }
  if (size_t(p + 1) >= records_.size())
    return false;
  time = records_[p + 1].time;
  return true;
}

bool DbuCallStackLog::FindPreviousTime(uint64_t t, uint64_t& time, bool inclusive) {
  std::lock_guard guard(lock_);
  int64_t p = LastAtOrBefore(t);
  if (p < 0)
    return false;
  // Several records can share the time t, so an exclusive search steps back over all of them:
  // times 10, 20, 20 with t = 20 answer 10.
  while (!inclusive && records_[p].time == t)
    if (--p < 0)
      return false;
  time = records_[p].time;
  return true;
}

bool DbuCallStackLog::GetRecordAt(uint64_t t, uint64_t& time, DkLocation& location) {
  std::lock_guard guard(lock_);
  const int64_t p = LastAtOrBefore(t);
  if (p < 0)
    return false;
  time = records_[p].time;
  location = DkLocation(zone_, records_[p].address);
  return true;
}

// A call's depth counts the frame it opens, so a call that fills the level above depth carries
// depth + 1. With no such call the last record's time is the answer.
uint64_t DbuCallStackLog::FindCallAfter(size_t position, int16_t depth) {
  std::lock_guard guard(lock_);
  for (size_t i = position; i < records_.size(); ++i)
    if (records_[i].kind != CallStackRecord::Return && records_[i].depth == depth + 1)
      return records_[i].time;
  return records_.empty() ? 0 : records_.back().time;
}

// A return carries the depth left after it, so this finds when the level above depth last became
// free. The scan starts just before position, which may lie past the end, and answers 0 when there
// is no such return.
uint64_t DbuCallStackLog::TimeOfReturnBefore(size_t position, int16_t depth) const {
  for (size_t i = std::min(position, records_.size()); i-- > 0;)
    if (records_[i].kind == CallStackRecord::Return && records_[i].depth == depth)
      return records_[i].time;
  return 0;
}

// The copy is made under the lock, so the caller can walk it while the trace goes on.
std::vector<CallStackRecord> DbuCallStackLog::Records() {
  std::lock_guard guard(lock_);
  return records_;
}

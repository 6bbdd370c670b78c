// Full profilers: the clocks of one function and of its callees.
#include "driver/ui/profiling/DbuProfiler.h"

#include "driver/framework/util/GeNumberFormat.h"
#include "driver/ui/profiling/DbuProfiling.h"

#include <iomanip>
#include <sstream>

// Keeps the clocks of one function and formats them as table cells. Enter, Suspend, Resume and
// Leave run the function's own clock, while CalleeEntered and CalleeLeft time its callees inside
// the caller's profiler, so one call touches two profilers. Update derives the accumulated time
// afterwards, which a snapshot does on clones. A live profiler is tied to the shared function
// record and, for "<Other>", to the root pointer; a clone is not.
std::string PercentCell(uint64_t value, uint64_t total, bool graph) {
  std::string cell = FormatPercent(value, total);
  if (!graph)
    return cell;
  // No bar can be drawn from an undefined ratio: a total of 0 draws an empty one.
  std::ostringstream ratio;
  ratio << "{{" << (total == 0 ? 0.0 : double(value) / double(total)) << "}}";
  return ratio.str() + cell;
}

std::string FormatPercent(uint64_t value, uint64_t total) {
  if (total == 0)
    return "-";
  // Width 5 pads 6.25 to " 6.25" so that it lines up with "25.00"; 100.00 takes six characters and
  // is not cut.
  std::ostringstream text;
  text << std::fixed << std::setprecision(2) << std::setw(5) << std::setfill(' ')
       << double(value) / double(total) * 100.0;
  return text.str();
}

bool DbuFullProfiler::ByOrder::operator()(const ProfiledFunction* a, const ProfiledFunction* b) const {
  return a->order < b->order;
}

DbuFullProfiler::DbuFullProfiler(ProfiledFunction& function) : function_(&function) {
  function.profiler = this;
  if (&function == GetOtherFunction()) {
    isRoot_ = true;
    runStart_ = 0;
    SetRootProfiler(this);
  }
}

DbuFullProfiler::DbuFullProfiler(const DbuFullProfiler& other)
    : DbuProfiler(other),
      calls_(other.calls_),
      runStart_(other.runStart_),
      flatTime_(other.flatTime_),
      activations_(other.activations_),
      outerSelfTime_(other.outerSelfTime_),
      accTime_(other.accTime_),
      callees_(other.callees_),
      function_(other.function_),
      live_(false) {}

DbuFullProfiler::~DbuFullProfiler() {
  // Clones are made and deleted by readers without the lock: they never touch the
  // shared record.
  if (!live_)
    return;
  if (isRoot_)
    SetRootProfiler(nullptr);
  // The record may already point at a newer profiler, which must stay reachable.
  if (function_->profiler == this)
    function_->profiler = nullptr;
}

void DbuFullProfiler::Reset() {
  calls_ = flatTime_ = outerSelfTime_ = accTime_ = 0;
  activations_ = 0;
  runStart_ = kNotRunning;
  callees_.clear();
}

// The cell order must match the columns of CallTableOrder: name, calls, flat twice, accumulated
// twice.
void DbuFullProfiler::GetCells(std::vector<std::string>& row, uint64_t total, bool graph) const {
  row.push_back(function_->keyName);
  row.push_back(UInt64ToString(calls_));
  row.push_back(UInt64ToString(flatTime_));
  row.push_back(PercentCell(flatTime_, total, graph));
  row.push_back(UInt64ToString(GetAccTime()));
  row.push_back(PercentCell(GetAccTime(), total, graph));
}

void DbuFullProfiler::WriteTableRow(std::ostream& table, uint64_t total) const {
  table << function_->keyName << "\t\t" << calls_ << '\t' << flatTime_ << '\t' << FormatPercent(flatTime_, total)
        << '\f';
  for (const auto& [callee, stats] : callees_)
    table << '\t' << callee->keyName << '\t' << stats.calls << '\t' << stats.total << '\f';
}

// The accumulated time is rebuilt but the flat time is added to, so a second call on the same
// object would count the open run twice. Recursion shows the sum: f runs 10, calls itself for 20
// and runs 5 more. Its outer self time is 15 and its callee entry for f is 20, giving 35, the same
// as its flat time.
void DbuFullProfiler::Update(uint64_t now) {
  accTime_ = outerSelfTime_;
  for (const auto& [callee, stats] : callees_)
    accTime_ += stats.total;
  if (runStart_ != kNotRunning)
    flatTime_ += now - runStart_;
}

const ProfiledFunction* DbuFullProfiler::GetCallee(int32_t index, uint64_t& calls, uint64_t& time) const {
  if (index < 0 || index >= GetCalleeCount())
    return nullptr;
  auto entry = std::next(callees_.begin(), index);
  calls = entry->second.calls;
  time = entry->second.total;
  return entry->first;
}

const DbuFullProfiler::CalleeStats* DbuFullProfiler::Callee(const ProfiledFunction* callee) const {
  auto found = callees_.find(callee);
  return found == callees_.end() ? nullptr : &found->second;
}

void DbuFullProfiler::AddRunTime(uint64_t t) {
  // A clock that is not running has nothing to add (a return breakpoint's late hit).
  if (runStart_ == kNotRunning)
    return;
  flatTime_ += t - runStart_;
  if (activations_ == 1)
    outerSelfTime_ += t - runStart_;
}

// The old run start is overwritten, so a caller that recurses into itself must be suspended first
// or its run is lost.
void DbuFullProfiler::Enter(uint64_t t) {
  ++calls_;
  runStart_ = t;
  ++activations_;
}

void DbuFullProfiler::Leave(uint64_t t) {
  // Added before the count drops, because AddRunTime credits the outer self time only while the
  // count is still 1.
  AddRunTime(t);
  --activations_;
  runStart_ = kNotRunning;
}

void DbuFullProfiler::Suspend(uint64_t t) {
  AddRunTime(t);
  runStart_ = kNotRunning;
}

void DbuFullProfiler::CalleeEntered(const ProfiledFunction* callee, uint64_t t) {
  if (callee == GetOtherFunction())
    return;
  CalleeStats& entry = callees_[callee];
  ++entry.calls;
  // Only the outermost entry sets the start and only its return adds to the total, so nested calls
  // of one callee are not timed twice.
  if (entry.depth == 0)
    entry.start = t;
  ++entry.depth;
}

void DbuFullProfiler::CalleeLeft(const ProfiledFunction* callee, uint64_t t) {
  if (callee == GetOtherFunction())
    return;
  CalleeStats& entry = callees_[callee];
  if (--entry.depth == 0)
    entry.total += t - entry.start;
}

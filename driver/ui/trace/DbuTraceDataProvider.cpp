// The provider's worker, its store operations under the store's lock, and the code
// texts and call labels it asks of the kernel.
#include "driver/ui/trace/DbuTraceDataProvider.h"

#include "driver/framework/DkDisassembly.h"
#include "driver/framework/DkKernelCall.h"
#include "driver/framework/KernelContext.h"
#include "driver/framework/SourceRanges.h"
#include "driver/framework/util/GeNumberFormat.h"
#include "driver/framework/util/GeStrings.h"
#include "driver/ui/trace/DbuTraceFeed.h"
#include "driver/ui/trace/DbuTraceFindList.h"
#include "driver/ui/trace/DbuTraceListWindows.h"

#include <algorithm>

namespace {

// The worker polls this often before it waits: bursts of buffers go without
// wake-up latency, and the windows learn of the end about 50 ms after it.
constexpr int kWorkerPolls = 50;
constexpr unsigned kWorkerPollMilliSec = 1;

std::vector<std::string> SplitLines(const std::string& text) {
  std::vector<std::string> lines;
  GeSplit(text, "\n", lines);
  return lines;
}

}  // namespace

DbuTraceDataProvider2::DbuTraceDataProvider2(int32_t zone) : zone_(zone), store_(*this, zone) {
  thread_.SetName("Trace provider worker");
  // Started in the body, when every member is ready: the worker uses the queue, the store and the
  // counters, some of them declared after thread_.
  thread_.Launch(body_);
}

DbuTraceDataProvider2::~DbuTraceDataProvider2() { Stop(); }

// A second call returns at once, so the base destructor may repeat what a subclass's destructor
// did. stopRequested_ is set before the wake-up, since a waiting producer's condition reads it.
void DbuTraceDataProvider2::Stop() {
  if (stopped_)
    return;
  stopped_ = true;
  stopRequested_ = true;
  // A producer waiting for room goes on; the worker ends at its next buffer.
  queue_.WakeWaiters();
  // Null wakes a worker blocked in Pop on an empty queue; it was not counted in queuedBuffers_, so
  // it is not counted as done either.
  queue_.Push(nullptr);
  thread_.Join();
  // Done after the join, because the worker leaves at the first buffer it meets and what is queued
  // behind that one is still to be deleted.
  ClearStore();
}

// One pass handles one buffer. A burst starts with the first buffer taken while busy is false and
// ends when kWorkerPolls polls in a row find nothing; only then does the worker block in Pop.
void DbuTraceDataProvider2::WorkerBody() {
  progressDone_ = progressTotal_ = 0;
  bool busy = false;
  uint64_t previousPending = 0;
  for (;;) {
    DbuAnonymousTraceBuffer* buffer = nullptr;
    bool popped = false;
    for (int i = 0; i < kWorkerPolls && !(popped = queue_.TryPop(buffer)); ++i)
      GeSleep(kWorkerPollMilliSec);
    if (!popped) {
      if (busy) {
        // Posted before the burst ends, so that whoever waits for the end sees them.
        PostToTraceWindows([this, lists = GetListLineCount(), calls = GetCallLineCount()] {
          // Both counts were taken on the worker when the lambda was made, so the windows are told
          // the line counts as of the burst's end even if they run this later.
          FreezeTraceList(this, false);
          FreezeCallList(this, false);
          UpdateTraceList(this, static_cast<int64_t>(lists));
          UpdateCallList(this, static_cast<int64_t>(calls));
        });
        progressBusy_ = false;
        progressDone_ = progressTotal_ = 0;
        busy = false;
      }
      queue_.Pop(buffer);
    }
    if (!buffer || stopRequested_) {
      // A buffer met while stopping is dropped unfiled but counted as done, so that the two
      // counters still meet.
      delete buffer;
      if (buffer)
        ++doneBuffers_;
      return;
    }
    if (!busy)
      PostToTraceWindows([this] {
        FreezeTraceList(this, true);
        FreezeCallList(this, true);
      });
    busy = true;
    progressBusy_ = true;
    // Read now, because ProcessBuffer takes the buffer and may delete it.
    const uint64_t rows = buffer->GetRowCount();
    const uint64_t pending = queue_.pendingRows.load();
    // Only rows that came in since the last pop are new. Taking 100 rows with 200 waiting makes
    // the total 300; if 50 more arrive before the next 100 are taken, 150 + 100 - 200 adds 50,
    // giving 350.
    if (pending + rows != previousPending)
      progressTotal_ += pending + rows - previousPending;
    previousPending = pending;
    ProcessBuffer(buffer);
    progressDone_ += rows;
    ++doneBuffers_;
  }
}

void DbuTraceDataProvider2::Queue(DbuAnonymousTraceBuffer* buffer, size_t limit, const std::function<bool()>& giveUp) {
  // Counted first, so that WaitUntilFiled never sees a buffer on its way in as done.
  ++queuedBuffers_;
  if (!queue_.PushWhenRoom(buffer, limit, [&] { return stopRequested_.load() || giveUp(); })) {
    // A buffer that was not pushed is still owned here; counting it as done keeps WaitUntilFiled
    // from waiting for something the worker will not get.
    delete buffer;
    ++doneBuffers_;
  }
}

// Must not be called from ProcessBuffer: the worker would wait for its own buffer, which counts as
// done only afterwards.
void DbuTraceDataProvider2::WaitUntilFiled() {
  while (!stopped_ && doneBuffers_.load() != queuedBuffers_.load())
    GeSleep(kWorkerPollMilliSec);
}

// The call analysis sees every fragment of the main trace, filed or not: its state
// carries over to the next.
void DbuTraceDataProvider2::FileFragment(DbuTraceDataProviderFragment* fragment) {
  std::vector<CallEvent> events;
  // Read once, so that a switch of the flag midway cannot have a fragment analysed and then filed
  // without its calls, or the reverse.
  const bool main = mainTrace_.load();
  if (main)
    FeedTraceFragment(*fragment, events, *this);
  if (!active_) {
    delete fragment;
    return;
  }
  // Taken only here: the call analysis above runs outside this lock, so readers are not held up by
  // it.
  GeMutexLock lock(storeLock_);
  if (main)
    store_.AddFragmentWithCalls(fragment, events);
  else
    store_.AddFragment(fragment);
}

void DbuTraceDataProvider2::DropQueued() {
  for (DbuAnonymousTraceBuffer* buffer = nullptr; queue_.TryPop(buffer);) {
    if (buffer) {
      delete buffer;
      ++doneBuffers_;
    }
  }
}

void DbuTraceDataProvider2::Clear() {
  ClearStore();
  UpdateTraceList(this, 0);
  UpdateCallList(this, 0);
  ClearFindResults(this);
}

void DbuTraceDataProvider2::ClearStore() {
  // The queue goes first: were the store emptied before it, the worker could file old buffers into
  // the cleared store.
  DropQueued();
  GeMutexLock lock(storeLock_);
  store_.Clear();
}

uint64_t DbuTraceDataProvider2::GetRowCount() {
  GeMutexLock lock(storeLock_);
  return store_.GetRowCount();
}

bool DbuTraceDataProvider2::GetRowDetails(uint64_t row, DkLocation* location, std::vector<std::string>* cells,
                                          bool* noLocation, bool* contiguous) {
  std::vector<std::string> rowCells;
  TraceLineInfo info;
  info.line = -1;
  {
    GeMutexLock lock(storeLock_);
    // Count and row are read under one lock, as the worker may file or drop rows between two
    // separate calls.
    if (row >= store_.GetRowCount())
      return true;
    store_.GetRowInfo(row, rowCells, info);
  }
  if (location)
    *location = info.location;
  if (cells)
    *cells = std::move(rowCells);
  if (noLocation)
    *noLocation = !info.hasLocation;
  if (contiguous)
    *contiguous = info.contiguous;
  return true;
}

bool DbuTraceDataProvider2::GetRow(uint64_t row, DkLocation& location, std::vector<std::string>* cells,
                                   bool* noLocation) {
  return GetRowDetails(row, &location, cells, noLocation, nullptr);
}

void DbuTraceDataProvider2::RefreshColumns() {
  TraceLayout layout;
  int32_t textColumn = 0;
  std::string title;
  int32_t width = 0;
  std::vector<TraceColumn> columns;
  const int32_t count = GetColumns(columns);
  GetLayout(layout, textColumn, title, width);
  GeMutexLock lock(storeLock_);
  store_.SetLayout(count, textColumn, layout);
}

uint64_t DbuTraceDataProvider2::GetListLineCount() {
  GeMutexLock lock(storeLock_);
  return store_.GetListLineCount();
}

uint64_t DbuTraceDataProvider2::GetCallLineCount() {
  GeMutexLock lock(storeLock_);
  return store_.GetCallLineCount();
}

void DbuTraceDataProvider2::GetListLine(uint64_t line, std::vector<std::string>& cells, TraceLineInfo& info) {
  GeMutexLock lock(storeLock_);
  store_.GetListLine(line, cells, info);
}

void DbuTraceDataProvider2::GetCallLine(uint64_t line, std::vector<std::string>& cells, TraceLineInfo& info) {
  GeMutexLock lock(storeLock_);
  store_.GetCallLine(line, cells, info);
}

void DbuTraceDataProvider2::GetRowInfo(uint64_t row, std::vector<std::string>& cells, TraceLineInfo& info) {
  GeMutexLock lock(storeLock_);
  store_.GetRowInfo(row, cells, info);
}

int64_t DbuTraceDataProvider2::FindListLine(uint64_t row, bool forward) {
  GeMutexLock lock(storeLock_);
  return store_.FindListLine(row, forward);
}

int32_t DbuTraceDataProvider2::GetFragments(std::vector<DbuTraceDataProviderFragment*>& fragments) {
  GeMutexLock lock(storeLock_);
  return store_.GetFragments(fragments);
}

void DbuTraceDataProvider2::BrowseTo(const DkLocation& location) {
  GetRemapper()->GetRemappedValue(location);
  if (!browseContext_)
    browseContext_ = KernelContext::ForTraceProvider(0);
  KernelContextCall176(*browseContext_);
}

// Leaving browse mode shows the machine as it is now.
void DbuTraceDataProvider2::SetBrowsing(bool on) {
  if (browsing_ && !on) {
    // Reached only when browsing was on, so switching it off twice makes the call once.
    KernelContextCall176(KernelContext::CreateInspection());
  }
  browsing_ = on;
}

// Under the lock: the worker drops the oldest fragments while it files.
std::vector<int64_t> DbuTraceDataProvider2::FindRowsAtAddresses(const std::vector<uint32_t>& addresses) {
  std::vector<int64_t> hits;
  GeMutexLock lock(storeLock_);
  std::vector<DbuTraceDataProviderFragment*> fragments;
  // Asked of the store directly, since this class's own GetFragments would take the lock already
  // held here.
  store_.GetFragments(fragments);
  // Runs on across fragments and counts rows that do not match too: with fragments of 3 and 5
  // rows, a hit at index 1 of the second is row 4.
  int64_t row = 0;
  for (const DbuTraceDataProviderFragment* fragment : fragments) {
    for (uint64_t i = 0; i < fragment->GetRowCount(); ++i, ++row) {
      DkLocation location;
      // Starts as true, so that a row whose fragment leaves it unset is skipped rather than
      // matched by a default address.
      bool noLocation = true;
      if (fragment->GetRow(i, location, nullptr, &noLocation) && !noLocation &&
          std::find(addresses.begin(), addresses.end(), static_cast<uint32_t>(location.GetAddress())) != addresses.end())
        hits.push_back(row);
    }
  }
  return hits;
}

bool DbuTraceDataProvider2::FindRowAtCycle(uint64_t cycles, uint64_t& row, DkLocation* location) {
  GeMutexLock lock(storeLock_);
  return store_.FindRowAtCycle(cycles, row, location);
}

bool DbuTraceDataProvider2::IsMixedMode() {
  GeMutexLock lock(storeLock_);
  return store_.IsMixedMode();
}

void DbuTraceDataProvider2::SetMixedMode(bool on) {
  GeMutexLock lock(storeLock_);
  store_.SetMixedMode(on);
}

void DbuTraceDataProvider2::GetProgress(uint64_t& done, uint64_t& total) const {
  // Read once, so that done and total are either both taken from the counters or both 0.
  const bool busy = progressBusy_.load();
  done = busy ? progressDone_.load() : 0;
  total = busy ? progressTotal_.load() : 0;
}

// The statement's text only when a statement starts exactly here. A driver run
// without a host (the standalone simulator tools) has only the address to show.
void DbuTraceDataProvider2::LoadCodeText(const DkLocation& location, const TraceLayout& layout, SourceLines& lines) {
  if (!KernelIsBound()) {
    lines.disassemblyLines = {GeFormatHex(location.GetAddress())};
    return;
  }
  std::vector<SourceRangeInfo> ranges;
  SourceSpan span;
  if (GetSourceRangeInfosAt(location, ranges) == 0 && !ranges.empty() && ranges.front().GetLocation() == location &&
      ranges.front().GetRange(span)) {
    std::string text;
    if (span.GetText(text) > 0)
      lines.sourceLines = SplitLines(text);
  }
  const DkDisassemblyOptions options{static_cast<int16_t>(layout.first), static_cast<int16_t>(layout.second),
                                     layout.flag, layout.lines};
  std::string text;
  DkLocation next;
  // A failed or empty disassembly falls back to the location's own text, so the row still has
  // something to show.
  if (DkDisassemble(location, KernelContext::CreateBase(), options, text, next) == 0 && !text.empty())
    lines.disassemblyLines = SplitLines(text);
  else
    lines.disassemblyLines = {location.ToString()};
}

std::optional<std::string> DbuTraceDataProvider2::CallLabel(const DkLocation& location, int32_t indent,
                                                            const TraceLayout& layout) {
  if (!KernelIsBound())
    return std::nullopt;
  std::vector<SourceRangeInfo> ranges;
  if (GetSourceRangeInfosAt(location, ranges) != 0 || ranges.empty())
    return std::nullopt;
  const DkFunctionSymbol function = ranges.front().GetFunctionSymbol();
  if (function.GetHandle() == 0)
    return std::nullopt;
  std::string label = layout.first != 0 ? location.ToString() + ":" : "";
  // With indent 2 and a location 6 past the start of f, this part ends as two spaces and "f + 6";
  // at the start itself the offset is left out. The indent must not be negative, as the cast would
  // turn it into a huge length.
  label += std::string(static_cast<size_t>(indent), ' ') + function.GetQualifiedName();
  DkLocation start;
  if (function.GetLocation(start, KernelContext::Create()) && location - start > 0)
    label += " + " + std::to_string(location - start);
  return label;
}

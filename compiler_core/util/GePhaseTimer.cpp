// Phase timers: the process-wide tracing state, the clocks, heap snapshots, the merging of
// collected timers and the trace lines.
#include "compiler_core/util/GePhaseTimer.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <iomanip>
#include <iostream>
#include <malloc.h>
#include <sys/resource.h>

namespace {

// Measures nested phases by elapsed time and heap use and writes them as an indented trace.
// Constructing a GePhaseTimer makes it the current one and keeps the previous one as its parent,
// so timers must be destroyed in reverse order of construction. Stop takes the differences and
// either writes the leave lines or, for a collected timer, merges the figures into the parent's
// records, which an uncollected ancestor later writes. The settings are shared by the whole
// process, and the environment is read once, by the first timer.
struct TracerState {
  GePhaseTimer* current = nullptr;
  std::ostream* stream = &std::cout;
  bool environmentRead = false;
  bool trace = false;
  bool timing = false;
  bool memory = false;
  bool buckets = false;
  bool collect = true;
  bool headerPending = true;
};

TracerState& State() {
  static TracerState state;
  return state;
}

void ReadEnvironment(TracerState& state) {
  state.environmentRead = true;
  // Only the presence of a variable counts, so one set to "0" or to nothing still switches its
  // feature on.
  const auto present = [](const char* name) { return std::getenv(name) != nullptr; };
  if (present("GE_TRACER")) state.trace = state.timing = state.memory = true, state.buckets = false;
  if (present("GE_TRACER_TRACE")) state.trace = true;
  if (present("GE_TRACER_TIMING")) state.timing = true;
  if (present("GE_TRACER_MEMORY")) state.memory = true, state.buckets = false;
  // Tested after the variables that clear `buckets`, so it wins when several are set.
  if (present("GE_TRACER_MEMORY_BUCKETS")) state.memory = state.buckets = true;
  if (present("GE_TRACER_NO_COLLECT")) state.collect = false;
}

// Set while the program starts up, so that elapsed times count from close to the start of
// the process, as its processor time does.
const auto kProcessStart = std::chrono::steady_clock::now();

// Wall-clock seconds on a monotonic clock since the program started.
double ElapsedSeconds() {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - kProcessStart).count();
}

double ProcessSeconds() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  const auto seconds = [](const timeval& t) { return double(t.tv_sec) + double(t.tv_usec) / 1e6; };
  // Processor time is user plus system time of the whole process.
  return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

// glibc cannot enumerate its blocks, so only the bytes in use are known; the per-class
// block counts stay 0.
std::unique_ptr<GeHeapSnapshot> TakeSnapshot() {
  auto snapshot = std::make_unique<GeHeapSnapshot>();
  snapshot->counts[0] = int64_t(mallinfo2().uordblks);
  return snapshot;
}

void AddTo(std::unique_ptr<GeHeapSnapshot>& sum, const GeHeapSnapshot* delta) {
  // A null delta adds nothing and creates no sum, so a null sum means that no heap figures were
  // taken.
  if (!delta) return;
  if (!sum) sum = std::make_unique<GeHeapSnapshot>();
  for (size_t i = 0; i < sum->counts.size(); ++i) sum->counts[i] += delta->counts[i];
}

GeHeapSnapshot Difference(const GeHeapSnapshot& a, const GeHeapSnapshot& b) {
  GeHeapSnapshot result;
  for (size_t i = 0; i < result.counts.size(); ++i) result.counts[i] = a.counts[i] - b.counts[i];
  return result;
}

void Merge(std::vector<GePhaseRecord>& into, const std::string& name, int32_t count, double time,
           const GeHeapSnapshot* heap, const std::vector<GePhaseRecord>* children) {
  GePhaseRecord* record = nullptr;
  for (GePhaseRecord& candidate : into)
    if (candidate.name == name) record = &candidate;
  if (!record) {
    // The pointer stays valid because `into` does not grow again in this call; the recursion adds
    // to the record's own children.
    record = &into.emplace_back();
    record->name = name;
  }
  record->count += count;
  record->time += time;
  AddTo(record->heap, heap);
  if (!children) return;
  if (!record->children) record->children = std::make_unique<std::vector<GePhaseRecord>>();
  for (const GePhaseRecord& child : *children)
    Merge(*record->children, child.name, child.count, child.time, child.heap.get(), child.children.get());
}

std::string Seconds(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%7.3f", value);
  return text;
}

// A width of 0 still writes the blank, so depth 0 gives one space, depth 1 two and depth 2 four.
void Indent(std::ostream& stream, int32_t depth) { stream << std::setw(2 * depth) << ' '; }

void WriteClasses(std::ostream& stream, const GeHeapSnapshot& snapshot) {
  // Slots 1 to 8 are labelled with the powers of two from 1 to 128, and slot 9 holds the rest.
  // Empty classes are left out.
  for (int k = 0; k < 8; ++k)
    if (snapshot.counts[1 + k] != 0) stream << ' ' << (1 << k) << '[' << snapshot.counts[1 + k] << ']';
  if (snapshot.counts[9] != 0) stream << " rest[" << snapshot.counts[9] << ']';
}

// Borrows the name and the snapshots, so it must not outlive the call it is built for.
struct LeaveLine {
  int32_t depth;
  int32_t count;
  const std::string& name;
  double elapsed;
  const GeHeapSnapshot* delta;
  bool hasChildren;
  double childTime;
  const GeHeapSnapshot* childHeap;
};

void WriteLeaveLines(const LeaveLine& line) {
  const TracerState& state = State();
  std::ostream& stream = *state.stream;
  // The time column takes 10 characters: a blank, seven for the number and two blanks. The second
  // line puts its "." in place of the first blank, which keeps the columns aligned.
  if (state.timing) stream << ' ' << Seconds(line.elapsed) << "  ";
  if (state.memory) {
    if (line.delta)
      stream << ' ' << std::setw(9) << line.delta->counts[0] << "  ";
    else
      stream << std::string(12, ' ');
  }
  Indent(stream, line.depth);
  stream << "<- ";
  if (line.count > 0) stream << '[' << line.count << "] ";
  stream << line.name << '\n' << std::flush;

  if (!state.timing && !state.memory) return;
  // What the phase spent outside its timed children is shown from 5 milliseconds up: 1.200 with
  // children of 1.150 gives an extra 0.050, while a remainder of 0.003 is dropped.
  bool extraTime = line.hasChildren && line.elapsed - line.childTime >= 0.005;
  bool extraHeap = line.delta && line.hasChildren && line.childHeap;
  bool extra = (state.timing && extraTime) || (state.memory && extraHeap);
  // With buckets on, the second line is written even when there is no extra, since it carries the
  // block classes.
  if (!extra && !state.buckets) return;
  stream << '.';
  if (state.timing) stream << (extraTime ? Seconds(line.elapsed - line.childTime) + "  " : std::string(9, ' '));
  if (state.memory) {
    if (extraHeap)
      stream << ' ' << std::setw(9) << Difference(*line.delta, *line.childHeap).counts[0] << "  ";
    else
      stream << std::string(12, ' ');
  }
  if (extra) {
    Indent(stream, line.depth);
    stream << "Extra ";
  }
  if (state.buckets && line.delta) {
    WriteClasses(stream, *line.delta);
    if (line.hasChildren && line.childHeap) {
      stream << " (";
      WriteClasses(stream, Difference(*line.delta, *line.childHeap));
      stream << ')';
    }
  }
  stream << '\n' << std::flush;
}

struct Sums {
  double time = 0;
  std::unique_ptr<GeHeapSnapshot> heap;
};

// Writes children before their parent, the order in which running timers finish, and returns the
// totals of this level so that the caller can work out its extra.
Sums WriteRecords(const std::vector<GePhaseRecord>& records, int32_t depth) {
  Sums sums;
  for (const GePhaseRecord& record : records) {
    Sums children;
    if (record.children) children = WriteRecords(*record.children, depth + 1);
    WriteLeaveLines({depth, record.count, record.name, record.time, record.heap.get(), record.children != nullptr,
                     children.time, children.heap.get()});
    sums.time += record.time;
    AddTo(sums.heap, record.heap.get());
  }
  return sums;
}

}  // namespace

GePhaseTimer::GePhaseTimer(const char* name, bool collect)
    : parent_(State().current), depth_(parent_ ? parent_->depth_ + 1 : 0), name_(name) {
  TracerState& state = State();
  // Must come before the flags are used below, so that the environment already governs the first
  // timer.
  if (!state.environmentRead) ReadEnvironment(state);
  // A timer inside a collected one is collected too, so its figures travel up with the parent's.
  // GE_TRACER_NO_COLLECT overrides both.
  collected_ = (collect || (parent_ && parent_->collected_)) && state.collect;
  if (state.timing) start_ = ElapsedSeconds();
  if (state.memory) startHeap_ = TakeSnapshot();
  state.current = this;
  // Collected timers announce no entry; they appear later as merged records.
  if (!state.trace || collected_) return;
  std::ostream& stream = *state.stream;
  if (state.headerPending) {
    state.headerPending = false;
    if (state.timing) stream << "    Time  ";
    if (state.memory) stream << "    Memory   ";
    stream << "Level and Module\n" << std::flush;
  }
  if (state.timing) stream << std::string(10, ' ');
  if (state.memory) stream << std::string(12, ' ');
  Indent(stream, depth_);
  stream << "-> " << name_ << '\n' << std::flush;
}

GePhaseTimer::~GePhaseTimer() {
  // Stop still needs the parent. After an earlier explicit Stop this call does nothing, and only
  // the current timer is restored.
  Stop();
  State().current = parent_;
}

void GePhaseTimer::Stop() {
  if (stopped_) return;
  stopped_ = true;
  const TracerState& state = State();
  double elapsed = state.timing ? ElapsedSeconds() - start_ : 0;
  std::unique_ptr<GeHeapSnapshot> delta;
  if (state.memory) delta = std::make_unique<GeHeapSnapshot>(Difference(*TakeSnapshot(), *startHeap_));
  std::string name(name_);

  if (!collected_) {
    // Collected records come before the timer's own leave line and one level deeper, like children
    // that wrote their lines themselves.
    if (collectedChildren_ && (state.timing || state.memory)) WriteRecords(*collectedChildren_, depth_ + 1);
    if (state.trace || state.timing || state.memory)
      WriteLeaveLines({depth_, 0, name, elapsed, delta.get(), hasChildren_, childTime_, childHeap_.get()});
    // Elapsed time less processor time is roughly what the process spent waiting: 2.0 seconds
    // elapsed with 1.5 of processor time gives 0.5.
    if (depth_ == 0 && state.timing)
      *state.stream << '.' << Seconds(elapsed - ProcessSeconds()) << "   Non-process time\n";
  }
  if (!parent_ || !(state.timing || state.memory)) return;
  parent_->hasChildren_ = true;
  // Each child counts here, collected or not, because the parent's extra is its own time less this
  // sum.
  parent_->childTime_ += elapsed;
  AddTo(parent_->childHeap_, delta.get());
  if (!collected_) return;
  if (!parent_->collectedChildren_) parent_->collectedChildren_ = std::make_unique<std::vector<GePhaseRecord>>();
  // Adds one run, together with everything collected below it, so a whole subtree moves up one
  // level at each Stop.
  Merge(*parent_->collectedChildren_, name, 1, elapsed, delta.get(), collectedChildren_.get());
}

// Only the pointer is kept, so the stream must outlive the timers that write to it.
void GeTracerSetStream(std::ostream* stream) { State().stream = stream; }
void GeTracerEnableTrace() { State().trace = true; }
void GeTracerEnableTiming() { State().timing = true; }
// Sets the bucket flag either way: a call with false turns off buckets enabled earlier.
void GeTracerEnableMemory(bool buckets) {
  State().memory = true;
  State().buckets = buckets;
}

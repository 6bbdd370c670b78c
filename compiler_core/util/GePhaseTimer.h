// Scoped, nested, named phase timers around the compiler's phases ("Compilation", "Setup",
// "Parser", the optimizer and code-generation phases). Without tracing a timer only keeps
// its bookkeeping; the environment variables GE_TRACER, GE_TRACER_TRACE, GE_TRACER_TIMING,
// GE_TRACER_MEMORY, GE_TRACER_MEMORY_BUCKETS and GE_TRACER_NO_COLLECT (read once, at the
// first start) ask for an indented enter/leave trace with elapsed times and heap usage.
// Timers must end in the reverse order of their start.
#pragma once

#include <array>
#include <cstdint>
#include <iosfwd>
#include <memory>
#include <string>
#include <vector>

// Heap usage: [0] bytes in use, [1 + k] blocks of 2^k to 2^(k+1)-1 bytes (k = 0..7),
// [9] blocks of 256 bytes and more.
struct GeHeapSnapshot {
  std::array<int64_t, 10> counts{};
};

// The summary of the collected timers of one name under one parent.
struct GePhaseRecord {
  std::string name;
  int32_t count = 0;
  double time = 0;
  std::unique_ptr<GeHeapSnapshot> heap;
  std::unique_ptr<std::vector<GePhaseRecord>> children;
};

class GePhaseTimer {
public:
  // A collected timer (or one under a collected parent) is summarised into its parent's
  // leave line instead of being printed on its own.
  explicit GePhaseTimer(const char* name, bool collect = false);
  ~GePhaseTimer();
  GePhaseTimer(const GePhaseTimer&) = delete;
  GePhaseTimer& operator=(const GePhaseTimer&) = delete;

  void Stop();  // once; later calls do nothing

private:
  GePhaseTimer* parent_;
  int32_t depth_;
  const char* name_;
  bool collected_;
  bool hasChildren_ = false;
  bool stopped_ = false;
  double start_ = 0;
  double childTime_ = 0;
  std::unique_ptr<GeHeapSnapshot> startHeap_;
  std::unique_ptr<GeHeapSnapshot> childHeap_;
  std::unique_ptr<std::vector<GePhaseRecord>> collectedChildren_;
};

// Tracing switches set by a program instead of the environment (the compiler uses only the
// environment); they add to what the environment asks for.
void GeTracerSetStream(std::ostream* stream);
void GeTracerEnableTrace();
void GeTracerEnableTiming();
void GeTracerEnableMemory(bool buckets);

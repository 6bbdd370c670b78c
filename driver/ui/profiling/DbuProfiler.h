// The figures of function profiling. A full profiler measures one function by call
// tracking: its calls, the time it ran itself (flat), and the time spent in it and in
// what it called (accumulated), with per-callee counts. Times are target cycles.
// Profilers are not locked themselves: every user holds ProfilingLock (DbuProfiling.h).
#pragma once

#include <cstdint>
#include <map>
#include <ostream>
#include <string>
#include <vector>

class DbuFullProfiler;

// One function of the loaded program as profiling names and finds it.
struct ProfiledFunction {
  int32_t handle = 0;  // the kernel symbol's; 0 for "<Other>"
  int32_t order = 0;  // creation number in the function table
  std::string keyName;  // shown everywhere in profiling
  std::string name;
  DbuFullProfiler* profiler = nullptr;  // the live one, not owned
  bool hasLocation = false;
  uint32_t address = 0;
};

// "-" when total is 0; else the share in percent, two decimals, at least 5 wide.
std::string FormatPercent(uint64_t value, uint64_t total);
// The share as a window cell; with graph it starts with "{{ratio}}" for the cell's bar.
std::string PercentCell(uint64_t value, uint64_t total, bool graph);

class DbuProfiler {
public:
  virtual ~DbuProfiler() = default;
  virtual DbuProfiler* Clone() const = 0;
  virtual std::string GetName() const = 0;
  virtual void Reset() = 0;
  // With graph, each percentage cell starts with "{{ratio}}" for the window's bar.
  virtual void GetCells(std::vector<std::string>& row, uint64_t total, bool graph) const = 0;
  // Rows of a call table: cells separated by '\t', each row ended by '\f'.
  virtual void WriteTableRow(std::ostream& table, uint64_t total) const = 0;
  virtual uint64_t GetCallCount() const = 0;
  virtual uint64_t GetFlatTime() const = 0;
  virtual uint64_t GetAccTime() const = 0;
  virtual void Update(uint64_t) {}
  virtual int32_t GetCalleeCount() const { return 0; }
  virtual const ProfiledFunction* GetCallee(int32_t, uint64_t&, uint64_t&) const { return nullptr; }

  bool excluded = false;
  int32_t id = 0;

protected:
  DbuProfiler() = default;
  DbuProfiler(const DbuProfiler&) = default;
};

class DbuFullProfiler final : public DbuProfiler {
public:
  static constexpr uint64_t kNotRunning = ~uint64_t(0);
  struct CalleeStats {
    uint64_t calls = 0;
    uint64_t start = 0;
    uint64_t total = 0;
    int32_t depth = 0;
  };

  // Becomes the function's live profiler; the profiler of "<Other>" is the root.
  explicit DbuFullProfiler(ProfiledFunction& function);
  ~DbuFullProfiler() override;

  DbuProfiler* Clone() const override { return new DbuFullProfiler(*this); }
  std::string GetName() const override { return function_->keyName; }
  void Reset() override;
  void GetCells(std::vector<std::string>& row, uint64_t total, bool graph) const override;
  void WriteTableRow(std::ostream& table, uint64_t total) const override;
  uint64_t GetCallCount() const override { return calls_; }
  uint64_t GetFlatTime() const override { return flatTime_; }
  uint64_t GetAccTime() const override { return accTime_; }
  void Update(uint64_t now) override;
  int32_t GetCalleeCount() const override { return static_cast<int32_t>(callees_.size()); }
  const ProfiledFunction* GetCallee(int32_t index, uint64_t& calls, uint64_t& time) const override;

  void Enter(uint64_t t);
  void Leave(uint64_t t);
  void Suspend(uint64_t t);
  void Resume(uint64_t t) { runStart_ = t; }
  void CalleeEntered(const ProfiledFunction* callee, uint64_t t);
  void CalleeLeft(const ProfiledFunction* callee, uint64_t t);

  const ProfiledFunction& Function() const { return *function_; }
  int32_t Activations() const { return activations_; }
  uint64_t OuterSelfTime() const { return outerSelfTime_; }
  uint64_t RunStart() const { return runStart_; }
  void StartRunning(uint64_t t) {
    runStart_ = t;
    activations_ = 1;
  }
  const CalleeStats* Callee(const ProfiledFunction* callee) const;

private:
  DbuFullProfiler(const DbuFullProfiler& other);
  void AddRunTime(uint64_t t);

  uint64_t calls_ = 0;
  uint64_t runStart_ = kNotRunning;
  uint64_t flatTime_ = 0;
  int32_t activations_ = 0;
  uint64_t outerSelfTime_ = 0;
  uint64_t accTime_ = 0;
  // Ordered by the callee's creation number (its place in the function table), never
  // by pointer, so that rows come out alike from run to run.
  struct ByOrder {
    bool operator()(const ProfiledFunction* a, const ProfiledFunction* b) const;
  };
  std::map<const ProfiledFunction*, CalleeStats, ByOrder> callees_;
  ProfiledFunction* function_;
  bool live_ = true;
  bool isRoot_ = false;
};

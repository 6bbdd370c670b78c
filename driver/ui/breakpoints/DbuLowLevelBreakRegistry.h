// The low-level break registry of the hardware drivers' breakpoint family: records of a
// request, its count and its handler, kept by range start and end, one physical breakpoint
// per address and kind however many records share it, and the dispatch of met breaks to
// the records' handlers with one verdict per stop. The host's system breaks all go to the
// single DbuSystemBreakHandler.
#pragma once

#include "driver/ui/breakpoints/DbpLowLevelBreaks.h"

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <tuple>
#include <vector>

class DbuLowLevelBreakHandler {
public:
  virtual ~DbuLowLevelBreakHandler() = default;
  // `registration` is the met record's handle.
  virtual int OnBreak(intptr_t registration) = 0;
};

class DbuLowLevelBreakRegistry;

// Enters every system break hit into the registry's list of the stop.
class DbuSystemBreakHandler final : public DbuLowLevelBreakHandler {
public:
  explicit DbuSystemBreakHandler(DbuLowLevelBreakRegistry& registry) : registry_(registry) {}
  int OnBreak(intptr_t registration) override;

private:
  DbuLowLevelBreakRegistry& registry_;
};

class DbuLowLevelBreakRegistry final : public DbpLowLevelBreaks {
public:
  DbuLowLevelBreakRegistry();
  ~DbuLowLevelBreakRegistry() override;

  // 0 and the record's handle; -1 for a location the kernel calls invalid, else the
  // target's code of the failed resolution or placement, with nothing left placed.
  int16_t AddLowLevelBreak(DbuLowLevelBreakHandler* handler, const BpRequest& request, uint32_t count,
                           intptr_t& handle);
  // 0; -1 for an unknown handle; the target's code when nothing was taken out yet, -2 when
  // part of the range was: the record then stays registered.
  int16_t RemoveLowLevelBreak(intptr_t handle);
  void ClearLowLevelBreaks() { ResetForStop(); }

  void ResetForStop() override;
  void DispatchBreak(const TduBreakEvent& event) override;
  int16_t AddSystemBreak(const BpRequest& request, intptr_t& handle) override;
  int16_t RemoveSystemBreak(intptr_t handle) override { return RemoveLowLevelBreak(handle); }
  int16_t DescribePhysicalBreakpoints(std::vector<DbpUsageItem>& items) override;
  void Clear() override;
  void DescribeRequestBreakpoints(intptr_t handle, std::vector<std::string>& lines);
  size_t RecordCount() const { return records_.size(); }

private:
  friend class DbuSystemBreakHandler;

  struct Record {
    BpRequest request;
    uint32_t count;
    DbuLowLevelBreakHandler* handler;
    uint64_t serial;
    uint64_t End() const { return request.FirstAddress() + count; }
  };
  // Zone, range start, range end, creation number.
  using Key = std::tuple<int32_t, uint64_t, uint64_t, uint64_t>;

  static Key KeyOf(const Record& record);
  static intptr_t HandleOf(const Record& record) { return reinterpret_cast<intptr_t>(&record); }
  template <typename Visit>
  void ForEachCovering(int32_t zone, uint64_t address, Visit visit) const;
  bool OtherHolds(int32_t zone, uint64_t address, uint32_t kind, const Record* except) const;
  const Record* Find(intptr_t handle) const;

  std::map<Key, std::unique_ptr<Record>> records_;
  std::set<std::pair<uint64_t, const Record*>> pending_;
  std::set<const Record*> handled_;
  DbuSystemBreakHandler systemBreaks_;
  uint64_t nextSerial_ = 0;
};

DbuLowLevelBreakRegistry& LowLevelBreakRegistry();

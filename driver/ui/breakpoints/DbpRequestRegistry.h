// The request registry of the simulator family: the requests of user breakpoints and of
// the host's system breaks, one physical breakpoint in the target per address, kind and
// mask however many requests share it, and the dispatch of met breaks to the requests'
// handlers with one verdict per stop.
#pragma once

#include "driver/ui/breakpoints/DbpBreakHandler.h"
#include "driver/ui/breakpoints/DbpLowLevelBreaks.h"

#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

class DbpRequestRegistry;

// A system break of the host: its own request, and the hit list it enters when met.
class SysBreakOwner final : public Dbp::BreakHandler {
public:
  SysBreakOwner(DbpRequestRegistry& registry, const BpRequest& request);
  int OnBreak() override;
  BpRequest& GetRequest() { return request_; }
  intptr_t GetHandle() const { return reinterpret_cast<intptr_t>(this); }

private:
  DbpRequestRegistry& registry_;
  BpRequest request_;
};

class DbpRequestRegistry final : public DbpLowLevelBreaks {
public:
  // The caller has resolved the request's location. False leaves nothing placed.
  bool RegisterRequest(BpRequest& request);
  // False when the request is not registered.
  bool UnregisterRequest(BpRequest& request);

  void ResetForStop() override;
  void DispatchBreak(const TduBreakEvent& event) override;
  int16_t AddSystemBreak(const BpRequest& request, intptr_t& handle) override;
  int16_t RemoveSystemBreak(intptr_t handle) override;
  int16_t DescribePhysicalBreakpoints(std::vector<DbpUsageItem>& items) override;
  void Clear() override;

  // The ids of the user breakpoints that reported a hit during the stop, ascending.
  void RecordHitId(int id) { hitIds_.insert(id); }
  bool WasHit(int id) const { return hitIds_.count(id) != 0; }
  const std::set<int>& HitIds() const { return hitIds_; }
  // The usage lines of the physical breakpoints that serve the request.
  void DescribeRequestBreakpoints(const BpRequest& request, std::vector<std::string>& lines);
  // How many registrations there are (for the usage window and tests).
  size_t RegistrationCount() const { return registrations_.size(); }

private:
  friend class SysBreakOwner;

  struct Registration {
    BpRequest* request;
    uint64_t serial;
  };

  // Every registration whose range covers the address, whatever its kind.
  template <typename Visit>
  void ForEachCovering(int32_t zone, uint64_t address, Visit visit) const;
  // Whether a registration other than `except` holds the physical breakpoint of the kind
  // and mask at the address.
  bool Shares(int32_t zone, uint64_t address, const BpRequest& like, const BpRequest* except) const;
  std::vector<Registration>::iterator Find(const BpRequest& request);

  // Ordered by zone, then range end.
  std::vector<Registration> registrations_;
  // By creation number, so that handlers run in the order their requests were made.
  std::set<std::pair<uint64_t, BpRequest*>> pending_;
  std::set<const Dbp::BreakHandler*> handled_;
  std::set<int> hitIds_;
  std::vector<std::unique_ptr<SysBreakOwner>> owners_;
  uint64_t nextSerial_ = 0;
};

DbpRequestRegistry& RequestRegistry();

// The Breakpoint Usage window, while one exists, hears when a physical breakpoint was added
// or removed once the session's breakpoints are active.
class DbpUsageWindowListener {
public:
  virtual void PhysicalBreakpointsChanged() = 0;

protected:
  ~DbpUsageWindowListener() = default;
};
// At most one listener at a time; null when the window goes.
void SetBreakpointUsageWindow(DbpUsageWindowListener* window);
void RefreshBreakpointUsageWindow();

// The place of a process-wide log keeper. The simulator makes and destroys the keeper on
// its own thread, but the front end's calls reach it from the transport's thread through
// the timeline channels: those lease it, and taking the keeper out of its place waits
// until no lease is held, so a keeper is never used while it is being destroyed.
#pragma once

#include <atomic>
#include <memory>
#include <mutex>
#include <shared_mutex>

template <class Keeper>
class DbuKeeperSlot {
public:
  // The keeper (or none) held in place for as long as the lease lives. A lease holder
  // must not make or destroy a keeper.
  class Lease {
  public:
    explicit Lease(const DbuKeeperSlot& slot) : lock_(slot.gate_), keeper_(slot.keeper_.load()) {}
    explicit operator bool() const { return keeper_ != nullptr; }
    Keeper* operator->() const { return keeper_; }

  private:
    std::shared_lock<std::shared_mutex> lock_;
    Keeper* keeper_;
  };

  DbuKeeperSlot() = default;
  DbuKeeperSlot(const DbuKeeperSlot&) = delete;
  DbuKeeperSlot& operator=(const DbuKeeperSlot&) = delete;
  ~DbuKeeperSlot() { delete keeper_.load(); }

  Lease Take() const { return Lease(*this); }
  // Unguarded: for the thread that makes and destroys the keeper, and for calls that
  // cannot overlap its destruction.
  Keeper* Get() const { return keeper_.load(); }

  // Both return the keeper they displace, for the caller to destroy outside the gate.
  std::unique_ptr<Keeper> Install(std::unique_ptr<Keeper> keeper) {
    std::unique_lock<std::shared_mutex> lock(gate_);
    return std::unique_ptr<Keeper>(keeper_.exchange(keeper.release()));
  }
  std::unique_ptr<Keeper> Release() { return Install(nullptr); }

private:
  mutable std::shared_mutex gate_;
  std::atomic<Keeper*> keeper_{nullptr};
};

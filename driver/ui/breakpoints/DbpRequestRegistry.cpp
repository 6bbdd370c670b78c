// Registering, unregistering and dispatching requests; the host's system breaks.
#include "driver/ui/breakpoints/DbpRequestRegistry.h"

#include "driver/ui/breakpoints/DbpBreakTarget.h"

#include <algorithm>

namespace {

bool EndsBefore(int32_t zone, uint64_t end, const BpRequest& request) {
  return request.ZoneId() < zone || (request.ZoneId() == zone && request.EndAddress() <= end);
}

bool SamePhysical(const BpRequest& a, const BpRequest& b) { return a.kind == b.kind && a.mask == b.mask; }

}  // namespace

SysBreakOwner::SysBreakOwner(DbpRequestRegistry& registry, const BpRequest& request)
    : registry_(registry), request_(request) {
  request_.count = 1;
  request_.handler = this;
}

int SysBreakOwner::OnBreak() {
  registry_.RecordSystemBreakHit(GetHandle());
  return Dbp::kSystemBreakHit;
}

template <typename Visit>
void DbpRequestRegistry::ForEachCovering(int32_t zone, uint64_t address, Visit visit) const {
  // Ranges ending at or before the address cannot cover it; those after may start anywhere.
  auto it = std::partition_point(registrations_.begin(), registrations_.end(), [&](const Registration& r) {
    return EndsBefore(zone, address, *r.request);
  });
  for (; it != registrations_.end() && it->request->ZoneId() == zone; ++it)
    if (it->request->FirstAddress() <= address)
      visit(*it);
}

bool DbpRequestRegistry::Shares(int32_t zone, uint64_t address, const BpRequest& like,
                                const BpRequest* except) const {
  bool shared = false;
  ForEachCovering(zone, address, [&](const Registration& r) {
    if (r.request != except && SamePhysical(*r.request, like))
      shared = true;
  });
  return shared;
}

std::vector<DbpRequestRegistry::Registration>::iterator DbpRequestRegistry::Find(const BpRequest& request) {
  return std::find_if(registrations_.begin(), registrations_.end(),
                      [&](const Registration& r) { return r.request == &request; });
}

bool DbpRequestRegistry::RegisterRequest(BpRequest& request) {
  if (!target_ || request.count == 0 || Find(request) != registrations_.end())
    return false;
  const int32_t zone = request.ZoneId();
  std::vector<uint64_t> added;
  for (uint64_t address = request.FirstAddress(); address != request.EndAddress(); ++address) {
    if (Shares(zone, address, request, nullptr))
      continue;
    if (target_->DriverAddBreakpoint(request.OneAddress(address), 1) != 0) {
      for (uint64_t placed : added)
        target_->DriverRemoveBreakpoint(request.OneAddress(placed), 1);
      return false;
    }
    added.push_back(address);
  }
  auto at = std::partition_point(registrations_.begin(), registrations_.end(), [&](const Registration& r) {
    return EndsBefore(zone, request.EndAddress(), *r.request);
  });
  registrations_.insert(at, {&request, nextSerial_++});
  RefreshBreakpointUsageWindow();
  return true;
}

bool DbpRequestRegistry::UnregisterRequest(BpRequest& request) {
  auto found = Find(request);
  if (found == registrations_.end())
    return false;
  const int32_t zone = request.ZoneId();
  for (uint64_t address = request.FirstAddress(); address != request.EndAddress(); ++address)
    if (target_ && !Shares(zone, address, request, &request))
      target_->DriverRemoveBreakpoint(request.OneAddress(address), 1);
  pending_.erase({found->serial, &request});
  registrations_.erase(found);
  RefreshBreakpointUsageWindow();
  return true;
}

void DbpRequestRegistry::ResetForStop() {
  ResetStopState();
  handled_.clear();
  hitIds_.clear();
}

void DbpRequestRegistry::DispatchBreak(const TduBreakEvent& event) {
  const auto zone = static_cast<int32_t>(event.location.zone);
  ForEachCovering(zone, event.location.address, [&](const Registration& r) {
    if (r.request->kind == event.kind && r.request->mask == event.mask)
      pending_.insert({r.serial, r.request});
  });
  RunPending(
      event.kind, pending_, handled_, [](BpRequest* r) -> const Dbp::BreakHandler* { return r->handler; },
      [](BpRequest* r) { return r->handler->OnBreak(); });
}

int16_t DbpRequestRegistry::AddSystemBreak(const BpRequest& request, intptr_t& handle) {
  auto owner = std::make_unique<SysBreakOwner>(*this, request);
  if (!target_ || target_->DriverResolveLocation(owner->GetRequest()) != 0 || !RegisterRequest(owner->GetRequest()))
    return -1;
  handle = owner->GetHandle();
  owners_.push_back(std::move(owner));
  return 0;
}

int16_t DbpRequestRegistry::RemoveSystemBreak(intptr_t handle) {
  auto owner = std::find_if(owners_.begin(), owners_.end(), [&](const auto& o) { return o->GetHandle() == handle; });
  if (owner == owners_.end() || !UnregisterRequest((*owner)->GetRequest()))
    return -1;
  owners_.erase(owner);
  return 0;
}

void DbpRequestRegistry::Clear() {
  registrations_.clear();
  pending_.clear();
  owners_.clear();
  DropDeferredDeletions();
  ResetForStop();
}

DbpRequestRegistry& RequestRegistry() {
  static DbpRequestRegistry registry;
  return registry;
}

// The system-break owners and the low-level break collector.
#include "driver/sim/driver/TduSystemBreaks.h"

#include "driver/sim/driver/TduDriver.h"

#include <algorithm>
#include <memory>

namespace {

struct Owner {
  TduBreakRecord record;
  BpRequest request;
};

struct Registry {
  bool systemBreakMode = false;
  std::vector<std::unique_ptr<Owner>> owners;
  std::vector<std::string> categories;
};

Registry& Breaks() {
  static Registry registry;
  return registry;
}

uint32_t KindOfAccess(int32_t accessKind) {
  switch (accessKind) {
  case 1: return TduBreakRead;
  case 2: return TduBreakWrite;
  default: return TduBreakFetch;
  }
}

// Verdict 2 stops the run; every owner hit in the batch stays pending for the host.
class OwnerCollector final : public TduBreakCollector {
public:
  void BeginBreakBatch() override {
    verdict_ = 0;
    pending_.clear();
  }
  void DispatchBreakEvent(const TduBreakEvent& event) override {
    for (const auto& owner : Breaks().owners) {
      const TduBreakRecord& record = owner->record;
      if (record.location.zone != event.location.zone || record.location.address != event.location.address ||
          !Triggers(record.kind, event.kind))
        continue;
      if (std::find(pending_.begin(), pending_.end(), owner.get()) != pending_.end())
        continue;
      pending_.push_back(owner.get());
      verdict_ = 2;
    }
  }
  int GetBreakVerdict() override { return verdict_; }
  int GetPendingSystemBreaks() override { return static_cast<int>(pending_.size()); }

private:
  static bool Triggers(uint32_t set, uint32_t hit) {
    if (set == hit)
      return true;
    return (set == TduBreakRead && hit == TduBreakReadWrite) || (set == TduBreakWrite && hit == TduBreakReadWrite);
  }
  int verdict_ = 0;
  std::vector<const Owner*> pending_;
};

}  // namespace

void SetSystemBreakMode(bool on) { Breaks().systemBreakMode = on; }
bool SystemBreakMode() { return Breaks().systemBreakMode; }

int16_t AddSystemBreakOwner(TduDriver& driver, const BpRequest& request, intptr_t& handle) {
  auto owner = std::make_unique<Owner>();
  owner->request = request;
  owner->record = {request.location, KindOfAccess(request.accessKind)};
  if (driver.AddBreakpoint(owner->record, 1) != 0)
    return -1;
  handle = reinterpret_cast<intptr_t>(owner.get());
  Breaks().owners.push_back(std::move(owner));
  return 0;
}

int16_t RemoveSystemBreakOwner(TduDriver& driver, intptr_t handle) {
  auto& owners = Breaks().owners;
  auto it = std::find_if(owners.begin(), owners.end(),
                         [&](const auto& owner) { return reinterpret_cast<intptr_t>(owner.get()) == handle; });
  if (it == owners.end() || driver.RemoveBreakpoint((*it)->record, 1) != 0)
    return -1;
  owners.erase(it);
  return 0;
}

void CollectSystemBreakOwners(std::vector<intptr_t>& handles) {
  handles.clear();
  for (const auto& owner : Breaks().owners)
    handles.push_back(reinterpret_cast<intptr_t>(owner.get()));
}

void ClearSystemBreakOwners() { Breaks().owners.clear(); }

TduBreakCollector& LowLevelBreakCollector() {
  static OwnerCollector collector;
  return collector;
}

void RegisterStdBreakpointCategory(const std::string& name) { Breaks().categories.push_back(name); }
void UnregisterStdBreakpointCategories() { Breaks().categories.clear(); }
const std::vector<std::string>& StdBreakpointCategories() { return Breaks().categories; }

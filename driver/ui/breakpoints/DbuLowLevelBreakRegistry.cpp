// Adding, removing and dispatching the records of the hardware drivers' registry.
#include "driver/ui/breakpoints/DbuLowLevelBreakRegistry.h"

#include "driver/ui/breakpoints/DbpBreakHandler.h"
#include "driver/ui/breakpoints/DbpBreakTarget.h"

#include <algorithm>

// Lets several records stand on the same address without placing or removing its breakpoint twice.
// Adding resolves the request and places just the addresses no other record holds; removing takes
// out just those no other record still needs. A met break is matched to the records covering it,
// which wait in `pending_` until RunPending calls their handlers. A handle is the address of its
// heap-held record, so it stays the same however the map changes.
int DbuSystemBreakHandler::OnBreak(intptr_t registration) {
  registry_.RecordSystemBreakHit(registration);
  return Dbp::kSystemBreakHit;
}

DbuLowLevelBreakRegistry::DbuLowLevelBreakRegistry() : systemBreaks_(*this) {}
DbuLowLevelBreakRegistry::~DbuLowLevelBreakRegistry() = default;

// The serial comes last so that two records over the same range get different keys.
DbuLowLevelBreakRegistry::Key DbuLowLevelBreakRegistry::KeyOf(const Record& record) {
  return {record.request.ZoneId(), record.request.FirstAddress(), record.End(), record.serial};
}

// Ranges are half-open: for address 0x100, a record over 0xF8 to 0x100 is passed over because its
// End() is 0x100, while one starting at 0x100 is visited.
template <typename Visit>
void DbuLowLevelBreakRegistry::ForEachCovering(int32_t zone, uint64_t address, Visit visit) const {
  // Every record starting at or before the address, in this zone; those ending after it cover it.
  const auto last = records_.upper_bound({zone, address, UINT64_MAX, UINT64_MAX});
  for (auto it = records_.lower_bound({zone, 0, 0, 0}); it != last; ++it)
    if (it->second->End() > address)
      visit(*it->second);
}

// `except` is null while adding, when the new record is not in the map yet, and the record itself
// while removing, so that it does not count as its own other holder.
bool DbuLowLevelBreakRegistry::OtherHolds(int32_t zone, uint64_t address, uint32_t kind, const Record* except) const {
  bool held = false;
  ForEachCovering(zone, address, [&](const Record& r) {
    if (&r != except && r.request.kind == kind)
      held = true;
  });
  return held;
}

const DbuLowLevelBreakRegistry::Record* DbuLowLevelBreakRegistry::Find(intptr_t handle) const {
  for (const auto& [key, record] : records_)
    if (HandleOf(*record) == handle)
      return record.get();
  return nullptr;
}

int16_t DbuLowLevelBreakRegistry::AddLowLevelBreak(DbuLowLevelBreakHandler* handler, const BpRequest& request,
                                                   uint32_t count, intptr_t& handle) {
  if (!target_ || count == 0 || !request.location.IsValid())
    return -1;
  auto record = std::make_unique<Record>(Record{request, count, handler, nextSerial_++});
  record->request.count = count;
  // The target works on the record's own request, so the range is read from it only after this
  // call.
  if (const int16_t resolved = target_->DriverResolveLocation(record->request); resolved != 0)
    return resolved;
  const BpRequest& at = record->request;
  std::vector<uint64_t> added;
  for (uint64_t address = at.FirstAddress(); address != record->End(); ++address) {
    // With 4 addresses from 0x100 and another record of the kind over 0x102 to 0x104, only 0x100
    // and 0x101 are placed.
    if (OtherHolds(at.ZoneId(), address, at.kind, nullptr))
      continue;
    if (const int16_t code = target_->DriverAddBreakpoint(at.OneAddress(address), 1); code != 0) {
      // Only what this call placed is taken back; addresses skipped above belong to other records.
      for (uint64_t placed : added)
        target_->DriverRemoveBreakpoint(at.OneAddress(placed), 1);
      return code;
    }
    added.push_back(address);
  }
  handle = HandleOf(*record);
  const Key key = KeyOf(*record);
  records_.emplace(key, std::move(record));
  return 0;
}

int16_t DbuLowLevelBreakRegistry::RemoveLowLevelBreak(intptr_t handle) {
  const Record* record = Find(handle);
  if (!record)
    return -1;
  const BpRequest& at = record->request;
  bool removed = false;
  for (uint64_t address = at.FirstAddress(); address != record->End(); ++address) {
    // Without a target no address is touched, and the record is still dropped below.
    if (!target_ || OtherHolds(at.ZoneId(), address, at.kind, record))
      continue;
    if (const int16_t code = target_->DriverRemoveBreakpoint(at.OneAddress(address), 1); code != 0)
      return removed ? -2 : code;
    removed = true;
  }
  // Both sets hold plain pointers to the record, so they let go of it before the map destroys it.
  pending_.erase({record->serial, record});
  handled_.erase(record);
  records_.erase(KeyOf(*record));
  return 0;
}

void DbuLowLevelBreakRegistry::ResetForStop() {
  ResetStopState();
  handled_.clear();
}

void DbuLowLevelBreakRegistry::DispatchBreak(const TduBreakEvent& event) {
  // `pending_` is ordered by serial, so its records stand in order of creation, not of address,
  // and a record met twice is in it once.
  ForEachCovering(static_cast<int32_t>(event.location.zone), event.location.address, [&](const Record& r) {
    if (r.request.kind == event.kind)
      pending_.insert({r.serial, &r});
  });
  RunPending(
      event.kind, pending_, handled_, [](const Record* r) { return r->handler ? r : nullptr; },
      [](const Record* r) { return r->handler->OnBreak(HandleOf(*r)); });
}

int16_t DbuLowLevelBreakRegistry::AddSystemBreak(const BpRequest& request, intptr_t& handle) {
  return AddLowLevelBreak(&systemBreaks_, request, 1, handle);
}

// Empties the registry's own lists without asking the target to take anything out; `handled_` is
// emptied through ResetForStop.
void DbuLowLevelBreakRegistry::Clear() {
  records_.clear();
  pending_.clear();
  DropDeferredDeletions();
  ResetForStop();
}

void DbuLowLevelBreakRegistry::DescribeRequestBreakpoints(intptr_t handle, std::vector<std::string>& lines) {
  const Record* record = Find(handle);
  if (record)
    DescribeServing(record->request, lines);
}

int16_t DbuLowLevelBreakRegistry::DescribePhysicalBreakpoints(std::vector<DbpUsageItem>& items) {
  std::vector<const BpRequest*> requests;
  // Records of the host's system breaks are told apart by their handler, the registry's own
  // `systemBreaks_`, and left out.
  for (const auto& [key, record] : records_)
    if (record->handler != &systemBreaks_)
      requests.push_back(&record->request);
  return DescribeUsage(requests, items);
}

DbuLowLevelBreakRegistry& LowLevelBreakRegistry() {
  static DbuLowLevelBreakRegistry registry;
  return registry;
}

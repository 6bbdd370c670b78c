// Intercept ranges per zone and the passes that let units take part in the
// simulator's memory accesses.
#include "driver/framework/peripheral/PeripheralInterceptor.h"

#include "driver/framework/DbuReports.h"

#include <algorithm>

namespace {

// Keeps, apart for reads and writes, tables of address ranges per zone with the units that
// intercept them, and passes memory accesses on to those units. Registration rounds a size in bits
// up to bytes and either joins an existing range or opens a new one. The buffer passes cut a
// request into the pieces that ranges cover, while the value passes need one range to hold the
// whole access. Read answers are masked and combined with OR; writes go to each unit of the range
// unmasked.
bool ZoneServed(int32_t zone) { return zone >= 0 && zone < InterceptRegistry::kZoneCount; }

}  // namespace

bool InterceptRegistry::Add(Side& side, const DkLocation& location, Entry entry, bool warnOnMismatch) {
  const int32_t zone = location.GetZone().GetId();
  if (!ZoneServed(zone) || entry.byteCount < 1 || entry.byteCount > 4) return false;
  const uint64_t first = location.GetAddress();
  // The last address is inclusive: 4 bytes at 0x80 end at 0x83.
  const uint64_t last = first + entry.byteCount - 1;
  Bounds& bounds = side.bounds[static_cast<std::size_t>(zone)];
  bounds.lowest = std::min(bounds.lowest, first);
  bounds.highest = std::max(bounds.highest, last);

  Table& table = side.tables[zone];
  // upper_bound gives the first range starting after the address, so the one before it is the
  // nearest that starts at or below it.
  auto holder = table.upper_bound(first);
  if (holder != table.begin()) {
    --holder;
    Range& range = holder->second;
    if (range.last >= last) {
      uint32_t rangeCount = static_cast<uint32_t>(range.last - holder->first + 1);
      if (warnOnMismatch && entry.byteCount != rangeCount) {
        ReportWarningF("The peripheral unit %s wants to intercept a read on address 0x%X but the byte count are not "
                       "compatible with other intercepted reads from that address.\nPlease make sure that all units "
                       "have the same byte count.",
                       entry.unit->GetName().c_str(), static_cast<uint32_t>(holder->first));
      }
      // A unit that joins takes on the size of the range: one byte registered at 0x81 within 0x80
      // to 0x83 becomes an entry of 4 bytes.
      entry.byteCount = rangeCount;
      range.entries.push_back(entry);
      return true;
    }
  }
  table[first] = Range{last, {entry}};
  return true;
}

bool InterceptRegistry::AddRead(PeripheralInterceptClient* unit, const DkLocation& location, uint32_t byteCount, uint32_t mask) {
  return Add(reads_, location, {unit, mask, byteCount}, true);
}

bool InterceptRegistry::AddWrite(PeripheralInterceptClient* unit, const DkLocation& location, uint32_t byteCount) {
  // The mask is 0 because the write passes do not use it.
  return Add(writes_, location, {unit, 0, byteCount}, false);
}

const InterceptRegistry::Range* InterceptRegistry::Find(const Side& side, int32_t zone, uint64_t address,
                                                        uint32_t byteCount, uint64_t* first) {
  if (!ZoneServed(zone) || byteCount == 0) return nullptr;
  const Bounds& bounds = side.bounds[static_cast<std::size_t>(zone)];
  // A cheap refusal for the many accesses that touch no intercepted address, before any table is
  // searched.
  if (address < bounds.lowest || address > bounds.highest) return nullptr;
  auto table = side.tables.find(zone);
  if (table == side.tables.end()) return nullptr;
  auto holder = table->second.upper_bound(address);
  if (holder == table->second.begin()) return nullptr;
  --holder;
  // The whole access must lie in the range. With 0x80 to 0x83, two bytes at 0x82 are found and
  // three are not. A byteCount of 0 was refused above, as the subtraction relies on it.
  if (holder->second.last < address + byteCount - 1) return nullptr;
  if (first) *first = holder->first;
  return &holder->second;
}

const InterceptRegistry::Range* InterceptRegistry::FindRead(int32_t zone, uint64_t address, uint32_t byteCount,
                                                            uint64_t* first) const {
  return Find(reads_, zone, address, byteCount, first);
}

const InterceptRegistry::Range* InterceptRegistry::FindWrite(int32_t zone, uint64_t address, uint32_t byteCount,
                                                             uint64_t* first) const {
  return Find(writes_, zone, address, byteCount, first);
}

void InterceptRegistry::Remove(const PeripheralInterceptClient* unit) {
  for (Side* side : {&reads_, &writes_}) {
    for (auto& [zone, table] : side->tables) {
      for (auto range = table.begin(); range != table.end();) {
        std::erase_if(range->second.entries, [unit](const Entry& entry) { return entry.unit == unit; });
        // A range without units must go: a read that found it would count as intercepted and
        // deliver 0.
        range = range->second.entries.empty() ? table.erase(range) : std::next(range);
      }
    }
  }
}

void InterceptRegistry::Clear() {
  reads_.tables.clear();
  writes_.tables.clear();
}

bool PeripheralInterceptor::RegisterIntercept(PeripheralInterceptClient* unit, const DkLocation& location, int kind,
                                              uint32_t sizeInBits, uint32_t mask) {
  // Rounds up to whole bytes: 1 bit gives 1 byte, 12 bits give 2. Sizes of 0 or above 32 bits are
  // refused by Add.
  const uint32_t byteCount = (sizeInBits + 7) / 8;
  bool added = false;
  // Kind 0 intercepts reads, 1 writes and 2 both; any other kind registers nothing and gives
  // false.
  if (kind == 0 || kind == 2) added = registry_.AddRead(unit, location, byteCount, mask) || added;
  // The call stands before "|| added" so that a successful read registration cannot skip it.
  if (kind == 1 || kind == 2) added = registry_.AddWrite(unit, location, byteCount) || added;
  return added;
}

namespace {

using FindRange = const InterceptRegistry::Range* (InterceptRegistry::*)(int32_t, uint64_t, uint32_t, uint64_t*) const;

// Walks the request byte by byte; where a range holds the byte, visits the
// range's bytes from there that the request holds (offset into the request,
// count) and goes on after them. True when any range was visited.
template <typename Visit>
bool ForEachInterceptedSpan(const InterceptRegistry& registry, FindRange find, const DkLocation& location,
                            uint32_t length, Visit&& visit) {
  const int32_t zone = location.GetZone().GetId();
  bool intercepted = false;
  uint32_t i = 0;
  while (i < length) {
    const uint64_t x = location.GetAddress() + i;
    // Asking for a single byte also finds ranges that the request covers only in part.
    const InterceptRegistry::Range* range = (registry.*find)(zone, x, 1, nullptr);
    if (!range) {
      ++i;
      continue;
    }
    // For 4 bytes at 0x7E and a range from 0x80 to 0x83, two bytes are skipped, then x is 0x80 and
    // n is the smaller of 4 and 2. Since Add admits at most 4 bytes, n bytes fit a 32-bit value.
    const uint32_t n = static_cast<uint32_t>(std::min<uint64_t>(range->last - x + 1, length - i));
    visit(*range, DkLocation(zone, x), i, n);
    intercepted = true;
    i += n;
  }
  return intercepted;
}

// Byte j of an n-byte value in memory order.
unsigned ByteShift(bool littleEndian, uint32_t j, uint32_t n) { return 8 * (littleEndian ? j : n - 1 - j); }

}  // namespace

bool PeripheralInterceptor::ReadThrough(bool littleEndian, uint64_t cycles, const DkLocation& location,
                                        uint32_t length, uint8_t* buffer) {
  if (!enabled_) return false;
  return ForEachInterceptedSpan(
      registry_, &InterceptRegistry::FindRead, location, length,
      [&](const InterceptRegistry::Range& range, const DkLocation& at, uint32_t i, uint32_t n) {
        uint32_t result = 0;
        for (const InterceptRegistry::Entry& entry : range.entries) {
          uint32_t value = 0;
          entry.unit->DebuggerRead(cycles, at, n, value);
          // Each unit supplies the bits of its mask. With masks 0x0F and 0xF0, answers of 0x25 and
          // 0x71 combine to 0x75. A unit that leaves value alone adds nothing.
          result |= entry.mask & value;
        }
        // Only intercepted bytes are written; the rest of the buffer keeps what the caller put
        // there.
        for (uint32_t j = 0; j < n; ++j) buffer[i + j] = static_cast<uint8_t>(result >> ByteShift(littleEndian, j, n));
      });
}

bool PeripheralInterceptor::WriteThrough(bool littleEndian, uint64_t cycles, const DkLocation& location,
                                         uint32_t length, const uint8_t* data) {
  if (!enabled_) return false;
  return ForEachInterceptedSpan(
      registry_, &InterceptRegistry::FindWrite, location, length,
      [&](const InterceptRegistry::Range& range, const DkLocation& at, uint32_t s, uint32_t n) {
        uint32_t value = 0;
        // The bytes 0x12 0x34 become 0x3412 in little-endian and 0x1234 in big-endian order.
        // Widening to uint32_t before the shift keeps a high byte from running into the sign bit
        // of an int.
        for (uint32_t j = 0; j < n; ++j) value |= uint32_t{data[s + j]} << ByteShift(littleEndian, j, n);
        for (const InterceptRegistry::Entry& entry : range.entries) entry.unit->DebuggerWrite(cycles, at, n, value);
      });
}

bool PeripheralInterceptor::ReadValue(uint64_t cycles, const DkLocation& location, uint32_t byteCount,
                                      uint32_t& value) {
  if (!enabled_) return false;
  const InterceptRegistry::Range* range =
      registry_.FindRead(location.GetZone().GetId(), location.GetAddress(), byteCount, nullptr);
  if (!range) return false;
  // Cleared only once a range is found, so the caller's value survives a false result.
  value = 0;
  for (const InterceptRegistry::Entry& entry : range->entries) {
    uint32_t answer = 0;
    entry.unit->InterceptedRead(cycles, location, byteCount, answer);
    value |= entry.mask & answer;
  }
  return true;
}

bool PeripheralInterceptor::WriteValue(uint64_t cycles, const DkLocation& location, uint32_t byteCount,
                                       uint32_t value) {
  if (!enabled_) return false;
  const InterceptRegistry::Range* range =
      registry_.FindWrite(location.GetZone().GetId(), location.GetAddress(), byteCount, nullptr);
  if (!range) return false;
  // Units are called in the order they were registered, each with the full location and size of
  // the access.
  for (const InterceptRegistry::Entry& entry : range->entries) entry.unit->InterceptedWrite(cycles, location, byteCount, value);
  return true;
}

// The memory access object: the fixed order of side effects around each access, and the
// data-log slots.
#include "driver/sim/core/TduSimReadWrite.h"

#include "driver/sim/core/TdInstr.h"
#include "driver/sim/core/TdState.h"

#include <algorithm>
#include <bit>
#include <stdexcept>

// Carries each simulated memory access through memory-map check, raw transfer, coverage,
// breakpoints and data log. Values travel as host-order bytes between the callers and Read or
// Write, and the raw transfers at the end of the file reverse them to the most-significant-first
// order of the CPU state. Init must succeed before any access, because the steps use its
// components unchecked. A failed step is remembered, yet the later ones still run. The data-log
// slots here are indexed by the numbers the log keeper hands out.
static_assert(std::endian::native == std::endian::little, "values travel in little-endian host order");

namespace {

// Three-byte accesses share the code of four-byte ones; a size outside 1 to 4 sets no size bits.
uint8_t SizeFlags(uint32_t bytes) {
  switch (bytes) {
  case 1: return 0x20;
  case 2: return 0x40;
  case 3:
  case 4: return 0x60;
  default: return 0;
  }
}

bool KindFits(uint32_t kind, bool isRead) {
  if (kind == TduSimReadWrite::kDataLogReadWrite)
    return true;
  return kind == (isRead ? TduSimReadWrite::kDataLogRead : TduSimReadWrite::kDataLogWrite);
}

// The location text of a breakpoint description: what follows " @ ", up to the next space.
std::string LocationText(std::string text) {
  static const std::string kAt = " @ ";
  // "Read @ 0x5000 byte" becomes "0x5000"; without the marker, the text's own first word is what
  // remains.
  if (size_t at = text.find(kAt); at != std::string::npos)
    text.erase(0, at + kAt.size());
  if (size_t space = text.find(' '); space != std::string::npos)
    text.resize(space);
  return text;
}

}  // namespace

// The executor keeps a pointer to the object it last used, which interrupt entry writes its frame
// through, so it must drop that pointer before this object goes away.
TduSimReadWrite::~TduSimReadWrite() { TdInstr::ForgetReadWrite(this); }

int16_t TduSimReadWrite::Init(const TdSimComponents& components) {
  components_ = components;
  // The data log is left out of the test: it is optional until a slot is added or a record
  // written. The refresh below dereferences the other components, so it has to wait for this test.
  bool complete = components.state && components.breakpoints && components.memoryMap && components.dataCoverage;
  if (!complete)
    return -1;
  RefreshActiveFeatures();
  return 0;
}

void TduSimReadWrite::RefreshActiveFeatures() {
  uint32_t word = 0;
  if (components_.breakpoints->HasDataBreakpoints())
    word |= TdActiveFeature::DataBreakpoints;
  if (components_.memoryMap->IsEnabled())
    word |= TdActiveFeature::MemoryMap;
  if (components_.dataCoverage->IsActive())
    word |= TdActiveFeature::DataCoverage;
  activeFeatures_ = word;
  // The word was rebuilt from zero, so the data-log bit has to be worked out again last.
  UpdateDataLogFeature();
}

void TduSimReadWrite::UpdateDataLogFeature() {
  if (dataLogging_ && slotCount_ > 0)
    activeFeatures_ |= TdActiveFeature::DataLog;
  else
    activeFeatures_ &= ~TdActiveFeature::DataLog;
}

int16_t TduSimReadWrite::Start(uint32_t pcWidthBits) {
  // Rounds up to whole bytes, so 24 bits give 3. AddDataLog passes this on, so a slot added before
  // Start carries the earlier size.
  addressSize_ = (pcWidthBits + 7) / 8;
  return 0;
}

int16_t TduSimReadWrite::Read(uint64_t stamp, const TdLocation& location, uint8_t* buffer, uint32_t width) {
  // A local copy, so every step sees the same location even if the caller's object changes during
  // one of them.
  const TdLocation accessed = location;
  const uint32_t bytes = (width + 7) / 8;
  // Read breakpoints are checked before the transfer, unlike write breakpoints, which come after
  // it.
  CheckBreakpoints(true, accessed, width);
  bool failed = false;
  if (components_.memoryMap->IsEnabled())
    failed |= CheckAccess(true, accessed, bytes) != 0;
  failed |= RawRead(stamp, accessed, buffer, width) != 0;
  RecordCoverage(true, accessed, bytes);
  LogDataAccess(true, buffer, stamp, accessed, bytes);
  return failed ? -1 : 0;
}

int16_t TduSimReadWrite::Write(uint64_t stamp, const TdLocation& location, const uint8_t* buffer,
                               uint32_t width) {
  const TdLocation accessed = location;
  const uint32_t bytes = (width + 7) / 8;
  bool failed = false;
  if (components_.memoryMap->IsEnabled())
    failed |= CheckAccess(false, accessed, bytes) != 0;
  failed |= RawWrite(stamp, accessed, buffer, width) != 0;
  RecordCoverage(false, accessed, bytes);
  // Write breakpoints see the new value in memory.
  CheckBreakpoints(false, accessed, width);
  LogDataAccess(false, buffer, stamp, accessed, bytes);
  return failed ? -1 : 0;
}

int16_t TduSimReadWrite::ReadMemory(uint64_t stamp, uint32_t address, uint32_t width, uint32_t& value) {
  // Zeroed so that a narrow read leaves the upper bytes of the value 0: memory bytes 12 34 read at
  // 16 bits arrive as 34 12 and give 0x1234.
  uint8_t buffer[4] = {};
  int16_t result = Read(stamp, {kTdMemoryZone, address}, buffer, width);
  value = uint32_t(buffer[0]) | uint32_t(buffer[1]) << 8 | uint32_t(buffer[2]) << 16 | uint32_t(buffer[3]) << 24;
  return result;
}

int16_t TduSimReadWrite::WriteMemory(uint64_t stamp, uint32_t address, uint32_t width, uint32_t value) {
  const uint8_t buffer[4] = {uint8_t(value), uint8_t(value >> 8), uint8_t(value >> 16), uint8_t(value >> 24)};
  return Write(stamp, {kTdMemoryZone, address}, buffer, width);
}

int16_t TduSimReadWrite::CheckAccess(bool isRead, const TdLocation& location, uint32_t bytes) {
  TdState& state = *components_.state;
  return isRead ? components_.memoryMap->CheckRead(state, location, bytes)
                : components_.memoryMap->CheckWrite(state, location, bytes);
}

void TduSimReadWrite::CheckBreakpoints(bool isRead, const TdLocation& location, uint32_t width) {
  if (isRead)
    components_.breakpoints->CheckReadAccess(location, width);
  else
    components_.breakpoints->CheckWriteAccess(location, width);
}

void TduSimReadWrite::RecordCoverage(bool isRead, const TdLocation& location, uint32_t bytes) {
  TdDataCoverageApi& coverage = *components_.dataCoverage;
  if (!coverage.IsActive())
    return;
  if (isRead)
    coverage.MarkRead(location, bytes);
  else
    coverage.MarkWrite(location, bytes);
}

void TduSimReadWrite::LogDataAccess(bool isRead, const uint8_t* buffer, uint64_t stamp,
                                    const TdLocation& location, uint32_t bytes) {
  if (!dataLogging_ || slotCount_ == 0)
    return;
  // Only the start address is compared: a 16-bit access at 0x100 does not match a slot at 0x101.
  // If several slots fit, the lowest one gets the record.
  auto slot = std::find_if(slots_.begin(), slots_.end(), [&](const DataLogSlot& s) {
    return s.inUse && s.zone == location.zone && s.address == static_cast<uint32_t>(location.address) &&
           KindFits(s.kind, isRead);
  });
  if (slot == slots_.end())
    return;
  // The buffer holds the accessed value in host order, so the log shows the value the
  // program read or wrote.
  uint32_t value = 0;
  if (bytes >= 1 && bytes <= 4)
    for (uint32_t i = 0; i < bytes; ++i)
      value |= uint32_t(buffer[i]) << (8 * i);
  TdDataLogRecord record;
  record.timeStamp = stamp;
  record.pc = components_.state->GetPcValue();
  record.value = value & slot->valueMask;
  record.addressOffset = 0;
  record.slot = static_cast<uint8_t>(slot - slots_.begin());
  // A one-byte read gives 0x0F | 0x20 = 0x2F, a two-byte write 0x0F | 0x10 | 0x40 = 0x5F.
  record.flags = static_cast<uint8_t>(0x0F | (isRead ? 0 : 0x10) | SizeFlags(bytes));
  DataLog().AddRecord(record);
}

// Init accepts a missing keeper, so its absence shows up here, as an exception.
TdDataLogApi& TduSimReadWrite::DataLog() const {
  if (!components_.dataLog)
    throw std::logic_error("simulator core: no data log keeper was given to the memory access object");
  return *components_.dataLog;
}

int16_t TduSimReadWrite::AddDataLog(const TdDataLogBreak& breakpoint) {
  if (slotCount_ >= kSlotCount)
    return -1;
  TdDataLogRequest request;
  request.addressSize = addressSize_;
  request.address = breakpoint.location.address;
  request.zone = breakpoint.location.zone;
  request.locationText = LocationText(breakpoint.description);
  int slot = DataLog().AddSlot(request);
  if (slot < 0)
    return -1;
  // A slot index this object cannot hold would overwrite a neighbour: hand it back.
  if (static_cast<size_t>(slot) >= kSlotCount || slots_[slot].inUse) {
    DataLog().RemoveSlot(slot);
    return -1;
  }
  ++slotCount_;
  // Stored under the keeper's own number, which LogDataAccess and RemoveDataLog recover from the
  // position in the array.
  slots_[slot] = {true, breakpoint.kind, static_cast<uint32_t>(breakpoint.location.address),
                  breakpoint.location.zone, breakpoint.valueMask};
  UpdateDataLogFeature();
  return 0;
}

int16_t TduSimReadWrite::RemoveDataLog(const TdDataLogBreak& breakpoint) {
  auto slot = std::find_if(slots_.begin(), slots_.end(), [&](const DataLogSlot& s) {
    return s.inUse && s.zone == breakpoint.location.zone &&
           s.address == static_cast<uint32_t>(breakpoint.location.address) && s.kind == breakpoint.kind;
  });
  if (slot == slots_.end())
    return -1;
  // If the keeper refuses, the slot and the count stay as they were and logging to it goes on.
  if (!DataLog().RemoveSlot(static_cast<int>(slot - slots_.begin())))
    return -1;
  --slotCount_;
  *slot = {};
  UpdateDataLogFeature();
  return 0;
}

int16_t TdSimReadWrite::RawRead(uint64_t, const TdLocation& location, uint8_t* buffer, uint32_t width) {
  const uint32_t bytes = width / 8;
  int16_t result = State()->ReadLocation(location, bytes, buffer);
  // The state delivers the most significant byte first; reversing in place gives the caller host
  // order.
  std::reverse(buffer, buffer + bytes);
  return result;
}

int16_t TdSimReadWrite::RawWrite(uint64_t, const TdLocation& location, const uint8_t* buffer, uint32_t width) {
  const uint32_t bytes = width / 8;
  // The caller's buffer is const, so the reversal needs its own copy: 0x1234 arrives as 34 12 and
  // is stored as 12 34. At most 4 bytes are written, whatever the width.
  uint8_t memoryOrder[4] = {};
  std::reverse_copy(buffer, buffer + std::min<uint32_t>(bytes, sizeof memoryOrder), memoryOrder);
  return State()->WriteLocation(location, std::min<uint32_t>(bytes, sizeof memoryOrder), memoryOrder);
}

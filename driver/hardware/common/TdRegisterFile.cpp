// The register file's transfers and the register zone's byte order.
#include "driver/hardware/common/TdRegisterFile.h"

#include "driver/hardware/gdi/TdGdiWrapper.h"

namespace {

// The register at each register-zone address 0 to 12; -1 for none.
constexpr int kZoneRegister[13] = {2, -1, 3, 3, 4, 4, 1, -1, 0, 0, 0, -1, 5};

}  // namespace

TdRegisterFile::TdRegisterFile(TdGdiApi::GdiWrapper& wrapper)
    : table_{{{0, "PC", 3, 0}, {1, "SP", 2, 0}, {2, "A", 1, 0}, {3, "X", 2, 0}, {4, "Y", 2, 0}, {5, "CC", 1, 0}}},
      wrapper_(wrapper) {}

int16_t TdRegisterFile::ReadRange(uint32_t first, uint32_t end) {
  int16_t answer = 0;
  for (uint32_t id = first; id < end && id < table_.size(); ++id)
    if (wrapper_.ReadRegister(id, table_[id].value) != 0)
      answer = -1;
  return answer;
}

int16_t TdRegisterFile::WriteRange(uint32_t first, uint32_t end) {
  int16_t answer = 0;
  for (uint32_t id = first; id < end && id < table_.size(); ++id)
    if (wrapper_.WriteRegister(id, table_[id].value) != 0)
      answer = -1;
  return answer;
}

int16_t TdRegisterFile::RefreshIfStale() {
  if (!stale_)
    return 0;
  stale_ = false;
  return ReadRange(1, 6);
}

// One-byte accesses reach XH (2), XL (3), YH (4), YL (5), PCE (8), PCH (9), PCL (10) and
// the low byte of SP (6); a wider access starts at the register's first address.
bool TdRegisterFile::Locate(uint64_t address, uint32_t count, ZoneAccess& access) const {
  if (address >= std::size(kZoneRegister) || count == 0 || kZoneRegister[address] < 0)
    return false;
  access.id = static_cast<uint32_t>(kZoneRegister[address]);
  access.offset = 0;
  if (count == 1 && (address == 2 || address == 4 || address == 9))
    access.offset = 1;
  else if (count == 1 && address == 8)
    access.offset = 2;
  return access.offset + count <= table_[access.id].size;
}

bool TdRegisterFile::ReadZoneBytes(uint64_t address, uint32_t count, uint8_t* buffer) const {
  ZoneAccess access{};
  if (!Locate(address, count, access))
    return false;
  const uint32_t value = table_[access.id].value;
  for (uint32_t i = 0; i < count; ++i)
    buffer[i] = static_cast<uint8_t>(value >> (8 * (access.offset + count - 1 - i)));
  return true;
}

bool TdRegisterFile::WriteZoneBytes(uint64_t address, uint32_t count, const uint8_t* buffer) {
  ZoneAccess access{};
  if (!Locate(address, count, access))
    return false;
  uint32_t& value = table_[access.id].value;
  for (uint32_t i = 0; i < count; ++i) {
    const uint32_t shift = 8 * (access.offset + count - 1 - i);
    value = (value & ~(0xFFu << shift)) | uint32_t(buffer[i]) << shift;
  }
  return true;
}

int16_t TdRegisterFile::WriteZoneRegister(uint64_t address) {
  if (address >= std::size(kZoneRegister) || kZoneRegister[address] < 0 || IsPcAddress(address))
    return 0;
  return WriteOne(static_cast<uint32_t>(kZoneRegister[address]));
}

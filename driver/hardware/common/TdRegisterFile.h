// The six STM8 core registers of the common hardware driver, as the vendor library numbers
// them (0 PC, 1 SP, 2 A, 3 X, 4 Y, 5 CC), and the kernel's register zone over them:
// addresses 0 to 12 reach the registers' bytes, most significant first.
#pragma once

#include "platform/kernel/DkHostInterface.h"

#include <array>
#include <cstdint>
#include <string>

namespace TdGdiApi {
class GdiWrapper;
}

class TdRegisterFile {
public:
  struct Register {
    uint32_t id;
    std::string name;
    uint32_t size;
    uint32_t value;
  };
  static constexpr uint32_t kPc = 0;
  static constexpr uint32_t kCc = 5;

  explicit TdRegisterFile(TdGdiApi::GdiWrapper& wrapper);

  // 0, or -1 when any register of the range failed (the others are still transferred).
  int16_t ReadRange(uint32_t first, uint32_t end);
  int16_t WriteRange(uint32_t first, uint32_t end);
  int16_t ReadOne(uint32_t id) { return ReadRange(id, id + 1); }
  int16_t WriteOne(uint32_t id) { return WriteRange(id, id + 1); }
  int16_t ReadPcFromTarget() { return ReadOne(kPc); }
  int16_t WritePcToTarget() { return WriteOne(kPc); }
  // The registers but the PC, read once per stop.
  int16_t RefreshIfStale();
  int16_t WriteAllButPc() { return WriteRange(1, 6); }
  void Invalidate() { stale_ = true; }

  DkKernelLocation GetPcLocation() const { return {0, 0, table_[kPc].value}; }
  void SetPcFromLocation(const DkKernelLocation& record) { table_[kPc].value = static_cast<uint32_t>(record.address); }
  uint32_t Value(uint32_t id) const { return table_[id].value; }

  // False for an access that reaches no register or beyond a register's bytes.
  bool ReadZoneBytes(uint64_t address, uint32_t count, uint8_t* buffer) const;
  bool WriteZoneBytes(uint64_t address, uint32_t count, const uint8_t* buffer);
  // Writes the register at the address to the target, unless it is the PC.
  int16_t WriteZoneRegister(uint64_t address);
  static bool IsPcAddress(uint64_t address) { return address >= 8 && address <= 10; }

private:
  struct ZoneAccess {
    uint32_t id;
    uint32_t offset;
  };
  bool Locate(uint64_t address, uint32_t count, ZoneAccess& access) const;

  std::array<Register, 6> table_;
  TdGdiApi::GdiWrapper& wrapper_;
  bool stale_ = true;
};

// The target's ELF relocation description: how a relocation request (action, size in bytes,
// extra action) maps to the target's relocation number, and the relocation names. The
// options of the relocation table are all off unless a target says otherwise.
#pragma once

#include <cstdint>

class ElfRelocsUnshared {
 public:
  // Actions of a request: 0 none, 1 direct, 2 PC-relative.
  enum Action : int32_t { kNone = 0, kDirect = 1, kPcRelative = 2 };

  virtual ~ElfRelocsUnshared() = default;
  virtual uint32_t Map(int32_t action, int32_t size, int32_t extraAction) const = 0;
  // Null for a number the target does not know.
  virtual const char* Name(uint32_t number) const = 0;
  virtual uint32_t NoRelocation() const { return 0; }
  // The relocation-options questions of the ELF writer.
  virtual bool Option(int32_t) const { return false; }
};

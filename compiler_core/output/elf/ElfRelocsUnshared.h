// The target's ELF relocation description: which relocation type expresses a request
// (action, size in bytes, extra action), the types of plain and REQUIRE references, the
// relocation names and the ELF writer's option questions. A request the target cannot
// express is refused (false), so that the assembler can tell the user.
#pragma once

#include <cstdint>

class AeExpression;
struct AoElfDumpArgs;

class ElfRelocsUnshared {
public:
  // Actions of a request: 0 none, 1 direct, 2 PC-relative.
  enum Action : int32_t { kNone = 0, kDirect = 1, kPcRelative = 2 };
  // Extra actions: 1-4 select byte 1-4 (BYTE1-BYTE4), 5 the low and 6 the high 16-bit word.
  static bool SelectsByte(int32_t extraAction) { return extraAction >= 1 && extraAction <= 4; }
  static bool SelectsWord(int32_t extraAction) { return extraAction == 5 || extraAction == 6; }

  virtual ~ElfRelocsUnshared() = default;
  // The type used for action 0.
  virtual uint8_t DefaultType() const { return 0; }
  // The type of REQUIRE references.
  virtual uint8_t RequireType() const { return 0; }
  virtual uint8_t SecondValue() const { return 0; }
  uint8_t ByKind() const { return DefaultType(); }
  // False when the target has no relocation for the request.
  virtual bool RelocationFor(int32_t action, int32_t bytes, int32_t extraAction, uint8_t& type) const = 0;
  // A target may write an expression itself; true when it did.
  virtual bool Custom(const AeExpression&, int32_t /*bits*/, const AoElfDumpArgs&) const { return false; }
  // Size codes 0-3 stand for 1-4 bytes; any other code stops with "unknown byte size".
  bool RelocationForSizeCode(int32_t action, int32_t sizeCode, int32_t extraAction, uint8_t& type) const;

  // Null for a number the target does not know.
  virtual const char* Name(uint32_t number) const = 0;
  // The relocation-options questions of the ELF writer.
  virtual bool Option(int32_t) const { return false; }
};

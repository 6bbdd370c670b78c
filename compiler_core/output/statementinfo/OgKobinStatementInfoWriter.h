// The KOBIN encoding of statement information: one COMMON block per code factor with the
// special-opcode geometry, then per function a compact program in the style of a DWARF line
// program that rebuilds every step (kind, address, ranges, call target, successors, exits).
// Both travel as records with tag 213; the ELF writer carries the same records in its vendor
// line sections.
#pragma once

#include <cstdint>
#include <map>

#include "compiler_core/output/encoding/ByteVector.h"
#include "compiler_core/output/encoding/KbToIndex.h"
#include "compiler_core/output/statementinfo/OgStatementInfo.h"

class OgKobinStatementInfoWriter {
 public:
  static constexpr std::uint8_t kRecordTag = 213;
  // The geometry of every COMMON block written.
  static constexpr std::int32_t kLineBase = 0, kStartColumnBase = -8, kEndColumnBase = -20;
  static constexpr std::uint32_t kLineRange = 5, kStartColumnRange = 17, kEndColumnRange = 41, kOpcodeBase = 14;
  // The largest address advance a special opcode can carry.
  static constexpr std::uint32_t kMaxSpecialAdvance =
      (65535 - kOpcodeBase * 256) / kLineRange / kStartColumnRange / kEndColumnRange;

  explicit OgKobinStatementInfoWriter(const KbToIndex& indices) : indices_(indices) {}

  // The COMMON record of the code factor when it is new, then the function's record.
  void Write(const OgStatementInfo& info, ByteVector& records);
  // Writes a COMMON record only for a code factor not met before; answers its id.
  std::uint32_t WriteCommon(std::uint32_t codeFactor, ByteVector& records);
  void WriteFunction(const OgStatementInfo& info, std::uint32_t commonId, ByteVector& payload) const;

 private:
  const KbToIndex& indices_;
  std::map<std::uint32_t, std::uint32_t> commons_;  // code factor to COMMON id
};

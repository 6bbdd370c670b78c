// The instruction set of the KOBIN statement-information program, shared by its writer and
// its reader: opcodes, extended sub-opcodes, the operand counts of the COMMON block and the
// encoded step kinds.
#pragma once

#include <cstdint>

#include "compiler_core/output/statementinfo/OgStatementInfo.h"

namespace OgKobinStatementInfoCodes {

enum Opcode : std::uint8_t {
  kExtended = 0, kCopy = 1, kAdvancePc = 2, kAdvanceLine = 3, kSetExtraLines = 4, kAdvanceStartColumn = 5,
  kAdvanceEndColumn = 6, kConstAddPc = 7, kSetStepKind = 8, kClearReachable = 9, kAddReachable = 10,
  kSetType = 11, kSetFunction = 12, kDirectCall = 13, kOpcodeCount,
};
enum SubOpcode : std::uint8_t { kAddSourceRange = 3, kSetLabelAndOverlayIndex = 4 };
constexpr std::uint8_t kOperandCounts[kOpcodeCount] = {0, 0, 1, 1, 1, 1, 1, 0, 1, 0, 1, 1, 1, 1};

// The encoded kinds, by step kind; 0 for the kinds that have none.
constexpr std::uint8_t kEncodedKinds[OgStatementInfo::Step::KindCount] = {0, 1, 2, 3, 10, 4, 5, 6, 7, 8, 12, 9, 11};
enum EncodedKind : std::uint8_t {
  kStatement = 1, kDirectCallKind = 4, kIndirectCallKind = 5, kInlinedCallKind = 6, kVirtualCallKind = 7,
  kPmfCallKind = 8, kGateKind = 11, kLastEncodedKind = 12,
};

}  // namespace OgKobinStatementInfoCodes

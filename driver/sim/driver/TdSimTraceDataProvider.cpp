// Classifying traced instructions by the instruction their opcode bytes encode.
#include "driver/sim/driver/TdSimTraceDataProvider.h"

#include "driver/sim/core/TdDecodeTable.h"
#include "driver/sim/driver/TduDriver.h"

TdInstructionClass ClassifyInstructionBytes(uint8_t b0, uint8_t b1) {
  const Stm8Instruction* row = TdFindDecodeRow(b0, b1);
  if (!row) return TdInstructionClass::Other;
  switch (row->mnemonic) {
    case Stm8Mnemonic::CALL:
    case Stm8Mnemonic::CALLF:
    case Stm8Mnemonic::CALLR: return TdInstructionClass::Call;
    case Stm8Mnemonic::IRET:
    case Stm8Mnemonic::RET:
    case Stm8Mnemonic::RETF: return TdInstructionClass::Return;
    default: return TdInstructionClass::Other;
  }
}

int32_t TdSimTraceDataProvider::GetRowFlowKind(uint64_t row) {
  DkLocation location;
  bool noLocation = true;
  GetRow(row, location, nullptr, &noLocation);
  if (noLocation)
    return static_cast<int32_t>(TdInstructionClass::Other);
  // An unreadable instruction is judged by whatever the buffer holds.
  uint8_t bytes[4] = {};
  driver_.ReadTargetMemory({static_cast<uint32_t>(location.GetZone().GetId()), location.GetAddress()}, sizeof bytes,
                           bytes, nullptr);
  return static_cast<int32_t>(ClassifyInstructionBytes(bytes[0], bytes[1]));
}

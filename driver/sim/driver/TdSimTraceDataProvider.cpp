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

uint32_t TdSimTraceDataProvider::InstructionClass(uint64_t index) const {
  TdLocation location;
  if (!GetRecordLocation(index, location))
    return static_cast<uint32_t>(TdInstructionClass::NoLocation);
  // An unreadable instruction is judged by whatever the buffer holds.
  uint8_t bytes[4] = {};
  driver_.ReadTargetMemory(location, sizeof bytes, bytes, nullptr);
  TdInstructionClass kind = ClassifyInstructionBytes(bytes[0], bytes[1]);
  if (kind == TdInstructionClass::Other && driver_.IsInterruptEntry(static_cast<uint32_t>(location.address)))
    kind = TdInstructionClass::InterruptEntry;
  return static_cast<uint32_t>(kind);
}

// Classifying traced instructions by their opcode bytes.
#include "driver/sim/driver/TdSimTraceDataProvider.h"

#include "driver/sim/driver/TduDriver.h"

TdInstructionClass ClassifyInstructionBytes(uint8_t b0, uint8_t b1) {
  switch (b0) {
  case 0x8D:  // CALLF extmem
  case 0xAD:  // CALLR
  case 0xCD:  // CALL longmem
  case 0xDD:
  case 0xED:
  case 0xFD:  // CALL with X
    return TdInstructionClass::Call;
  case 0x72: return b1 == 0xCD || b1 == 0xDD ? TdInstructionClass::Call : TdInstructionClass::Other;
  case 0x90: return b1 == 0xDD || b1 == 0xED || b1 == 0xFD ? TdInstructionClass::Call : TdInstructionClass::Other;
  case 0x91: return b1 == 0xDD ? TdInstructionClass::Call : TdInstructionClass::Other;
  case 0x92:
    return b1 == 0x8D || b1 == 0xCD || b1 == 0xDD ? TdInstructionClass::Call : TdInstructionClass::Other;
  case 0x80:  // IRET
  case 0x81:  // RET
  case 0x87:  // RETF
    return TdInstructionClass::Return;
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

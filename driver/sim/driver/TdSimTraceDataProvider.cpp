// Classifying traced instructions by the instruction their opcode bytes encode.
#include "driver/sim/driver/TdSimTraceDataProvider.h"

#include "driver/sim/core/TdDecodeTable.h"
#include "driver/sim/driver/TduDriver.h"

// Sorts instructions into calls, returns and others through the decode table, and tells interrupt
// entries by address. The provider reads the bytes through the driver at each request, so a row is
// classified by what memory holds now. Bytes without a decode row count as Other.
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

int16_t TdSimTraceDataProvider::GetRowFlowKind(int32_t, const DkLocation& location, int32_t& kind, bool&) {
  uint8_t bytes[4] = {};
  // Preset to failure, so a byte whose status the read never sets counts as unread.
  uint8_t status[4] = {1, 1, 1, 1};
  driver_.ReadTargetMemory({static_cast<uint32_t>(location.GetZone().GetId()), location.GetAddress()}, sizeof bytes,
                           bytes, status);
  // The opcode is at most a prefix and a byte.
  if (status[0] != 0 || status[1] != 0)
    return -1;
  const TdInstructionClass found = ClassifyInstructionBytes(bytes[0], bytes[1]);
  kind = found == TdInstructionClass::Call ? 0 : found == TdInstructionClass::Return ? 1 : 2;
  return 0;
}

// The bound is tested before the cast, since address 0x100008000 would otherwise narrow to 0x8000
// and could match a handler there.
bool TdSimTraceDataProvider::IsInterruptEntry(const DkLocation& location) {
  // Handlers are code: only the memory zone holds them.
  return location.GetZone().GetId() == int32_t{kTdMemoryZone} && location.GetAddress() <= UINT32_MAX &&
         driver_.IsInterruptEntry(static_cast<uint32_t>(location.GetAddress()));
}

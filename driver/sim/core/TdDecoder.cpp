// The decoder: one executor with static storage serves every instruction.
#include "driver/sim/core/TdDecoder.h"

TduSimInstr* TdDecoder::Decode(const TdOpCode& record) {
  static TdInstr executor;
  executor.LoadRecord(record);
  return &executor;
}

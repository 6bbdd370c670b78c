// The decoder: one executor with static storage serves every instruction.
#include "driver/sim/core/TdDecoder.h"

TdInstr& TdDecoder::Executor() {
  static TdInstr executor;
  return executor;
}

TduSimInstr* TdDecoder::Decode(const TdOpCode& record) {
  TdInstr& executor = Executor();
  executor.LoadRecord(record);
  return &executor;
}

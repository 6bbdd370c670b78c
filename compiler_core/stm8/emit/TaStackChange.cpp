// Stack changes as the makers record them.
#include "compiler_core/stm8/emit/TaStackChange.h"

#include "compiler_core/util/FatalGeneralError.h"
#include "compiler_core/debuginfo/BtTransferList.h"
#include "compiler_core/stm8/emit/TaInstrFactory.h"
#include "compiler_core/stm8/function/TaFrameTransfers.h"

void TaRecordStackChange(int32_t delta) {
  BtTransferList list;
  TaStackTransfer(list, delta);
  TaInstrFactory::AttachTransfer(list, 0);
}

int32_t TaCheckedStackAmount(const char* maker, const TaOp& source) {
  if (!source.IsImm()) FatalGeneralErrorF("TaInstrFactory::%s: src not Imm", maker);
  const EctValueNumberRef value = source.Value(false);
  if (!value.IsConstant()) FatalGeneralErrorF("TaInstrFactory::%s: src not constant", maker);
  const int64_t amount = int64_t(value.GetValue64(64, true));
  if (amount < -(int64_t(1) << 31) || amount > (int64_t(1) << 32) - 1)
    FatalGeneralErrorF("TaInstrFactory::%s: value out of range", maker);
  // The amount's 32 bits, as the value numbers give a constant of that range.
  return int32_t(uint32_t(amount));
}

// The executor's return from interrupt: the frame that interrupt entry and TRAP pushed,
// and the interrupt handler told of the return.
#include "driver/sim/core/TdControlInstructions.h"

#include "driver/sim/core/TdCoreSeams.h"
#include "driver/sim/core/TduSimReadWrite.h"

#include <stdexcept>

void TdInstr::ReturnFromInterrupt() {
  TdInterruptApi* interrupts = readWrite_->Interrupts();
  if (!interrupts)
    throw std::logic_error("simulator core: IRET needs the interrupt handler, which was not given");
  const uint32_t frame = state_->SP();
  const uint64_t stamp = record_->cycles;
  state_->SetRegister(TdRegCC, Read(frame + 1, 8), 8);
  state_->SetRegister(TdRegA, Read(frame + 2, 8), 8);
  state_->SetRegister(TdRegX, Read(frame + 3, 16), 16);
  state_->SetRegister(TdRegY, Read(frame + 5, 16), 16);
  const uint32_t target = Read(frame + 7, 24);
  state_->SetRegister(TdRegSP, frame + 9, 16);
  SetPc(target);
  interrupts->ReturnFromInterrupt(stamp, true);
}

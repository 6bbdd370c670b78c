// A long at a near address updated in place in a speed function, `x += v`: the read of x is
// folded into the store, which adds v to the four bytes where they lie, through A and an index
// register holding the address.
#include "compiler_core/codegen/CgSelectionRecord.h"
#include "compiler_core/stm8/emit/TaInstrFactory.h"
#include "compiler_core/stm8/model/TaReg.h"
#include "compiler_core/stm8/select/TaAction.h"
#include "compiler_core/stm8/select/TaRegisterClasses.h"
#include "compiler_core/stm8/select/TaRuleRecords.h"
#include "compiler_core/stm8/select/TaRuleRegal.h"
#include "compiler_core/stm8/select/TaRuleRoutines.h"
#include "compiler_core/util/FatalGeneralError.h"

namespace {

const char* const kRoutine = "Stm8EmitNearLongUpdate";

}  // namespace

// 756, 757: the sum stands for its added value, the register or constant beside the folded read;
// the store finds the value there in both passes.
void Stm8AddendSecond(void* input, void* output) { TaRecord(output)->value = TaChild(input, true)->value; }
void Stm8AddendFirst(void* input, void* output) { TaRecord(output)->value = TaChild(input, false)->value; }

// 754: A is clobbered, the index register is the address's copy (or is loaded with a constant
// one); the added value lives until the last byte is added.
void Stm8AllocateNearLongUpdate(void* input, void* output) {
  TaRuleRegal& regal = TaRuleRegal::Current();
  C01::reg_node* address = TaChildNode(input);
  C01::reg_node* value = TaChildNode(input, true);
  C01::reg_node* a = regal.NewRegvar(TaClass::kA, true);
  C01::reg_node* index = regal.NewRegvar(TaClass::kXY, false);
  regal.Defines(index, address, 2);
  regal.Activate(index);
  regal.AddPref(index, TaClass::kX, 1);
  regal.Release(address);
  regal.Release(index);
  regal.Release(a);
  regal.Release(value);
  TaRecord(output)->value = nullptr;
}
void Stm8EmitNearLongUpdate(void* input, void*) {
  TaSkipRegisters(1, kRoutine);
  const TaOp* index = TaNextRegister(kRoutine);
  TaAction::AddImmToMemory32(TaTreeNode(input), *index, TaChildOperand(input, false, kRoutine),
                             TaChildOperand(input, true, kRoutine));
}

// An element or member of a frame object: (offset,SP) while the offset reaches all four bytes,
// else through the index register loaded from SP.
void Stm8EmitNearLongUpdateInFrame(void* input, void*) {
  TaSkipRegisters(1, kRoutine);
  const TaOp* index = TaNextRegister(kRoutine);
  const TaOp& frame = TaChildOperand(input, false, kRoutine);
  const bool isVolatile = TaIsVolatileAccess(TaTreeNode(input));
  const bool near = !TaAction::StackOperand8(frame, isVolatile, 3).IsEmpty();
  if (!near) TaInstrFactory::LDW(*index, TaOp::FromRegisterIndex(TaReg::kSP));
  TaAction::AddToMemory32(
      [&](uint32_t offset) {
        const TaOp at = TaAction::AddOffsetToLeft(frame, offset);
        return near ? TaAction::StackOperand8(at, isVolatile, 0) : TaAction::StackOperand16(at, *index, isVolatile);
      },
      TaChildOperand(input, true, kRoutine));
}

// The terminal function folds no read of a register variable, and only one of the sum's two
// operands: the grammar names these shapes only to be complete.
void Stm8StopNearLongUpdate(void*, void*) {
  FatalGeneralError("Stm8StopNearLongUpdate: an in-place long update the terminal function never folds");
}

// A speed function's long read or written through a 16-bit pointer, inline: the pointer in X
// and the four bytes through A with LD A,(k,X) or LD (k,X),A, the most significant byte at the
// lowest address. A and X are the allocator's scratch registers; one it could not give is saved
// around the sequence.
#include "compiler_core/codegen/CgSelectionRecord.h"
#include "compiler_core/stm8/emit/TaInstrFactory.h"
#include "compiler_core/stm8/model/TaReg.h"
#include "compiler_core/stm8/select/TaAction.h"
#include "compiler_core/stm8/select/TaRegisterClasses.h"
#include "compiler_core/stm8/select/TaRuleRecords.h"
#include "compiler_core/stm8/select/TaRuleRegal.h"
#include "compiler_core/stm8/select/TaRuleRoutines.h"

namespace {

// Byte k after the address in X: (X) for the first, (k,X) with a byte offset after it.
TaOp ByteAfterX(uint32_t k, bool isVolatile) {
  const TaOp x = TaOp::FromRegisterIndex(TaReg::kX);
  if (k == 0) return TaOp::MakeInd(8, x, isVolatile);
  return TaOp::MakeInd(8, TaOp::MakePlus(16, 24, TaOp::MakeImm(8, k), x), isVolatile);
}

// The scratch A and the X defined from the pointer, both optional; the result (a load's) is made
// while the pointer lives, so it never shares the pointer's register.
void AllocateThroughX(void* input, void* output, bool load) {
  TaRuleRegal& regal = TaRuleRegal::Current();
  C01::reg_node* pointer = TaChildNode(input, false);
  C01::reg_node* a = regal.NewRegvarValue(TaClass::kA, true, 2);
  C01::reg_node* x = regal.NewRegvarValue(TaClass::kX, false, 2);
  regal.Defines(x, pointer, 2);
  C01::reg_node* result = nullptr;
  if (load) {
    result = regal.NewRegvar(TaClass::kLongs, false);
    regal.Defines(result, nullptr, 0);
  }
  regal.Release(pointer);
  if (!load) regal.Release(TaChildNode(input, true));
  regal.Release(x);
  regal.Release(a);
  TaRecord(output)->value = result;
}

void MoveThroughX(void* input, void* output, bool load, const char* routine) {
  TaRuleRegal& regal = TaRuleRegal::Current();
  const TaOp* givenA = TaOp::FromRegisterObject(regal.GetNextReg());
  const TaOp* givenX = TaOp::FromRegisterObject(regal.GetNextReg());
  TaOp* result = load ? TaNextRegister(routine) : nullptr;
  const TaOp& value = load ? *result : TaChildOperand(input, true, routine);
  TaOp *savedA = nullptr, *savedX = nullptr;
  if (!givenA) TaAction::SaveRegisterOnce(savedA, TaReg::kA);
  if (!givenX) TaAction::SaveRegisterOnce(savedX, TaReg::kX);
  const TaOp a = TaOp::FromRegisterIndex(TaReg::kA);
  TaAction::Transfer(TaOp::FromRegisterIndex(TaReg::kX), TaChildOperand(input, false, routine));
  const bool isVolatile = TaIsVolatileAccess(TaTreeNode(input));
  for (uint32_t k = 0; k < 4; ++k) {
    const TaOp memory = ByteAfterX(k, isVolatile), byte = TaLongByte(value, k);
    TaInstrFactory::LD(a, load ? memory : byte);
    TaInstrFactory::LD(load ? byte : memory, a);
  }
  for (TaOp* saved : {savedX, savedA}) {
    if (saved) TaAction::Pop(*saved, true);
    delete saved;
  }
  if (load) TaRecord(output)->value = result;
}

}  // namespace

// 242: the load; 309: the store.
void Stm8AllocateLoad32ThroughX(void* input, void* output) { AllocateThroughX(input, output, true); }
void Stm8AllocateStore32ThroughX(void* input, void* output) { AllocateThroughX(input, output, false); }
void Stm8EmitLoad32ThroughX(void* input, void* output) { MoveThroughX(input, output, true, "Stm8EmitLoad32ThroughX"); }
void Stm8EmitStore32ThroughX(void* input, void* output) { MoveThroughX(input, output, false, "Stm8EmitStore32ThroughX"); }

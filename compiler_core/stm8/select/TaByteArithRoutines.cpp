// Byte arithmetic on A: ADD, SUB, AND, OR or XOR (the tree node's kind picks it) of A with an
// immediate, a virtual byte, a register variable's byte or a memory byte, in place; and INC or
// DEC of a virtual byte register in place. The first operand's register lives on as the result.
#include "compiler_core/codegen/BeCvm.h"
#include "compiler_core/codegen/CgSelectionRecord.h"
#include "compiler_core/stm8/emit/TaInstrFactory.h"
#include "compiler_core/stm8/model/TaReg.h"
#include "compiler_core/stm8/select/TaAction.h"
#include "compiler_core/stm8/select/TaRegisterClasses.h"
#include "compiler_core/stm8/select/TaRuleRecords.h"
#include "compiler_core/stm8/select/TaRuleRegal.h"
#include "compiler_core/stm8/select/TaRuleRoutines.h"
#include "compiler_core/util/FatalGeneralError.h"

#include <string>

namespace {

C01::reg_node* AddressNode(void* input) { return TaMemoryAddressNode(input, true); }
const TaOp& Address(void* input, const char* routine) { return TaMemoryAddress(input, true, routine); }
bool LoadIsVolatile(void* input) { return TaMemoryIsVolatile(input, true); }

// The operation on A with `second`; A is the result.
void Operate(void* input, void* output, const TaOp& second, const char* routine) {
  const TaOp& first = TaChildOperand(input, false, routine);
  TaAction::Binop8(TaTreeNode(input), first, second);
  TaRecord(output)->value = TaChild(input, false)->value;
}

}  // namespace

// 390-393, 395-397: the first operand works in place; the second (or the memory operand's
// address) ends here.
void Stm8AllocateByteOperation(void* input, void* output) {
  TaRuleRegal& regal = TaRuleRegal::Current();
  regal.Activate(TaChildNode(input));
  regal.Release(TaChildNode(input, true));
  TaRecord(output)->value = TaChildNode(input);
}
void Stm8AllocateByteOperationMemory(void* input, void* output) {
  TaRuleRegal& regal = TaRuleRegal::Current();
  regal.Activate(TaChildNode(input));
  regal.Release(AddressNode(input));
  TaRecord(output)->value = TaChildNode(input);
}

void Stm8EmitByteOperation(void* input, void* output) {
  Operate(input, output, TaChildOperand(input, true, "Stm8EmitByteOperation"), "Stm8EmitByteOperation");
}
void Stm8EmitIncrementByte(void* input, void* output) {
  TaInstrFactory::INC(TaChildOperand(input, false, "Stm8EmitIncrementByte"));
  TaRecord(output)->value = TaChild(input, false)->value;
}
void Stm8EmitDecrementByte(void* input, void* output) {
  TaInstrFactory::DEC(TaChildOperand(input, false, "Stm8EmitDecrementByte"));
  TaRecord(output)->value = TaChild(input, false)->value;
}

// 394: the register variable is copied into a virtual byte first; the copy usually lands in
// the variable's own register, and then no move is emitted.
void Stm8AllocateByteOperationRegvar(void* input, void* output) {
  TaRuleRegal& regal = TaRuleRegal::Current();
  regal.Activate(TaChildNode(input));
  C01::reg_node* copy = regal.NewRegvar(TaClass::kVirtualBytes, false);
  regal.Defines(copy, TaChildNode(input, true), 2);
  regal.AddCost(TaChildNode(input, true), 0);
  regal.Release(TaChildNode(input, true));
  regal.Release(copy);
  TaRecord(output)->value = TaChildNode(input);
}
void Stm8EmitByteOperationRegvar(void* input, void* output) {
  const TaOp* copy = TaOp::FromRegisterObject(TaRuleRegal::Current().GetNextReg());
  if (!copy) FatalGeneralError("Stm8EmitByteOperationRegvar: the virtual byte was not given");
  TaAction::Transfer(*copy, TaChildOperand(input, true, "Stm8EmitByteOperationRegvar"));
  Operate(input, output, *copy, "Stm8EmitByteOperationRegvar");
}

// 395, 396, 399: a byte at a static address or through a pointer register (X, Y or a virtual
// word, which is a short pointer).
void Stm8AllocateByteOperationPointer(void* input, void* output) {
  TaRuleRegal::Current().AddPref(AddressNode(input), TaClass::kX, 1);
  Stm8AllocateByteOperationMemory(input, output);
}
void Stm8EmitByteOperationMemory(void* input, void* output) {
  const TaOp memory = TaOp::MakeInd(8, Address(input, "Stm8EmitByteOperationMemory"), LoadIsVolatile(input));
  Operate(input, output, memory, "Stm8EmitByteOperationMemory");
}

// 397: (off,SP) while the offset fits a byte; beyond, through X loaded from SP, X saved.
void Stm8EmitByteOperationFrame(void* input, void* output) {
  const TaOp& frame = Address(input, "Stm8EmitByteOperationFrame");
  const bool isVolatile = LoadIsVolatile(input);
  const TaOp near = TaAction::StackOperand8(frame, isVolatile, 0);
  if (!near.IsEmpty()) return Operate(input, output, near, "Stm8EmitByteOperationFrame");
  const TaOp x = TaOp::FromRegisterIndex(TaReg::kX);
  TaAction::Push(x, true);
  TaInstrFactory::LDW(x, TaOp::FromRegisterIndex(TaReg::kSP));
  Operate(input, output, TaAction::StackOperand16(frame, x, isVolatile), "Stm8EmitByteOperationFrame");
  TaAction::Pop(x, true);
}

// 398: the 8-bit pointer widened into X, which is saved around the operation when the
// allocator could not give it.
void Stm8AllocateByteOperationBytePointer(void* input, void* output) {
  TaRuleRegal& regal = TaRuleRegal::Current();
  regal.Activate(TaChildNode(input));
  C01::reg_node* x = regal.NewRegvarValue(TaClass::kX, false, 1);
  regal.Defines(x, nullptr, 0);
  regal.Release(AddressNode(input));
  regal.Release(x);
  TaRecord(output)->value = TaChildNode(input);
}
void Stm8EmitByteOperationBytePointer(void* input, void* output) {
  const TaOp& pointer = Address(input, "Stm8EmitByteOperationBytePointer");
  TaOp* given = TaOp::FromRegisterObject(TaRuleRegal::Current().GetNextReg());
  TaOp* saved = nullptr;
  if (!given) TaAction::SaveRegisterOnce(saved, TaReg::kX);
  const TaOp index = given ? *given : *saved;
  TaInstrFactory::CLRW(index);
  TaAction::Transfer(index.Low(), pointer);
  Operate(input, output, TaOp::MakeInd(8, index, LoadIsVolatile(input)), "Stm8EmitByteOperationBytePointer");
  if (saved) TaAction::Pop(*saved, true);
  delete saved;
}

// Comparisons of a byte in memory: TNZ of the byte itself against zero, and CP A with the byte
// for any other first operand in A; the byte at a static address (short or long), through a
// pointer register (X, Y or a virtual word, a short pointer), through an 8-bit pointer (TNZ
// only) or in the frame. The result is the
// branch condition the compare node leaves; no register holds it.
#include "compiler_core/codegen/CgSelectionRecord.h"
#include "compiler_core/stm8/emit/TaInstrFactory.h"
#include "compiler_core/stm8/model/TaReg.h"
#include "compiler_core/stm8/select/TaAction.h"
#include "compiler_core/stm8/select/TaRegisterClasses.h"
#include "compiler_core/stm8/select/TaRuleRecords.h"
#include "compiler_core/stm8/select/TaRuleRegal.h"
#include "compiler_core/stm8/select/TaRuleRoutines.h"

#include <functional>

namespace {

using ByteInstruction = std::function<void(const TaOp& memory)>;

void LeaveByteCondition(void* input, void* output) {
  TaRecord(output)->value = Stm8ConditionValue(TaAction::ConditionForCompare(TaTreeNode(input)));
}

// Both operands end at the instruction; a pointer prefers X, whose form is the shortest.
void AllocateAgainstMemory(void* input, void* output, bool memorySecond, bool pointer) {
  TaRuleRegal& regal = TaRuleRegal::Current();
  C01::reg_node* address = TaMemoryAddressNode(input, memorySecond);
  if (pointer) regal.AddPref(address, TaClass::kX, 1);
  regal.Release(TaChildNode(input, !memorySecond));
  regal.Release(address);
  TaRecord(output)->value = nullptr;
}

void OnMemory(void* input, bool memorySecond, const ByteInstruction& instruction, const char* routine) {
  instruction(TaOp::MakeInd(8, TaMemoryAddress(input, memorySecond, routine), TaMemoryIsVolatile(input, memorySecond)));
}

// (off,SP) while the offset fits a byte; beyond, through X loaded from SP, X saved around it
// (POPW leaves the flags).
void OnFrame(void* input, bool memorySecond, const ByteInstruction& instruction, const char* routine) {
  const TaOp& frame = TaMemoryAddress(input, memorySecond, routine);
  const bool isVolatile = TaMemoryIsVolatile(input, memorySecond);
  const TaOp near = TaAction::StackOperand8(frame, isVolatile, 0);
  if (!near.IsEmpty()) return instruction(near);
  const TaOp x = TaOp::FromRegisterIndex(TaReg::kX);
  TaAction::Push(x, true);
  TaInstrFactory::LDW(x, TaOp::FromRegisterIndex(TaReg::kSP));
  instruction(TaAction::StackOperand16(frame, x, isVolatile));
  TaAction::Pop(x, true);
}

void Test(const TaOp& memory) { TaInstrFactory::TNZ(memory); }
ByteInstruction CompareWith(void* input, const char* routine) {
  const TaOp first = TaChildOperand(input, false, routine);
  return [first](const TaOp& memory) { TaInstrFactory::CP(first, memory); };
}

}  // namespace

// 546, 551: TNZ shortmem / longmem; 550: TNZ of the byte a pointer register points to; 548: of a
// frame byte.
void Stm8AllocateByteTestMemory(void* input, void* output) { AllocateAgainstMemory(input, output, false, false); }
void Stm8AllocateByteTestPointer(void* input, void* output) { AllocateAgainstMemory(input, output, false, true); }
void Stm8EmitByteTestMemory(void* input, void* output) {
  OnMemory(input, false, Test, "Stm8EmitByteTestMemory");
  LeaveByteCondition(input, output);
}
void Stm8EmitByteTestFrame(void* input, void* output) {
  OnFrame(input, false, Test, "Stm8EmitByteTestFrame");
  LeaveByteCondition(input, output);
}

// 549: TNZ of the byte an 8-bit pointer in A or a virtual byte points to, the pointer widened
// into X, which is saved around the test when the allocator could not give it (POPW leaves the
// flags). X is made while the pointer lives, so that the pointer is never in XL.
void Stm8AllocateByteTestBytePointer(void* input, void* output) {
  TaRuleRegal& regal = TaRuleRegal::Current();
  C01::reg_node* x = regal.NewRegvarValue(TaClass::kX, true, 2);
  regal.Release(TaChildNode(input, true));
  regal.Release(TaMemoryAddressNode(input, false));
  regal.Release(x);
  TaRecord(output)->value = nullptr;
}
void Stm8EmitByteTestBytePointer(void* input, void* output) {
  const char* routine = "Stm8EmitByteTestBytePointer";
  const TaOp* given = TaOp::FromRegisterObject(TaRuleRegal::Current().GetNextReg());
  TaOp* saved = nullptr;
  if (!given) TaAction::SaveRegisterOnce(saved, TaReg::kX);
  const TaOp x = TaOp::FromRegisterIndex(TaReg::kX);
  TaInstrFactory::CLRW(x);
  TaAction::Transfer(x.Low(), TaMemoryAddress(input, false, routine));
  Test(TaOp::MakeInd(8, x, TaMemoryIsVolatile(input, false)));
  if (saved) TaAction::Pop(*saved, true);
  delete saved;
  LeaveByteCondition(input, output);
}

// 558, 559: CP A with shortmem / longmem; 561: with the byte a pointer register points to; 560:
// with a frame byte.
void Stm8AllocateByteCompareMemory(void* input, void* output) { AllocateAgainstMemory(input, output, true, false); }
void Stm8AllocateByteComparePointer(void* input, void* output) { AllocateAgainstMemory(input, output, true, true); }
void Stm8EmitByteCompareMemory(void* input, void* output) {
  const char* routine = "Stm8EmitByteCompareMemory";
  OnMemory(input, true, CompareWith(input, routine), routine);
  LeaveByteCondition(input, output);
}
void Stm8EmitByteCompareFrame(void* input, void* output) {
  const char* routine = "Stm8EmitByteCompareFrame";
  OnFrame(input, true, CompareWith(input, routine), routine);
  LeaveByteCondition(input, output);
}

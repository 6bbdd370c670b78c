// Longs in memory: loads and stores at constant addresses move byte by byte with MOV, the most
// significant byte at the lowest address, a constant stored there by halves through X; a speed
// function's store into a frame slot and load from one go word by word through X, both words
// reached the same way, (offset,SP) or an index register loaded from SP.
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

namespace {

// The byte at address + k.
TaOp LongMemoryByte(const TaOp& address, uint32_t k, bool isVolatile) {
  return TaOp::MakeInd(8, address.SetMinimumImmSize(16).AddOffsetToValue(k), isVolatile);
}

}  // namespace

void Stm8AllocateLoad32Mov(void* input, void* output) {
  TaRuleRegal& regal = TaRuleRegal::Current();
  C01::reg_node* result = regal.NewRegvar(3, true);
  regal.Release(TaChildNode(input, false));
  TaRecord(output)->value = result;
}
void Stm8EmitLoad32Mov(void* input, void* output) {
  TaOp* result = TaOp::FromRegisterObject(TaRuleRegal::Current().GetNextReg());
  if (!result) FatalGeneralError("Stm8EmitLoad32Mov: a result without a register");
  TaRecord(output)->value = result;
  const bool isVolatile = TaIsVolatileAccess(TaTreeNode(input));
  for (uint32_t k = 0; k < 4; ++k)
    TaInstrFactory::MOV(TaLongByte(*result, k), LongMemoryByte(TaChildOperand(input, false, "Stm8 long access"), k, isVolatile));
}
void Stm8EmitStore32Mov(void* input, void*) {
  const bool isVolatile = TaIsVolatileAccess(TaTreeNode(input));
  for (uint32_t k = 0; k < 4; ++k)
    TaInstrFactory::MOV(LongMemoryByte(TaChildOperand(input, false, "Stm8 long access"), k, isVolatile), TaLongByte(TaChildOperand(input, true, "Stm8 long access"), k));
}

// 305-308: a long copied between constant addresses, byte by byte with MOV, each side with its
// own volatility (the read is never volatile: such a read has a terminal of its own).
void Stm8AllocateCopy32Mov(void* input, void*) {
  TaRuleRegal& regal = TaRuleRegal::Current();
  regal.Release(TaChildNode(input));
  regal.Release(TaChildNode(TaPatternChild(input, true, "Stm8AllocateCopy32Mov")));
}
void Stm8EmitCopy32Mov(void* input, void*) {
  const char* routine = "Stm8EmitCopy32Mov";
  const TaOp& destination = TaChildOperand(input, false, routine);
  const TaOp& source = TaChildOperand(TaPatternChild(input, true, routine), false, routine);
  const bool isVolatile = TaIsVolatileAccess(TaTreeNode(input));
  for (uint32_t k = 0; k < 4; ++k)
    TaInstrFactory::MOV(LongMemoryByte(destination, k, isVolatile), LongMemoryByte(source, k, false));
}

// 311, 312: a long constant at a constant address, by halves through X (saved when the allocator
// gave none); halves alike are loaded once. The second half of a short address past 0xFF takes
// the long form.
void Stm8AllocateStoreLongConstant(void* input, void*) {
  TaRuleRegal& regal = TaRuleRegal::Current();
  C01::reg_node* x = regal.NewRegvarValue(TaClass::kX, true, 1);
  regal.Release(TaChildNode(input));
  regal.Release(TaChildNode(input, true));
  regal.Release(x);
}
void Stm8EmitStoreLongConstant(void* input, void*) {
  const char* routine = "Stm8EmitStoreLongConstant";
  const TaOp* given = TaOp::FromRegisterObject(TaRuleRegal::Current().GetNextReg());
  const TaOp& address = TaChildOperand(input, false, routine);
  const TaOp& value = TaChildOperand(input, true, routine);
  const bool isVolatile = TaIsVolatileAccess(TaTreeNode(input));
  TaOp* saved = nullptr;
  if (!given) TaAction::SaveRegisterOnce(saved, TaReg::kX);
  const TaOp x = TaOp::FromRegisterIndex(TaReg::kX);
  const TaOp low = address.IsImmInRange(0xFE, 0xFF) ? address.SetMinimumImmSize(16) : address;
  TaInstrFactory::P_LDC(x, value.High());
  TaInstrFactory::LDW(TaOp::MakeInd(16, address, isVolatile), x);
  if (!(value.Low() == value.High())) TaInstrFactory::P_LDC(x, value.Low());
  TaInstrFactory::LDW(TaOp::MakeInd(16, low.AddOffsetToValue(2), isVolatile), x);
  if (saved) TaAction::Pop(*saved, true);
  delete saved;
}

namespace {

// The four bytes of a frame slot and a long register, word by word through X (saved when the
// allocator gave none): both words take (offset,SP), or both an index loaded from SP: X itself
// for a load, and Y (saved) carrying the words of a store.
void MoveFrameLong(void* input, bool load, const TaOp* given, const TaOp& reg) {
  const TaOp& frame = TaChildOperand(input, false, "Stm8 long access");
  const bool isVolatile = TaIsVolatileAccess(TaTreeNode(input));
  TaOp* savedX = nullptr;
  if (!given) TaAction::SaveRegisterOnce(savedX, TaReg::kX);
  const TaOp x = TaOp::FromRegisterIndex(TaReg::kX);
  const auto move = [load, &x](const TaOp& slot, const TaOp& word) {
    TaInstrFactory::LDW(x, load ? slot : word);
    TaInstrFactory::LDW(load ? word : slot, x);
  };
  // Asked for the second word too: both words take (offset,SP) or both the long form.
  const TaOp near = TaAction::StackOperand8(frame, isVolatile, 2);
  if (!near.IsEmpty()) {
    const TaOp second = TaAction::StackOperand8(TaAction::AddOffsetToLeft(frame, 2), isVolatile, 0);
    if (second.IsEmpty()) FatalGeneralError("action0418: spEaOp == NULL?");
    move(near, reg.High());
    move(second, reg.Low());
  } else if (load) {
    // LDW Y,(off16,X) does not exist: X is the index and the word in turn.
    for (int64_t k : {0, 2}) {
      TaInstrFactory::LDW(x, TaOp::FromRegisterIndex(TaReg::kSP));
      TaInstrFactory::LDW(x, TaAction::StackOperand16(TaAction::AddOffsetToLeft(frame, k), x, isVolatile));
      TaInstrFactory::LDW(k == 0 ? reg.High() : reg.Low(), x);
    }
  } else {
    const TaOp y = TaOp::FromRegisterIndex(TaReg::kY);
    TaAction::Push(y, true);
    TaInstrFactory::LDW(x, TaOp::FromRegisterIndex(TaReg::kSP));
    TaInstrFactory::LDW(y, reg.High());
    TaInstrFactory::LDW(TaAction::StackOperand16(frame, x, isVolatile), y);
    TaInstrFactory::LDW(y, reg.Low());
    TaInstrFactory::LDW(TaAction::StackOperand16(TaAction::AddOffsetToLeft(frame, 2), x, isVolatile), y);
    TaAction::Pop(y, true);
  }
  if (savedX) TaAction::Pop(*savedX, true);
  delete savedX;
}

}  // namespace

void Stm8AllocateStore32Frame(void* input, void*) {
  TaRuleRegal& regal = TaRuleRegal::Current();
  C01::reg_node* x = regal.NewRegvarValue(7, true, 2);
  regal.Release(TaChildNode(input, false));
  regal.Release(TaChildNode(input, true));
  regal.Release(x);
}
void Stm8EmitStore32Frame(void* input, void*) {
  const TaOp* given = TaOp::FromRegisterObject(TaRuleRegal::Current().GetNextReg());
  MoveFrameLong(input, false, given, TaChildOperand(input, true, "Stm8 long access"));
}

// A speed function's long read from its frame: the mirror of the store, X first, then the
// result.
void Stm8AllocateLoad32Frame(void* input, void* output) {
  TaRuleRegal& regal = TaRuleRegal::Current();
  C01::reg_node* x = regal.NewRegvarValue(7, true, 2);
  C01::reg_node* result = regal.NewRegvar(3, true);
  regal.Release(TaChildNode(input, false));
  regal.Release(x);
  TaRecord(output)->value = result;
}
void Stm8EmitLoad32Frame(void* input, void* output) {
  const TaOp* given = TaOp::FromRegisterObject(TaRuleRegal::Current().GetNextReg());
  TaOp* result = TaNextRegister("Stm8EmitLoad32Frame");
  MoveFrameLong(input, true, given, *result);
  TaRecord(output)->value = result;
}

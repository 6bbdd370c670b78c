// 24- and 32-bit loads and stores through the library's load and store routines of ?e0-?e3 and
// ?l0-?l3: the address goes into X (an 8-bit pointer widened), or a frame offset into A, X or
// the byte after the call. X is the allocator's scratch; when it gave none, X is saved around.
#include "compiler_core/codegen/BeCvm.h"
#include "compiler_core/codegen/CgSelectionRecord.h"
#include "compiler_core/stm8/emit/TaGen.h"
#include "compiler_core/stm8/emit/TaInstrFactory.h"
#include "compiler_core/stm8/function/TaTargetSettings.h"
#include "compiler_core/stm8/libfun/TaLibfun.h"
#include "compiler_core/stm8/model/TaReg.h"
#include "compiler_core/stm8/select/TaAction.h"
#include "compiler_core/stm8/select/TaRuleRecords.h"
#include "compiler_core/stm8/select/TaRuleRegal.h"
#include "compiler_core/stm8/select/TaRuleRoutines.h"
#include "compiler_core/util/FatalGeneralError.h"

#include <string>

namespace {

using TaLibfun::MemoryForm;

const TaLibfun::Base& Routine(bool load, const TaOp& reg, MemoryForm form) {
  const uint32_t number = reg.RegisterIndex();
  if (reg.SizeInBits() == 24) return load ? TaLibfun::Load24(number, form) : TaLibfun::Store24(number, form);
  return load ? TaLibfun::Load32(number, form) : TaLibfun::Store32(number, form);
}

// The next register of the queue; null when the allocator gave the optional node none.
TaOp* NextRegister(const char* routine, bool required) {
  TaOp* op = TaOp::FromRegisterObject(TaRuleRegal::Current().GetNextReg());
  if (!op && required) FatalGeneralError((std::string(routine) + ": a result without a register").c_str());
  return op;
}

// X, the allocator's or saved: the slot is set when it was saved.
TaOp TakeX(const TaOp* given, TaOp*& saved) {
  if (!given) TaAction::SaveRegisterOnce(saved, TaReg::kX);
  return TaOp::FromRegisterIndex(TaReg::kX);
}
void RestoreX(TaOp*& saved) {
  if (saved) TaAction::Pop(*saved, true);
  delete saved;
  saved = nullptr;
}

// The address into X: a constant, a pointer register, or a byte pointer widened.
void AddressIntoX(const TaOp& x, const TaOp& address) {
  if (address.IsImm()) return void(TaInstrFactory::LDW(x, address.SetMinimumImmSize(16)));
  if (address.SizeInBits() == 8) {
    TaAction::Clear(x);
    return TaAction::Transfer(x.Low(), address);
  }
  TaAction::Transfer(x, address);
}

// A frame slot: with an 8-bit offset, A given and `shortForm`, SP + A (24 bits) or SP + the byte
// after the call (32 bits); else SP + X.
void FrameAccess(bool load, const TaOp& reg, const TaOp& frame, bool haveA, const TaOp& x, bool shortForm,
                 bool isVolatile) {
  const TaOp offset = TaAction::FreezeSpToImm8(frame, 0);
  if (!offset.IsEmpty() && haveA && shortForm) {
    if (reg.SizeInBits() == 24) {
      TaInstrFactory::LD(TaOp::FromRegisterIndex(TaReg::kA), offset);
      TaGen::LibCall(Routine(load, reg, MemoryForm::kSpPlusA), isVolatile, true);
    } else {
      TaGen::LibCall(Routine(load, reg, MemoryForm::kSpPlusByte), offset, isVolatile, true);
    }
    return;
  }
  TaInstrFactory::LDW(x, TaAction::FreezeSpToImm16(frame));
  TaGen::LibCall(Routine(load, reg, MemoryForm::kSpPlusX), isVolatile, true);
}

const TaTargetSettings& Function() {
  const TaTargetSettings* function = TaTargetSettings::Instance();
  if (!function) FatalGeneralError("Stm8 wide access: no function");
  return *function;
}

// Allocation. `address` is the address's node (a constant's is released only).
void AllocateAtAddress(void* input, void* output, int32_t resultClass, bool load) {
  TaRuleRegal& regal = TaRuleRegal::Current();
  C01::reg_node* x = regal.NewRegvarValue(7, true, 2);
  C01::reg_node* result = load ? regal.NewRegvar(resultClass, true) : nullptr;
  regal.Release(TaChildNode(input, false));
  if (!load) regal.Release(TaChildNode(input, true));
  regal.Release(x);
  TaRecord(output)->value = result;
}
void AllocateThroughPointer(void* input, void* output, int32_t resultClass, bool load) {
  TaRuleRegal& regal = TaRuleRegal::Current();
  C01::reg_node* pointer = TaChildNode(input, false);
  C01::reg_node* x = regal.NewRegvarValue(7, false, 2);
  regal.Defines(x, pointer, 2);
  C01::reg_node* result = nullptr;
  if (load) {
    result = regal.NewRegvar(resultClass, false);
    regal.Defines(result, nullptr, 0);
  }
  regal.Release(pointer);
  if (!load) regal.Release(TaChildNode(input, true));
  regal.Release(x);
  TaRecord(output)->value = result;
}
void AllocateThroughBytePointer(void* input, void* output, int32_t resultClass, bool load) {
  TaRuleRegal& regal = TaRuleRegal::Current();
  C01::reg_node* x = regal.NewRegvarValue(7, true, 2);
  C01::reg_node* result = load ? regal.NewRegvar(resultClass, true) : nullptr;
  if (!load) regal.AddPref(TaChildNode(input, false), 4, 2);
  regal.Release(TaChildNode(input, false));
  if (!load) regal.Release(TaChildNode(input, true));
  regal.Release(x);
  TaRecord(output)->value = result;
}
void AllocateInFrame(void* input, void* output, int32_t resultClass, bool load) {
  TaRuleRegal& regal = TaRuleRegal::Current();
  C01::reg_node* a = regal.NewRegvarValue(4, true, 2);
  C01::reg_node* x = regal.NewRegvarValue(7, true, 2);
  C01::reg_node* result = load ? regal.NewRegvar(resultClass, true) : nullptr;
  regal.Release(TaChildNode(input, false));
  if (!load) regal.Release(TaChildNode(input, true));
  regal.Release(a);
  regal.Release(x);
  TaRecord(output)->value = result;
}

// Emission: the scratch X first (A before it for the frame forms), then the result of a load.
void EmitThroughX(void* input, void* output, bool load, const char* routine) {
  const TaOp* given = NextRegister(routine, false);
  TaOp* result = load ? NextRegister(routine, true) : nullptr;
  const TaOp& reg = load ? *result : TaChildOperand(input, true, routine);
  TaOp* saved = nullptr;
  const TaOp x = TakeX(given, saved);
  AddressIntoX(x, TaChildOperand(input, false, routine));
  TaGen::LibCall(Routine(load, reg, MemoryForm::kAtX), TaIsVolatileAccess(TaTreeNode(input)), true);
  RestoreX(saved);
  if (load) TaRecord(output)->value = result;
}
// Loads check the huge-function flag, stores the far one: both keep SP + X when set.
void EmitInFrame(void* input, void* output, bool load, const char* routine) {
  const TaOp* a = NextRegister(routine, false);
  const TaOp* given = NextRegister(routine, false);
  TaOp* result = load ? NextRegister(routine, true) : nullptr;
  const TaOp& reg = load ? *result : TaChildOperand(input, true, routine);
  TaOp* saved = nullptr;
  const TaOp x = TakeX(given, saved);
  const bool shortForm = load ? !Function().Traits().huge : !Function().IsFar();
  FrameAccess(load, reg, TaChildOperand(input, false, routine), a != nullptr, x, shortForm,
              TaIsVolatileAccess(TaTreeNode(input)));
  RestoreX(saved);
  if (load) TaRecord(output)->value = result;
}

}  // namespace

void Stm8AllocateLoad24AtAddress(void* input, void* output) { AllocateAtAddress(input, output, 2, true); }
void Stm8AllocateLoad32AtAddress(void* input, void* output) { AllocateAtAddress(input, output, 3, true); }
void Stm8AllocateStoreWideAtAddress(void* input, void* output) { AllocateAtAddress(input, output, -1, false); }
void Stm8AllocateLoad24ThroughPointer(void* input, void* output) { AllocateThroughPointer(input, output, 2, true); }
void Stm8AllocateLoad32ThroughPointer(void* input, void* output) { AllocateThroughPointer(input, output, 3, true); }
void Stm8AllocateStoreWideThroughPointer(void* input, void* output) {
  AllocateThroughPointer(input, output, -1, false);
}
void Stm8AllocateLoad24ThroughBytePointer(void* input, void* output) {
  AllocateThroughBytePointer(input, output, 2, true);
}
void Stm8AllocateLoad32ThroughBytePointer(void* input, void* output) {
  AllocateThroughBytePointer(input, output, 3, true);
}
void Stm8AllocateStoreWideThroughBytePointer(void* input, void* output) {
  AllocateThroughBytePointer(input, output, -1, false);
}
void Stm8AllocateLoad24InFrame(void* input, void* output) { AllocateInFrame(input, output, 2, true); }
void Stm8AllocateLoad32InFrame(void* input, void* output) { AllocateInFrame(input, output, 3, true); }
void Stm8AllocateStoreWideInFrame(void* input, void* output) { AllocateInFrame(input, output, -1, false); }
void Stm8EmitLoadWideThroughX(void* input, void* output) { EmitThroughX(input, output, true, "Stm8EmitLoadWide"); }
void Stm8EmitStoreWideThroughX(void* input, void* output) { EmitThroughX(input, output, false, "Stm8EmitStoreWide"); }
void Stm8EmitLoadWideInFrame(void* input, void* output) { EmitInFrame(input, output, true, "Stm8EmitLoadWide"); }
void Stm8EmitStoreWideInFrame(void* input, void* output) { EmitInFrame(input, output, false, "Stm8EmitStoreWide"); }

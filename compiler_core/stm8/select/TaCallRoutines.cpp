// Argument lists and calls. In allocation an argument list is a list of allocator nodes, one
// per argument in a register, which the call releases so that the argument registers live up
// to the call; the registers the callee destroys are marked dynamic at the call. In code
// generation the list has no value, and the call takes its dynamic registers back first.
#include "compiler_core/codegen/BeCvm.h"
#include "compiler_core/codegen/CgSelectionRecord.h"
#include "compiler_core/stm8/emit/TaGen.h"
#include "compiler_core/stm8/emit/TaInstrFactory.h"
#include "compiler_core/stm8/select/TaAction.h"
#include "compiler_core/stm8/select/TaRuleRecords.h"
#include "compiler_core/stm8/select/TaRuleRegal.h"
#include "compiler_core/stm8/select/TaRuleRoutines.h"
#include "compiler_core/util/FatalGeneralError.h"

#include <string>

namespace {


// An argument in a register: a node of the argument's class defined from the value, joined to
// the list received.
void AllocateRegisterArgument(void* input, void* output, int64_t weight) {
  TaRuleRegal& regal = TaRuleRegal::Current();
  C01::reg_node* argument = regal.NewRegvar(regal.GetDynamicRegisterClass(TaTreeNode(input), 0), false);
  regal.Defines(argument, TaChildNode(input, true), weight);
  regal.Release(TaChildNode(input, true));
  regal.Activate(argument);
  TaRecord(output)->value = regal.Cons(argument, TaChildNode(input, false));
}

// The orders of the call rules: the target released after the dynamic marking, or before it
// (a near one steered toward X, then Y; a far one in ?e read by CALLF [?e.e]), and a result
// defined by the call.
enum class Target { kConstant, kRegister, kFarRegister };

C01::reg_node* AllocateCall(void* input, Target target, int32_t resultClass) {
  TaRuleRegal& regal = TaRuleRegal::Current();
  C01::reg_node* dynamic = regal.DynamicRegsList(TaTreeNode(input));
  C01::reg_node* result = resultClass >= 0 ? regal.NewRegvar(resultClass, false) : nullptr;
  regal.Release(TaChildNode(input, true));
  if (target != Target::kConstant) regal.Release(TaChildNode(input, false));
  regal.Dynamic(dynamic);
  if (result) regal.Defines(result, nullptr, 0);
  if (target == Target::kConstant) regal.Release(TaChildNode(input, false));
  if (target == Target::kRegister) {
    regal.AddPref(TaChildNode(input, false), 7, 2);
    regal.AddPref(TaChildNode(input, false), 8, 1);
  }
  return result;
}

void EmitCall(void* input, void* output, bool withResult) {
  TaRuleRegal& regal = TaRuleRegal::Current();
  regal.GetDynamicRegs(TaTreeNode(input));
  if (withResult) {
    TaOp* result = TaOp::FromRegisterObject(regal.GetNextReg());
    if (!result) FatalGeneralError("Stm8EmitCall: a result without a register");
    TaRecord(output)->value = result;
  }
  TaAction::Call(TaTreeNode(input), TaChildOperand(input, false, "Stm8EmitCall"));
}

}  // namespace

void Stm8EmitBeginArguments(void*, void*) { TaGen::OpenArgumentBlock(); }
void Stm8AllocateRegisterArgument(void* input, void* output) { AllocateRegisterArgument(input, output, 2); }
void Stm8AllocateWideRegisterArgument(void* input, void* output) { AllocateRegisterArgument(input, output, 4); }
void Stm8EmitRegisterArgument(void* input, void*) {
  TaOp* argument = TaOp::FromRegisterObject(TaRuleRegal::Current().GetNextReg());
  if (!argument) FatalGeneralError("Stm8EmitRegisterArgument: an argument without a register");
  TaAction::Transfer(*argument, TaChildOperand(input, true, "Stm8EmitRegisterArgument"));
}
void Stm8AllocateStackArgument(void* input, void* output) {
  TaRuleRegal::Current().Release(TaChildNode(input, true));
  TaRecord(output)->value = TaChildNode(input, false);
}
void Stm8AllocateStackArgumentWord(void* input, void* output) {
  TaRuleRegal::Current().AddPref(TaChildNode(input, true), 9, 3);
  TaRuleRegal::Current().AddPref(TaChildNode(input, true), 7, 1);
  Stm8AllocateStackArgument(input, output);
}
void Stm8EmitStackArgument(void* input, void*) { TaAction::Push(TaChildOperand(input, true, "Stm8EmitStackArgument"), true); }

// An argument read from memory: the second record is the read's own, its first the address.
namespace {

const TaOp& ArgumentAddress(void* input, const char* routine) { return TaMemoryAddress(input, true, routine); }
bool ArgumentIsVolatile(void* input) { return TaMemoryIsVolatile(input, true); }
C01::reg_node* ArgumentAddressNode(void* input) { return TaMemoryAddressNode(input, true); }
void AllocateBlockArgument(void* input, void* output, int64_t value) {
  TaRuleRegal& regal = TaRuleRegal::Current();
  C01::reg_node* scratch = regal.NewRegvarValue(9, true, value);
  regal.AddPref(scratch, 7, 4);
  regal.Release(ArgumentAddressNode(input));
  regal.Release(scratch);
  TaRecord(output)->value = TaChildNode(input, false);
}

}  // namespace

void Stm8AllocateByteArgumentFromMemory(void* input, void* output) {
  TaRuleRegal::Current().Release(ArgumentAddressNode(input));
  TaRecord(output)->value = TaChildNode(input, false);
}
void Stm8EmitByteArgumentFromMemory(void* input, void*) {
  TaAction::PushByte(TaOp::MakeInd(8, ArgumentAddress(input, "Stm8EmitByteArgumentFromMemory"), ArgumentIsVolatile(input)),
                     true);
}
void Stm8AllocateBlockArgument2(void* input, void* output) { AllocateBlockArgument(input, output, 2); }
void Stm8AllocateBlockArgument4(void* input, void* output) { AllocateBlockArgument(input, output, 4); }
// From the highest address down, so that the object lies on the stack in memory order: a word
// through the scratch while two bytes or more are left, else a byte.
void Stm8EmitBlockArgument(void* input, void*) {
  TaOp* scratch = TaOp::FromRegisterObject(TaRuleRegal::Current().GetNextReg());
  const TaOp& address = ArgumentAddress(input, "Stm8EmitBlockArgument");
  const bool isVolatile = ArgumentIsVolatile(input);
  const auto bytes = uint32_t(static_cast<const BeCvm*>(TaChild(input, true)->value)->Size());
  for (uint32_t left = bytes; left > 0;) {
    const bool word = scratch && left >= 2;
    left -= word ? 2 : 1;
    const TaOp memory = TaOp::MakeInd(word ? 16 : 8, address.SetMinimumImmSize(16).AddOffsetToValue(left), isVolatile);
    if (!word) {
      TaAction::PushByte(memory, true);
      continue;
    }
    TaInstrFactory::LDW(*scratch, memory);
    TaAction::PushWord(*scratch, true);
  }
}

void Stm8AllocateCallConstant(void* input, void*) { AllocateCall(input, Target::kConstant, -1); }
void Stm8AllocateCallRegister(void* input, void*) { AllocateCall(input, Target::kRegister, -1); }
void Stm8AllocateCallFarRegister(void* input, void*) { AllocateCall(input, Target::kFarRegister, -1); }
void Stm8EmitCallVoid(void* input, void* output) { EmitCall(input, output, false); }
#define TA_CALL_RESULT(name, cls)                                                                            \
  void Stm8AllocateCall##name##Constant(void* input, void* output) {                                         \
    TaRecord(output)->value = AllocateCall(input, Target::kConstant, cls);                                 \
  }                                                                                                          \
  void Stm8AllocateCall##name##Register(void* input, void* output) {                                         \
    TaRecord(output)->value = AllocateCall(input, Target::kRegister, cls);                                 \
  }                                                                                                          \
  void Stm8AllocateCall##name##FarRegister(void* input, void* output) {                                      \
    TaRecord(output)->value = AllocateCall(input, Target::kFarRegister, cls);                              \
  }
TA_CALL_RESULT(A, 4)
TA_CALL_RESULT(X, 7)
TA_CALL_RESULT(E0, 11)
TA_CALL_RESULT(L0, 12)
#undef TA_CALL_RESULT
void Stm8EmitCallResult(void* input, void* output) { EmitCall(input, output, true); }

// A thunk ends its function with a jump to the target, after the epilogue.
void Stm8EmitThunk(void* input, void*) {
  TaRuleRegal::Current().GetDynamicRegs(TaTreeNode(input));
  TaAction::Epilogue(TaTreeNode(input), TaChildOperand(input, false, "Stm8EmitThunk"));
}

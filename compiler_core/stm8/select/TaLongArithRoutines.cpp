// 32-bit arithmetic and logic through the library: the operands go into ?l0 and ?l1 (or the
// constant follows the call as data, or the second is read at (0,X)), the routine leaves its result in ?l0, or in ?l1 for a
// remainder; A, X and for some Y are the routine's to change. Adding 1 or -1 steps the very
// register in place. A constant becomes a register through the constant-load pseudo.
#include "compiler_core/codegen/BeCvm.h"
#include "compiler_core/codegen/CgSelectionRecord.h"
#include "compiler_core/stm8/data/TcType.h"
#include "compiler_core/stm8/emit/TaInstrFactory.h"
#include "compiler_core/stm8/libfun/TaLibfun.h"
#include "compiler_core/stm8/libfun/TaLibfunArith.h"
#include "compiler_core/stm8/model/TaReg.h"
#include "compiler_core/stm8/select/TaAction.h"
#include "compiler_core/stm8/select/TaLibcallClobbers.h"
#include "compiler_core/stm8/select/TaRuleRecords.h"
#include "compiler_core/stm8/select/TaRuleRegal.h"
#include "compiler_core/stm8/select/TaRuleRoutines.h"
#include "compiler_core/util/FatalGeneralError.h"

#include <string>

namespace {

using TaLibfun::Operand32;

// Register classes: A, X, Y, longs, ?l0, ?l1.
constexpr int32_t kLongX = 7, kLongs = 3, kLongL0 = 12, kLongL1 = 13;

// A node of the class defined from the operand.
C01::reg_node* CopyOf(int32_t cls, C01::reg_node* operand, int64_t weight) {
  C01::reg_node* node = TaRuleRegal::Current().NewRegvar(cls, false);
  TaRuleRegal::Current().Defines(node, operand, weight);
  return node;
}

TaLibfun::Binop32Kind BinopKind(const BeCvm& node, const char* routine) {
  switch (node.Kind()) {
    case 14: return TaLibfun::Binop32Kind::kAdd;
    case 15: return TaLibfun::Binop32Kind::kSub;
    case 16: return TaLibfun::Binop32Kind::kMul;
    case 28: return TaLibfun::Binop32Kind::kAnd;
    case 29: return TaLibfun::Binop32Kind::kOr;
    case 30: return TaLibfun::Binop32Kind::kXor;
    default: FatalGeneralError((std::string(routine) + ": Bad cvm").c_str());
  }
}
bool IsRemainder(const BeCvm& node) { return node.Kind() == 18; }
TaLibfun::Divide32Kind DivideKind(const BeCvm& node, const char* routine) {
  if (node.Kind() != 17 && node.Kind() != 18) FatalGeneralError((std::string(routine) + ": Bad cvm").c_str());
  const bool isSigned = TcType::IsValidNumber(node.Parst()) && TcType::Info(node.Parst()).isSigned;
  if (IsRemainder(node)) return isSigned ? TaLibfun::Divide32Kind::kSmod : TaLibfun::Divide32Kind::kUmod;
  return isSigned ? TaLibfun::Divide32Kind::kSdiv : TaLibfun::Divide32Kind::kUdiv;
}

void Result(void* output, TaOp* result) { TaRecord(output)->value = result; }

// The routine of each form, asked by both phases: what it changes is what the allocator hears.
const TaLibfun::Base& LongWithConstantRoutine(const BeCvm& node, const char* routine) {
  return TaLibfun::Binop32(BinopKind(node, routine), Operand32::kConstant);
}
const TaLibfun::Base& LongWithL1Routine(const BeCvm& node, const char* routine) {
  return TaLibfun::Binop32(BinopKind(node, routine), Operand32::kL1);
}
const TaLibfun::Base& LongWithMemoryRoutine(const BeCvm& node, const char* routine) {
  return TaLibfun::Binop32(BinopKind(node, routine), Operand32::kAtX);
}
const TaLibfun::Base& LongFromConstantRoutine() {
  return TaLibfun::Binop32(TaLibfun::Binop32Kind::kSub, Operand32::kConstantFirst);
}
// One allocation serves both steps; the rows of ?l0-?l3 differ only in the register stepped.
TaLibcallRoutines LongStepRoutines() { return {&TaLibfun::Inc32(TaReg::kL0), &TaLibfun::Dec32(TaReg::kL0)}; }
const TaLibfun::Base& LongSubtractRoutine() { return TaLibfun::Binop32(TaLibfun::Binop32Kind::kSub, Operand32::kL1); }

}  // namespace

// 238: a 32-bit constant, through X when the allocator gives it (saved otherwise).
void Stm8AllocateLongConstant(void*, void* output) {
  TaRuleRegal& regal = TaRuleRegal::Current();
  C01::reg_node* x = regal.NewRegvarValue(kLongX, true, 1);
  C01::reg_node* result = regal.NewRegvar(kLongs, true);
  regal.Release(x);
  TaRecord(output)->value = result;
}
void Stm8EmitLongConstant(void* input, void* output) {
  TaOp* x = TaOp::FromRegisterObject(TaRuleRegal::Current().GetNextReg());
  TaOp* result = TaNextRegister("Stm8EmitLongConstant");
  TaOp* saved = nullptr;
  if (!x) TaAction::SaveRegisterOnce(saved, TaReg::kX);
  TaInstrFactory::P_LDC_X(*result, TaDerivedOperand(input, "Stm8EmitLongConstant"));
  if (saved) TaAction::Pop(*saved, true);
  delete saved;
  Result(output, result);
}

// 473, 474: x + 1 and x - 1 step the register itself, through X.
void Stm8AllocateLongStep(void* input, void* output) {
  TaRuleRegal::Current().Activate(TaChildNode(input));
  TaClobberLibcall(LongStepRoutines(), {TaReg::kL0});
  TaRecord(output)->value = TaChildNode(input);
}
void Stm8EmitLongIncrement(void* input, void* output) {
  TaSkipLibcallClobbers(LongStepRoutines(), {TaReg::kL0}, "Stm8EmitLongIncrement");
  const TaOp& reg = TaChildOperand(input, false, "Stm8EmitLongIncrement");
  TaAction::EmitLibcall(TaLibfun::Inc32(reg.RegisterIndex()), false, true);
  TaRecord(output)->value = TaChild(input, false)->value;
}
void Stm8EmitLongDecrement(void* input, void* output) {
  TaSkipLibcallClobbers(LongStepRoutines(), {TaReg::kL0}, "Stm8EmitLongDecrement");
  const TaOp& reg = TaChildOperand(input, false, "Stm8EmitLongDecrement");
  TaAction::EmitLibcall(TaLibfun::Dec32(reg.RegisterIndex()), false, true);
  TaRecord(output)->value = TaChild(input, false)->value;
}

// 475, 476, 478: ?l0 op the constant after the call.
void Stm8AllocateLongWithConstant(void* input, void* output) {
  TaRuleRegal& regal = TaRuleRegal::Current();
  C01::reg_node* result = regal.NewRegvar(kLongL0, true);
  regal.Defines(result, TaChildNode(input), 4);
  // Changed in place: no longer a copy of the operand (see the word arithmetic).
  regal.Activate(result);
  regal.Release(TaChildNode(input));
  TaClobberLibcall(LongWithConstantRoutine(TaTreeNode(input), "Stm8AllocateLongWithConstant"), {TaReg::kL0});
  regal.Release(TaChildNode(input, true));
  TaRecord(output)->value = result;
}
void Stm8EmitLongWithConstant(void* input, void* output) {
  const char* routine = "Stm8EmitLongWithConstant";
  const BeCvm& node = TaTreeNode(input);
  TaOp* result = TaNextRegister(routine);
  const TaLibfun::Base& library = LongWithConstantRoutine(node, routine);
  TaSkipLibcallClobbers(library, {TaReg::kL0}, routine);
  TaAction::Transfer(*result, TaChildOperand(input, false, routine));
  TaAction::EmitLibcall(library, TaChildOperand(input, true, routine), true);
  Result(output, result);
}

// 477: the constant minus ?l1.
void Stm8AllocateLongFromConstant(void* input, void* output) {
  TaRuleRegal& regal = TaRuleRegal::Current();
  C01::reg_node* l1 = CopyOf(kLongL1, TaChildNode(input, true), 4);
  regal.Release(TaChildNode(input, true));
  C01::reg_node* result = regal.NewRegvar(kLongL0, true);
  regal.Release(l1);
  TaClobberLibcall(LongFromConstantRoutine(), {TaReg::kL0});
  regal.Release(TaChildNode(input));
  TaRecord(output)->value = result;
}
void Stm8EmitLongFromConstant(void* input, void* output) {
  const char* routine = "Stm8EmitLongFromConstant";
  const TaOp& l1 = *TaNextRegister(routine);
  TaOp* result = TaNextRegister(routine);
  TaSkipLibcallClobbers(LongFromConstantRoutine(), {TaReg::kL0}, routine);
  TaAction::Transfer(l1, TaChildOperand(input, true, routine));
  TaAction::EmitLibcall(LongFromConstantRoutine(), TaChildOperand(input, false, routine), true);
  Result(output, result);
}

// 485-488, 490: the two operands in ?l0 and ?l1, moved as little as the allocator's outcome
// allows. Each copy has a register class of its own: two copies
// of one value (x * x) do not interfere, and in the class of both registers they shared one.
void Stm8AllocateLongCommutative(void* input, void* output) {
  TaRuleRegal& regal = TaRuleRegal::Current();
  C01::reg_node* p = CopyOf(kLongL0, TaChildNode(input), 4);
  C01::reg_node* q = CopyOf(kLongL1, TaChildNode(input, true), 4);
  regal.Release(TaChildNode(input));
  regal.Release(TaChildNode(input, true));
  regal.Release(p);
  regal.Release(q);
  C01::reg_node* result = regal.NewRegvar(kLongL0, true);
  TaClobberLibcall(LongWithL1Routine(TaTreeNode(input), "Stm8AllocateLongCommutative"), {TaReg::kL0});
  TaRecord(output)->value = result;
}
void Stm8EmitLongCommutative(void* input, void* output) {
  const char* routine = "Stm8EmitLongCommutative";
  const BeCvm& node = TaTreeNode(input);
  const TaOp& p = *TaNextRegister(routine);
  const TaOp& q = *TaNextRegister(routine);
  TaOp* result = TaNextRegister(routine);
  const TaLibfun::Base& library = LongWithL1Routine(node, routine);
  TaSkipLibcallClobbers(library, {TaReg::kL0}, routine);
  const TaOp& first = TaChildOperand(input, false, routine);
  const TaOp& second = TaChildOperand(input, true, routine);
  if (p == first) {
    TaAction::Transfer(q, second);
  } else if (p == second) {
    TaAction::Transfer(q, first);
  } else if (q == first) {
    TaAction::Transfer(p, second);
  } else if (q == second) {
    TaAction::Transfer(p, first);
  } else {
    TaAction::Transfer(p, first);
    TaAction::Transfer(q, second);
  }
  TaAction::EmitLibcall(library, false, true);
  Result(output, result);
}

// 479-484: ?l0 op the long at (0,X): X takes the pointer after ?l0 has the first operand. The
// copy in X ends before the call: a routine that changes X (the product) must not find the
// pointer kept there.
void Stm8AllocateLongWithMemory(void* input, void* output) {
  TaRuleRegal& regal = TaRuleRegal::Current();
  C01::reg_node* result = regal.NewRegvar(kLongL0, true);
  regal.Defines(result, TaChildNode(input), 4);
  regal.Activate(result);
  regal.Release(TaChildNode(input));
  C01::reg_node* address = TaMemoryAddressNode(input, true);
  if (address) regal.AddPref(address, 9, 1);
  C01::reg_node* x = CopyOf(kLongX, address, 1);
  regal.Release(address);
  regal.Release(x);
  TaClobberLibcall(LongWithMemoryRoutine(TaTreeNode(input), "Stm8AllocateLongWithMemory"), {TaReg::kL0});
  TaRecord(output)->value = result;
}
void Stm8EmitLongWithMemory(void* input, void* output) {
  const char* routine = "Stm8EmitLongWithMemory";
  const BeCvm& node = TaTreeNode(input);
  TaOp* result = TaNextRegister(routine);
  const TaOp& x = *TaNextRegister(routine);
  const TaLibfun::Base& library = LongWithMemoryRoutine(node, routine);
  TaSkipLibcallClobbers(library, {TaReg::kL0}, routine);
  TaAction::Transfer(*result, TaChildOperand(input, false, routine));
  const TaOp& address = TaMemoryAddress(input, true, routine);
  TaAction::Transfer(x, address);
  TaAction::EmitLibcall(library, TaMemoryIsVolatile(input, true), true);
  Result(output, result);
}

// 489: ?l0 - ?l1.
void Stm8AllocateLongSubtract(void* input, void* output) {
  TaRuleRegal& regal = TaRuleRegal::Current();
  C01::reg_node* l0 = CopyOf(kLongL0, TaChildNode(input), 4);
  C01::reg_node* l1 = CopyOf(kLongL1, TaChildNode(input, true), 4);
  regal.Release(TaChildNode(input));
  regal.Release(TaChildNode(input, true));
  regal.Release(l0);
  regal.Release(l1);
  C01::reg_node* result = regal.NewRegvar(kLongL0, true);
  TaClobberLibcall(LongSubtractRoutine(), {TaReg::kL0});
  TaRecord(output)->value = result;
}
void Stm8EmitLongSubtract(void* input, void* output) {
  const char* routine = "Stm8EmitLongSubtract";
  const TaOp& l0 = *TaNextRegister(routine);
  const TaOp& l1 = *TaNextRegister(routine);
  TaOp* result = TaNextRegister(routine);
  TaSkipLibcallClobbers(LongSubtractRoutine(), {TaReg::kL0}, routine);
  TaAction::Transfer(l0, TaChildOperand(input, false, routine));
  TaAction::Transfer(l1, TaChildOperand(input, true, routine));
  TaAction::EmitLibcall(LongSubtractRoutine(), false, true);
  Result(output, result);
}

// 491-502: division and remainder, the quotient in ?l0 and the remainder in ?l1. The divisor or the dividend may be the constant after the call.
namespace {

enum class DivideForm { kConstantDivisor, kConstantDividend, kRegisters };

const TaLibfun::Base& LongDivideRoutine(const BeCvm& node, DivideForm form, const char* routine) {
  static constexpr Operand32 kOperands[] = {Operand32::kConstant, Operand32::kConstantFirst, Operand32::kL1};
  return TaLibfun::Divide32(DivideKind(node, routine), kOperands[int(form)]);
}
uint32_t LongDivideResult(const BeCvm& node) { return IsRemainder(node) ? TaReg::kL0 + 1u : TaReg::kL0; }

void AllocateDivide(void* input, void* output, DivideForm form) {
  TaRuleRegal& regal = TaRuleRegal::Current();
  C01::reg_node* first = TaChildNode(input);
  C01::reg_node* second = TaChildNode(input, true);
  C01::reg_node* l0 = form != DivideForm::kConstantDividend ? CopyOf(kLongL0, first, 4) : nullptr;
  C01::reg_node* l1 = form != DivideForm::kConstantDivisor ? CopyOf(kLongL1, second, 4) : nullptr;
  regal.Release(first);
  regal.Release(second);
  regal.Release(l0);
  regal.Release(l1);
  const bool remainder = IsRemainder(TaTreeNode(input));
  C01::reg_node* result = regal.NewRegvar(remainder ? kLongL1 : kLongL0, true);
  TaClobberLibcall(LongDivideRoutine(TaTreeNode(input), form, "AllocateDivide"), {LongDivideResult(TaTreeNode(input))});
  TaRecord(output)->value = result;
}
void EmitDivide(void* input, void* output, DivideForm form, const char* routine) {
  const TaOp* l0 = form != DivideForm::kConstantDividend ? TaNextRegister(routine) : nullptr;
  const TaOp* l1 = form != DivideForm::kConstantDivisor ? TaNextRegister(routine) : nullptr;
  TaOp* result = TaNextRegister(routine);
  const TaLibfun::Base& library = LongDivideRoutine(TaTreeNode(input), form, routine);
  TaSkipLibcallClobbers(library, {LongDivideResult(TaTreeNode(input))}, routine);
  if (l0) TaAction::Transfer(*l0, TaChildOperand(input, false, routine));
  if (l1) TaAction::Transfer(*l1, TaChildOperand(input, true, routine));
  switch (form) {
    case DivideForm::kConstantDivisor: TaAction::EmitLibcall(library, TaChildOperand(input, true, routine), true); break;
    case DivideForm::kConstantDividend: TaAction::EmitLibcall(library, TaChildOperand(input, false, routine), true); break;
    case DivideForm::kRegisters: TaAction::EmitLibcall(library, false, true); break;
  }
  Result(output, result);
}

}  // namespace

void Stm8AllocateLongDivideByConstant(void* input, void* output) {
  AllocateDivide(input, output, DivideForm::kConstantDivisor);
}
void Stm8EmitLongDivideByConstant(void* input, void* output) {
  EmitDivide(input, output, DivideForm::kConstantDivisor, "Stm8EmitLongDivideByConstant");
}
void Stm8AllocateLongDivideConstant(void* input, void* output) {
  AllocateDivide(input, output, DivideForm::kConstantDividend);
}
void Stm8EmitLongDivideConstant(void* input, void* output) {
  EmitDivide(input, output, DivideForm::kConstantDividend, "Stm8EmitLongDivideConstant");
}
void Stm8AllocateLongDivide(void* input, void* output) { AllocateDivide(input, output, DivideForm::kRegisters); }
void Stm8EmitLongDivide(void* input, void* output) {
  EmitDivide(input, output, DivideForm::kRegisters, "Stm8EmitLongDivide");
}

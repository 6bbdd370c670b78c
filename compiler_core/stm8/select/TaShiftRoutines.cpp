// Shifts of 8, 16 and 32 bits: by a constant count through the shift-sequence generator (a
// byte in A, a word in X, a long in ?l0), by a count held at run time through the library
// routine the node asks for (the count in ?b0 for a byte, in A otherwise). A and X are saved
// around a routine only when the allocator could not give them.
#include "compiler_core/codegen/BeCvm.h"
#include "compiler_core/codegen/CgSelectionRecord.h"
#include "compiler_core/stm8/data/TcType.h"
#include "compiler_core/stm8/emit/TaShift.h"
#include "compiler_core/stm8/model/TaReg.h"
#include "compiler_core/stm8/select/TaAction.h"
#include "compiler_core/stm8/select/TaLibcallClobbers.h"
#include "compiler_core/stm8/select/TaRuleRecords.h"
#include "compiler_core/stm8/select/TaRuleRegal.h"
#include "compiler_core/stm8/select/TaRuleRoutines.h"
#include "compiler_core/util/FatalGeneralError.h"

#include <string>

namespace {

// Register classes: A, X, Y, X or Y, ?l0, ?b0, longs.
constexpr int32_t kShiftA = 4, kShiftX = 7, kShiftY = 8, kShiftXY = 9, kShiftL0 = 12, kShiftB0 = 14, kShiftLongs = 3;

enum class Direction { kLeft, kRightLogic, kRightArith };

Direction DirectionOf(const BeCvm& node, const char* routine) {
  if (node.Kind() == 25) return Direction::kLeft;
  if (node.Kind() != 24) FatalGeneralError((std::string(routine) + ": Bad cvm").c_str());
  const bool isSigned = TcType::IsValidNumber(node.Parst()) && TcType::Info(node.Parst()).isSigned;
  return isSigned ? Direction::kRightArith : Direction::kRightLogic;
}
int32_t CountOf(void* input, const char* routine) {
  return int32_t(TaChildOperand(input, true, routine).Value(false).GetValue64(8, false));
}

// A node of the class defined from the operand (or with no source).
C01::reg_node* CopyOf(C01::reg_node* node, C01::reg_node* operand, int64_t weight) {
  TaRuleRegal::Current().Defines(node, operand, weight);
  return node;
}

// The result of the class, a live copy of the first operand.
C01::reg_node* ResultFromFirst(void* input, int32_t cls, int64_t weight) {
  TaRuleRegal& regal = TaRuleRegal::Current();
  C01::reg_node* result = CopyOf(regal.NewRegvar(cls, true), TaChildNode(input), weight);
  regal.Release(TaChildNode(input));
  // Changed in place: no longer a copy of the operand. Activated once the operand is released,
  // so that only an operand that lives on is kept out of the result's register.
  regal.Activate(result);
  return result;
}

}  // namespace

// 506-508: A by a constant.
void Stm8AllocateShiftByteConstant(void* input, void* output) {
  C01::reg_node* result = ResultFromFirst(input, kShiftA, 2);
  TaRuleRegal::Current().Release(TaChildNode(input, true));
  TaRecord(output)->value = result;
}
void Stm8EmitShiftByteConstant(void* input, void* output) {
  const char* routine = "Stm8EmitShiftByteConstant";
  TaOp* a = TaNextRegister(routine);
  TaAction::Transfer(*a, TaChildOperand(input, false, routine));
  const int32_t count = CountOf(input, routine);
  switch (DirectionOf(TaTreeNode(input), routine)) {
    case Direction::kLeft: TaShift::Sll8_R_R_K(*a, count); break;
    case Direction::kRightLogic: TaShift::Srl8_R_R_K(*a, count); break;
    case Direction::kRightArith: TaShift::Sra8_R_R_K(*a, count); break;
  }
  TaRecord(output)->value = a;
}

// 509: A by the count in ?b0.
void Stm8AllocateShiftByteVariable(void* input, void* output) {
  TaRuleRegal& regal = TaRuleRegal::Current();
  C01::reg_node* count = TaChildNode(input, true);
  regal.AddPref(count, kShiftA, 1);
  C01::reg_node* b0 = CopyOf(regal.NewRegvar(kShiftB0, false), count, 2);
  regal.Release(count);
  // The routine counts ?b0 down to 0.
  TaLibcallChangesCopy(TaAction::ShiftLibfun(TaTreeNode(input), 0), b0, TaReg::kB0);
  C01::reg_node* result = ResultFromFirst(input, kShiftA, 2);
  regal.Release(b0);
  TaRecord(output)->value = result;
}
void Stm8EmitShiftByteVariable(void* input, void* output) {
  const char* routine = "Stm8EmitShiftByteVariable";
  const TaOp& b0 = *TaNextRegister(routine);
  TaOp* a = TaNextRegister(routine);
  TaAction::Transfer(b0, TaChildOperand(input, true, routine));
  TaAction::Transfer(*a, TaChildOperand(input, false, routine));
  TaAction::EmitLibcall(TaAction::ShiftLibfun(TaTreeNode(input), 0), false, true);
  TaRecord(output)->value = a;
}

// 513-515: X by a constant; A helps the sequence when the allocator could give it.
void Stm8AllocateShiftWordConstant(void* input, void* output) {
  TaRuleRegal& regal = TaRuleRegal::Current();
  C01::reg_node* a = regal.NewRegvarValue(kShiftA, true, 2);
  C01::reg_node* result = ResultFromFirst(input, kShiftX, 2);
  regal.Release(a);
  regal.Release(TaChildNode(input, true));
  TaRecord(output)->value = result;
}
void Stm8EmitShiftWordConstant(void* input, void* output) {
  const char* routine = "Stm8EmitShiftWordConstant";
  const TaOp* a = TaOp::FromRegisterObject(TaRuleRegal::Current().GetNextReg());
  TaOp* x = TaNextRegister(routine);
  TaAction::Transfer(*x, TaChildOperand(input, false, routine));
  const int32_t count = CountOf(input, routine);
  const TaOp scratch = a ? *a : TaOp();
  switch (DirectionOf(TaTreeNode(input), routine)) {
    case Direction::kLeft: TaShift::Sll16_R_R_K(*x, count, scratch); break;
    case Direction::kRightLogic: TaShift::Srl16_R_R_K(*x, count, scratch); break;
    case Direction::kRightArith: TaShift::Sra16_R_R_K(*x, count, scratch); break;
  }
  TaRecord(output)->value = x;
}

// 516: X by the count in A, A saved when the allocator could not give it.
void Stm8AllocateShiftWordVariable(void* input, void* output) {
  TaRuleRegal& regal = TaRuleRegal::Current();
  C01::reg_node* a = CopyOf(regal.NewRegvarValue(kShiftA, false, 1), TaChildNode(input, true), 1);
  regal.Release(TaChildNode(input, true));
  TaLibcallChangesCopy(TaAction::ShiftLibfun(TaTreeNode(input), 0), a, TaReg::kA);
  regal.AddPref(TaChildNode(input), kShiftY, 1);
  C01::reg_node* result = ResultFromFirst(input, kShiftX, 2);
  regal.Release(a);
  TaRecord(output)->value = result;
}
void Stm8EmitShiftWordVariable(void* input, void* output) {
  const char* routine = "Stm8EmitShiftWordVariable";
  TaOp* given = TaOp::FromRegisterObject(TaRuleRegal::Current().GetNextReg());
  TaOp* x = TaNextRegister(routine);
  const TaOp& first = TaChildOperand(input, false, routine);
  TaOp* saved = nullptr;
  if (!given) TaAction::SaveRegisterOnce(saved, TaReg::kA);
  TaAction::Transfer(given ? *given : *saved, TaChildOperand(input, true, routine));
  TaAction::Transfer(*x, first);
  TaAction::EmitLibcall(TaAction::ShiftLibfun(TaTreeNode(input), 0), false, true);
  if (saved) TaAction::Pop(*saved, true);
  delete saved;
  TaRecord(output)->value = x;
}

// 535-537: ?l0 by a constant; the sequence may use A and X.
void Stm8AllocateShiftLongConstant(void* input, void* output) {
  TaRuleRegal& regal = TaRuleRegal::Current();
  // The inline sequences of speed code work in place in any long register.
  const BeCvm* count = TaTreeNode(input).Op2();
  const bool anyRegister = count && count->Kind() == 39 && TaShift::Shift32InAnyRegister(int32_t(count->Constant(0)));
  C01::reg_node* result = ResultFromFirst(input, anyRegister ? kShiftLongs : kShiftL0, 4);
  for (int32_t cls : {kShiftA, kShiftX}) regal.Release(CopyOf(regal.NewRegvar(cls, false), nullptr, 0));
  regal.Release(TaChildNode(input, true));
  TaRecord(output)->value = result;
}
void Stm8EmitShiftLongConstant(void* input, void* output) {
  const char* routine = "Stm8EmitShiftLongConstant";
  TaOp* l0 = TaNextRegister(routine);
  TaNextRegister(routine);
  TaNextRegister(routine);
  TaAction::Transfer(*l0, TaChildOperand(input, false, routine));
  const int32_t count = CountOf(input, routine);
  switch (DirectionOf(TaTreeNode(input), routine)) {
    case Direction::kLeft: TaShift::Sll32_R_R_K(*l0, count); break;
    case Direction::kRightLogic: TaShift::Srl32_R_R_K(*l0, count); break;
    case Direction::kRightArith: TaShift::Sra32_R_R_K(*l0, count); break;
  }
  TaRecord(output)->value = l0;
}

// 520-528: a speed function's long read through a pointer (a static long's address in X too)
// and shifted by 8, 16 or 24: the bytes moved from memory through A straight into place, in any
// long register. The index is the allocator's X or Y, else X saved around the moves.
void Stm8AllocateShiftLongFromMemory(void* input, void* output) {
  TaRuleRegal& regal = TaRuleRegal::Current();
  C01::reg_node* address = TaMemoryAddressNode(input, false);
  C01::reg_node* index = CopyOf(regal.NewRegvarValue(kShiftXY, true, 2), address, 1);
  regal.AddPref(index, kShiftX, 4);
  regal.Release(address);
  C01::reg_node* a = CopyOf(regal.NewRegvar(kShiftA, true), nullptr, 0);
  C01::reg_node* result = regal.NewRegvar(kShiftLongs, true);
  regal.Release(index);
  regal.Release(a);
  regal.Release(TaChildNode(input, true));
  TaRecord(output)->value = result;
}
void Stm8EmitShiftLongFromMemory(void* input, void* output) {
  const char* routine = "Stm8EmitShiftLongFromMemory";
  TaOp* given = TaOp::FromRegisterObject(TaRuleRegal::Current().GetNextReg());
  TaNextRegister(routine);
  TaOp* result = TaNextRegister(routine);
  TaOp* saved = nullptr;
  if (!given) TaAction::SaveRegisterOnce(saved, TaReg::kX);
  const TaOp index = given ? *given : TaOp::FromRegisterIndex(TaReg::kX);
  TaAction::Transfer(index, TaMemoryAddress(input, false, routine));
  const int32_t count = CountOf(input, routine);
  switch (DirectionOf(TaTreeNode(input), routine)) {
    case Direction::kLeft: TaShift::Sll32_R_0x_K(*result, index, 0, count); break;
    case Direction::kRightLogic: TaShift::Srl32_R_0x_K(*result, index, 0, count); break;
    case Direction::kRightArith: TaShift::Sra32_R_0x_K(*result, index, 0, count); break;
  }
  if (saved) TaAction::Pop(*saved, true);
  delete saved;
  TaRecord(output)->value = result;
}

// 538: ?l0 by the count in A; A and X saved when the allocator could not give them.
void Stm8AllocateShiftLongVariable(void* input, void* output) {
  TaRuleRegal& regal = TaRuleRegal::Current();
  C01::reg_node* a = CopyOf(regal.NewRegvarValue(kShiftA, false, 2), TaChildNode(input, true), 2);
  regal.Release(TaChildNode(input, true));
  TaLibcallChangesCopy(TaAction::ShiftLibfun(TaTreeNode(input), 1), a, TaReg::kA);
  C01::reg_node* x = CopyOf(regal.NewRegvarValue(kShiftX, false, 1), nullptr, 0);
  C01::reg_node* result = ResultFromFirst(input, kShiftL0, 4);
  regal.Release(a);
  regal.Release(x);
  TaRecord(output)->value = result;
}
void Stm8EmitShiftLongVariable(void* input, void* output) {
  const char* routine = "Stm8EmitShiftLongVariable";
  TaRuleRegal& regal = TaRuleRegal::Current();
  TaOp* givenA = TaOp::FromRegisterObject(regal.GetNextReg());
  TaOp* givenX = TaOp::FromRegisterObject(regal.GetNextReg());
  TaOp* l0 = TaNextRegister(routine);
  TaOp *savedA = nullptr, *savedX = nullptr;
  if (!givenA) TaAction::SaveRegisterOnce(savedA, TaReg::kA);
  if (!givenX) TaAction::SaveRegisterOnce(savedX, TaReg::kX);
  TaAction::Transfer(givenA ? *givenA : *savedA, TaChildOperand(input, true, routine));
  TaAction::Transfer(*l0, TaChildOperand(input, false, routine));
  TaAction::EmitLibcall(TaAction::ShiftLibfun(TaTreeNode(input), 1), false, true);
  if (savedX) TaAction::Pop(*savedX, true);
  if (savedA) TaAction::Pop(*savedA, true);
  delete savedX;
  delete savedA;
  TaRecord(output)->value = l0;
}

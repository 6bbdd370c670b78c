// The 16-bit AND, OR and XOR: inline, the work is done on X (a result in Y is exchanged into X
// and back), byte by byte through A, whose value the rotations give back at the end; the
// library forms take X and the constant word after the call.
#include "compiler_core/codegen/BeCvm.h"
#include "compiler_core/codegen/CgSelectionRecord.h"
#include "compiler_core/stm8/emit/TaInstrFactory.h"
#include "compiler_core/stm8/libfun/TaLibfunArith.h"
#include "compiler_core/stm8/model/TaReg.h"
#include "compiler_core/stm8/select/TaAction.h"
#include "compiler_core/stm8/select/TaRegisterClasses.h"
#include "compiler_core/stm8/select/TaRuleRecords.h"
#include "compiler_core/stm8/select/TaRuleRegal.h"
#include "compiler_core/stm8/select/TaRuleRoutines.h"
#include "compiler_core/util/FatalGeneralError.h"

#include <string>

namespace {

enum class Logic { kAnd, kOr, kXor };

TaOp* NextLogicReg(const char* routine) {
  TaOp* reg = TaOp::FromRegisterObject(TaRuleRegal::Current().GetNextReg());
  if (!reg) FatalGeneralError((std::string(routine) + ": a register the operation needs was not given").c_str());
  return reg;
}

void Apply(Logic op, const TaOp& a, const TaOp& byte) {
  switch (op) {
    case Logic::kAnd: TaInstrFactory::AND(a, byte); break;
    case Logic::kOr: TaInstrFactory::OR(a, byte); break;
    case Logic::kXor: TaInstrFactory::XOR(a, byte); break;
  }
}

// The result holds the first operand; `operand` is the immediate or the virtual word.
void Combine(Logic op, const TaOp& result, const TaOp& operand, bool fromRegister) {
  const TaOp x = TaOp::FromRegisterIndex(TaReg::kX), y = TaOp::FromRegisterIndex(TaReg::kY);
  const TaOp a = TaOp::FromRegisterIndex(TaReg::kA);
  const bool inY = result.IsRegister(TaReg::kY);
  if (inY) TaInstrFactory::EXGW(x, y);
  // Three rotations bring each byte into A in turn and A's own value back; left rotations meet
  // the high byte first, right ones the low byte.
  const auto rotate = [&] { fromRegister ? TaInstrFactory::RRWA(x, a) : TaInstrFactory::RLWA(x, a); };
  rotate();
  Apply(op, a, fromRegister ? operand.Low() : operand.High());
  rotate();
  Apply(op, a, fromRegister ? operand.High() : operand.Low());
  rotate();
  if (inY) TaInstrFactory::EXGW(x, y);
}

void EmitImmediate(void* input, void* output, Logic op, const char* routine) {
  TaOp* result = NextLogicReg(routine);
  TaRecord(output)->value = result;
  TaAction::Transfer(*result, TaChildOperand(input, false, routine));
  Combine(op, *result, TaChildOperand(input, true, routine), false);
}
void EmitRegister(void* input, void* output, Logic op, const char* routine) {
  const TaOp& scratch = *NextLogicReg(routine);
  TaOp* result = NextLogicReg(routine);
  TaRecord(output)->value = result;
  TaAction::Transfer(scratch, TaChildOperand(input, true, routine));
  TaAction::Transfer(*result, TaChildOperand(input, false, routine));
  Combine(op, *result, scratch, true);
}

}  // namespace

// 451-453: the result, X or Y, a live copy of the first; the immediate ends.
void Stm8AllocateWordLogicImmediate(void* input, void* output) {
  TaRuleRegal& regal = TaRuleRegal::Current();
  C01::reg_node* result = TaChangedCopy(TaClass::kXY, TaChildNode(input), 2);
  regal.AddPref(result, TaClass::kX, 2);
  regal.Release(TaChildNode(input, true));
  TaRecord(output)->value = result;
}
void Stm8EmitAndWordImmediate(void* input, void* output) { EmitImmediate(input, output, Logic::kAnd, "Stm8EmitAndWordImmediate"); }
void Stm8EmitOrWordImmediate(void* input, void* output) { EmitImmediate(input, output, Logic::kOr, "Stm8EmitOrWordImmediate"); }
void Stm8EmitXorWordImmediate(void* input, void* output) { EmitImmediate(input, output, Logic::kXor, "Stm8EmitXorWordImmediate"); }

// 454-456: the second in a virtual word made while the first lives, then as 451.
void Stm8AllocateWordLogicRegister(void* input, void* output) {
  TaRuleRegal& regal = TaRuleRegal::Current();
  C01::reg_node* first = TaChildNode(input);
  C01::reg_node* second = TaChildNode(input, true);
  regal.AddPref(second, TaClass::kX, 1);
  C01::reg_node* scratch = regal.NewRegvar(TaClass::kVirtualWords, false);
  regal.Defines(scratch, second, 2);
  regal.Release(second);
  C01::reg_node* result = TaChangedCopy(TaClass::kXY, first, 2);
  regal.AddPref(result, TaClass::kX, 2);
  regal.Release(scratch);
  TaRecord(output)->value = result;
}
void Stm8EmitAndWordRegister(void* input, void* output) { EmitRegister(input, output, Logic::kAnd, "Stm8EmitAndWordRegister"); }
void Stm8EmitOrWordRegister(void* input, void* output) { EmitRegister(input, output, Logic::kOr, "Stm8EmitOrWordRegister"); }
void Stm8EmitXorWordRegister(void* input, void* output) { EmitRegister(input, output, Logic::kXor, "Stm8EmitXorWordRegister"); }

// 448-450: X a live copy of the first, ?w0 the routine's scratch; the operation is the node's.
void Stm8AllocateWordLogicLibrary(void* input, void* output) {
  TaRuleRegal& regal = TaRuleRegal::Current();
  C01::reg_node* first = TaChildNode(input);
  regal.AddPref(first, TaClass::kY, 1);
  C01::reg_node* result = TaChangedCopy(TaClass::kX, first, 2);
  C01::reg_node* scratch = regal.NewRegvar(TaClass::kW0, false);
  regal.Defines(scratch, nullptr, 0);
  regal.Release(scratch);
  regal.Release(TaChildNode(input, true));
  TaRecord(output)->value = result;
}
void Stm8EmitWordLogicLibrary(void* input, void* output) {
  const char* routine = "Stm8EmitWordLogicLibrary";
  TaOp* result = NextLogicReg(routine);
  NextLogicReg(routine);  // ?w0, which the routine changes
  TaRecord(output)->value = result;
  TaAction::Transfer(*result, TaChildOperand(input, false, routine));
  const int32_t kind = TaTreeNode(input).Kind();
  if (kind != 28 && kind != 29 && kind != 30) FatalGeneralError("Stm8EmitWordLogicLibrary: Bad cvm");
  const TaLibfun::LogicOp op = kind == 28 ? TaLibfun::LogicOp::kAnd : kind == 29 ? TaLibfun::LogicOp::kOr : TaLibfun::LogicOp::kXor;
  TaAction::EmitLibcall(TaLibfun::Logic16(op), TaChildOperand(input, true, routine), true);
}

// Loads into registers: constants and immediates into A, byte registers and word registers,
// bytes and words from static addresses, through pointer registers and from the frame; the
// leaves that make address operands (static, frame-relative, folded sums) and frame addresses
// as values.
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

#include <initializer_list>
#include <string>

namespace {

TaOp* Result(void* output, const char* routine) {
  TaOp* result = TaOp::FromRegisterObject(TaRuleRegal::Current().GetNextReg());
  if (!result) FatalGeneralError((std::string(routine) + ": a result without a register").c_str());
  TaRecord(output)->value = result;
  return result;
}

struct Pref {
  int32_t cls;
  int64_t weight;
};

// A new active result of the class with its preferences; the operand (an address or a
// constant, which hold no register) ends here.
void AllocateResult(void* input, void* output, int32_t cls, std::initializer_list<Pref> prefs) {
  TaRuleRegal& regal = TaRuleRegal::Current();
  C01::reg_node* result = regal.NewRegvar(cls, true);
  for (const Pref& pref : prefs) regal.AddPref(result, pref.cls, pref.weight);
  regal.Release(TaChildNode(input));
  TaRecord(output)->value = result;
}

}  // namespace

// The address leaves: a static object's address, a frame-relative address, folded sums.
void Stm8StaticAddress8(void* input, void* output) { TaRecord(output)->value = new TaOp(TaAction::StaticAddressOperand(8, TaTreeNode(input))); }
void Stm8StaticAddress16(void* input, void* output) { TaRecord(output)->value = new TaOp(TaAction::StaticAddressOperand(16, TaTreeNode(input))); }
void Stm8StaticAddress24(void* input, void* output) { TaRecord(output)->value = new TaOp(TaAction::StaticAddressOperand(24, TaTreeNode(input))); }
void Stm8FrameAddress(void* input, void* output) { TaRecord(output)->value = new TaOp(TaAction::MakeRelAddr(TaTreeNode(input))); }
void Stm8FoldSum(void* input, void* output) {
  TaRecord(output)->value = new TaOp(
      TaAction::FoldBinary(TaTreeNode(input), TaChildOperand(input, false, "Stm8FoldSum"), TaChildOperand(input, true, "Stm8FoldSum")));
}

// A frame address plus a constant: the constant joins the address's offset.
void Stm8FoldFrameSum(void* input, void* output) {
  const EctValueNumberRef constant = TaChildOperand(input, true, "Stm8FoldFrameSum").Value(false);
  if (!constant.IsConstant()) FatalGeneralError("Stm8FoldFrameSum: an offset that is not constant");
  TaRecord(output)->value = new TaOp(TaAction::AddOffsetToLeft(TaChildOperand(input, false, "Stm8FoldFrameSum"),
                                                               int64_t(constant.GetValue64(16, true))));
}

// A frame address as a value: SP plus the offset frozen at the point of use, in X or Y.
void Stm8AllocateFrameAddress(void* input, void* output) { AllocateResult(input, output, 9, {{7, 1}}); }
void Stm8EmitFrameAddress(void* input, void* output) {
  const TaOp& result = *Result(output, "Stm8EmitFrameAddress");
  TaInstrFactory::LDW(result, TaOp::FromRegisterIndex(TaReg::kSP));
  TaInstrFactory::ADDW(result, TaAction::FreezeSpToImm16(TaDerivedOperand(input, "Stm8EmitFrameAddress")));
}

// Constants: 194/195 any byte register, 196 A, 210 any word register, 211/212 X or Y.
void Stm8AllocateByteConstant(void* input, void* output) { AllocateResult(input, output, 0, {{4, 1}}); }
void Stm8AllocateConstantIntoA(void* input, void* output) { AllocateResult(input, output, 4, {}); }
void Stm8AllocateWordZero(void* input, void* output) { AllocateResult(input, output, 1, {{9, 3}, {7, 1}}); }
void Stm8AllocateWordConstant(void* input, void* output) { AllocateResult(input, output, 9, {{7, 2}}); }
void Stm8AllocateWordImmediate(void* input, void* output) { AllocateResult(input, output, 9, {{7, 1}}); }
void Stm8EmitLoadConstant(void* input, void* output) {
  TaInstrFactory::P_LDC(*Result(output, "Stm8EmitLoadConstant"), TaDerivedOperand(input, "Stm8EmitLoadConstant"));
}
void Stm8EmitLoadImmediate(void* input, void* output) {
  const TaOp& result = *Result(output, "Stm8EmitLoadImmediate");
  const TaOp& immediate = TaDerivedOperand(input, "Stm8EmitLoadImmediate");
  result.SizeInBits() == 8 ? TaInstrFactory::LD(result, immediate) : TaInstrFactory::LDW(result, immediate);
}

// Loads from a static address or through a pointer register: one LD or LDW.
void Stm8AllocateLoadIntoA(void* input, void* output) { AllocateResult(input, output, 4, {}); }
void Stm8AllocateLoadIntoXY(void* input, void* output) { AllocateResult(input, output, 9, {{7, 1}}); }
void Stm8AllocateLoadFrameWord(void* input, void* output) { AllocateResult(input, output, 9, {}); }
void Stm8AllocateLoadThroughPointer8(void* input, void* output) {
  TaRuleRegal::Current().AddPref(TaChildNode(input), 9, 2);
  TaRuleRegal::Current().AddPref(TaChildNode(input), 7, 1);
  AllocateResult(input, output, 4, {});
}
void Stm8EmitLoadDirect(void* input, void* output) {
  const TaOp& result = *Result(output, "Stm8EmitLoadDirect");
  const TaOp memory = TaOp::MakeInd(0, TaChildOperand(input, false, "Stm8EmitLoadDirect"), TaIsVolatileAccess(TaTreeNode(input)));
  result.SizeInBits() == 8 ? TaInstrFactory::LD(result, memory) : TaInstrFactory::LDW(result, memory);
}

// A word through a pointer register: a virtual word is a short pointer; X or Y goes into the
// result, which then reads through itself. The result is made after the pointer ends, if it
// does, so that it may be the pointer's own register.
void Stm8AllocateLoadWordThroughPointer(void* input, void* output) {
  TaRuleRegal& regal = TaRuleRegal::Current();
  C01::reg_node* result = regal.NewRegvar(9, false);
  regal.AddPref(TaChildNode(input), 9, 2);
  regal.AddPref(TaChildNode(input), 7, 1);
  regal.AddPref(result, 7, 1);
  regal.Release(TaChildNode(input));
  regal.Defines(result, nullptr, 0);
  TaRecord(output)->value = result;
}
void Stm8EmitLoadWordThroughPointer(void* input, void* output) {
  const TaOp& result = *Result(output, "Stm8EmitLoadWordThroughPointer");
  const TaOp& pointer = TaChildOperand(input, false, "Stm8EmitLoadWordThroughPointer");
  const bool isVolatile = TaIsVolatileAccess(TaTreeNode(input));
  if (pointer.IsVReg()) return void(TaInstrFactory::LDW(result, TaOp::MakeInd(0, pointer, isVolatile)));
  TaAction::Transfer(result, pointer);
  TaInstrFactory::LDW(result, TaOp::MakeInd(0, result, isVolatile));
}

// From the frame: (off,SP) when the offset fits a byte; else through an index register loaded
// from SP: for a byte X, saved around it; for a word the result register itself.
namespace {
// A byte or word of the frame into `result`: (offset,SP) in reach of an 8-bit offset; past it a
// word comes through the result itself loaded from SP, a byte through X (saved).
void LoadFromFrame(const TaOp& result, const TaOp& frame, bool isVolatile) {
  const bool word = result.SizeInBits() == 16;
  const TaOp near = TaAction::StackOperand8(frame, isVolatile, word ? 1 : 0);
  if (!near.IsEmpty()) {
    word ? TaInstrFactory::LDW(result, near) : TaInstrFactory::LD(result, near);
    return;
  }
  const TaOp sp = TaOp::FromRegisterIndex(TaReg::kSP);
  if (word) {
    TaInstrFactory::LDW(result, sp);
    TaInstrFactory::LDW(result, TaAction::StackOperand16(frame, result, isVolatile));
    return;
  }
  const TaOp x = TaOp::FromRegisterIndex(TaReg::kX);
  TaAction::Push(x, true);
  TaInstrFactory::LDW(x, sp);
  TaInstrFactory::LD(result, TaAction::StackOperand16(frame, x, isVolatile));
  TaAction::Pop(x, true);
}
}  // namespace
void Stm8EmitLoadFromFrame(void* input, void* output) {
  const TaOp& result = *Result(output, "Stm8EmitLoadFromFrame");
  LoadFromFrame(result, TaChildOperand(input, false, "Stm8EmitLoadFromFrame"), TaIsVolatileAccess(TaTreeNode(input)));
}

// 356: the low byte of a frame word (never a volatile one: its read has a terminal of its own)
// read as a byte, at the word's offset + 1.
void Stm8AllocateNarrowFrameWord(void* input, void* output) {
  TaRuleRegal& regal = TaRuleRegal::Current();
  C01::reg_node* result = regal.NewRegvar(TaClass::kA, true);
  regal.Release(TaChildNode(TaPatternChild(input, false, "Stm8AllocateNarrowFrameWord")));
  TaRecord(output)->value = result;
}
void Stm8EmitNarrowFrameWord(void* input, void* output) {
  const char* routine = "Stm8EmitNarrowFrameWord";
  const TaOp& result = *Result(output, routine);
  const TaOp& frame = TaChildOperand(TaPatternChild(input, false, routine), false, routine);
  LoadFromFrame(result, TaAction::AddOffsetToLeft(frame, 1), false);
}

// Through an 8-bit pointer held in A: the pointer widened into an index register. A byte comes
// back into A itself (the pointer's register), X saved when the allocator left it out; a word
// goes into the result, which is the index.
void Stm8AllocateLoadThroughBytePointer(void* input, void* output) {
  TaRuleRegal& regal = TaRuleRegal::Current();
  C01::reg_node* x = regal.NewRegvarValue(7, true, 2);
  regal.Activate(TaChildNode(input));
  regal.Release(x);
  TaRecord(output)->value = TaChildNode(input);
}
void Stm8EmitLoadThroughBytePointer(void* input, void* output) {
  const TaOp& pointer = TaChildOperand(input, false, "Stm8EmitLoadThroughBytePointer");
  TaOp* given = TaOp::FromRegisterObject(TaRuleRegal::Current().GetNextReg());
  TaOp* saved = nullptr;
  if (!given) TaAction::SaveRegisterOnce(saved, TaReg::kX);
  const TaOp index = given ? *given : *saved;
  TaInstrFactory::CLRW(index);
  TaAction::Transfer(index.Low(), pointer);
  TaInstrFactory::LD(pointer, TaOp::MakeInd(0, index, TaIsVolatileAccess(TaTreeNode(input))));
  if (saved) TaAction::Pop(*saved, true);
  delete saved;
  TaRecord(output)->value = new TaOp(pointer);
}
void Stm8AllocateLoadWordThroughBytePointer(void* input, void* output) {
  AllocateResult(input, output, 9, {{7, 3}});
}
void Stm8EmitLoadWordThroughBytePointer(void* input, void* output) {
  const TaOp& result = *Result(output, "Stm8EmitLoadWordThroughBytePointer");
  TaInstrFactory::CLRW(result);
  TaAction::Transfer(result.Low(), TaChildOperand(input, false, "Stm8EmitLoadWordThroughBytePointer"));
  TaInstrFactory::LDW(result, TaOp::MakeInd(0, result, TaIsVolatileAccess(TaTreeNode(input))));
}

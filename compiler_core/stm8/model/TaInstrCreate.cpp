// The makers of STM8 instructions: the class by opcode group, then validation that the form
// has an encoding, unless the debugging switch SUPPRESS_INSTRUCTION_VALIDATION is set.
#include "compiler_core/stm8/model/TaInstrClasses.h"
#include "compiler_core/stm8/model/TaInstrSizes.h"
#include "compiler_core/stm8/model/TaLibfunBase.h"
#include "compiler_core/stm8/model/TaOutput.h"

#include "compiler_core/util/FatalGeneralError.h"

#include <cstdlib>
#include <memory>

namespace {

using namespace ta_instr;

// Read once, on first use, for the rest of the run.
bool ValidationSuppressed() {
  // Presence of the variable is what counts, not its value: setting it to 0 or to nothing
  // suppresses validation too.
  static const bool suppressed = std::getenv("SUPPRESS_INSTRUCTION_VALIDATION") != nullptr;
  return suppressed;
}

// A form that stops validation goes before the run ends.
TaInstr* Validated(TaInstr* instruction) {
  std::unique_ptr<TaInstr> owned(instruction);
  // Null passes through untouched, so a maker may hand on Make's refusal of an opcode and its
  // caller sees nullptr.
  if (owned && !ValidationSuppressed()) owned->Validate();
  return owned.release();
}

// The caller owns the result. Operands the class does not take are dropped without a complaint,
// such as a third operand given with kAdd; nothing here checks their number.
TaInstr* Make(int32_t opcode, TaOp first, TaOp second, TaOp third) {
  switch (opcode) {
    case kAdc: case kAdd: case kAddw: case kCp: case kCpw: case kSbc: case kSub: case kSubw:
      return new I_ADDSUB(opcode, std::move(first), std::move(second));
    case kAnd: case kBcp: case kOr: case kXor:
      return new I_LOGIC(opcode, std::move(first), std::move(second));
    case kBccm: case kBcpl: case kBres: case kBset:
      return new I_BIT(opcode, std::move(first), std::move(second));
    case kBtjf: case kBtjff: case kBtjt: case kBtjtf:
      return new I_BITJR(opcode, std::move(first), std::move(second), std::move(third));
    // These need more than operands: the register sets of a call or the condition of a branch.
    // CreateCall and CreateBranch take those, so the general maker refuses the opcodes.
    case kCall: case kCallf: case kCallr: case kJrcc: case kJrccFar:
      return nullptr;
    case kCcf: case kRcf: case kRim: case kRvf: case kScf: case kSim:
      return new I_FLAGS(opcode);
    case kClr: case kClrw: case kCpl: case kCplw: case kNeg: case kNegw: case kTnz: case kTnzw:
      return new I_UNARY(opcode, std::move(first));
    case kDec: case kDecw: case kInc: case kIncw:
      return new I_INCDEC(opcode, std::move(first));
    case kDiv: case kDivw: case kMul:
      return new I_DIVMUL(opcode, std::move(first), std::move(second));
    case kExg: case kExgw: case kLd: case kLdf: case kLdw: case kMov:
      return new I_MOV(opcode, std::move(first), std::move(second));
    case kHalt: case kNop: case kTrap: case kWfe: case kWfi:
      return new I_MISC(opcode);
    case kIret: case kRet: case kRetf:
      return new I_RET(opcode);
    case kJp: case kJpf:
      return new I_JP(opcode, std::move(first));
    case kPop: case kPopw: case kPush: case kPushw:
      return new I_PUSHPOP(opcode, std::move(first));
    case kSwap: case kSwapw:
      return new I_SWAP(opcode, std::move(first));
    case kRlwa: case kRrwa:
      return new I_SHIFT(opcode, std::move(first), std::move(second));
    default:
      // Every other opcode up to 79 is a one-operand shift or rotate.
      return opcode >= 0 && opcode <= kXor ? new I_SHIFT(opcode, std::move(first), {}) : nullptr;
  }
}

}  // namespace

TaInstr* TaInstr::Create(int32_t opcode, TaOp first, TaOp second, TaOp third) {
  return Validated(Make(opcode, std::move(first), std::move(second), std::move(third)));
}

// Gives 0 both for an opcode Make refuses and for a form without an encoding. Validated is
// bypassed on purpose, since asking for the size of an impossible form is legitimate here.
uint32_t TaInstr::SizeOf(int32_t opcode, TaOp first, TaOp second, TaOp third) {
  // Must be alive while ByteSize runs: it makes SizeEntry answer -1 for an unexpected register,
  // which TableSize turns into 0, where otherwise the run would stop with an internal error.
  const TaMeasuring measuring;
  const std::unique_ptr<TaInstr> made(Make(opcode, std::move(first), std::move(second), std::move(third)));
  return made ? made->ByteSize() : 0;
}

TaInstr* TaInstr::CreateCall(int32_t opcode, TaOp target, const SmallBitSet& used, const SmallBitSet& defined) {
  // The first test is a range, so it relies on the opcodes from kCall to kCallr standing together
  // in the enumeration. The two jumps are let in beside them.
  if ((opcode < kCall || opcode > kCallr) && opcode != kJp && opcode != kJpf) return nullptr;
  return Validated(new I_CALL(opcode, std::move(target), used, defined));
}

TaInstr* TaInstr::CreateCrossCall(int32_t opcode, TaOp target) {
  // Unlike CreateCall, this refuses kCallr.
  if (opcode != kCall && opcode != kCallf && opcode != kJp && opcode != kJpf) return nullptr;
  return Validated(new I_CROSSCALL(opcode, std::move(target)));
}

TaInstr* TaInstr::CreateBranch(int32_t opcode, int32_t condition, TaOp target) {
  if (opcode != kJrcc && opcode != kJrccFar) return nullptr;
  return Validated(new I_JRcc(opcode, condition, std::move(target)));
}

TaInstr* TaInstr::CreatePseudo(const TaPseudo::Base* pseudo, TaOp first, TaOp second) {
  return Validated(new I_PSEUDO(pseudo, std::move(first), std::move(second)));
}

TaInstr* TaInstr::CreateLibcall(int32_t opcode, const TaLibfun::Base* expansion, TaOp data) {
  if (opcode < kLibcall || opcode > kLibjumpf) return nullptr;
  // Data must be present exactly when the expansion declares inline bits. With 8 bits and an empty
  // operand the sides are true and false, which is fatal; 0 bits with a given operand fails the
  // same way. The expansion is dereferenced, so it may not be null.
  if ((expansion->InlineDataBits() >= 1) != !data.IsEmpty())
    FatalGeneralError("TaInstr::CreateLibcall: DC op - libfun mismatch.");
  return Validated(new I_LIBCALL(opcode, expansion, std::move(data)));
}

TaInstr* TaInstr::CreateSizedLine(const std::string& text, uint32_t bytes) {
  auto* instruction = new I_InlineAsm(text, nullptr);
  // The caller's byte count is taken as it is; neither validation nor TaOutput has a say in it.
  instruction->SetSize(bytes);
  return instruction;
}

TaInstr* TaInstr::CreateInlineAsm(const std::string& text, std::shared_ptr<const BeSourceMappedText> source) {
  auto* instruction = new I_InlineAsm(text, source);
  TaOutput& output = TaOutput::Current();
  // The source may be null, and then the text itself is measured. The size has to be set here
  // because no table covers inline assembly.
  instruction->SetSize(source ? output.InlineAsmSourceSize(*source) : output.InlineAsmTextSize(text));
  return instruction;
}

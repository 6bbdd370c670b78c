// What each STM8 instruction class reads and writes: registers and flags (for the tracker
// and the rule plug-ins), memory, and whether it must stay for its side effect.
#include "compiler_core/stm8/model/TaInstrClasses.h"
#include "compiler_core/stm8/model/TaReg.h"
#include "compiler_core/stm8/model/TaReport.h"

#include <initializer_list>

namespace ta_instr {

namespace {

void Insert(SmallBitSet& set, std::initializer_list<uint32_t> registers) {
  for (uint32_t reg : registers) set.Insert(reg);
}

// Each condition flag is tracked as a register of its own, so an instruction can define some flags
// and leave the value of the others live across it.
constexpr uint32_t kC = TaReg::kFlagC, kZ = TaReg::kFlagZ, kN = TaReg::kFlagN, kI0 = TaReg::kFlagI0,
                   kH = TaReg::kFlagH, kI1 = TaReg::kFlagI1, kV = TaReg::kFlagV;

}  // namespace

// Asking about the source is enough: every destination ByteSize accepts for this class is a
// register.
bool I_ADDSUB::ReadsMemory() const { return Op(1).ReadsFromMemory(false, AccessBits()); }

bool I_ADDSUB::UseDef(SmallBitSet& used, SmallBitSet& defined) const {
  Op(1).UseDefAsSrc(used, defined, AccessBits());
  Op(0).UseDefAsSrc(used, defined, AccessBits());
  if (Is({kAdc, kSbc})) used.Insert(kC);
  // Compares compute the difference for the flags alone, so their first operand is read and keeps
  // its value.
  if (!Is({kCp, kCpw})) Op(0).UseDefAsDst(used, defined, AccessBits());
  // Arithmetic on SP leaves the flags alone. ADD SP,#4 reads and defines SP and returns here, so a
  // flag set before it is still valid after it.
  if (Op(0).IsRegister(TaReg::kSP)) return true;
  Insert(defined, {kC, kZ, kN, kV});
  if (!Is({kCp, kCpw, kSbc, kSub})) defined.Insert(kH);
  return true;
}

bool I_LOGIC::ReadsMemory() const { return Op(1).ReadsFromMemory(false, AccessBits()); }

bool I_LOGIC::UseDef(SmallBitSet& used, SmallBitSet& defined) const {
  Op(0).UseDefAsSrc(used, defined, AccessBits());
  Op(1).UseDefAsSrc(used, defined, AccessBits());
  // BCP is an AND that keeps nothing but Z and N. C and V are not listed for any opcode of this
  // class, so a carry survives it.
  if (opcode_ != kBcp) Op(0).UseDefAsDst(used, defined, AccessBits());
  Insert(defined, {kZ, kN});
  return true;
}

// A bit of a virtual register is a register change; other memory is memory.
bool I_BIT::ReadsMemory() const { return Op(0).ReadsFromMemory(false, AccessBits()); }
bool I_BIT::WritesMemory() const { return Op(0).WritesToMemoryAsDst(AccessBits()); }

bool I_BIT::UseDef(SmallBitSet& used, SmallBitSet& defined) const {
  // Changing one bit keeps the other seven, so the register is read as well as written. Other
  // operands are d8 or d16 addresses in the forms that have a size, with no index register to
  // report.
  if (Op(0).IsVReg()) {
    Op(0).UseDefAsSrc(used, defined, AccessBits());
    Op(0).UseDefAsDst(used, defined, AccessBits());
  }
  // BCCM copies the carry into the bit, so whatever computed C must stay.
  if (opcode_ == kBccm) used.Insert(kC);
  return true;
}

bool I_CALL::UseDef(SmallBitSet& used, SmallBitSet& defined) const {
  Op(0).UseDefAsSrc(used, defined, AccessBits());
  // Arguments on the stack are found through SP, so its value matters to the call unless there are
  // none.
  if (!HasNoStackParams()) used.Insert(TaReg::kSP);
  used.UnionWith(used_);
  // The whole condition register counts as changed: no flag value may be carried over a call.
  defined.Insert(TaReg::kCC);
  defined.UnionWith(defined_);
  return true;
}

bool I_FLAGS::UseDef(SmallBitSet& used, SmallBitSet& defined) const {
  switch (opcode_) {
    // CCF inverts C and so needs the old value; RCF and SCF overwrite it without reading.
    case kCcf: used.Insert(kC); [[fallthrough]];
    case kRcf:
    case kScf: defined.Insert(kC); return true;
    case kRim:
    case kSim: Insert(defined, {kI0, kI1}); return true;
    case kRvf: defined.Insert(kV); return true;
    default: return false;
  }
}

// CLR reads no operand, but a pointer kept in memory is read to reach it.
bool I_UNARY::ReadsMemory() const { return Op(0).ReadsFromMemory(Is({kClr, kClrw}), AccessBits()); }
bool I_UNARY::WritesMemory() const { return !Is({kTnz, kTnzw}) && Op(0).WritesToMemoryAsDst(AccessBits()); }

bool I_UNARY::UseDef(SmallBitSet& used, SmallBitSet& defined) const {
  // CLR does not depend on the old value, so an earlier definition of the register may be dead
  // before it.
  if (!Is({kClr, kClrw})) Op(0).UseDefAsSrc(used, defined, AccessBits());
  if (!Is({kTnz, kTnzw})) Op(0).UseDefAsDst(used, defined, AccessBits());
  Insert(defined, {kZ, kN});
  if (Is({kCpl, kCplw})) defined.Insert(kC);
  if (Is({kNeg, kNegw})) Insert(defined, {kV, kC});
  return true;
}

bool I_INCDEC::UseDef(SmallBitSet& used, SmallBitSet& defined) const {
  Op(0).UseDefAsSrc(used, defined, AccessBits());
  Op(0).UseDefAsDst(used, defined, AccessBits());
  // C is absent on purpose: INC and DEC keep the carry, so they can stand between the steps of a
  // multi-byte addition.
  Insert(defined, {kN, kZ, kV});
  return true;
}

bool I_SWAP::UseDef(SmallBitSet& used, SmallBitSet& defined) const {
  Op(0).UseDefAsSrc(used, defined, AccessBits());
  Op(0).UseDefAsDst(used, defined, AccessBits());
  Insert(defined, {kZ, kN});
  return true;
}

bool I_DIVMUL::UseDef(SmallBitSet& used, SmallBitSet& defined) const {
  if (opcode_ == kMul) {
    // MUL reads the low byte of the index register only.
    Op(0).Low().UseDefAsSrc(used, defined);
    Op(1).UseDefAsSrc(used, defined);
    // The product fills the whole index register although one byte of it was read. N and Z are not
    // changed by MUL and stay out of the set below.
    Op(0).UseDefAsDst(used, defined);
    Insert(defined, {kC, kH});
    return true;
  }
  // Both operands are inputs and results: the quotient replaces the first and the remainder the
  // second. With X = 100 and A = 7, DIV X,A leaves X = 14 and A = 2.
  Op(0).UseDefAsSrc(used, defined);
  Op(1).UseDefAsSrc(used, defined);
  Op(0).UseDefAsDst(used, defined);
  Op(1).UseDefAsDst(used, defined);
  Insert(defined, {kV, kH, kN, kZ, kC});
  return true;
}

bool I_MOV::ReadsMemory() const {
  // The destination is asked with true, as it is written and not read: storing through a pointer
  // kept in memory still reads that pointer.
  return Op(0).ReadsFromMemory(true, AccessBits()) || Op(1).ReadsFromMemory(false, AccessBits());
}

bool I_MOV::WritesMemory() const {
  if (opcode_ == kExgw) return false;
  // EXG has A as its first operand, so a memory operand can be the second one alone; the other
  // moves store into the first. EXGW swaps X and Y and never reaches this line.
  return (opcode_ == kExg ? Op(1) : Op(0)).WritesToMemoryAsDst(AccessBits());
}

bool I_MOV::UseDef(SmallBitSet& used, SmallBitSet& defined) const {
  if (Is({kExg, kExgw})) {
    // In an exchange each operand is read and written, and the return below skips the flags, which
    // exchanges leave unchanged.
    for (int i = 0; i < 2; ++i) Op(i).UseDefAsSrc(used, defined, AccessBits());
    for (int i = 0; i < 2; ++i) Op(i).UseDefAsDst(used, defined, AccessBits());
    return true;
  }
  Op(1).UseDefAsSrc(used, defined, AccessBits());
  Op(0).UseDefAsDst(used, defined, AccessBits());
  // A load between two registers keeps the flags: LD A,XL defines neither Z nor N, while LD A,(X)
  // defines both. MOV is not in the list because it sets none.
  if (Is({kLd, kLdf, kLdw}) && (!Op(0).IsReg() || !Op(1).IsReg())) Insert(defined, {kZ, kN});
  return true;
}

bool I_MISC::HasTargetSideEffect() const {
  if (Is({kHalt, kTrap, kWfe, kWfi})) return true;
  // A NOP may be removed unless it was marked volatile.
  if (opcode_ == kNop) return IsVolatile();
  TaInternalError("I_MISC::HasSideEffect", "Illegal opcode");
}

bool I_MISC::UseDef(SmallBitSet& used, SmallBitSet& defined) const {
  switch (opcode_) {
    case kTrap: used.Insert(TaReg::kSP); [[fallthrough]];
    case kHalt:
    case kWfi: Insert(defined, {kI0, kI1}); return true;
    case kWfe: Insert(used, {kI0, kI1}); return true;
    case kNop: return true;
    default: TaInternalError("I_MISC::UseDef", "Illegal opcode");
  }
}

bool I_RET::UseDef(SmallBitSet& used, SmallBitSet& defined) const {
  used.Insert(TaReg::kSP);
  // IRET restores the condition register from the stack, replacing every flag.
  if (opcode_ == kIret) defined.Insert(TaReg::kCC);
  return true;
}

// The stack counts as memory here: POP A reads it and PUSH A writes it, though the operand is a
// register. The operand's own access is added to that.
bool I_PUSHPOP::ReadsMemory() const { return Is({kPop, kPopw}) || Op(0).ReadsFromMemory(false, AccessBits()); }
bool I_PUSHPOP::WritesMemory() const { return Is({kPush, kPushw}) || Op(0).WritesToMemoryAsDst(AccessBits()); }

bool I_PUSHPOP::UseDef(SmallBitSet& used, SmallBitSet& defined) const {
  used.Insert(TaReg::kSP);
  if (Is({kPush, kPushw}))
    Op(0).UseDefAsSrc(used, defined, AccessBits());
  else
    Op(0).UseDefAsDst(used, defined, AccessBits());
  defined.Insert(TaReg::kSP);
  return true;
}

bool I_SHIFT::UseDef(SmallBitSet& used, SmallBitSet& defined) const {
  Op(0).UseDefAsSrc(used, defined, AccessBits());
  // One-operand shifts are made with an empty second operand. For RLWA and RRWA it is A, which
  // takes part in the rotation and is therefore both read and written.
  Op(1).UseDefAsSrc(used, defined, AccessBits());
  // Rotates through the carry shift the old C in, so they depend on it.
  if (Is({kRlc, kRlcw, kRrc, kRrcw})) used.Insert(kC);
  Op(0).UseDefAsDst(used, defined, AccessBits());
  Op(1).UseDefAsDst(used, defined, AccessBits());
  Insert(defined, {kN, kZ});
  // RLWA and RRWA move whole bytes between A and the index register, and C keeps its value.
  if (!Is({kRlwa, kRrwa})) defined.Insert(kC);
  // The core keeps V through these where a computed V would differ: V is taken as read and
  // changed, so that neither the code setting it before nor a value known for it is trusted
  // across the shift.
  if (Is({kRlc, kRlcw, kSll, kSllw, kSra, kSraw})) {
    used.Insert(kV);
    defined.Insert(kV);
  }
  return true;
}

}  // namespace ta_instr

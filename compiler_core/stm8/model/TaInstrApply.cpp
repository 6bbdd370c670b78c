// What each STM8 instruction computes, in the tracker's value numbers: the results and flags
// it writes into the output context from the values of the input context. A resource the
// instruction defines and this leaves alone stays unknown to the tracker.
#include "compiler_core/stm8/model/TaInstrClasses.h"
#include "compiler_core/stm8/model/TaReg.h"
#include "compiler_core/stm8/model/TaReport.h"

namespace ta_instr {

namespace {

using Vn = EctValueNumberRef;


// These helpers keep the Apply methods short. Apply methods that compute from operands read them
// through an Effect, combine the value numbers and write results and flags back; the boolean
// result tells whether the instruction was modelled.
Vn Const(int64_t value) { return Vn::FromConstant(uint64_t(value)); }
Vn Zero(const Vn& value, uint32_t bits) { return value.LowBitsZero(bits); }
Vn Sign(const Vn& value, uint32_t bits) { return value.SignBit(bits); }
// The carry is taken at a chosen bit width, so one helper serves for C, for H at half the width
// and for the inner carry that V needs.
Vn Carry(int32_t kind, uint32_t bits, const Vn& a, const Vn& b, const Vn& r) { return Vn::Carry(kind, bits, a, b, r); }
// The widening is unsigned: the upper bits are zero, so a byte 0xFF becomes 0x00FF.
Vn Widened(const Vn& value, uint32_t from, uint32_t to) { return value.Cast(to, from, false); }

// The operands of one instruction read and written with its volatile bit.
class Effect {
public:
  Effect(EctInputContext& input, EctOutputContext& output, bool isVolatile)
      : input(input), output(output), volatile_(isVolatile) {}
  Vn Read(const TaOp& op, uint32_t bits) const { return op.ApplyAsSrc(input, output, bits, volatile_); }
  void Write(const TaOp& op, const Vn& value, uint32_t bits) const {
    op.ApplyAsDst(input, output, value, bits, volatile_);
  }
  Vn In(uint32_t reg) const { return input.GetValue(reg); }
  void Set(uint32_t reg, const Vn& value) const { output.SetValue(reg, value); }
  // The width matters: Z looks at the low bits alone, so an 8-bit sum of 0x100 counts as zero.
  void SetZeroSign(const Vn& value, uint32_t bits) const {
    Set(TaReg::kFlagZ, Zero(value, bits));
    Set(TaReg::kFlagN, Sign(value, bits));
  }

  EctInputContext& input;
  EctOutputContext& output;

private:
  bool volatile_;
};

}  // namespace

// Covers the plain moves and the exchanges, which differ in how many operands they write.
bool I_MOV::Apply(EctInputContext& input, EctOutputContext& output) const {
  const Effect e(input, output, VolatileFlag());
  const uint32_t w = AccessBits();
  if (Is({kExg, kExgw})) {
    // Both values are taken before either write; otherwise the second operand could receive what
    // was just put in the first.
    const Vn s = e.Read(Op(0), w), t = e.Read(Op(1), w);
    e.Write(Op(0), t, w);
    e.Write(Op(1), s, w);
    return true;
  }
  const Vn v = e.Read(Op(1), w);
  e.Write(Op(0), v, w);
  // MOV and register-to-register loads leave Z and N as they were, while a load or store with a
  // memory or immediate operand sets them from the moved value.
  if (opcode_ != kMov && (!Op(0).IsReg() || !Op(1).IsReg())) e.SetZeroSign(v, w);
  return true;
}

bool I_PUSHPOP::Apply(EctInputContext& input, EctOutputContext& output) const {
  const Effect e(input, output, VolatileFlag());
  // SP points at the first free byte below the stack; a word lies high byte first, so it
  // occupies SP - 1 and SP when pushed, SP + 1 and SP + 2 when popped.
  Vn sp = Widened(e.In(TaReg::kSP), 16, 24);
  switch (opcode_) {
    case kPop:
    case kPopw: {
      const uint32_t bytes = opcode_ == kPop ? 1 : 2;
      // The load starts at SP + 1 and the pointer then moves up by the same number of bytes.
      e.Write(Op(0), input.Memory(kTaDataSpace)->LoadInd(bytes, sp + Const(1), VolatileFlag()), 8 * bytes);
      sp = sp + Const(bytes);
      break;
    }
    case kPush:
    case kPushw: {
      const uint32_t bytes = opcode_ == kPush ? 1 : 2;
      // With SP = 0x17FF a pushed word is stored at 0x17FE and 0x17FF and SP becomes 0x17FD; a
      // pushed byte goes to 0x17FF itself.
      output.Memory(kTaDataSpace)->StoreInd(bytes, sp - Const(bytes - 1), e.Read(Op(0), 8 * bytes), VolatileFlag());
      sp = sp - Const(bytes);
      break;
    }
    default:
      return false;
  }
  e.Set(TaReg::kSP, sp);
  return true;
}

// Additions, subtractions and compares share one path: compute the result, derive the carry from
// operands and result, then write whatever the opcode changes.
bool I_ADDSUB::Apply(EctInputContext& input, EctOutputContext& output) const {
  const Effect e(input, output, VolatileFlag());
  if (Op(0).IsRegister(TaReg::kSP)) {
    // The byte is added as it is, never sign-extended, and no flag changes.
    const Vn d = e.In(TaReg::kSP), s = Widened(e.Read(Op(1), 8), 8, 16);
    e.Set(TaReg::kSP, opcode_ == kAdd ? d + s : d - s);
    return true;
  }
  const uint32_t w = AccessBits();
  const Vn d = e.Read(Op(0), w), s = e.Read(Op(1), w);
  // Only ADC and SBC bring in the old carry, widened from one bit; the others use zero, so the
  // formulas below stay the same.
  const Vn c = Is({kAdc, kSbc}) ? Widened(e.In(TaReg::kFlagC), 1, w) : Const(0);
  int32_t kind;
  Vn r;
  if (Is({kAdc, kAdd, kAddw})) {
    kind = EctValueConstants::kAdd;
    r = d + s + c;
  } else if (Is({kSbc, kCp, kCpw, kSub, kSubw})) {
    kind = EctValueConstants::kSub;
    r = d - s - c;
  } else {
    TaInternalError("I_ADDSUB::Apply", "bad opcode");
  }
  const Vn carry = Carry(kind, w, d, s, r);
  // Compares set the flags of a subtraction but leave their first operand alone.
  if (!Is({kCp, kCpw})) e.Write(Op(0), r, w);
  // Signed overflow is the carry into the top bit differing from the carry out of it. For 8 bits,
  // 0x7F + 0x01 carries into bit 7 but not out, so V is 1; 0xFF + 0x01 does both, so V is 0.
  e.Set(TaReg::kFlagV, Carry(kind, w - 1, d, s, r) ^ carry);
  // H is the carry out of the lower half: bit 3 for bytes, bit 7 for words.
  if (!Is({kSbc, kSub, kCp, kCpw})) e.Set(TaReg::kFlagH, Carry(kind, w / 2, d, s, r));
  e.SetZeroSign(r, w);
  e.Set(TaReg::kFlagC, carry);
  return true;
}

// A decrement is modelled as adding -1, so one formula gives V for both directions. C is not
// written, unlike in I_ADDSUB.
bool I_INCDEC::Apply(EctInputContext& input, EctOutputContext& output) const {
  const Effect e(input, output, VolatileFlag());
  const uint32_t w = AccessBits();
  Vn k;
  if (Is({kInc, kIncw}))
    k = Const(1);
  else if (Is({kDec, kDecw}))
    k = Const(-1);
  else
    return false;
  const Vn x = e.Read(Op(0), w), r = x + k;
  e.Write(Op(0), r, w);
  const int32_t add = EctValueConstants::kAdd;
  // For a byte, 0x80 plus -1 carries out of bit 7 but not into it, so V is 1.
  e.Set(TaReg::kFlagV, Carry(add, w - 1, x, k, r) ^ Carry(add, w, x, k, r));
  e.SetZeroSign(r, w);
  return true;
}

bool I_LOGIC::Apply(EctInputContext& input, EctOutputContext& output) const {
  const Effect e(input, output, VolatileFlag());
  const Vn x = e.Read(Op(0), 8), y = e.Read(Op(1), 8);
  // AND and BCP share the last alternative; BCP then skips the write and keeps just the flags.
  const Vn r = opcode_ == kOr ? x | y : opcode_ == kXor ? x ^ y : x & y;
  if (opcode_ != kBcp) e.Write(Op(0), r, 8);
  e.SetZeroSign(r, 8);
  return true;
}

bool I_UNARY::Apply(EctInputContext& input, EctOutputContext& output) const {
  const Effect e(input, output, VolatileFlag());
  const uint32_t w = AccessBits();
  const bool clear = Is({kClr, kClrw});
  // A clear does not depend on the old contents, so the operand is not read.
  const Vn x = clear ? Vn() : e.Read(Op(0), w);
  Vn r;
  if (clear)
    r = Const(0);
  else if (Is({kCpl, kCplw}))
    r = ~x;
  else if (Is({kNeg, kNegw}))
    r = x.Negate();
  else
    r = x;
  // The tests compute r = x only for Z and N and write nothing back.
  if (!Is({kTnz, kTnzw})) e.Write(Op(0), r, w);
  e.SetZeroSign(r, w);
  if (Is({kCpl, kCplw})) e.Set(TaReg::kFlagC, Const(1));
  if (Is({kNeg, kNegw})) {
    // Negation overflows for one value alone, the lowest signed one: 0x80 for bytes, 0x8000 for
    // words. C is set for every value except zero.
    e.Set(TaReg::kFlagV, x.LowBits(w) == Const(int64_t(1) << (w - 1)));
    e.Set(TaReg::kFlagC, x.LowBits(w) != Const(0));
  }
  return true;
}

// r is the new value of the first operand and o is what is shifted out. c is what comes in: the
// carry for RLC and RRC, a whole byte for RLWA and RRWA.
bool I_SHIFT::Apply(EctInputContext& input, EctOutputContext& output) const {
  const Effect e(input, output, VolatileFlag());
  const uint32_t w = AccessBits();
  const Vn x = e.Read(Op(0), w);
  Vn c;
  if (Is({kRlwa, kRrwa})) c = Widened(e.Read(Op(1), 8), 8, 16);
  if (Is({kRlc, kRlcw, kRrc, kRrcw})) c = Widened(e.In(TaReg::kFlagC), 1, w);
  const auto shifted = [](const Vn& value, int32_t count, bool left) {
    return left ? value << Const(count) : value >> Const(count);
  };
  Vn r, o;
  switch (opcode_) {
    case kRlc: case kRlcw: r = shifted(x, 1, true) | c, o = shifted(x, int32_t(w) - 1, false); break;
    // With X = 0x1234 and A = 0x56, RLWA gives X = 0x3456 and A = 0x12.
    case kRlwa: r = shifted(x, 8, true) | c, o = shifted(x, 8, false); break;
    case kRrc: case kRrcw: r = shifted(x, 1, false) | shifted(c, int32_t(w) - 1, true), o = x; break;
    // From the same start RRWA gives X = 0x5612 and A = 0x34.
    case kRrwa: r = shifted(x, 8, false) | shifted(c, 8, true), o = x & Const(255); break;
    case kSll: case kSllw: r = shifted(x, 1, true), o = shifted(x, int32_t(w) - 1, false); break;
    case kSra: case kSraw: r = x.Asr(Const(1), w), o = x & Const(1); break;
    case kSrl: case kSrlw: r = shifted(x, 1, false), o = x & Const(1); break;
    default: return false;
  }
  e.Write(Op(0), r, w);
  // The byte rotations put what leaves into their second operand and do not touch C; the one-bit
  // forms have no second operand and put it into C.
  if (!Op(1).IsEmpty())
    e.Write(Op(1), o, 8);
  else
    e.Set(TaReg::kFlagC, o);
  e.SetZeroSign(r, w);
  // V after a shift is left unknown: the core keeps its old V where a computed one would
  // differ, so no value is claimed either way.
  return true;
}

bool I_BIT::Apply(EctInputContext& input, EctOutputContext& output) const {
  const Effect e(input, output, VolatileFlag());
  // The bit number becomes a mask: n = 3 gives m = 0x08. No flag is written for these
  // instructions.
  const Vn x = e.Read(Op(0), 8), n = e.Read(Op(1), 8), m = Const(1) << n;
  Vn r;
  switch (opcode_) {
    case kBset: r = x | m; break;
    case kBres: r = x & ~m; break;
    case kBcpl: r = x ^ m; break;
    // The bit is cleared first, so the OR can put in a carry of either 0 or 1.
    case kBccm: r = (x & ~m) | (Widened(e.In(TaReg::kFlagC), 1, 8) << n); break;
    default: return false;
  }
  e.Write(Op(0), r, 8);
  return true;
}

bool I_FLAGS::Apply(EctInputContext& input, EctOutputContext& output) const {
  const Effect e(input, output, VolatileFlag());
  switch (opcode_) {
    case kCcf: e.Set(TaReg::kFlagC, e.In(TaReg::kFlagC) ^ Const(1)); return true;
    case kRcf: e.Set(TaReg::kFlagC, Const(0)); return true;
    case kScf: e.Set(TaReg::kFlagC, Const(1)); return true;
    case kRvf: e.Set(TaReg::kFlagV, Const(0)); return true;
    case kRim: e.Set(TaReg::kFlagI1, Const(1)), e.Set(TaReg::kFlagI0, Const(0)); return true;
    case kSim: e.Set(TaReg::kFlagI1, Const(1)), e.Set(TaReg::kFlagI0, Const(1)); return true;
    default: return false;
  }
}

bool I_DIVMUL::Apply(EctInputContext& input, EctOutputContext& output) const {
  const Effect e(input, output, VolatileFlag());
  if (opcode_ == kMul) {
    // Only the low byte of the word operand is a factor, yet the product fills the word: 0xFF *
    // 0xFF = 0xFE01 fits in 16 bits.
    const Vn p = Widened(e.Read(Op(0).Low(), 8), 8, 16) * Widened(e.Read(Op(1), 8), 8, 16);
    e.Write(Op(0), p, 16);
    e.Set(TaReg::kFlagC, Const(0));
    e.Set(TaReg::kFlagH, Const(0));
    return true;
  }
  if (!Is({kDiv, kDivw})) return false;
  const uint32_t divisorBits = opcode_ == kDiv ? 8 : 16;
  const Vn n = e.Read(Op(0), 16), d = e.Read(Op(1), divisorBits);
  if (d.IsConstantEqual(0)) {
    e.Set(TaReg::kFlagC, Const(1));
    // DIV by zero leaves its operands as they were. Writing the old values back keeps them known
    // to the tracker; for DIVW both are marked unknown.
    const bool keep = opcode_ == kDiv;
    e.Write(Op(0), keep ? n : Vn::MakeUnknown(16), 16);
    e.Write(Op(1), keep ? d : Vn::MakeUnknown(16), divisorBits);
    return true;
  }
  e.Set(TaReg::kFlagC, Const(0));
  // Quotient and remainder are both formed from the values read earlier, before the writes replace
  // dividend and divisor.
  const Vn divisor = Widened(d, divisorBits, 16), q = n / divisor, r = n % divisor;
  e.Write(Op(0), q, 16);
  e.Write(Op(1), r, divisorBits);
  e.Set(TaReg::kFlagZ, Zero(q, 16));
  for (uint32_t flag : {TaReg::kFlagH, TaReg::kFlagV, TaReg::kFlagN}) e.Set(flag, Const(0));
  return true;
}

bool I_SWAP::Apply(EctInputContext& input, EctOutputContext& output) const {
  const Effect e(input, output, VolatileFlag());
  const uint32_t w = AccessBits(), k = w / 2;
  // Each half moves into the other's place: 0x3A becomes 0xA3. Bits shifted above the width are
  // not part of the result.
  const Vn x = e.Read(Op(0), w), r = (x >> Const(k)) | (x << Const(k));
  e.Write(Op(0), r, w);
  e.SetZeroSign(r, w);
  return true;
}

bool I_MISC::Apply(EctInputContext& input, EctOutputContext& output) const {
  const Effect e(input, output, VolatileFlag());
  switch (opcode_) {
    case kHalt:
    case kWfi: e.Set(TaReg::kFlagI0, Const(0)), e.Set(TaReg::kFlagI1, Const(1)); return true;
    case kTrap: e.Set(TaReg::kFlagI0, Const(1)), e.Set(TaReg::kFlagI1, Const(1)); return true;
    // Nothing is written, but true is still returned: having no effect counts as modelled.
    case kNop:
    case kWfe: return true;
    default: TaInternalError("I_MISC::Apply", "Illegal opcode");
  }
}

// The callee may read and change memory that others can reach, so aliased memory counts as used
// and then redefined. No register value is written here.
bool I_CALL::Apply(EctInputContext&, EctOutputContext& output) const {
  EctMemoryInterface* memory = output.Memory(kTaDataSpace);
  memory->UseAliasedMemory();
  memory->DefAliasedMemory();
  return true;
}

}  // namespace ta_instr

// The STM8 peephole rules, offered each instruction node from the end of every block
// backwards. A rule that would change a flag or register value applies only where the
// tracker says nothing reads that value afterwards.
#include "compiler_core/stm8/tracker/TaPeephole.h"

#include "compiler_core/lowlevel/ect/tracker/EctBasicBlock.h"
#include "compiler_core/lowlevel/ect/tracker/EctContextPair.h"
#include "compiler_core/lowlevel/ect/tracker/EctRules.h"
#include "compiler_core/lowlevel/ect/tracker/EctTracker.h"
#include "compiler_core/lowlevel/ect/tracker/EctTransform.h"
#include "compiler_core/stm8/emit/TaInstrFactory.h"
#include "compiler_core/stm8/emit/TaTransceiver.h"
#include "compiler_core/stm8/model/TaInstr.h"
#include "compiler_core/stm8/model/TaReg.h"
#include "compiler_core/stm8/passes/TaRounds.h"
#include "compiler_core/util/FatalGeneralError.h"

#include <initializer_list>

namespace ta_peephole {

SmallBitSet Flags(std::initializer_list<uint32_t> flags) {
  SmallBitSet set;
  for (uint32_t flag : flags) set.Insert(flag);
  return set;
}

const SmallBitSet& ZeroAndNegative() {
  static const SmallBitSet set = Flags({TaReg::kFlagZ, TaReg::kFlagN});
  return set;
}
const SmallBitSet& CarryAndHalf() {
  static const SmallBitSet set = Flags({TaReg::kFlagC, TaReg::kFlagH});
  return set;
}
const SmallBitSet& CarryHalfOverflow() {
  static const SmallBitSet set = Flags({TaReg::kFlagC, TaReg::kFlagH, TaReg::kFlagV});
  return set;
}
const SmallBitSet& ArithmeticFlags() {
  static const SmallBitSet set =
      Flags({TaReg::kFlagC, TaReg::kFlagZ, TaReg::kFlagN, TaReg::kFlagH, TaReg::kFlagV});
  return set;
}

// The constant of an immediate operand as an unsigned value of `bits`, when it is one that
// fits the width either way (signed or unsigned).
bool ImmediateAt(const TaOp& operand, uint32_t bits, uint64_t& value) {
  const int64_t low = -(int64_t(1) << (bits - 1));
  const int64_t high = (int64_t(1) << bits) - 1;
  if (!operand.IsImm() || !operand.IsImmInRange(low, high)) return false;
  value = operand.Value(false).GetValue64(bits, false);
  return true;
}

bool IsImmediateZero(const TaOp& operand, uint32_t bits) {
  uint64_t value = 0;
  return ImmediateAt(operand, bits, value) && value == 0;
}

using Maker1 = TaInstr* (*)(const TaOp&);
using Maker2 = TaInstr* (*)(const TaOp&, const TaOp&);

// The replacement of `old` made by the factory's maker, with the old instruction's flags, or
// null when the operands have no encoding with the new mnemonic. The leaking sink keeps the
// maker from placing it: the tracker puts it in the old one's node.
TaInstr* Replacement(const TaInstr& old, int32_t opcode, Maker1 maker, const TaOp& first) {
  if (!TaInstr::SizeOf(opcode, first)) return nullptr;
  TaTransceiver::Leaking leaking;
  const TaTransceiver::Scope scope(&leaking);
  TaInstr* made = maker(first);
  made->CopyFlags(old);
  return made;
}

TaInstr* Replacement(const TaInstr& old, int32_t opcode, Maker2 maker, const TaOp& first, const TaOp& second) {
  if (!TaInstr::SizeOf(opcode, first, second)) return nullptr;
  TaTransceiver::Leaking leaking;
  const TaTransceiver::Scope scope(&leaking);
  TaInstr* made = maker(first, second);
  made->CopyFlags(old);
  return made;
}

const TaInstr& InstructionOf(const EctBlockNode& node) { return *static_cast<const TaInstr*>(node.Instruction()); }

class LightTransform final : public EctTransform {
public:
  explicit LightTransform(EctTracker& tracker) : EctTransform(tracker, 0) {}

  EbkInstruction* Transform(EctBlockNode& node, EctContextPair& pair) override {
    auto* own = static_cast<TaInstr*>(node.Instruction());
    if (!own) return node.Instruction();
    const TaInstr& instruction = *own;
    TaInstr* result = own;
    bool removed = false;
    switch (instruction.GetOpcode()) {
      case kLd: result = LoadOfZero(instruction, 8, kClr, &TaInstrFactory::CLR); break;
      case kLdw: result = LoadOfZero(instruction, 16, kClrw, &TaInstrFactory::CLRW); break;
      case kAnd: result = AndRules(instruction, pair); break;
      case kMov: result = MoveOfZero(instruction, pair); break;
      case kAdd:
      case kSub:
      case kAddw:
      case kSubw: result = AddRules(node, instruction, pair, removed); break;
      case kRlwa:
      case kRrwa: result = RotatePair(node, instruction, pair, removed); break;
      case kExgw: result = ExchangePair(node, instruction, pair, removed); break;
      default: break;
    }
    if (removed) return nullptr;
    return result ? result : own;
  }

private:
  // Rule results: the new instruction, or null for "no change" (with `removed` for removal).
  static TaInstr* LoadOfZero(const TaInstr& instruction, uint32_t bits, int32_t clear, Maker1 maker) {
    if (!IsImmediateZero(instruction.Operand1(), bits)) return nullptr;
    return Replacement(instruction, clear, maker, instruction.Operand0());
  }

  static TaInstr* AndRules(const TaInstr& instruction, EctContextPair& pair) {
    const TaOp& src = instruction.Operand1();
    if (IsImmediateZero(src, 8)) return Replacement(instruction, kClr, &TaInstrFactory::CLR, instruction.Operand0());
    // Only the flags are read afterwards: the test without the write.
    if (!instruction.Operand0().IsRegister(TaReg::kA) || !pair.Output().IsDead(TaReg::kA)) return nullptr;
    return Replacement(instruction, kBcp, &TaInstrFactory::BCP, instruction.Operand0(), src);
  }

  static TaInstr* MoveOfZero(const TaInstr& instruction, EctContextPair& pair) {
    TaOp dst = instruction.Operand0();
    if (!IsImmediateZero(instruction.Operand1(), 8)) return nullptr;
    // CLR of memory may read the byte before it writes it; a device register is left as it is.
    if (dst.IsVolatile() || instruction.IsVolatile()) return nullptr;
    if (!pair.Output().AreAllDead(ZeroAndNegative())) return nullptr;
    if (dst.IsInd()) dst = dst.SetSizeInBits(8);
    return Replacement(instruction, kClr, &TaInstrFactory::CLR, dst);
  }

  TaInstr* AddRules(EctBlockNode& node, const TaInstr& instruction, EctContextPair& pair, bool& removed) const {
    const TaOp& dst = instruction.Operand0();
    // SP moves without touching the flags, and carries the frame's records.
    if (dst.IsRegister(TaReg::kSP)) return nullptr;
    const int32_t opcode = instruction.GetOpcode();
    const bool word = opcode == kAddw || opcode == kSubw;
    const uint32_t bits = word ? 16 : 8;
    uint64_t value = 0;
    if (!ImmediateAt(instruction.Operand1(), bits, value)) return nullptr;
    const uint64_t allOnes = (uint64_t(1) << bits) - 1;
    if (value == 0) {
      if (pair.Output().AreAllDead(ArithmeticFlags())) {
        removed = Removable(node);
        return nullptr;
      }
      if (!pair.Output().AreAllDead(CarryHalfOverflow())) return nullptr;
      return word ? Replacement(instruction, kTnzw, &TaInstrFactory::TNZW, dst)
                  : Replacement(instruction, kTnz, &TaInstrFactory::TNZ, dst);
    }
    if (value != 1 && value != allOnes) return nullptr;
    if (!pair.Output().AreAllDead(CarryAndHalf())) return nullptr;
    const bool up = (value == 1) == (opcode == kAdd || opcode == kAddw);
    if (word)
      return up ? Replacement(instruction, kIncw, &TaInstrFactory::INCW, dst)
                : Replacement(instruction, kDecw, &TaInstrFactory::DECW, dst);
    return up ? Replacement(instruction, kInc, &TaInstrFactory::INC, dst)
              : Replacement(instruction, kDec, &TaInstrFactory::DEC, dst);
  }

  // Two rotates of the same registers, the second the only reader of what the first wrote.
  TaInstr* RotatePair(EctBlockNode& node, const TaInstr& instruction, EctContextPair& pair, bool& removed) const {
    EctBlockNode* partner = Partner(node, instruction, pair);
    if (!partner) return nullptr;
    const TaInstr& second = InstructionOf(*partner);
    if (!second.HasOpcode(kRlwa) && !second.HasOpcode(kRrwa)) return nullptr;
    if (!pair.Output().AreAllDead(ZeroAndNegative()) || !FlagsDeadAfter(*partner, ZeroAndNegative())) return nullptr;
    if (second.GetOpcode() != instruction.GetOpcode()) {
      if (!Removable(node)) return nullptr;
      Tracker().RemoveNode(*partner);
      removed = true;
      return nullptr;
    }
    // Twice one way is once the other: A:X is a 24-bit value turned by 8 bits a time.
    TaInstr* once = instruction.HasOpcode(kRlwa)
                        ? Replacement(instruction, kRrwa, &TaInstrFactory::RRWA, instruction.Operand0(),
                                      instruction.Operand1())
                        : Replacement(instruction, kRlwa, &TaInstrFactory::RLWA, instruction.Operand0(),
                                      instruction.Operand1());
    if (once) Tracker().RemoveNode(*partner);
    return once;
  }

  // EXGW twice gives every register back; EXGW changes no flag.
  TaInstr* ExchangePair(EctBlockNode& node, const TaInstr& instruction, EctContextPair& pair, bool& removed) const {
    EctBlockNode* partner = Partner(node, instruction, pair);
    if (!partner || !InstructionOf(*partner).HasOpcode(kExgw) || !Removable(node)) return nullptr;
    Tracker().RemoveNode(*partner);
    removed = true;
    return nullptr;
  }

  // The node that alone reads next both registers the instruction wrote, on the same two
  // registers, reading them from this node only; null when there is none.
  EctBlockNode* Partner(EctBlockNode& node, const TaInstr& instruction, EctContextPair& pair) const {
    const TaOp& first = instruction.Operand0();
    const TaOp& second = instruction.Operand1();
    if (!first.IsReg() || !second.IsReg()) return nullptr;
    const uint32_t r0 = first.RegisterIndex();
    const uint32_t r1 = second.RegisterIndex();
    EctBlockNode* user0 = nullptr;
    EctBlockNode* user1 = nullptr;
    if (!pair.HasUniqueNextUser(r0, user0) || !pair.HasUniqueNextUser(r1, user1) || user0 != user1) return nullptr;
    if (!user0->IsInstruction() || !user0->DataFlow() || !Removable(*user0)) return nullptr;
    const TaInstr& partner = InstructionOf(*user0);
    if (!(partner.Operand0() == first) || !(partner.Operand1() == second)) return nullptr;
    EctContextPair at(*Tracker().DataFlow(), *user0->DataFlow());
    return DefinedOnlyBy(at, r0, node) && DefinedOnlyBy(at, r1, node) ? user0 : nullptr;
  }

  // Whether every byte of the register reaches the pair's node from `definer` alone (the
  // tracker names one definer for a register pair, that of its high byte).
  bool DefinedOnlyBy(EctContextPair& at, uint32_t reg, const EctBlockNode& definer) const {
    SmallBitSet bytes;
    bytes.Insert(reg);
    Tracker().ResourceRules().ExpandVirtuals(bytes);
    for (uint32_t byte : bytes) {
      EctBlockNode* found = nullptr;
      if (!at.HasUniqueDefiner(byte, found) || found != &definer) return false;
    }
    return true;
  }

  bool FlagsDeadAfter(EctBlockNode& node, const SmallBitSet& flags) const {
    EctContextPair pair(*Tracker().DataFlow(), *node.DataFlow());
    return pair.Output().AreAllDead(flags);
  }

  // A node whose removal loses nothing but its register effects.
  bool Removable(const EctBlockNode& node) const { return !InstrRules().HasSideEffect(node); }
};

}  // namespace ta_peephole

bool TaPeephole::Light(EctTracker& tracker) {
  if (tracker.Complexity() < 3) FatalGeneralError("TaPeephole::Light: less than dead code analysis.");
  ta_peephole::LightTransform transform(tracker);
  int changingPasses = 0;
  TaRepeatRounds("STM8 peephole passes: 16 rounds, stopped", [&] {
    if (!transform.RunBackward()) return false;
    ++changingPasses;
    return true;
  });
  return changingPasses >= 2;
}

bool TaPeephole::Heavy(EctTracker& tracker) {
  if (tracker.Complexity() < 4) FatalGeneralError("TaPeephole::Heavy: less than value number analysis.");
  return false;
}

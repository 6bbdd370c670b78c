// The constant load, the stack adjustment and the division workaround, and the expansion of
// a pseudo instruction of the kinds a pass asks for.
#include "compiler_core/stm8/emit/TaConstantGenerators.h"
#include "compiler_core/stm8/emit/TaInstrFactory.h"
#include "compiler_core/stm8/emit/TaPseudo.h"
#include "compiler_core/stm8/emit/TaPseudoCopy.h"
#include "compiler_core/stm8/emit/TaPseudoFlags.h"
#include "compiler_core/stm8/emit/TaTransceiver.h"
#include "compiler_core/stm8/model/TaInstr.h"
#include "compiler_core/stm8/model/TaReg.h"

#include <algorithm>

namespace {

// The cheapest sequence the constant generators find; they may use A and X when allowed.
class P_LOAD_CONST final : public TaPseudoCopy {
public:
  P_LOAD_CONST(const char* name, bool scratchA, bool scratchX) : name_(name), scratchA_(scratchA), scratchX_(scratchX) {}

  std::string Name() const override { return name_; }
  bool IsKind(uint32_t mask) const override { return mask & TaPseudo::kLoadConstant; }
  void Expand(const TaInstr& instruction, EbkTransceiver& sink) const override {
    const TaTransceiver::Scope scope(&sink);
    const TaOp dst = instruction.Operand0();
    const uint32_t bits = dst.SizeInBits();
    const uint64_t value = instruction.Operand1().Value(false).GetValue64(bits, false);
    TaGenerateConstant(dst, uint32_t(value), uint32_t(value >> 32), bits, scratchA_, scratchX_);
  }
  // Which flags the sequence sets depends on the constant. A and X, where the generators may
  // use them, are given up by the code that asked.
  bool UseDef(const TaInstr& instruction, SmallBitSet& used, SmallBitSet& defined) const override {
    UseDefOfCopy(instruction, used, defined);
    TaPseudoFlagsOfExpansion(instruction, used, defined);
    if (scratchA_) defined.Insert(TaReg::kA);
    if (scratchX_) defined.Insert(TaReg::kX);
    return true;
  }
  bool ReadsMemory(const TaInstr& instruction) const override {
    return instruction.Operand1().ReadsFromMemory() || instruction.Operand0().ReadsFromMemory(true);
  }
  bool WritesMemory(const TaInstr& instruction) const override { return instruction.Operand0().WritesToMemoryAsDst(); }

private:
  const char* name_;
  bool scratchA_;
  bool scratchX_;
};

// ADD or SUB SP in steps of at most 255 bytes, each with its own call-frame record; a NOP
// for no move at all.
class P_ADJUST_SP final : public TaPseudo::Base {
public:
  std::string Name() const override { return "P_ADJUST_SP"; }
  bool IsKind(uint32_t mask) const override { return mask & TaPseudo::kAdjustSp; }
  void Expand(const TaInstr& instruction, EbkTransceiver& sink) const override {
    const TaTransceiver::Scope scope(&sink);
    const TaOp sp = instruction.Operand0();
    const int32_t n = int32_t(uint32_t(instruction.Operand1().Value(false).GetValue64(32, false)));
    if (n == 0) return void(TaInstrFactory::NOP());
    for (int64_t left = n < 0 ? -int64_t(n) : n; left > 0;) {
      const int64_t chunk = std::min<int64_t>(left, 255);
      const TaOp amount = TaOp::MakeImm(8, chunk);
      if (n < 0)
        TaInstrFactory::SUB(sp, amount, true);
      else
        TaInstrFactory::ADD(sp, amount, true);
      left -= chunk;
    }
  }
  bool UseDef(const TaInstr& instruction, SmallBitSet& used, SmallBitSet& defined) const override {
    instruction.Operand0().UseDefAsSrc(used, defined);
    instruction.Operand1().UseDefAsSrc(used, defined);
    instruction.Operand0().UseDefAsDst(used, defined);
    return true;
  }
  bool Apply(const TaInstr& instruction, EctInputContext& input, EctOutputContext& output) const override {
    const TaOp sp = instruction.Operand0();
    const bool isVolatile = instruction.IsVolatile();
    const EctValueNumberRef sum =
        sp.ApplyAsSrc(input, output, 16, isVolatile) + instruction.Operand1().ApplyAsSrc(input, output, 16, isVolatile);
    sp.ApplyAsDst(input, output, sum.LowBits(16), 16, isVolatile);
    return true;
  }
};

// Clears CC bit 6 through A, which it destroys; the stack is where it was.
class P_DIV_WORKAROUND final : public TaPseudo::Base {
public:
  std::string Name() const override { return "P_DIV_WORKAROUND"; }
  bool IsKind(uint32_t mask) const override { return mask & TaPseudo::kDivWorkaround; }
  void Expand(const TaInstr&, EbkTransceiver& sink) const override {
    const TaTransceiver::Scope scope(&sink);
    const TaOp a = TaOp::MakeRealRegister(TaReg::kA), cc = TaOp::MakeRealRegister(TaReg::kCC);
    TaInstrFactory::PUSH(cc, true);
    TaInstrFactory::POP(a, true);
    TaInstrFactory::AND(a, TaOp::MakeImm(8, kKeptBits));
    TaInstrFactory::PUSH(a, true);
    TaInstrFactory::POP(cc, true);
  }
  bool UseDef(const TaInstr&, SmallBitSet& used, SmallBitSet& defined) const override {
    used.Insert(TaReg::kCC);
    defined.Insert(TaReg::kA);
    defined.Insert(TaReg::kCC);
    return true;
  }
  bool Apply(const TaInstr&, EctInputContext& input, EctOutputContext& output) const override {
    output.SetValue(TaReg::kCC, input.GetValue(TaReg::kCC) & EctValueNumberRef::FromConstant(kKeptBits));
    return true;
  }
  bool HasSideEffect(const TaInstr&) const override { return true; }

private:
  static constexpr int32_t kKeptBits = 0xBF;
};

}  // namespace

namespace TaPseudo {

const Base& LoadConstant(bool scratchA, bool scratchX) {
  static const P_LOAD_CONST variants[2][2] = {{{"P_LDC", false, false}, {"P_LDC_X", false, true}},
                                              {{"P_LDC_A", true, false}, {"P_LDC_AX", true, true}}};
  return variants[scratchA][scratchX];
}

const Base& AdjustSp() {
  static const P_ADJUST_SP adjust;
  return adjust;
}

const Base& DivWorkaround() {
  static const P_DIV_WORKAROUND workaround;
  return workaround;
}

bool ExpandPseudo(const TaInstr& instruction, EbkTransceiver& sink, uint32_t mask) {
  if (!instruction.IsPseudo() || !instruction.Pseudo()->IsKind(mask)) return false;
  instruction.Pseudo()->Expand(instruction, sink);
  return true;
}

}  // namespace TaPseudo

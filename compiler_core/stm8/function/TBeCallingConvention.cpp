// The convention's one object: arguments take the first register of their width's order
// whose bytes are all free; results come back by size; the scratch set follows the kind of
// function.
#include "compiler_core/stm8/function/TBeCallingConvention.h"

#include "compiler_core/parser/tqf_specific/objects/PaType.h"
#include "compiler_core/stm8/data/TcType.h"
#include "compiler_core/util/FatalGeneralError.h"

namespace {

class Base final : public TBeCallingConvention {
public:
  bool HiddenResultArgumentLast(PaType*) const override { return true; }
  bool HiddenResultFlag(PaType*, PaSymbol*) const override { return false; }
  void AssignArguments(PaType* functionType, BeArgumentLayout& layout) override;
  TaReg ResultRegister(PaType* functionType) const override;
  SmallBitSet ScratchRegisters(PaType* functionType) const override;
};

}  // namespace

const std::vector<TaReg>& TBeCallingConvention::AllocOrder(uint32_t bits) {
  static const std::vector<TaReg> bytes = {TaReg::kA,      TaReg::kB0,     TaReg::kB0 + 1, TaReg::kB0 + 2, TaReg::kB0 + 3,
                                           TaReg::kB0 + 4, TaReg::kB0 + 5, TaReg::kB0 + 6, TaReg::kB0 + 7};
  static const std::vector<TaReg> words = {TaReg::kX,      TaReg::kY,      TaReg::kW0,
                                           TaReg::kW0 + 1, TaReg::kW0 + 2, TaReg::kW0 + 3};
  static const std::vector<TaReg> triples = {TaReg::kE0, TaReg::kE0 + 1};
  static const std::vector<TaReg> longs = {TaReg::kL0, TaReg::kL0 + 1};
  switch (bits) {
    case 8: return bytes;
    case 16: return words;
    case 24: return triples;
    case 32: return longs;
    default: FatalGeneralError("`anonymous-namespace'::Base::AllocOrder: Bad argument size.");
  }
}

namespace {

bool CanTravelInRegister(TcType::Number code) {
  const TcType::Entry& info = TcType::Info(code);
  return info.isInteger || info.isBool || info.isFloat || info.isPointer;
}

SmallBitSet Leaves(TaReg reg) {
  SmallBitSet set;
  set.Insert(reg.Number());
  TaReg::ReduceToLeaves(set);
  return set;
}

void Base::AssignArguments(PaType*, BeArgumentLayout& layout) {
  SmallBitSet taken;
  for (uint32_t i = 0; i < layout.Count(); ++i) {
    BeFunctionArgument& argument = layout.Argument(i);
    const TcType::Number code = argument.Type()->Parst();
    // Aggregates stay in their stack places and take no register from later arguments.
    if (!CanTravelInRegister(code)) continue;
    for (TaReg reg : AllocOrder(uint32_t(TcType::BitSize(code)))) {
      const SmallBitSet leaves = Leaves(reg);
      if (!leaves.Disjoint(taken)) continue;
      argument.SetRegister(reg.CgNumber());
      taken.UnionWith(leaves);
      break;
    }
  }
}

TaReg Base::ResultRegister(PaType* functionType) const {
  PaDataType* data = functionType->ReturnType()->AsData();
  PaScalarType* scalar = data ? data->AsScalar() : nullptr;
  if (!scalar) return TaReg();
  switch (scalar->Size()) {
    case 1: return TaReg::kA;
    case 2: return TaReg::kX;
    case 3: return TaReg::kE0;
    case 4: return TaReg::kL0;
    default: return TaReg();
  }
}

SmallBitSet Base::ScratchRegisters(PaType* functionType) const {
  return ScratchSet(functionType->IsInterrupt(), functionType->IsTask());
}

}  // namespace

TBeCallingConvention& TBeCallingConvention::For(PaType*) {
  static Base convention;
  return convention;
}

SmallBitSet TBeCallingConvention::ScratchSet(bool interrupt, bool task) {
  SmallBitSet set;
  if (task && !interrupt) {
    set.Fill(TaReg::kCount);
  } else {
    for (uint32_t reg : {TaReg::kA, TaReg::kX, TaReg::kY, TaReg::kCC}) set.Insert(reg);
    // An interrupt function saves every virtual register it uses.
    if (!interrupt)
      for (uint32_t reg = TaReg::kB0; reg < TaReg::kB0 + 8; ++reg) set.Insert(reg);
  }
  TaReg::ReduceToLeaves(set);
  return set;
}

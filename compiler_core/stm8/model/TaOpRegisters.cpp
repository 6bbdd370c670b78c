// The register operands, real and virtual, and the frame-pointer placeholder.
#include "compiler_core/stm8/model/TaOpKinds.h"

#include "compiler_core/stm8/model/TaOutput.h"
#include "compiler_core/stm8/model/TaReg.h"
#include "compiler_core/stm8/model/TaReport.h"

#include "compiler_core/util/FatalGeneralError.h"

namespace {

[[noreturn]] void UsingFp(const char* where) { FatalGeneralErrorF("TaOp::Impl::Fp::%s: using FP as operand", where); }

}  // namespace

template <class Kind>
void TaRegisterOperand<Kind>::UseDef(SmallBitSet& used, SmallBitSet& defined, bool asDestination) const {
  (asDestination ? defined : used).Insert(number_);
}

template <class Kind>
EctValueNumberRef TaRegisterOperand<Kind>::ApplyAsSrc(EctInputContext& input, EctOutputContext&, uint32_t,
                                                      bool) const {
  return input.GetValue(number_);
}

template <class Kind>
void TaRegisterOperand<Kind>::ApplyAsDst(EctInputContext&, EctOutputContext& output, const EctValueNumberRef& value,
                                         uint32_t, bool) const {
  output.SetValue(number_, value);
}

template <class Kind>
TaOp TaRegisterOperand<Kind>::Low() const {
  return Kind::Make(TaReg(number_).Low().Number());
}

template <class Kind>
TaOp TaRegisterOperand<Kind>::High() const {
  return Kind::Make(TaReg(number_).High().Number());
}

template <class Kind>
TaOp TaRegisterOperand<Kind>::Parent() const {
  return Kind::Make(TaReg(number_).Parent().Number());
}

template <class Kind>
TaOp TaRegisterOperand<Kind>::ReplaceRegister(uint32_t newRegister, uint32_t oldRegister) const {
  if (number_ != oldRegister || newRegister == oldRegister) return TaOp(this);
  return TaOp::FromRegisterIndex(newRegister);
}

template <class Kind>
uint32_t TaRegisterOperand<Kind>::SizeInBits() const {
  return TaReg(number_).SizeInBits();
}

template class TaRegisterOperand<TaOp::Impl::Reg>;
template class TaRegisterOperand<TaOp::Impl::VReg>;

std::string TaOp::Impl::Reg::ToText() const { return TaReg(number_).Name(); }

std::string TaOp::Impl::VReg::ToText() const {
  const std::string name = TaReg(number_).Name();
  // The register's bytes are the module's label of that name; a label of another spelling
  // would assemble to other memory.
  if (TaOutput* output = TaOutput::Connected(); output && output->ModuleLabelName(name) != name)
    FatalGeneralError("TaOp::Impl::VReg::ToText: name mismatch.");
  return "S:" + name;
}

std::string TaOp::Impl::Fp::ToText() const { FatalGeneralError("TaOp::Impl::Fp::ToText: using FP as operand"); }
void TaOp::Impl::Fp::UseDef(SmallBitSet&, SmallBitSet&, bool) const { UsingFp("UseDef"); }
bool TaOp::Impl::Fp::ReadsFromMemory(bool) const { UsingFp("ReadsFromMemory"); }
bool TaOp::Impl::Fp::WritesToMemoryAsDst() const { UsingFp("WritesToMemoryAsDst"); }
EctValueNumberRef TaOp::Impl::Fp::ApplyAsSrc(EctInputContext&, EctOutputContext&, uint32_t, bool) const {
  UsingFp("ApplyAsSrc");
}
void TaOp::Impl::Fp::ApplyAsDst(EctInputContext&, EctOutputContext&, const EctValueNumberRef&, uint32_t, bool) const {
  UsingFp("ApplyAsDst");
}

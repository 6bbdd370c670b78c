// The register operands, real and virtual, and the frame-pointer placeholder.
#include "compiler_core/stm8/model/TaOpKinds.h"

#include "compiler_core/stm8/model/TaOutput.h"
#include "compiler_core/stm8/model/TaReg.h"
#include "compiler_core/stm8/model/TaReport.h"

#include "compiler_core/util/FatalGeneralError.h"

namespace {

void UseDefRegister(uint32_t number, SmallBitSet& used, SmallBitSet& defined, bool asDestination) {
  (asDestination ? defined : used).Insert(number);
}

TaOp Replaced(const TaOp::Impl& self, uint32_t number, uint32_t newRegister, uint32_t oldRegister) {
  if (number != oldRegister || newRegister == oldRegister) return TaOp(&self);
  return TaOp::FromRegisterIndex(newRegister);
}

[[noreturn]] void UsingFp(const char* where) { FatalGeneralErrorF("TaOp::Impl::Fp::%s: using FP as operand", where); }

}  // namespace

std::string TaOp::Impl::Reg::ToText() const { return TaReg(number_).Name(); }

void TaOp::Impl::Reg::UseDef(SmallBitSet& used, SmallBitSet& defined, bool asDestination) const {
  UseDefRegister(number_, used, defined, asDestination);
}

EctValueNumberRef TaOp::Impl::Reg::ApplyAsSrc(EctInputContext& input, EctOutputContext&, uint32_t, bool) const {
  return input.GetValue(number_);
}

void TaOp::Impl::Reg::ApplyAsDst(EctInputContext&, EctOutputContext& output, const EctValueNumberRef& value, uint32_t,
                                 bool) const {
  output.SetValue(number_, value);
}

TaOp TaOp::Impl::Reg::Low() const { return MakeRealRegister(TaReg(number_).Low().Number()); }
TaOp TaOp::Impl::Reg::High() const { return MakeRealRegister(TaReg(number_).High().Number()); }
TaOp TaOp::Impl::Reg::Parent() const { return MakeRealRegister(TaReg(number_).Parent().Number()); }

TaOp TaOp::Impl::Reg::ReplaceRegister(uint32_t newRegister, uint32_t oldRegister) const {
  return Replaced(*this, number_, newRegister, oldRegister);
}

uint32_t TaOp::Impl::Reg::SizeInBits() const { return TaReg(number_).SizeInBits(); }

std::string TaOp::Impl::VReg::ToText() const {
  const std::string name = TaReg(number_).Name();
  // The register's bytes are the module's label of that name; a label of another spelling
  // would assemble to other memory.
  if (TaOutput* output = TaOutput::Connected(); output && output->ModuleLabelName(name) != name)
    FatalGeneralError("TaOp::Impl::VReg::ToText: name mismatch.");
  return "S:" + name;
}

void TaOp::Impl::VReg::UseDef(SmallBitSet& used, SmallBitSet& defined, bool asDestination) const {
  UseDefRegister(number_, used, defined, asDestination);
}

EctValueNumberRef TaOp::Impl::VReg::ApplyAsSrc(EctInputContext& input, EctOutputContext&, uint32_t, bool) const {
  return input.GetValue(number_);
}

void TaOp::Impl::VReg::ApplyAsDst(EctInputContext&, EctOutputContext& output, const EctValueNumberRef& value,
                                  uint32_t, bool) const {
  output.SetValue(number_, value);
}

TaOp TaOp::Impl::VReg::Low() const { return MakeVirtualRegister(TaReg(number_).Low().Number()); }
TaOp TaOp::Impl::VReg::High() const { return MakeVirtualRegister(TaReg(number_).High().Number()); }
TaOp TaOp::Impl::VReg::Parent() const { return MakeVirtualRegister(TaReg(number_).Parent().Number()); }

TaOp TaOp::Impl::VReg::ReplaceRegister(uint32_t newRegister, uint32_t oldRegister) const {
  return Replaced(*this, number_, newRegister, oldRegister);
}

uint32_t TaOp::Impl::VReg::SizeInBits() const { return TaReg(number_).SizeInBits(); }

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

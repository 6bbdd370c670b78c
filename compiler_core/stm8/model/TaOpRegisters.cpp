// The register operands, real and virtual, and the frame-pointer placeholder.
#include "compiler_core/stm8/model/TaOpKinds.h"

#include "compiler_core/stm8/model/TaOutput.h"
#include "compiler_core/stm8/model/TaReg.h"
#include "compiler_core/stm8/model/TaReport.h"

#include "compiler_core/util/FatalGeneralError.h"

#include <type_traits>

namespace {

[[noreturn]] void UsingFp(const char* where) { FatalGeneralErrorF("TaOp::Impl::Fp::%s: using FP as operand", where); }

constexpr uint32_t kVirtualBytes = 16;  // ?b0 .. ?b15 at 0x00 .. 0x0F; RAM goes on from 0x10

// The address of a virtual register: that of its most significant byte.
uint32_t VirtualAddress(uint32_t reg) {
  TaReg first(reg);
  while (first.SizeInBits() > 8) first = first.High();
  return first.Number() - TaReg::kB0;
}

// An access to a virtual register at another width than its own, as LDW S:?b0,Y or a 24-bit
// pointer at ?w0, touches the bytes at its address, most significant first; bytes past the
// virtual registers are RAM.
EctValueNumberRef LoadVirtualBytes(EctInputContext& input, uint32_t reg, uint32_t bits) {
  const uint32_t address = VirtualAddress(reg), bytes = (bits + 7) / 8;
  EctValueNumberRef value = EctValueNumberRef::FromConstant(uint64_t(0)).Cast(bits, 64, false);
  for (uint32_t i = 0; i < bytes; ++i) {
    const uint32_t at = address + i;
    const EctValueNumberRef byte =
        at < kVirtualBytes ? input.GetValue(TaReg::kB0 + at)
                           : input.Memory(kTaDataSpace)->LoadInd(1, EctValueNumberRef::FromConstant(uint64_t(at)), false);
    value = value | (byte.Cast(bits, 8, false) << EctValueNumberRef::FromConstant(uint64_t(8 * (bytes - 1 - i))));
  }
  return value;
}

void StoreVirtualBytes(EctOutputContext& output, uint32_t reg, const EctValueNumberRef& value, uint32_t bits) {
  const uint32_t address = VirtualAddress(reg), bytes = (bits + 7) / 8;
  for (uint32_t i = 0; i < bytes; ++i) {
    const uint32_t at = address + i;
    const EctValueNumberRef byte =
        (value >> EctValueNumberRef::FromConstant(uint64_t(8 * (bytes - 1 - i)))).Cast(8, bits, false);
    if (at < kVirtualBytes) output.SetValue(TaReg::kB0 + at, byte);
    else output.Memory(kTaDataSpace)->StoreInd(1, EctValueNumberRef::FromConstant(uint64_t(at)), byte, false);
  }
}

template <class Kind>
constexpr bool kVirtual = std::is_same_v<Kind, TaOp::Impl::VReg>;

// An access of `bits` at the register's address reaches past the virtual registers into RAM.
bool RunsPastVirtuals(uint32_t reg, uint32_t bits) { return VirtualAddress(reg) + (bits + 7) / 8 > kVirtualBytes; }

}  // namespace

// The tracker must hear of exactly the bytes an access of another width touches: a word store
// at ?b0 also changes ?b1, and a byte store at ?w0 leaves ?w0's low byte ?b1 alone.
template <class Kind>
void TaRegisterOperand<Kind>::UseDef(SmallBitSet& used, SmallBitSet& defined, bool asDestination, uint32_t bits) const {
  SmallBitSet& set = asDestination ? defined : used;
  if (!kVirtual<Kind> || !bits || bits == SizeInBits()) {
    set.Insert(number_);
    return;
  }
  const uint32_t address = VirtualAddress(number_);
  for (uint32_t at = address; at < address + (bits + 7) / 8 && at < kVirtualBytes; ++at) set.Insert(TaReg::kB0 + at);
}

template <class Kind>
bool TaRegisterOperand<Kind>::ReadsFromMemory(bool asDestination, uint32_t bits) const {
  return kVirtual<Kind> && !asDestination && bits && RunsPastVirtuals(number_, bits);
}

template <class Kind>
bool TaRegisterOperand<Kind>::WritesToMemoryAsDst(uint32_t bits) const {
  return kVirtual<Kind> && bits && RunsPastVirtuals(number_, bits);
}

template <class Kind>
EctValueNumberRef TaRegisterOperand<Kind>::ApplyAsSrc(EctInputContext& input, EctOutputContext&, uint32_t bits,
                                                      bool) const {
  if (kVirtual<Kind> && bits && bits != SizeInBits()) return LoadVirtualBytes(input, number_, bits);
  return input.GetValue(number_);
}

template <class Kind>
void TaRegisterOperand<Kind>::ApplyAsDst(EctInputContext&, EctOutputContext& output, const EctValueNumberRef& value,
                                         uint32_t bits, bool) const {
  if (kVirtual<Kind> && bits && bits != SizeInBits()) return StoreVirtualBytes(output, number_, value, bits);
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
void TaOp::Impl::Fp::UseDef(SmallBitSet&, SmallBitSet&, bool, uint32_t) const { UsingFp("UseDef"); }
bool TaOp::Impl::Fp::ReadsFromMemory(bool, uint32_t) const { UsingFp("ReadsFromMemory"); }
bool TaOp::Impl::Fp::WritesToMemoryAsDst(uint32_t) const { UsingFp("WritesToMemoryAsDst"); }
EctValueNumberRef TaOp::Impl::Fp::ApplyAsSrc(EctInputContext&, EctOutputContext&, uint32_t, bool) const {
  UsingFp("ApplyAsSrc");
}
void TaOp::Impl::Fp::ApplyAsDst(EctInputContext&, EctOutputContext&, const EctValueNumberRef&, uint32_t, bool) const {
  UsingFp("ApplyAsDst");
}

// Memory operands and address sums: their assembler text (direct, indexed and pointer forms),
// equality, register use, memory access and value effects.
#include "compiler_core/stm8/model/TaOpKinds.h"

#include "compiler_core/stm8/model/TaReg.h"
#include "compiler_core/stm8/model/TaReport.h"

#include "compiler_core/util/FatalGeneralError.h"

#include <algorithm>

namespace {

constexpr TaTextContext kAddressText{false, true};

// ".e]" closes a 24-bit pointer, ".w]" a 16-bit one.
const char* PointerSuffix(uint32_t bits) { return bits == 24 ? ".e]" : ".w]"; }

// The address at which a pointer is kept, as text: a virtual register or a direct address.
std::string PointerPlace(const TaOp& place) {
  if (place.IsVReg()) return place.ToText(kAddressText);
  if (!place.Child().IsImm()) FatalGeneralError("TaOp::Impl::Ind::ToText: Address operand must be constant.");
  return place.Child().ToText(kAddressText);
}

EctValueNumberRef WidenedRef(const EctValueNumberRef& value, uint32_t from, uint32_t to) {
  return value.Cast(to, from, false);
}

}  // namespace

std::string TaOp::Impl::Ind::ToText(const TaTextContext&) const {
  if (base_.IsImm()) return base_.ToText(kAddressText);
  if (base_.IsReg()) return "(" + base_.ToText() + ")";
  if (base_.IsVReg()) return "[" + base_.ToText() + PointerSuffix(base_.SizeInBits());
  if (base_.IsInd()) return "[" + PointerPlace(base_) + PointerSuffix(base_.SizeInBits());
  if (!base_.IsPlus()) FatalGeneralError("TaOp::Impl::Ind::ToText: Unknown addressing mode.");
  const TaOp left = base_.Left(), right = base_.Right();
  if (!right.IsReg()) FatalGeneralError("TaOp::Impl::Ind::ToText: Right operand must be real register.");
  if (left.IsImm()) {
    // An offset from SP is always short and unsigned, and printed without a size prefix.
    const bool sp = right.IsRegister(TaReg::kSP);
    const EctValueNumberRef offset = left.Value(false);
    if (sp && offset.IsConstant())
      return "(" + EctValueNumberRef::FromConstant(offset.GetValue64(left.SizeInBits(), false)).Text() + ",SP)";
    return "(" + left.ToText(sp ? TaTextContext{} : kAddressText) + "," + right.ToText() + ")";
  }
  if (left.IsVReg() || left.IsInd())
    return "([" + PointerPlace(left) + PointerSuffix(base_.SizeInBits()) + "," + right.ToText() + ")";
  FatalGeneralError("TaOp::Impl::Ind::ToText: Address operand must be constant.");
}

bool TaOp::Impl::Ind::EqualsInd(const Impl& other) const {
  const Ind& ind = *other.AsInd();
  return ind.bits_ == bits_ && ind.volatile_ == volatile_ && ind.base_ == base_;
}

uint64_t TaOp::Impl::Ind::EqualityKey() const {
  return FoldKey(FoldKey(FoldKey(3, bits_), volatile_), base_.EqualityKey());
}

void TaOp::Impl::Ind::UseDef(SmallBitSet& used, SmallBitSet& defined, bool, uint32_t) const {
  // The address registers are only read, also when the memory is written.
  base_.UseDefAsSrc(used, defined);
}

bool TaOp::Impl::Ind::ReadsFromMemory(bool asDestination, uint32_t) const {
  return asDestination ? base_.ReadsFromMemory(false) : true;
}

// An indexed address is the sum at the addition's width: the machine carries (0xFFFF,X) past
// 64 KB, whatever width the pointer is printed with.
EctValueNumberRef TaOp::Impl::Ind::Address(EctInputContext& input, EctOutputContext& output) const {
  const uint32_t bits = base_.IsPlus() ? base_.AdditionSizeInBits() : base_.SizeInBits();
  return WidenedRef(base_.ApplyAsSrc(input, output, bits, false), bits, 24);
}

EctValueNumberRef TaOp::Impl::Ind::ApplyAsSrc(EctInputContext& input, EctOutputContext& output, uint32_t bits,
                                              bool isVolatile) const {
  const uint32_t width = bits_ ? bits_ : bits;
  return input.Memory(kTaDataSpace)->LoadInd((width + 7) / 8, Address(input, output), isVolatile || volatile_);
}

void TaOp::Impl::Ind::ApplyAsDst(EctInputContext& input, EctOutputContext& output, const EctValueNumberRef& value,
                                 uint32_t bits, bool isVolatile) const {
  output.Memory(kTaDataSpace)->StoreInd((bits + 7) / 8, Address(input, output), value, isVolatile || volatile_);
}

TaOp TaOp::Impl::Ind::ReplaceRegister(uint32_t newRegister, uint32_t oldRegister) const {
  TaOp base = base_.ReplaceRegister(newRegister, oldRegister);
  if (base.Get() == base_.Get()) return TaOp(this);
  return MakeInd(bits_, base, volatile_);
}

std::string TaOp::Impl::Plus::ToText(const TaTextContext&) const {
  FatalGeneralError("TaOp::Impl::Plus::ToText: Do not call Plus::ToText() directly.");
}

bool TaOp::Impl::Plus::EqualsPlus(const Impl& other) const {
  const Plus& plus = *other.AsPlus();
  return plus.bits_ == bits_ && plus.additionBits_ == additionBits_ && plus.left_ == left_ && plus.right_ == right_;
}

uint64_t TaOp::Impl::Plus::EqualityKey() const {
  return FoldKey(FoldKey(FoldKey(FoldKey(4, bits_), additionBits_), left_.EqualityKey()), right_.EqualityKey());
}

void TaOp::Impl::Plus::UseDef(SmallBitSet& used, SmallBitSet& defined, bool, uint32_t) const {
  left_.UseDefAsSrc(used, defined);
  right_.UseDefAsSrc(used, defined);
}

bool TaOp::Impl::Plus::ReadsFromMemory(bool asDestination, uint32_t) const {
  return left_.ReadsFromMemory(asDestination) || right_.ReadsFromMemory(asDestination);
}

bool TaOp::Impl::Plus::WritesToMemoryAsDst(uint32_t) const {
  return left_.WritesToMemoryAsDst() || right_.WritesToMemoryAsDst();
}

EctValueNumberRef TaOp::Impl::Plus::ApplyAsSrc(EctInputContext& input, EctOutputContext& output, uint32_t bits,
                                               bool isVolatile) const {
  // A pointer kept in a virtual register is as wide as the sum says: ([S:?w0.e],X) reads
  // three bytes at ?w0.
  const uint32_t leftBits = left_.IsVReg() ? bits_ : left_.SizeInBits(), rightBits = right_.SizeInBits();
  const EctValueNumberRef sum =
      WidenedRef(left_.ApplyAsSrc(input, output, leftBits, isVolatile), leftBits, additionBits_) +
      WidenedRef(right_.ApplyAsSrc(input, output, rightBits, isVolatile), rightBits, additionBits_);
  return sum.LowBits(std::max(bits, bits_));
}

void TaOp::Impl::Plus::ApplyAsDst(EctInputContext&, EctOutputContext&, const EctValueNumberRef&, uint32_t, bool) const {
  TaInternalError("TaOp::Impl::Plus::ApplyAsDst", "Illegal call");
}

TaOp TaOp::Impl::Plus::ReplaceRegister(uint32_t newRegister, uint32_t oldRegister) const {
  TaOp left = left_.ReplaceRegister(newRegister, oldRegister), right = right_.ReplaceRegister(newRegister, oldRegister);
  if (left.Get() == left_.Get() && right.Get() == right_.Get()) return TaOp(this);
  return MakePlus(bits_, additionBits_, left, right);
}

// The operand handle: counting, forwarding to the operand objects, the makers, and the
// addressing mode an operand names.
#include "compiler_core/stm8/model/TaOp.h"

#include "compiler_core/util/FatalGeneralError.h"
#include "compiler_core/stm8/model/TaOpKinds.h"
#include "compiler_core/stm8/model/TaReg.h"
#include "compiler_core/stm8/model/TaReport.h"

namespace {

[[noreturn]] void IllegalCall(const char* where) { TaInternalError(where, "Illegal call"); }

// Gives the forwarding methods their object, or stops with an internal error that names the
// calling method. Queries with a natural answer for an empty handle, such as IsReg or
// SingleBitIndex, test impl_ themselves instead of coming here.
const TaOp::Impl& Attached(const TaOp::Impl* impl, const char* where) {
  if (!impl) TaInternalError(where, "No impl attached");
  return *impl;
}

}  // namespace

// The count sits in the object and starts at 0, so a maker's freshly allocated object has count 1
// after this. Wrapping an object that other handles already hold just adds one more owner.
TaOp::TaOp(const Impl* impl) : impl_(impl) {
  if (impl_) ++impl_->refCount_;
}

TaOp::TaOp(const TaOp& other) : TaOp(other.impl_) {}

TaOp& TaOp::operator=(const TaOp& other) {
  // Covers self-assignment and two handles on one object: the count is already right and nothing
  // may be released.
  if (other.impl_ == impl_) return *this;
  if (other.impl_) ++other.impl_->refCount_;
  Release();
  impl_ = other.impl_;
  return *this;
}

TaOp& TaOp::operator=(TaOp&& other) noexcept {
  // Compares the handles, not the objects, because a self-move would release the object and leave
  // the handle empty. Two distinct handles on one object need no special case: the count drops
  // from 2 to 1 in Release, and the one reference left passes to this handle.
  if (&other == this) return *this;
  Release();
  impl_ = other.impl_;
  other.impl_ = nullptr;
  return *this;
}

// The handle is emptied before the object can be deleted, so releasing again, as the destructor
// does after an explicit Release, has no effect. The count is a plain integer without locking:
// handles sharing an object must not be copied or dropped on two threads at once.
void TaOp::Release() {
  const Impl* impl = impl_;
  impl_ = nullptr;
  // Sub-operands are released by the destructor; operands nest only as deep as an
  // addressing mode, so this never runs deep.
  if (impl && --impl->refCount_ == 0) delete impl;
}

void TaOp::Detach(const Impl* impl) {
  if (impl != impl_) TaInternalError("TaOp::Detach", "Detaching wrong impl");
  Release();
}

// An empty handle is of no kind, so these tests can be made without checking IsEmpty first; the
// bit-index queries below answer -1 for it.
bool TaOp::IsReg() const { return impl_ && impl_->AsReg(); }
bool TaOp::IsVReg() const { return impl_ && impl_->AsVReg(); }
bool TaOp::IsImm() const { return impl_ && impl_->AsImm(); }
bool TaOp::IsInd() const { return impl_ && impl_->AsInd(); }
bool TaOp::IsPlus() const { return impl_ && impl_->AsPlus(); }
bool TaOp::IsFp() const { return impl_ && impl_->AsFp(); }
bool TaOp::IsVolatile() const { return impl_ && impl_->IsVolatile(); }
bool TaOp::IsImmEqual(int64_t value) const { return impl_ && impl_->IsImmEqual(value); }
bool TaOp::IsImmInRange(int64_t low, int64_t high) const { return impl_ && impl_->IsImmInRange(low, high); }
int32_t TaOp::SingleBitIndex() const { return impl_ ? impl_->SingleBitIndex() : -1; }
int32_t TaOp::SingleClearBitIndex() const { return impl_ ? impl_->SingleClearBitIndex() : -1; }

// An empty handle adds nothing to either set. The flag passed on tells the operand object whether
// it is being read as a source or written as a destination.
void TaOp::UseDefAsSrc(SmallBitSet& used, SmallBitSet& defined, uint32_t bits) const {
  if (impl_) impl_->UseDef(used, defined, false, bits);
}

void TaOp::UseDefAsDst(SmallBitSet& used, SmallBitSet& defined, uint32_t bits) const {
  if (impl_) impl_->UseDef(used, defined, true, bits);
}

bool TaOp::ReadsFromMemory(bool asDestination, uint32_t bits) const {
  return impl_ && impl_->ReadsFromMemory(asDestination, bits);
}
bool TaOp::WritesToMemoryAsDst(uint32_t bits) const { return impl_ && impl_->WritesToMemoryAsDst(bits); }

EctValueNumberRef TaOp::ApplyAsSrc(EctInputContext& input, EctOutputContext& output, uint32_t bits,
                                   bool isVolatile) const {
  return Attached(impl_, "TaOp::ApplyAsSrc").ApplyAsSrc(input, output, bits, isVolatile);
}

void TaOp::ApplyAsDst(EctInputContext& input, EctOutputContext& output, const EctValueNumberRef& value, uint32_t bits,
                      bool isVolatile) const {
  Attached(impl_, "TaOp::ApplyAsDst").ApplyAsDst(input, output, value, bits, isVolatile);
}

// A kind that does not override this answers 48 instead of failing, so a result only identifies a
// register once IsReg or IsVReg holds; IsRegister makes that check itself.
uint32_t TaOp::RegisterIndex() const { return Attached(impl_, "TaOp::RegisterIndex").RegisterIndex(); }
uint32_t TaOp::SizeInBits() const { return Attached(impl_, "TaOp::SizeInBits").SizeInBits(); }
uint32_t TaOp::AdditionSizeInBits() const {
  return Attached(impl_, "TaOp::AdditionSizeInBits").AdditionSizeInBits();
}
int32_t TaOp::Operator() const { return Attached(impl_, "TaOp::Operator").Operator(); }
TaOp TaOp::Low() const { return Attached(impl_, "TaOp::Low").Low(); }
TaOp TaOp::High() const { return Attached(impl_, "TaOp::High").High(); }
TaOp TaOp::Parent() const { return Attached(impl_, "TaOp::Parent").Parent(); }

TaOp TaOp::ReplaceRegister(uint32_t newRegister, uint32_t oldRegister) const {
  return Attached(impl_, "TaOp::ReplaceRegister").ReplaceRegister(newRegister, oldRegister);
}

// The kind test also rules out an empty handle and the null that other kinds return for their
// child, so the dereference has an object. The result is a handle with its own reference and stays
// valid after the parent is gone.
TaOp TaOp::Child() const {
  if (!IsInd()) IllegalCall("TaOp::Child");
  return *impl_->Child();
}

TaOp TaOp::Left() const {
  if (!IsPlus()) IllegalCall("TaOp::Left");
  return *impl_->Left();
}

TaOp TaOp::Right() const {
  if (!IsPlus()) IllegalCall("TaOp::Right");
  return *impl_->Right();
}

EctValueNumberRef TaOp::Value(bool resize) const {
  if (!IsImm()) IllegalCall("TaOp::Value");
  return impl_->AsImm()->Value(resize);
}

TaOp TaOp::AddOffsetToValue(int64_t offset) const {
  if (!IsImm()) IllegalCall("TaOp::AddOffsetToValue");
  return impl_->AsImm()->AddOffsetToValue(offset);
}

TaOp TaOp::SetMinimumImmSize(uint32_t bits) const {
  if (!IsImm()) IllegalCall("TaOp::SetMinimumImmSize");
  return impl_->AsImm()->SetMinimumImmSize(bits);
}

TaOp TaOp::SetOperator(int32_t op) const {
  if (!IsImm()) IllegalCall("TaOp::SetOperator");
  return impl_->AsImm()->SetOperator(op);
}

// Builds a new memory access on the same address and carries the volatile flag over. This handle
// and others on the old object keep the old width, so the result has to be used.
TaOp TaOp::SetSizeInBits(uint32_t bits) const {
  if (!IsInd()) IllegalCall("TaOp::SetSizeInBits");
  return MakeInd(bits, *impl_->Child(), impl_->AsInd()->HasVolatileFlag());
}

// Changes only the width the addition is done in; the operand's own width and both terms are kept.
// AddressingMode accepts a sum only when this addition width is 24.
TaOp TaOp::SetAdditionSizeInBits(uint32_t bits) const {
  if (!IsPlus()) IllegalCall("TaOp::SetAdditionSizeInBits");
  return MakePlus(impl_->SizeInBits(), bits, *impl_->Left(), *impl_->Right());
}

std::string TaOp::ToText(const TaTextContext& context) const { return Attached(impl_, "TaOp::ToText").ToText(context); }

bool TaOp::operator==(const TaOp& other) const {
  // Also makes two empty handles equal; an empty and a filled one differ by the next test.
  if (impl_ == other.impl_) return true;
  if (!impl_ || !other.impl_) return false;
  return impl_->DispatchEquals(*other.impl_);
}

uint64_t TaOp::EqualityKey() const { return impl_ ? impl_->EqualityKey() : 0; }

TaOp TaOp::MakeRealRegister(uint32_t number) { return TaOp(new Impl::Reg(number)); }
TaOp TaOp::MakeVirtualRegister(uint32_t number) { return TaOp(new Impl::VReg(number)); }

// Real and virtual registers share one numbering, and TaReg decides which kind a number belongs
// to.
TaOp TaOp::FromRegisterIndex(uint32_t number) {
  return TaReg(number).IsVirtual() ? MakeVirtualRegister(number) : MakeRealRegister(number);
}

TaOp TaOp::MakeInd(uint32_t bits, const TaOp& base, bool isVolatile) { return TaOp(new Impl::Ind(bits, base, isVolatile)); }

TaOp TaOp::MakePlus(uint32_t bits, uint32_t additionBits, const TaOp& left, const TaOp& right) {
  return TaOp(new Impl::Plus(bits, additionBits, left, right));
}

TaOp TaOp::MakeFp() { return TaOp(new Impl::Fp); }

TaOp TaOp::MakeImm(uint32_t bits, int64_t value) {
  // The cast keeps the 64-bit pattern of a negative value: -1 is passed on as 0xFFFFFFFFFFFFFFFF,
  // whatever `bits` says.
  return TaOp(new Impl::Imm(bits, EctValueNumberRef::FromConstant(uint64_t(value)), kNone));
}

TaOp TaOp::Imm(uint32_t bits, const EctValueNumberRef& value) {
  // Values that stand for a code label's location are refused here; LabelImm builds those operands
  // directly.
  if (TaLocationLabel(value)) FatalGeneralError("TaOp::Imm: don't use this constructor for labels");
  return TaOp(new Impl::Imm(bits, value, kNone));
}

TaOp TaOp::LabelImm(uint32_t bits, EbkLabel* label, int64_t offset) {
  EctValueNumberRef value = TaLabelLocation(label);
  if (offset != 0) value = value + EctValueNumberRef::FromConstant(uint64_t(offset));
  return TaOp(new Impl::Imm(bits, value, kNone));
}

TaOp* TaOp::FromRegisterObject(int32_t regal) {
  const TaReg reg = TaReg::FromRegalNumber(regal);
  if (reg.IsNone()) return nullptr;
  // The caller gets a pointer that stays good only until the handle is deleted or
  // ReleaseHeapHandles runs, so it must not be kept from one function to the next.
  return new TaOp(FromRegisterIndex(reg.Number()));
}

void TaOp::ReleaseHeapHandles() {
  TtPooledObject<TaOp, 100>::LocalDestroyer destroyer;
  MyPool().ForEachLive(destroyer);
}

namespace {

// A memory operand indexed by a register: the Plus's right operand.
TaAddressingMode IllegalMode() { TaInternalError("TaOp::AddressingMode", "Illegal addressing mode"); }

// The pointer modes: a pointer of `pointerBits` kept at an address of mode `at`.
TaAddressingMode PointerMode(uint32_t pointerBits, TaAddressingMode at, bool indexed) {
  using M = TaAddressingMode;
  if (at == M::d8 && pointerBits == 16) return indexed ? M::i8p16x : M::i8p16;
  if ((at == M::d8 && pointerBits == 24) || (at == M::d16 && pointerBits == 16)) return indexed ? M::i16p16x : M::i16p16;
  if (at == M::d16 && pointerBits == 24) return indexed ? M::i16p24x : M::i16p24;
  return IllegalMode();
}

// The width of the address operand decides, not its value: address 0x10 held in a 16-bit immediate
// is d16, not d8.
TaAddressingMode DirectMode(uint32_t bits) {
  if (bits == 8) return TaAddressingMode::d8;
  if (bits == 16) return TaAddressingMode::d16;
  if (bits == 24) return TaAddressingMode::d24;
  return IllegalMode();
}

// Where a pointer is kept: a virtual register or a direct address.
bool IsPointerPlace(const TaOp& op) { return op.IsVReg() || (op.IsInd() && op.Child().IsImm()); }

}  // namespace

// Tests go from the simplest form to the indexed ones, and a shape that matches none is an
// internal error, as is an empty handle.
TaAddressingMode TaOp::AddressingMode() const {
  using M = TaAddressingMode;
  if (IsReg()) return M::RegisterMode;
  // A virtual register is memory with a one-byte address, so it takes the same mode as a direct
  // 8-bit address.
  if (IsVReg()) return M::d8;
  if (IsImm()) return SizeInBits() == 8 ? M::k8 : M::k16;
  if (!IsInd()) return IllegalMode();
  const TaOp base = Child();
  if (base.IsImm()) return DirectMode(base.SizeInBits());
  // X and Y share the indexed modes; the mode alone does not tell which register is used. SP
  // without an offset has no mode and ends as illegal below.
  if (base.IsRegister(TaReg::kX) || base.IsRegister(TaReg::kY)) return M::d0x;
  // The recursion goes one level: a pointer place is either a virtual register, d8, or a direct
  // access, whose mode follows its address width. A 16-bit pointer kept at an 8-bit address thus
  // gives d8 inside and i8p16 here.
  if (IsPointerPlace(base)) return PointerMode(base.SizeInBits(), base.AddressingMode(), false);
  // An indexed address must be added in 24 bits with the register as the right term; the same sum
  // with its terms swapped is rejected.
  if (!base.IsPlus() || base.AdditionSizeInBits() != 24 || !base.Right().IsReg()) return IllegalMode();
  const TaOp left = base.Left(), right = base.Right();
  // Stack accesses exist only with an 8-bit immediate offset, so an offset of 300 held in 16 bits
  // is illegal.
  if (right.IsRegister(TaReg::kSP)) return left.IsImm() && left.SizeInBits() == 8 ? M::sp8 : IllegalMode();
  if (!right.IsRegister(TaReg::kX) && !right.IsRegister(TaReg::kY)) return IllegalMode();
  if (left.IsImm()) {
    switch (left.SizeInBits()) {
      case 8: return M::d8x;
      case 16: return M::d16x;
      case 24: return M::d24x;
      default: return IllegalMode();
    }
  }
  if (IsPointerPlace(left)) return PointerMode(base.SizeInBits(), left.AddressingMode(), true);
  return IllegalMode();
}

const char* TaAddressingModeName(TaAddressingMode mode) {
  // Indexed by the enumerator's value, so the order here must follow TaAddressingMode; a value
  // past the end prints as "?".
  static const char* const kNames[] = {"k8",   "k16",   "d8",     "d16",    "d24",    "d0x",     "d8x",
                                       "d16x", "d24x",  "sp8",    "i8p16",  "i16p16", "i16p24",  "i8p16x",
                                       "i16p16x", "i16p24x", "RegisterMode"};
  const auto index = static_cast<size_t>(mode);
  return index < std::size(kNames) ? kNames[index] : "?";
}

// The base behaviour of the operand objects: the kinds that can answer override it.
std::string TaOp::Impl::ToText() const {
  // Reached when a kind overrides neither form, since the form taking a context falls back to this
  // one.
  TaInternalError("TaOp::Impl::ToText", "Override either ToText() or ToText(ToTextContext).");
}
TaOp TaOp::Impl::Low() const { IllegalCall("TaOp::Impl::Low"); }
TaOp TaOp::Impl::High() const { IllegalCall("TaOp::Impl::High"); }
TaOp TaOp::Impl::Parent() const { IllegalCall("TaOp::Impl::Parent"); }
uint32_t TaOp::Impl::AdditionSizeInBits() const { IllegalCall("TaOp::Impl::AdditionSizeInBits"); }

// The returned handle counts as a further owner of this object, which must therefore already be
// held by a handle: with a count of 0, dropping the result would delete it.
TaOp TaOp::Impl::ReplaceRegister(uint32_t, uint32_t) const {
  // An operand without registers is shared as it is.
  return TaOp(this);
}

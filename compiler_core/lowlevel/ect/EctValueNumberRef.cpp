// The handle's makers of leaf values, its queries that are safe on an empty handle, the
// accessors it forwards, and the splits of an address into an object and a constant offset.
#include "compiler_core/lowlevel/ect/EctValueNumber.h"

#include "compiler_core/lowlevel/ect/EctExpressionKinds.h"
#include "compiler_core/lowlevel/ect/EctLeafKinds.h"
#include "compiler_core/lowlevel/ect/EctNamedKinds.h"
#include "compiler_core/parser/tqf_specific/objects/PaSymbol.h"
#include "compiler_core/parser/tqf_specific/objects/PaType.h"
#include "compiler_core/util/scalar/SsIntegralType.h"

using Impl = EctValueNumberFactory::Impl;

const SsIntegralType& EctValueNumberRef::ConstantType() {
  static const auto* type = new SsIntegralType(64, false);
  return *type;
}

EctValueNumberRef EctValueNumberRef::FromConstant64(uint64_t value) {
  // The byte values are asked for all the time: kept for the whole run, like the masks, they
  // are made once instead of at every use.
  constexpr uint64_t kKept = 256;
  static auto* kept = new EctValueNumberRef[kKept];
  if (value < kKept && !kept[value].IsEmpty()) return kept[value];
  EctValueNumberRef made = Impl::ConstValue::MakeBits(value);
  if (value < kKept) kept[value] = made;
  return made;
}

EctValueNumberRef EctValueNumberRef::FromConstant(const SsValue& value) {
  return EctValueNumberFactory::MakeConstant(value, 0);
}

EctValueNumberRef EctValueNumberRef::LowMask(unsigned n) {
  // Kept for the whole run; the table is never destroyed, so its numbers are never released.
  static auto* masks = new EctValueNumberRef[65];
  if (n > 64) return FromConstant64(~uint64_t(0));
  if (masks[n].IsEmpty()) masks[n] = FromConstant64(n == 64 ? ~uint64_t(0) : (uint64_t(1) << n) - 1);
  return masks[n];
}

EctValueNumberRef EctValueNumberRef::MakeUnknown(uint32_t size) { return Impl::Unknown::Make(size); }

EctValueNumberRef EctValueNumberRef::MakeLocation(uint32_t size, PaLocation location) {
  return Impl::LocValue::Make(size, location, true);
}

EctValueNumberRef EctValueNumberRef::MakeString(uint32_t size, std::string_view text, bool isStatic) {
  return Impl::StrValue::Make(size, text, isStatic);
}

EctValueNumberRef EctValueNumberRef::MakeBaseAddress(uint32_t size, std::string_view name, bool isStatic) {
  return Impl::BaseAddr::Make(size, name, true, isStatic);
}

EctValueNumberRef EctValueNumberRef::MakeSegment(uint32_t size, std::string_view segment, uint32_t infoType) {
  return Impl::SegValue::Make(size, segment, infoType);
}

EctValueNumberRef EctValueNumberRef::MakeCustomUnary(uint32_t size, int code, const EctValueNumberRef& operand) {
  return Impl::CustomUnary::Make(EctValueConstants::kCustomBase + code, size, operand);
}

EctValueNumberRef EctValueNumberRef::MakeCustomBinary(uint32_t size, int code, const EctValueNumberRef& first,
                                                      const EctValueNumberRef& second) {
  return Impl::CustomBinary::Make(EctValueConstants::kCustomBase + code, size, first, second);
}

bool EctValueNumberRef::IsUnknown() const { return number_ && number_->IsUnknown(); }
bool EctValueNumberRef::IsTop() const { return number_ && number_->IsTop(); }
bool EctValueNumberRef::IsLocation() const { return number_ && number_->IsLocation(); }
bool EctValueNumberRef::IsBaseAddress() const { return number_ && number_->IsBaseAddress(); }
bool EctValueNumberRef::IsBaseAddressOf(std::string_view name) const {
  return number_ && number_->IsBaseAddressOf(name);
}
bool EctValueNumberRef::IsCustomUnary() const { return number_ && number_->IsCustomUnary(); }
bool EctValueNumberRef::IsCustomUnary(int code) const { return number_ && number_->IsCustomUnary(code); }
bool EctValueNumberRef::IsChain() const { return number_ && number_->IsChain(); }
bool EctValueNumberRef::IsConstantEqual(int32_t n) const { return number_ && number_->IsConstantEqual(n); }
bool EctValueNumberRef::IsConstantEqual64(uint32_t low, uint32_t high) const {
  return number_ && number_->IsConstantEqual64(low, high);
}
bool EctValueNumberRef::IsConstantInRange(int32_t lo, int32_t hi) const {
  return number_ && number_->IsConstantInRange(lo, hi);
}
bool EctValueNumberRef::GetConstantInRange(int32_t& out, int32_t lo, int32_t hi) const {
  return number_ && number_->GetConstantInRange(out, lo, hi);
}
int EctValueNumberRef::LowMaskWidth() const { return number_ ? number_->LowMaskWidth() : -1; }
int EctValueNumberRef::Log2() const { return number_ ? number_->Log2() : -1; }

uint32_t EctValueNumberRef::Size() const { return number_->Size(); }
const SsValue& EctValueNumberRef::Constant() const { return number_->Constant(); }
int32_t EctValueNumberRef::GetValue(bool& overflow) const { return number_->GetValue(overflow); }
uint64_t EctValueNumberRef::GetValue64(unsigned bits, bool isSigned) const {
  return number_->GetValue64(bits, isSigned);
}
PaLocation EctValueNumberRef::Location() const { return number_->Location(); }
int EctValueNumberRef::Flag() const { return number_->Flag(); }
int EctValueNumberRef::UnsignedWidth() const { return number_->UnsignedWidth(); }
int EctValueNumberRef::SignedWidth() const { return number_->SignedWidth(); }
EctValueNumberRef EctValueNumberRef::Replace(const EctValueNumberRef& old, const EctValueNumberRef& replacement) const {
  return number_->Replace(old, replacement);
}
int EctValueNumberRef::CustomCode() const { return Flag() - EctValueConstants::kCustomBase; }
EctValueNumberRef EctValueNumberRef::FirstOperand() const { return number_->FirstOperand(); }
EctValueNumberRef EctValueNumberRef::SecondOperand() const { return number_->SecondOperand(); }

std::string EctValueNumberRef::Text() const {
  if (!number_) return "[Undefined]";
  std::string text;
  return number_->Print(text, true);
}

namespace {

// A low mask above a location leaves the address whole only when it is at least as wide as an
// address of the location's symbol; without a symbol nothing says how wide that address is.
bool MaskKeepsTheAddress(const PaLocation& location, int maskWidth) {
  PaSymbol* symbol = location.Kind() ? location.Kind()->Symbol() : nullptr;
  PaType* type = symbol ? symbol->Type() : nullptr;
  PaPointerType* pointer = type ? type->PointerTo() : nullptr;
  return pointer && maskWidth >= static_cast<int>(pointer->BitWidth());
}

}  // namespace

bool EctValueNumberRef::SplitLocation(PaLocation& location, EctValueNumberRef& offset) const {
  // The masks and constant additions above the location, from the top down; their offsets
  // and tests apply from the location up.
  std::vector<const EctValueNumber*> steps;
  const EctValueNumber* value = number_;
  while (value && !value->IsLocation()) {
    const bool mask = value->IsOperator(EctValueConstants::kAnd) && value->SecondOperand().LowMaskWidth() >= 0;
    const bool addition = value->IsOperator(EctValueConstants::kAdd) && value->SecondOperand().IsConstant();
    if (!mask && !addition) return false;
    steps.push_back(value);
    value = value->FirstOperand().Get();
  }
  if (!value) return false;
  const PaLocation found = value->Location();
  EctValueNumberRef sum = FromConstant(0);
  for (auto step = steps.rbegin(); step != steps.rend(); ++step) {
    if ((*step)->IsOperator(EctValueConstants::kAdd)) {
      sum = sum + (*step)->SecondOperand();
      continue;
    }
    if (!MaskKeepsTheAddress(found, (*step)->SecondOperand().LowMaskWidth())) return false;
  }
  location = found;
  offset = sum;
  return true;
}

bool EctValueNumberRef::SplitBaseAddress(EctValueNumberRef& base, EctValueNumberRef& offset) const {
  std::vector<const EctValueNumber*> additions;
  const EctValueNumber* value = number_;
  while (value && !value->IsBaseAddress()) {
    if (!value->IsOperator(EctValueConstants::kAdd) || !value->SecondOperand().IsConstant()) return false;
    additions.push_back(value);
    value = value->FirstOperand().Get();
  }
  if (!value) return false;
  base = const_cast<EctValueNumber*>(value);
  offset = FromConstant(0);
  for (auto addition = additions.rbegin(); addition != additions.rend(); ++addition)
    offset = offset + (*addition)->SecondOperand();
  return true;
}

// The value-number stand-in: interned leaves with counted references, constant folding for
// every operator, and a loud stop for operators over anything else.
#include "compiler_core/stm8/ect_seam/EctValueNumber.h"

#include "compiler_core/diag/FatalGeneralError.h"
#include "compiler_core/lowlevel/EbkLabel.h"
#include "compiler_core/output/generator/OgAsmLabel.h"

#include <algorithm>
#include <cstdio>
#include <map>
#include <tuple>

class EctValueNumber {
public:
  enum Kind : uint8_t { kConstant, kLocation, kString, kUnknown };

  Kind kind;
  uint32_t size;
  uint64_t value = 0;
  EbkLabel* label = nullptr;
  std::string text;
  uint32_t refCount = 0;
};

namespace {

using Key = std::tuple<int, uint32_t, uint64_t, const EbkLabel*, std::string>;

std::map<Key, EctValueNumber*>& Interned() {
  static auto* interned = new std::map<Key, EctValueNumber*>;
  return *interned;
}

Key KeyOf(const EctValueNumber& number) {
  return {number.kind, number.size, number.value, number.label, number.text};
}

EctValueNumber* Intern(EctValueNumber::Kind kind, uint32_t size, uint64_t value, EbkLabel* label, std::string text) {
  EctValueNumber probe{kind, size, value, label, std::move(text)};
  auto [entry, made] = Interned().try_emplace(KeyOf(probe), nullptr);
  if (made) entry->second = new EctValueNumber(probe);
  return entry->second;
}

uint64_t Mask(uint32_t bits) { return bits >= 64 ? ~uint64_t(0) : (uint64_t(1) << bits) - 1; }

uint64_t SignExtend(uint64_t value, uint32_t bits) {
  if (bits == 0 || bits >= 64) return value;
  value &= Mask(bits);
  return (value >> (bits - 1)) & 1 ? value | ~Mask(bits) : value;
}

[[noreturn]] void NotBuilt(const char* operation) { FatalGeneralErrorF("%s: not built yet", operation); }

}  // namespace

EctValueNumberRef::EctValueNumberRef(EctValueNumber* number) : number_(number) {
  if (number_) ++number_->refCount;
}

EctValueNumberRef::EctValueNumberRef(const EctValueNumberRef& other) : EctValueNumberRef(other.number_) {}

EctValueNumberRef& EctValueNumberRef::operator=(const EctValueNumberRef& other) {
  if (other.number_ == number_) return *this;
  if (other.number_) ++other.number_->refCount;
  Release();
  number_ = other.number_;
  return *this;
}

EctValueNumberRef& EctValueNumberRef::operator=(EctValueNumberRef&& other) noexcept {
  if (&other == this) return *this;
  Release();
  number_ = other.number_;
  other.number_ = nullptr;
  return *this;
}

void EctValueNumberRef::Release() {
  if (!number_) return;
  if (--number_->refCount == 0) {
    if (number_->kind != EctValueNumber::kUnknown) Interned().erase(KeyOf(*number_));
    delete number_;
  }
  number_ = nullptr;
}

EctValueNumberRef EctValueNumberRef::FromConstant(int32_t value) { return FromConstant(uint64_t(int64_t(value))); }

EctValueNumberRef EctValueNumberRef::FromConstant(uint64_t value) {
  return EctValueNumberRef(Intern(EctValueNumber::kConstant, 0, value, nullptr, {}));
}

EctValueNumberRef EctValueNumberRef::LowMask(uint32_t bits) { return FromConstant(Mask(bits)); }

EctValueNumberRef EctValueNumberRef::MakeUnknown(uint32_t size) {
  return EctValueNumberRef(new EctValueNumber{EctValueNumber::kUnknown, size, 0, nullptr, {}, 0});
}

EctValueNumberRef EctValueNumberRef::MakeString(uint32_t size, const std::string& text, bool) {
  return EctValueNumberRef(Intern(EctValueNumber::kString, size, 0, nullptr, text));
}

EctValueNumberRef EctValueNumberRef::MakeLabelLocation(uint32_t size, EbkLabel* label) {
  return EctValueNumberRef(Intern(EctValueNumber::kLocation, size, 0, label, {}));
}

bool EctValueNumberRef::IsUnknown() const { return number_ && number_->kind == EctValueNumber::kUnknown; }
bool EctValueNumberRef::IsConstant() const { return number_ && number_->kind == EctValueNumber::kConstant; }
bool EctValueNumberRef::IsLocation() const { return number_ && number_->kind == EctValueNumber::kLocation; }

bool EctValueNumberRef::IsConstantEqual(int32_t value) const {
  return IsConstant() && number_->value == uint64_t(int64_t(value));
}

bool EctValueNumberRef::IsConstantInRange(int64_t low, int64_t high) const {
  return IsConstant() && int64_t(number_->value) >= low && int64_t(number_->value) <= high;
}

int32_t EctValueNumberRef::Log2() const {
  if (!IsConstant() || number_->value == 0 || (number_->value & (number_->value - 1))) return -1;
  return __builtin_ctzll(number_->value);
}

uint64_t EctValueNumberRef::GetValue64(uint32_t bits, bool isSigned) const {
  if (!IsConstant()) FatalGeneralError("EctValueNumber::GetValue64: not a constant");
  if (bits == 0) return 0;
  return isSigned ? SignExtend(number_->value, bits) : number_->value & Mask(bits);
}

EbkLabel* EctValueNumberRef::LocationLabel() const { return IsLocation() ? number_->label : nullptr; }

std::string EctValueNumberRef::Text() const {
  if (!number_) return "[Undefined]";
  switch (number_->kind) {
    case EctValueNumber::kConstant: {
      char text[24];
      std::snprintf(text, sizeof text, "0x%llx", static_cast<unsigned long long>(number_->value));
      return text;
    }
    case EctValueNumber::kLocation:
      if (!number_->label || !number_->label->Symbol()) NotBuilt("EctValueNumber::Print(location)");
      return number_->label->Symbol()->OutputName();
    case EctValueNumber::kString:
      return number_->text;
    case EctValueNumber::kUnknown:
      return "?";
  }
  return {};
}

namespace {

// Both operands constant, or the operation is not built yet.
template <class Fold>
EctValueNumberRef Binary(const char* name, const EctValueNumberRef& a, const EctValueNumberRef& b, Fold fold) {
  if (!a.IsConstant() || !b.IsConstant()) NotBuilt(name);
  return EctValueNumberRef::FromConstant(uint64_t(fold(a.GetValue64(64, false), b.GetValue64(64, false))));
}

}  // namespace

EctValueNumberRef EctValueNumberRef::operator==(const EctValueNumberRef& other) const {
  return Binary("kCmpEq", *this, other, [](uint64_t a, uint64_t b) { return a == b; });
}
EctValueNumberRef EctValueNumberRef::operator!=(const EctValueNumberRef& other) const {
  return Binary("kCmpNe", *this, other, [](uint64_t a, uint64_t b) { return a != b; });
}
EctValueNumberRef EctValueNumberRef::operator+(const EctValueNumberRef& other) const {
  return Binary("kAdd", *this, other, [](uint64_t a, uint64_t b) { return a + b; });
}
EctValueNumberRef EctValueNumberRef::operator-(const EctValueNumberRef& other) const {
  return Binary("kSub", *this, other, [](uint64_t a, uint64_t b) { return a - b; });
}
EctValueNumberRef EctValueNumberRef::operator*(const EctValueNumberRef& other) const {
  return Binary("kMul", *this, other, [](uint64_t a, uint64_t b) { return a * b; });
}
EctValueNumberRef EctValueNumberRef::operator/(const EctValueNumberRef& other) const {
  if (other.IsConstantEqual(0)) NotBuilt("kDiv by zero");
  return Binary("kDiv", *this, other, [](uint64_t a, uint64_t b) { return a / b; });
}
EctValueNumberRef EctValueNumberRef::operator%(const EctValueNumberRef& other) const {
  if (other.IsConstantEqual(0)) NotBuilt("kMod by zero");
  return Binary("kMod", *this, other, [](uint64_t a, uint64_t b) { return a % b; });
}
EctValueNumberRef EctValueNumberRef::operator&(const EctValueNumberRef& other) const {
  return Binary("kAnd", *this, other, [](uint64_t a, uint64_t b) { return a & b; });
}
EctValueNumberRef EctValueNumberRef::operator|(const EctValueNumberRef& other) const {
  return Binary("kIor", *this, other, [](uint64_t a, uint64_t b) { return a | b; });
}
EctValueNumberRef EctValueNumberRef::operator^(const EctValueNumberRef& other) const {
  return Binary("kXor", *this, other, [](uint64_t a, uint64_t b) { return a ^ b; });
}
EctValueNumberRef EctValueNumberRef::operator<<(const EctValueNumberRef& other) const {
  return Binary("kLSL", *this, other, [](uint64_t a, uint64_t b) { return b >= 64 ? 0 : a << b; });
}
EctValueNumberRef EctValueNumberRef::operator>>(const EctValueNumberRef& other) const {
  return Binary("kLSR", *this, other, [](uint64_t a, uint64_t b) { return b >= 64 ? 0 : a >> b; });
}

EctValueNumberRef EctValueNumberRef::operator~() const {
  if (!IsConstant()) NotBuilt("kInv");
  return FromConstant(~number_->value);
}

EctValueNumberRef EctValueNumberRef::Negate() const {
  if (!IsConstant()) NotBuilt("kNeg");
  return FromConstant(uint64_t(0) - number_->value);
}

EctValueNumberRef EctValueNumberRef::Asr(const EctValueNumberRef& count, uint32_t size) const {
  return Binary("kASR", *this, count, [size](uint64_t a, uint64_t b) {
    int64_t extended = int64_t(SignExtend(a, size));
    return uint64_t(extended >> (b >= 63 ? 63 : b)) & Mask(size);
  });
}

// A label location keeps its label at any width, which is all a stand-in needs to know of it.
EctValueNumberRef EctValueNumberRef::Cast(uint32_t toSize, uint32_t fromSize, bool isSigned) const {
  if (IsLocation() && !isSigned) return MakeLabelLocation(std::min({number_->size, fromSize, toSize}), number_->label);
  // A leaf that already fits the result needs no cast.
  if (number_ && !IsConstant() && number_->size <= fromSize && number_->size <= toSize && !isSigned) return *this;
  if (!IsConstant()) NotBuilt(isSigned ? "kSCast" : "kUCast");
  uint64_t value = isSigned ? SignExtend(number_->value, fromSize) : number_->value & Mask(fromSize);
  return FromConstant(value & Mask(toSize));
}

EctValueNumberRef EctValueNumberRef::LowBits(uint32_t bits) const {
  if (IsLocation()) return MakeLabelLocation(std::min(number_->size, bits), number_->label);
  if (number_ && !IsConstant() && number_->size <= bits) return *this;
  if (!IsConstant()) NotBuilt("kAnd");
  return FromConstant(number_->value & Mask(bits));
}

EctValueNumberRef EctValueNumberRef::SignBit(uint32_t bits) const {
  return (*this >> FromConstant(int32_t(bits - 1))).LowBits(1);
}

EctValueNumberRef EctValueNumberRef::LowBitsZero(uint32_t bits) const {
  return (*this & LowMask(bits)) == FromConstant(0);
}

EctValueNumberRef EctValueNumberRef::Carry(int32_t op, uint32_t size, const EctValueNumberRef& first,
                                           const EctValueNumberRef& second, const EctValueNumberRef& result) {
  if (op != EctValueConstants::kAdd && op != EctValueConstants::kSub)
    FatalGeneralError("EctValueNumberFactory::CreateCarry - Illegal operator");
  if (!first.IsConstant() || !second.IsConstant() || !result.IsConstant()) NotBuilt("EctValueNumberFactory::CreateCarry");
  const uint32_t bit = size - 1;
  const bool a = (first.number_->value >> bit) & 1, b = (second.number_->value >> bit) & 1,
             r = (result.number_->value >> bit) & 1;
  const bool carry = op == EctValueConstants::kAdd ? (a && b) || (a && !r) || (b && !r) : (!a && b) || (!a && r) || (b && r);
  return FromConstant(int32_t(carry));
}

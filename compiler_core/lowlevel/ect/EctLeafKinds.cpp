// Constants, locations, segment values and the values without information: their keys and
// hashes, and what a constant answers about its value.
#include "compiler_core/lowlevel/ect/EctLeafKinds.h"

#include "compiler_core/util/scalar/SsIntegralType.h"

#include <bit>
#include <set>

using Impl = EctValueNumberFactory::Impl;

namespace {

uint32_t Word(const void* pointer) { return uint32_t(reinterpret_cast<uintptr_t>(pointer)); }

uint64_t LowBitMask(unsigned bits) { return bits >= 64 ? ~uint64_t(0) : (uint64_t(1) << bits) - 1; }

}  // namespace

const std::string& EctInternedText(std::string_view text) {
  // The texts live for the whole run, as the nodes that name them may.
  static auto* texts = new std::set<std::string, std::less<>>;
  auto found = texts->find(text);
  if (found == texts->end()) found = texts->emplace(text).first;
  return *found;
}

uint32_t EctTextHash(uint32_t seed, std::string_view text) {
  uint32_t h = seed;
  for (char c : text) h = (h >> 29) | ((uint32_t(int32_t(static_cast<signed char>(c))) ^ (h << 3)) & 0xFFFF);
  return (h >> 16) ^ (h << 16) ^ h;
}

// Constants.

Impl::ConstValue::ConstValue(const SsValue& value, uint32_t size)
    : DictionaryObject(KeyHash(size, uint64_t(value.ToValue(1)) << 32 | value.ToValue(0))), size_(size),
      value_(value), bits_(uint64_t(value.ToValue(1)) << 32 | value.ToValue(0)) {
  isConstant_ = true;
}

uint32_t Impl::ConstValue::KeyHash(uint32_t size, uint64_t bits) {
  return size ^ (size << 6) ^ uint32_t(bits) ^ uint32_t(bits >> 32);
}

EctValueNumberRef Impl::ConstValue::MakeBits(uint64_t bits) {
  // Every stored constant is unsized and of the one constant type, so its bits are its key.
  auto sameKey = [bits](const ConstValue& node) { return node.size_ == 0 && node.bits_ == bits; };
  if (ConstValue* found = Dictionary<ConstValue>::Instance().FindBy(KeyHash(0, bits), sameKey)) {
    UseUpId();
    return EctValueNumberRef(found);
  }
  return Make(SsValue::FromU64(EctValueNumberRef::ConstantType(), bits), 0);
}

EctValueNumberRef Impl::ConstValue::Make(const SsValue& value, uint32_t) {
  // Constants are unsized: one node per value whatever width asked for it.
  const SsIntegralType& type = EctValueNumberRef::ConstantType();
  const ConstValue probe(value.Type() == &type ? value : SsValue::Convert(value, type), 0);
  return Dictionary<ConstValue>::FindOrCreate(probe);
}

bool Impl::ConstValue::IsConstantInRange(int32_t lo, int32_t hi) const {
  const auto v = int64_t(bits_);
  return lo <= v && v <= hi;
}

bool Impl::ConstValue::IsConstantEqual(int32_t n) const { return uint64_t(int64_t(n)) == bits_; }

bool Impl::ConstValue::IsConstantEqual64(uint32_t low, uint32_t high) const {
  return (uint64_t(high) << 32 | low) == bits_;
}

int Impl::ConstValue::LowMaskWidth() const {
  if (lowMaskWidth_ == kNotComputed) {
    if (bits_ == ~uint64_t(0)) lowMaskWidth_ = 64;
    else if (bits_ != 0 && std::has_single_bit(bits_ + 1)) lowMaskWidth_ = std::countr_zero(bits_ + 1);
    else lowMaskWidth_ = -1;
  }
  return lowMaskWidth_;
}

int Impl::ConstValue::Log2() const {
  if (log2_ == kNotComputed) log2_ = std::has_single_bit(bits_) ? std::countr_zero(bits_) : -1;
  return log2_;
}

bool Impl::ConstValue::GetConstantInRange(int32_t& out, int32_t lo, int32_t hi) const {
  const auto low = int32_t(uint32_t(bits_));
  if (int64_t(bits_) != int64_t(low) || low < lo || low > hi) return false;
  out = low;
  return true;
}

int32_t Impl::ConstValue::GetValue(bool& overflow) const {
  overflow = false;
  const auto low = uint32_t(bits_);
  const auto high = uint32_t(bits_ >> 32);
  if (high == 0) return int32_t(low);
  if (high == 0xFFFFFFFF && int32_t(low) < 0) return int32_t(low);
  overflow = true;
  return int32_t(high) < 0 ? INT32_MIN : INT32_MAX;
}

uint64_t Impl::ConstValue::GetValue64(unsigned bits, bool isSigned) const {
  if (bits >= 64) return bits_;
  const uint64_t mask = LowBitMask(bits);
  if (isSigned && bits > 0 && (bits_ >> (bits - 1) & 1)) return (bits_ & mask) | ~mask;
  return bits_ & mask;
}

EctValueNumberRef Impl::ConstValue::ResizeConstant(unsigned bits) const {
  return EctValueNumberRef::FromConstant(bits_ & LowBitMask(bits));
}

int Impl::ConstValue::UnsignedWidth() const { return std::bit_width(bits_); }

// Locations.

Impl::LocValue::LocValue(uint32_t size, PaLocation location, bool notZeroExtended)
    : DictionaryObject([&] {
        uint32_t hash = Word(location.Kind()) ^ uint32_t(location.Data()) ^ Word(location.LabelRecord()) ^ size ^
                        (location.IsStatic() ? 0x4711 : 0x11) ^ (location.ByteB() ? 0x1267 : 0x17);
        return notZeroExtended ? ~hash : hash;
      }()),
      size_(size), location_(location), notZeroExtended_(notZeroExtended) {}

EctValueNumberRef Impl::LocValue::Make(uint32_t size, PaLocation location, bool notZeroExtended) {
  const LocValue probe(size, location, notZeroExtended);
  return Dictionary<LocValue>::FindOrCreate(probe);
}

// Segment values.

Impl::SegValue::SegValue(uint32_t size, const std::string& segment, uint32_t infoType)
    : DictionaryObject(size + EctTextHash(0, segment) + infoType), size_(size), segment_(&segment),
      infoType_(infoType) {}

EctValueNumberRef Impl::SegValue::Make(uint32_t size, std::string_view segment, uint32_t infoType) {
  const SegValue probe(size, EctInternedText(segment), infoType);
  return Dictionary<SegValue>::FindOrCreate(probe);
}

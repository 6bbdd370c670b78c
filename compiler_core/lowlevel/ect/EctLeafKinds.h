// The leaf kinds of value numbers that hold a value of their own: constants, locations and
// segment quantities (hash-consed), and the values without information, Unknown and Top
// (a new node every time). Each kind has a probe constructor with its key and a copy
// constructor that stores a probe.
#pragma once

#include "compiler_core/lowlevel/ect/EctDictionary.h"
#include "compiler_core/lowlevel/ect/EctValueKinds.h"

// A 64-bit constant, held in the unsigned 64-bit type whatever width asked for it.
class EctValueNumberFactory::Impl::ConstValue final : public Impl, public DictionaryObject<ConstValue> {
public:
  ConstValue(const SsValue& value, uint32_t size);
  ConstValue(const ConstValue& probe) = default;

  static EctValueNumberRef Make(const SsValue& value, uint32_t size);
  // The constant of the 64 bits, found without building its value first.
  static EctValueNumberRef MakeBits(uint64_t bits);
  static uint32_t KeyHash(uint32_t size, uint64_t bits);
  static bool SameKey(const ConstValue& a, const ConstValue& b) { return a.size_ == b.size_ && a.value_ == b.value_; }
  ECT_OWN_EQUALITY(ConstValue)

  uint32_t Hash() const override { return StoredHash(); }
  std::string& Print(std::string& text, bool hex) const override;
  uint32_t Size() const override { return size_; }
  bool IsConstantInRange(int32_t lo, int32_t hi) const override;
  bool IsConstantEqual(int32_t n) const override;
  bool IsConstantEqual64(uint32_t low, uint32_t high) const override;
  int LowMaskWidth() const override;
  int Log2() const override;
  const SsValue& Constant() const override { return value_; }
  bool GetConstantInRange(int32_t& out, int32_t lo, int32_t hi) const override;
  int32_t GetValue(bool& overflow) const override;
  uint64_t GetValue64(unsigned bits, bool isSigned) const override;
  EctValueNumberRef ResizeConstant(unsigned bits) const override;
  bool IsStatic() const override { return true; }
  int UnsignedWidth() const override;
  int SignedWidth() const override { return UnsignedWidth() + 1; }

  uint64_t Bits() const { return bits_; }

private:
  static constexpr int kNotComputed = 128;

  uint32_t size_;
  SsValue value_;
  uint64_t bits_;  // the value's 64 bits, read once
  mutable int log2_ = kNotComputed;
  mutable int lowMaskWidth_ = kNotComputed;
};

// The address of a location. The flag set means the address is not zero-extended; it keeps
// apart two nodes of one location through the hash only.
class EctValueNumberFactory::Impl::LocValue final : public Impl, public DictionaryObject<LocValue> {
public:
  LocValue(uint32_t size, PaLocation location, bool notZeroExtended);
  LocValue(const LocValue& probe) = default;

  static EctValueNumberRef Make(uint32_t size, PaLocation location, bool notZeroExtended);
  static bool SameKey(const LocValue& a, const LocValue& b) { return a.size_ == b.size_ && a.location_ == b.location_; }
  ECT_OWN_EQUALITY(LocValue)

  uint32_t Hash() const override { return StoredHash(); }
  std::string& Print(std::string& text, bool hex) const override;
  uint32_t Size() const override { return size_; }
  bool IsLocation() const override { return true; }
  PaLocation Location() const override { return location_; }
  bool IsZeroExtendAddress() const override { return !notZeroExtended_; }
  bool IsStatic() const override { return true; }
  int UnsignedWidth() const override { return int(size_); }
  int SignedWidth() const override { return int(size_); }

private:
  uint32_t size_;
  PaLocation location_;
  bool notZeroExtended_;
};

// The begin (0), end (1) or size (2) of a segment, named by its interned name.
class EctValueNumberFactory::Impl::SegValue final : public Impl, public DictionaryObject<SegValue> {
public:
  SegValue(uint32_t size, const std::string& segment, uint32_t infoType);
  SegValue(const SegValue& probe) = default;

  static EctValueNumberRef Make(uint32_t size, std::string_view segment, uint32_t infoType);
  static bool SameKey(const SegValue& a, const SegValue& b) {
    return a.size_ == b.size_ && a.segment_ == b.segment_ && a.infoType_ == b.infoType_;
  }
  ECT_OWN_EQUALITY(SegValue)

  uint32_t Hash() const override { return StoredHash(); }
  std::string& Print(std::string& text, bool hex) const override;
  uint32_t Size() const override { return size_; }
  bool IsSegment() const override { return true; }
  const std::string& Segment() const override { return *segment_; }
  uint32_t SegmentInfoType() const override { return infoType_; }
  bool IsStatic() const override { return true; }
  int UnsignedWidth() const override { return int(size_); }
  int SignedWidth() const override { return int(size_); }

private:
  uint32_t size_;
  const std::string* segment_;
  uint32_t infoType_;
};

// Any value of a size; equal only to itself. Top is a value not yet evaluated. Each kind
// numbers its nodes with a serial of its own, which printing shows.
template <class K, char kMark>
class EctUnknownValue : public EctValueNumberFactory::Impl, public EctPooledObject<K> {
public:
  explicit EctUnknownValue(uint32_t size) : serial_(nextSerial_++), size_(size) {}

  static EctValueNumberRef Make(uint32_t size) { return EctValueNumberRef(new K(size)); }
  static bool SameKey(const K& a, const K& b) { return &a == &b; }

  uint32_t Hash() const override { return (serial_ >> 16) ^ size_ ^ serial_; }
  std::string& Print(std::string& text, bool hex) const override;
  uint32_t Size() const override { return size_; }
  bool IsUnknown() const override { return true; }
  int UnsignedWidth() const override { return int(size_); }
  int SignedWidth() const override { return int(size_); }
  uint32_t Serial() const { return serial_; }

private:
  static inline uint32_t nextSerial_ = 0;

  uint32_t serial_;
  uint32_t size_;
};

class EctValueNumberFactory::Impl::Unknown final : public EctUnknownValue<Unknown, '?'> {
public:
  using EctUnknownValue::EctUnknownValue;
  ECT_OWN_EQUALITY(Unknown)
};

class EctValueNumberFactory::Impl::Top final : public EctUnknownValue<Top, 'T'> {
public:
  using EctUnknownValue::EctUnknownValue;
  ECT_OWN_EQUALITY(Top)
  bool IsTop() const override { return true; }
};

// The interned copy of a text: equal texts share one copy for the whole run.
const std::string& EctInternedText(std::string_view text);
// The hash of a text started from a seed, as the text kinds use it.
uint32_t EctTextHash(uint32_t seed, std::string_view text);

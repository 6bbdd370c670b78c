// The leaf kinds named by a text or by def-use chains: a text (the label of a library
// routine), the base address of a named area such as the stack, and the value that reaches
// a point through a set of chains. All three are hash-consed.
#pragma once

#include "compiler_core/lowlevel/ect/EctLeafKinds.h"

// A named text. The static flag is no part of the key: the first maker's flag stays.
class EctValueNumberFactory::Impl::StrValue final : public Impl, public DictionaryObject<StrValue> {
public:
  StrValue(uint32_t size, const std::string& text, bool isStatic);
  StrValue(const StrValue& probe) = default;

  static EctValueNumberRef Make(uint32_t size, std::string_view text, bool isStatic);
  static bool SameKey(const StrValue& a, const StrValue& b) { return a.size_ == b.size_ && a.text_ == b.text_; }
  ECT_OWN_EQUALITY(StrValue)

  uint32_t Hash() const override { return StoredHash(); }
  std::string& Print(std::string& text, bool hex) const override;
  uint32_t Size() const override { return size_; }
  bool IsString() const override { return true; }
  const std::string& String() const override { return *text_; }
  bool IsStatic() const override { return isStatic_; }
  int UnsignedWidth() const override { return int(size_); }
  int SignedWidth() const override { return int(size_); }

private:
  uint32_t size_;
  const std::string* text_;
  bool isStatic_;
};

// The base address of a named area. The flag set means the address is not zero-extended.
class EctValueNumberFactory::Impl::BaseAddr final : public Impl, public DictionaryObject<BaseAddr> {
public:
  BaseAddr(uint32_t size, const std::string& name, bool notZeroExtended, bool isStatic);
  BaseAddr(const BaseAddr& probe) = default;

  static EctValueNumberRef Make(uint32_t size, std::string_view name, bool notZeroExtended, bool isStatic);
  static bool SameKey(const BaseAddr& a, const BaseAddr& b) { return a.size_ == b.size_ && a.name_ == b.name_; }
  ECT_OWN_EQUALITY(BaseAddr)

  uint32_t Hash() const override { return StoredHash(); }
  std::string& Print(std::string& text, bool hex) const override;
  uint32_t Size() const override { return size_; }
  bool IsBaseAddress() const override { return true; }
  bool IsBaseAddressOf(std::string_view name) const override { return *name_ == name; }
  const std::string& String() const override { return *name_; }
  bool IsZeroExtendAddress() const override { return !notZeroExtended_; }
  bool IsStatic() const override { return isStatic_; }
  int UnsignedWidth() const override { return int(size_); }
  int SignedWidth() const override { return int(size_); }

private:
  uint32_t size_;
  const std::string* name_;
  bool notZeroExtended_;
  bool isStatic_;
};

// Whatever value reaches through a set of def-use chains that carry different values. Its
// widths are the widest of the chains' values, found when first asked; a chain that carries
// this very value adds nothing, and a cycle through other chain values gives up (the widths
// are then the size, and a later question tries again).
class EctValueNumberFactory::Impl::ChainValue final : public Impl, public DictionaryObject<ChainValue> {
public:
  ChainValue(uint32_t size, const EctChainSet& chains);
  ChainValue(const ChainValue& probe) = default;

  static EctValueNumberRef Make(uint32_t size, const EctChainSet& chains);
  static bool SameKey(const ChainValue& a, const ChainValue& b) {
    return a.size_ == b.size_ && a.chains_ == b.chains_;
  }
  ECT_OWN_EQUALITY(ChainValue)

  uint32_t Hash() const override { return StoredHash(); }
  std::string& Print(std::string& text, bool hex) const override;
  uint32_t Size() const override { return size_; }
  bool IsChain() const override { return true; }
  const EctChainSet& Chains() const override { return chains_; }
  int UnsignedWidth() const override { return ComputeWidths() ? unsignedWidth_ : int(size_); }
  int SignedWidth() const override { return ComputeWidths() ? signedWidth_ : int(size_); }

  bool ComputeWidths() const;

private:
  static constexpr int kNotComputed = -1;
  static constexpr int kComputing = -2;

  uint32_t size_;
  EctChainSet chains_;
  mutable int unsignedWidth_ = kNotComputed;
  mutable int signedWidth_ = kNotComputed;
};

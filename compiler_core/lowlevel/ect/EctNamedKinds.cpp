// Texts, base addresses and chain values: their keys and hashes, and the widths of a chain
// value found through the values its chains carry.
#include "compiler_core/lowlevel/ect/EctNamedKinds.h"

#include <algorithm>
#include <bit>

using Impl = EctValueNumberFactory::Impl;

Impl::StrValue::StrValue(uint32_t size, const std::string& text, bool isStatic)
    : DictionaryObject(EctTextHash(size, text)), size_(size), text_(&text), isStatic_(isStatic) {}

EctValueNumberRef Impl::StrValue::Make(uint32_t size, std::string_view text, bool isStatic) {
  const StrValue probe(size, EctInternedText(text), isStatic);
  return Dictionary<StrValue>::FindOrCreate(probe);
}

Impl::BaseAddr::BaseAddr(uint32_t size, const std::string& name, bool notZeroExtended, bool isStatic)
    : DictionaryObject(notZeroExtended ? ~EctTextHash(size, name) : EctTextHash(size, name)), size_(size),
      name_(&name), notZeroExtended_(notZeroExtended), isStatic_(isStatic) {}

EctValueNumberRef Impl::BaseAddr::Make(uint32_t size, std::string_view name, bool notZeroExtended, bool isStatic) {
  const BaseAddr probe(size, EctInternedText(name), notZeroExtended, isStatic);
  return Dictionary<BaseAddr>::FindOrCreate(probe);
}

Impl::ChainValue::ChainValue(uint32_t size, const EctChainSet& chains)
    : DictionaryObject([&] {
        uint32_t h = size;
        for (const EctChainValueSource* chain : chains)
          h = std::rotl(h, 2) ^ uint32_t(reinterpret_cast<uintptr_t>(chain));
        return (h << 24) ^ (h >> 8) ^ h;
      }()),
      size_(size), chains_(chains) {}

EctValueNumberRef Impl::ChainValue::Make(uint32_t size, const EctChainSet& chains) {
  const ChainValue probe(size, chains);
  return Dictionary<ChainValue>::FindOrCreate(probe);
}

bool Impl::ChainValue::ComputeWidths() const {
  if (unsignedWidth_ == kComputing || signedWidth_ == kComputing) return false;
  if (unsignedWidth_ >= 0 && signedWidth_ >= 0) return true;
  unsignedWidth_ = signedWidth_ = kComputing;
  int u = 0;
  int w = 0;
  bool complete = true;
  for (const EctChainValueSource* chain : chains_) {
    const EctValueNumber* value = chain->ChainCurrentValue();
    if (!value) {
      complete = false;
      break;
    }
    if (value == this) continue;
    if (value->IsChain()) {
      const auto* other = static_cast<const ChainValue*>(value);
      if (other->unsignedWidth_ == kComputing || other->signedWidth_ == kComputing) {
        complete = false;
        break;
      }
    }
    u = std::max(u, value->UnsignedWidth());
    w = std::max(w, value->SignedWidth());
  }
  if (complete && u != 0 && w != 0) {
    unsignedWidth_ = u;
    signedWidth_ = w;
    return true;
  }
  unsignedWidth_ = signedWidth_ = kNotComputed;
  return false;
}

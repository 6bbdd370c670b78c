// The basic-kind and memory-attribute tables and the translations over them.
#include "compiler_core/stm8/data/TcTypeMapping.h"

#include <iterator>

namespace {

struct BasicKind {
  const char* name;
  TcType::Number type;
};

constexpr BasicKind kBasicKinds[] = {
#define TC_BASIC_KIND(name, type) {name, TcType::k##type},
#include "compiler_core/stm8/data/TcBasicKinds.def"
#undef TC_BASIC_KIND
};

struct MemoryAttribute {
  const char* keyword;
  uint16_t canonical;
  TcType::Number pointer;
};

constexpr MemoryAttribute kMemoryAttributes[] = {
#define TA_MEMORY_ATTRIBUTE(keyword, canonical, pointer) {keyword, canonical, TcType::k##pointer},
#include "compiler_core/stm8/data/TaMemoryAttributes.def"
#undef TA_MEMORY_ATTRIBUTE
};

const BasicKind* FindKind(uint16_t kind) { return kind < std::size(kBasicKinds) ? &kBasicKinds[kind] : nullptr; }

const MemoryAttribute* FindAttribute(uint16_t attribute) {
  if (attribute < 1 || attribute > std::size(kMemoryAttributes)) return nullptr;
  return &kMemoryAttributes[attribute - 1];
}

}  // namespace

TcType::Number BasicKindToTcType(uint16_t kind) {
  const BasicKind* found = FindKind(kind);
  return found ? found->type : TcType::Number(TcType::kNone);
}

const char* BasicKindName(uint16_t kind) {
  const BasicKind* found = FindKind(kind);
  return found ? found->name : "";
}

TcType::Number UnsignedTcType(TcType::Number t) {
  switch (t) {
  case TcType::kChar:
    return TcType::kUnsignedChar;
  case TcType::kShort:
    return TcType::kUnsignedShort;
  case TcType::kLong:
    return TcType::kUnsignedLong;
  }
  return TcType::kNone;
}

const SsAbstractType* BasicKindSsType(uint16_t kind) {
  TcType::Number t = BasicKindToTcType(kind);
  return TcType::IsValidNumber(t) ? TcType::ToSsType(t) : nullptr;
}

const char* MemoryAttributeName(uint16_t attribute) {
  const MemoryAttribute* found = FindAttribute(attribute);
  return found ? found->keyword : nullptr;
}

uint16_t CanonicalMemoryAttribute(uint16_t attribute) {
  const MemoryAttribute* found = FindAttribute(attribute);
  return found ? found->canonical : uint16_t(0xFFFF);
}

bool IsMemoryAttribute(uint16_t canonical) { return FindAttribute(canonical) != nullptr; }

TcType::Number MemoryAttributePointerTcType(uint16_t canonical) {
  const MemoryAttribute* found = FindAttribute(canonical);
  return found ? found->pointer : TcType::Number(TcType::kNone);
}

int32_t MemoryAttributePointerSize(uint16_t attribute) {
  uint16_t canonical = CanonicalMemoryAttribute(attribute);
  return IsMemoryAttribute(canonical) ? TcType::Size(MemoryAttributePointerTcType(canonical)) : 0;
}

const char* MemoryAttributeIndexTypeName(uint16_t attribute) {
  uint16_t canonical = CanonicalMemoryAttribute(attribute);
  if (!IsMemoryAttribute(canonical)) return "";
  TcType::Number index = TcType::IndexType(MemoryAttributePointerTcType(canonical));
  return TcType::IsValidNumber(index) ? TcType::Name(index) : "";
}

const SsAbstractType* MemoryAttributeSsType(uint16_t attribute) {
  uint16_t canonical = CanonicalMemoryAttribute(attribute);
  return IsMemoryAttribute(canonical) ? TcType::ToSsType(MemoryAttributePointerTcType(canonical)) : nullptr;
}

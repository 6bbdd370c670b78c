// Small helpers over target values that the loop analyses share: the value type of a type
// (a pointer's index type), its limits, and a value's low 64 bits.
#pragma once

#include "compiler_core/parser/tqf_specific/objects/PaType.h"
#include "compiler_core/util/scalar/SsFlags.h"
#include "compiler_core/util/scalar/SsValue.h"

#include <cstdint>

// Overflow or underflow: a result that does not hold in its type.
inline constexpr uint32_t kGoValueFailed = kSsOverflow | kSsUnderflow;

inline const SsAbstractType& GoValueTypeOf(PaType* type) {
  PaType* index = type->AsPointer() ? type->PointerIndexType() : nullptr;
  return *(index ? index : type)->SsType();
}

inline SsValue GoTypeLimit(PaType* type, bool maximum) {
  SsValue value = SsValue::Zero(GoValueTypeOf(type));
  maximum ? value.SetMax() : value.SetMin();
  return value;
}

inline SsValue GoValueIn(const SsValue& value, PaType* type) { return SsValue::Convert(value, GoValueTypeOf(type)); }

inline uint64_t GoLow64(const SsValue& value) {
  return static_cast<uint64_t>(value.ToValue(0)) | (static_cast<uint64_t>(value.ToValue(1)) << 32);
}

// The low `size` bytes of `bits` read as a signed number (all of them from 8 bytes up or for size 0).
inline int64_t GoSignedIn(uint64_t bits, uint64_t size) {
  if (size == 0 || size >= 8) return static_cast<int64_t>(bits);
  const uint64_t shift = 64 - size * 8;
  return static_cast<int64_t>(bits << shift) >> shift;
}

inline bool GoIsValueOne(const SsValue& value) { return value == SsValue::FromInt(*value.Type(), 1); }
inline bool GoIsValueMinusOne(const SsValue& value) { return value == SsValue::FromInt(*value.Type(), -1); }

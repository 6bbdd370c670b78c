// Shared helpers of the scalar tests: the STM8-like types and value construction from host
// numbers and bit patterns.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <cstdio>
#include <functional>
#include <iostream>
#include <sstream>
#include <string>

#include "compiler_core/util/scalar/SsFlags.h"
#include "compiler_core/util/scalar/SsFloatType.h"
#include "compiler_core/util/scalar/SsIntegralType.h"
#include "compiler_core/util/scalar/SsPlainPointerType.h"
#include "compiler_core/util/scalar/SsValue.h"

namespace scalar_test {

inline const SsIntegralType kS8(8, true), kU8(8, false), kS16(16, true), kU16(16, false), kS32(32, true),
    kU32(32, false), kS64(64, true), kU64(64, false), kS128(128, true), kU128(128, false);
// The target's float, and the host-side float and double without subnormals.
inline const SsFloatType kF32(32, 8, true, SsFloatType::kToNearest);
inline const SsFloatType kF64(64, 11, true, SsFloatType::kToNearest);
inline const SsFloatType kF32Flush(32, 8, false, SsFloatType::kToNearest);
inline const SsFloatType kF64Flush(64, 11, false, SsFloatType::kToNearest);

inline SsValue Int(const SsAbstractType& type, int32_t i) { return SsValue::FromInt(type, i); }

inline uint32_t Bits32(const SsValue& v) { return v.ToValue(0); }
// Word 0 is the low half. The high word is widened before the shift, because shifting a 32-bit
// value by 32 is undefined.
inline uint64_t Bits64(const SsValue& v) { return v.ToValue(0) | static_cast<uint64_t>(v.ToValue(1)) << 32; }

inline SsValue FromBits(const SsFloatType& type, uint64_t bits) {
  uint8_t bytes[8];
  unsigned n = type.ByteWidth();
  // Writes the most significant byte first: for a 4-byte type, 0x3F800000 becomes 3F 80 00 00. The
  // buffer limits this to types of at most 8 bytes.
  for (unsigned i = 0; i < n; ++i) bytes[i] = static_cast<uint8_t>(bits >> (8 * (n - 1 - i)));
  SsValue v = SsValue::Zero(type);
  v.AssignTargetBytes(bytes);
  return v;
}

inline SsValue FromFloat(float f) {
  uint32_t bits;
  std::memcpy(&bits, &f, 4);
  return FromBits(kF32, bits);
}

inline SsValue FromDouble(double f) {
  uint64_t bits;
  std::memcpy(&bits, &f, 8);
  return FromBits(kF64, bits);
}

inline float ToFloat(const SsValue& v) {
  uint32_t bits = Bits32(v);
  float f;
  std::memcpy(&f, &bits, 4);
  return f;
}

inline double ToDouble(const SsValue& v) {
  uint64_t bits = Bits64(v);
  double f;
  std::memcpy(&f, &bits, 8);
  return f;
}

inline std::string Text(const SsValue& v, const char* format = "d", bool prefix = false) {
  char buffer[254];
  v.ToString(buffer, sizeof buffer, format, prefix);
  // Copied into the returned string before the local buffer goes away.
  return buffer;
}


}  // namespace scalar_test

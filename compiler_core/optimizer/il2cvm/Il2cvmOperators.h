// How the front end's operator kinds convert: each of the 86 kinds belongs to one of fourteen
// classes with one rule each, and the unary and binary classes map the kind to the IR
// builder's operation code.
#pragma once

#include <cstdint>

enum class Il2cvmOperatorClass : uint8_t {
  conversion,     // 0: address-of, casts, array to pointer
  indirection,    // 1
  unsupported,    // 2
  lvalue_cast,    // 3
  retype,         // 4
  unary,          // 5
  binary,         // 6
  logical,        // 7
  comma,          // 8
  subscript,      // 9
  field,          // 10
  conditional,    // 11
  call,           // 12
  not_lowered,    // 13
};

inline constexpr uint8_t il2cvm_operator_kinds = 86;

// Kinds from 86 on are not supported.
Il2cvmOperatorClass Il2cvmClassOf(uint8_t op);
// 10 (rejected by the builder) for a kind without a unary code.
int32_t Il2cvmUnaryCode(uint8_t op);
// 0 (rejected by the builder) for a kind without a binary code.
int32_t Il2cvmBinaryCode(uint8_t op);

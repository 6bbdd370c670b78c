// The rules of the STM8 labelling that depend only on type codes and values: constants,
// conversions, memory reads and writes, and block moves. Private to the labelling.
#pragma once

#include "compiler_core/codegen/BeCvm.h"

#include <cstdint>

namespace ta_terminal {

// The answer for a node the rules have no terminal for.
constexpr int32_t kUnhandled = -1;

// What the labelling reads of a target type code; a code outside the basic types has no bits.
struct Shape {
  unsigned bits = 0;
  bool isFloat = false;
  bool isSigned = false;
  bool isPointer = false;
  static Shape Of(uint16_t code);
};

// `byte`, `word`, `wide` or `longWord` by 8, 16, 24 or 32 bits; -1 for other widths.
int32_t ByBits(unsigned bits, int32_t byte, int32_t word, int32_t wide, int32_t longWord);
inline int32_t ByWidth(const BeCvm& node, int32_t byte, int32_t word, int32_t wide, int32_t longWord) {
  return ByBits(Shape::Of(node.Parst()).bits, byte, word, wide, longWord);
}

// `low` is the first word of the constant's value.
int32_t ConstantTerminal(uint16_t code, uint32_t low);
int32_t CastTerminal(uint16_t from, uint16_t to);
int32_t ReadTerminal(uint16_t code, uint16_t addressCode, bool isVolatile, bool speed);
int32_t WriteTerminal(uint16_t code, uint16_t addressCode, bool speed);
// By the pointer codes of the destination and the source.
int32_t BlockMoveTerminal(uint16_t destination, uint16_t source, uint64_t size);

}  // namespace ta_terminal

// The size tables of the STM8 instruction forms, for the instruction classes: a table maps
// the addressing mode of one memory or immediate operand to a byte count, 0 where the form
// does not exist.
#pragma once

#include "compiler_core/stm8/model/TaOp.h"

#include <array>
#include <cstdint>

namespace ta_instr {

using SizeTable = std::array<uint8_t, 20>;

// Sizes asked while one lives give 0 for a register where a table is consulted.
class TaMeasuring {
public:
  TaMeasuring();
  ~TaMeasuring();
  TaMeasuring(const TaMeasuring&) = delete;
  TaMeasuring& operator=(const TaMeasuring&) = delete;

private:
  bool previous_;
};

// Whether a memory operand is indexed by Y rather than X.
bool IndexedByY(const TaOp& op);
// The table entry of the operand's form; a register is an internal error.
int32_t SizeEntry(const TaOp& op);
uint32_t TableSize(const TaOp& op, const SizeTable& table);
// The sizes of a jump or call to a target, near and far.
uint32_t JpSize(const TaOp& target);
uint32_t JpfSize(const TaOp& target);
// A byte or word operand read and written in place.
uint32_t InPlaceSize(const TaOp& op, bool word);

}  // namespace ta_instr

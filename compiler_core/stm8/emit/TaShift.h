// Shifts by a count known at compile time: each operation emits an inline sequence or calls
// a constant-count library routine, by the count, the function's goal and call kind, and for
// 16 bits whether A may be used as scratch. Count 0 emits nothing.
#pragma once

#include "compiler_core/stm8/model/TaOp.h"

#include <cstdint>

namespace TaShift {

// A by count.
void Sll8_R_R_K(const TaOp& reg, int32_t count);
void Srl8_R_R_K(const TaOp& reg, int32_t count);
void Sra8_R_R_K(const TaOp& reg, int32_t count);
// X by count; a scratch register helps only when it is A.
void Sll16_R_R_K(const TaOp& reg, int32_t count, const TaOp& scratch = {});
void Srl16_R_R_K(const TaOp& reg, int32_t count, const TaOp& scratch = {});
void Sra16_R_R_K(const TaOp& reg, int32_t count, const TaOp& scratch = {});
// ?l0-?l3 by count, in place; the library forms take only ?l0.
void Sll32_R_R_K(const TaOp& reg, int32_t count);
void Srl32_R_R_K(const TaOp& reg, int32_t count);
void Sra32_R_R_K(const TaOp& reg, int32_t count);
// Whether the current function's shift of a long by count is inline, so that any long register
// may hold it.
bool Shift32InAnyRegister(int32_t count);
// dst = the 4 big-endian bytes at (offset, base) shifted by 8, 16 or 24, moved through A.
void Sll32_R_0x_K(const TaOp& dst, const TaOp& base, int64_t offset, int32_t count);
void Srl32_R_0x_K(const TaOp& dst, const TaOp& base, int64_t offset, int32_t count);
void Sra32_R_0x_K(const TaOp& dst, const TaOp& base, int64_t offset, int32_t count);

}  // namespace TaShift

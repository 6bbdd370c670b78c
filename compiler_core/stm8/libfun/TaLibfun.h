// The runtime-library routine expansions that code emission asks for by name: one shared
// instance per routine and parameter value, made on first request and kept for the run.
#pragma once

#include "compiler_core/stm8/model/TaLibfunBase.h"

#include <cstdint>

namespace TaLibfun {

// The copy of one virtual register into another of the same width: ?mov_<dst>_<src>.
const Base& MoveVreg16(uint32_t dst, uint32_t src);
const Base& MoveVreg24(uint32_t dst, uint32_t src);
const Base& MoveVreg32(uint32_t dst, uint32_t src);

// The pushes and pops of wide virtual registers that prologues and epilogues call.
const Base& Push16(uint32_t reg);
const Base& Push24(uint32_t reg);
const Base& Push32(uint32_t reg);
const Base& Pop16(uint32_t reg);
const Base& Pop24(uint32_t reg);
const Base& Pop32(uint32_t reg);

// ?l0-?l3 plus or minus one in place; any other register stops.
const Base& Inc32(uint32_t reg);
const Base& Dec32(uint32_t reg);

// The shifts: left, logical right (zeros enter at the top), arithmetic right (the sign does).
enum class ShiftKind { kLeft, kRightLogic, kRightArith };
// By a count held at run time: A by ?b0, X by A, the 4 bytes at (0,X) by A, ?l0 by A and ?l0
// by the byte after the call.
const Base& ShiftVariable8(ShiftKind kind);
const Base& ShiftVariable16(ShiftKind kind);
const Base& ShiftMemory32(ShiftKind kind);
const Base& ShiftL0ByA(ShiftKind kind);
const Base& ShiftL0ByByte(ShiftKind kind);
// By a count fixed in the routine: A by 5 or 6 (4 to 7 arithmetic right), X by 4 to 15; any
// other count stops.
const Base& ShiftConstant8(ShiftKind kind, int32_t count);
const Base& ShiftConstant16(ShiftKind kind, int32_t count);

}  // namespace TaLibfun

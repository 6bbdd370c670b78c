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
// The end of a function that restores `first` (?w4 or ?l2) and, unless it is TaReg::kNone,
// `second` pushed after it, then returns: ?epilogue_l2_w6.
const Base& Epilogue(uint32_t first, uint32_t second);

// Loads and stores of ?e0-?e3 (24 bits) and ?l0-?l3 (32 bits): at the address in X, at SP + A,
// at SP + X, or at SP + the byte after the call. There are no 24-bit by-byte forms and no
// 32-bit SP + A forms: asking for one stops.
enum class MemoryForm { kAtX, kSpPlusA, kSpPlusX, kSpPlusByte };
const Base& Load24(uint32_t reg, MemoryForm form);
const Base& Store24(uint32_t reg, MemoryForm form);
const Base& Load32(uint32_t reg, MemoryForm form);
const Base& Store32(uint32_t reg, MemoryForm form);

// Block copies, ascending, destination first: X from Y by the word the caller pushed; X from Y
// by A; X from the 24-bit ?e0 by Y; the 24-bit ?e0 from X by Y; ?e0 from ?e1 by X.
const Base& Move1616();
const Base& Move1616Small();
const Base& Move1624();
const Base& Move2416();
const Base& Move2424();
// Writes to the data EEPROM at the address in X: of A, Y, ?e0, ?l0, and Y bytes from ?e0.
const Base& EepromWrite8();
const Base& EepromWrite16();
const Base& EepromWrite24();
const Base& EepromWrite32();
const Base& EepromWriteMany();
// A long argument of `byteCount` bytes copied from ?w0 (count in X or A) or ?e0 onto the
// stack, where the routine leaves it pushed.
const Base& LongArg16(int32_t byteCount);
const Base& LongArg16Small(int32_t byteCount);
const Base& LongArg24(int32_t byteCount);

// The value-lookup switches: A searched in the table at X, X in the table at Y; the case
// label comes back in X.
const Base& Switch8Lookup();
const Base& Switch16Lookup();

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

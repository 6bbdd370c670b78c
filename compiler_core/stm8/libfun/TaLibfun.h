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

}  // namespace TaLibfun

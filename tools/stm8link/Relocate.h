// The contents of the output: every output section's bytes from its input sections, with
// their relocations applied at the final addresses (in a debug section, the offsets inside
// the merged section). Undefined symbols, values out of range and references into dropped
// COMDAT copies are LinkErrors; a debug section's references into a dropped copy are 0.
#pragma once

#include "tools/stm8link/Layout.h"
#include "tools/stm8link/Program.h"

namespace stm8link {

void RelocateProgram(const Program& program, Layout& layout);

}  // namespace stm8link

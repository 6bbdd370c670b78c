// The map file of a link: each output section with its address, size and input sections, the
// symbols by address, and per object the bytes of code, constants, initialised data and
// zero-initialised data (the benchmarks read this last table).
#pragma once

#include "tools/stm8link/Layout.h"
#include "tools/stm8link/MemoryMap.h"
#include "tools/stm8link/Program.h"

#include <string>

namespace stm8link {

std::string WriteMapFile(const Program& program, const Layout& layout, const MemoryMap& map, const std::string& output);

}  // namespace stm8link

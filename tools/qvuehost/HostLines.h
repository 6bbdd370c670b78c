// The program's line table as the debugger steps by it: the row a place lies in, and the
// row that starts exactly at a place (where a statement's code begins).
#pragma once

#include "platform/kernel/DwarfLines.h"

#include <cstdint>

// The row whose code holds `address`, or none where the table says nothing.
const platform::kernel::LineRow* LineCovering(uint64_t address);
// A row that starts at `address`, or none.
const platform::kernel::LineRow* LineStartingAt(uint64_t address);

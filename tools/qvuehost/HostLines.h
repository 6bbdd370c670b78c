// The program's line table as the debugger steps by it: the row a place lies in, the row
// that starts exactly at a place (where a statement's code begins), and its source text.
#pragma once

#include "platform/kernel/DwarfLines.h"

#include <cstdint>
#include <string>

// The row whose code holds `address`, or none where the table says nothing.
const platform::kernel::LineRow* LineCovering(uint64_t address);
// A row that starts at `address`, or none.
const platform::kernel::LineRow* LineStartingAt(uint64_t address);
// "FILE:LINE: SOURCE" for the row, the file by its last name; without SOURCE when the
// file cannot be read beside the program.
std::string LineText(const platform::kernel::LineRow& row);

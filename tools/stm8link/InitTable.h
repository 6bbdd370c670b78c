// The init table, the linker's side of the start-up's interface: one record per RAM section
// the start-up fills before main, in placement order, big-endian:
//   copy:  01, destination (24 bits), source in flash (24 bits), size (16 bits)
//   clear: 02, destination (24 bits), size (16 bits)
// The start-up walks the records from ".init_table$$Base" to ".init_table$$Limit".
#pragma once

#include "tools/stm8link/Layout.h"

namespace stm8link {

constexpr const char* kInitTableSection = ".init_table";

// What the start-up does for an output section placed in RAM: ".data" and ".textrw" sections
// are copied from their load image, ".bss" sections cleared, ".noinit" ones and the virtual
// registers (VREGS) left alone.
OutputSection::Init InitKindOf(const OutputSection& section);

// The table's size for the init kinds of the layout's sections.
uint32_t InitTableSize(const Layout& layout);

// Fills the table's bytes once every address is known. A section too large for a record is a
// LinkError.
void WriteInitTable(Layout& layout, size_t table);

}  // namespace stm8link

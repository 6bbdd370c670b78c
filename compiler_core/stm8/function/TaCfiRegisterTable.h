// The STM8 registers as call frame information names them.
#pragma once

class CfiRegisterTable;
class ElfResourceNames;
class OgCfiNamesRef;

// Built on the first request and kept for the process.
const CfiRegisterTable& TaCfiRegisterTable();
// The description of those registers for the DWARF columns; the return address is PC.
const ElfResourceNames& TaCfiResourceNames();
// The root names table of those registers, with one stack frame based on SP.
const OgCfiNamesRef& TaCfiRootNames();

// The call-frame views built from a target's register table: the resource description that
// gives the DWARF columns, and the root names table the back end's call frame information
// is built over.
#pragma once

#include <cstdint>

#include "compiler_core/output/cfi/CfiRegisterTable.h"
#include "compiler_core/output/cfi/ElfResourceNames.h"
#include "compiler_core/output/cfi/names/OgCfiNames.h"

// Every register under its own number, then the stack frame of the special registers.
ElfResourceNames DescribeCfiResources(const CfiRegisterTable& registers, std::int32_t returnAddress);
// The registers in number order, each composed register's parts, and one stack frame.
OgCfiNamesRef RootCfiNames(const CfiRegisterTable& registers);

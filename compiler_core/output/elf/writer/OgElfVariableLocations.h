// The location attribute of a variable's debug entry, from the places the variable lives at
// in each of its code areas: a block when one place serves the whole area, else a location
// list whose entries run from each place to the next.
#pragma once

#include "compiler_core/output/elf/writer/OgElfFrameBase.h"
#include "compiler_core/output/generator/OgVariableLocationHistory.h"

#include <vector>

using OgElfCodeArea = std::vector<OgVariableLocationHistory::Entry>;

// `areas` in code order, each with its places in code order; `blockRanges` the code of the
// block that declares the variable, which bounds its last place; `byteSize` the size of its
// declared type (0: not known). `withinBlock`: only the places inside `blockRanges` count, cut
// to them, always as a list (an inlined instance, whose variable has the places of every copy
// of its function). Nothing is added when no area has a place.
void OgElfAddVariableLocation(ElfDebugInfoWriter::Entry& entry, ElfDebugInfoWriter::CompilationUnit& unit,
                              uint32_t startSegment, const std::vector<const OgElfCodeArea*>& areas,
                              const std::vector<OgElfCodeRange>& blockRanges, const OgElfLocationListContext& context,
                              uint32_t byteSize, bool withinBlock = false);

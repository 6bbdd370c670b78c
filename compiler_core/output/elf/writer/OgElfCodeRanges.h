// The code of a function or block entry: one range as a low and a high address, several as a
// range list that starts in the function's own segment.
#pragma once

#include "compiler_core/output/dwarf/ElfDebugInfoWriter.h"
#include "compiler_core/output/elf/ElfOutputServices.h"

#include <vector>

// Code of a function or block: offsets in a segment's part.
struct OgElfCodeRange {
  uint32_t segment = 0;
  uint32_t start = 0;
  uint32_t end = 0;

  friend bool operator==(const OgElfCodeRange&, const OgElfCodeRange&) = default;
};

// Ranges in `ownSegment` first, each group in the order given.
void OgElfOrderRanges(std::vector<OgElfCodeRange>& ranges, uint32_t ownSegment);

// Adds the entry's code attributes: DW_AT_low_pc and DW_AT_high_pc for one range (the low one
// at `start` when given, the function's own address), DW_AT_ranges for several, nothing for none.
void OgElfAddCodeRanges(ElfDebugInfoWriter::Entry& entry, ElfDebugInfoWriter::CompilationUnit& unit,
                        const std::vector<OgElfCodeRange>& ranges, uint32_t ownSegment, const KbLabel* start,
                        ElfOutputServices& output, uint8_t absoluteRelocation);

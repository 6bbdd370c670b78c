// The frame base of a function's debug entry: where its call frame address is, stretch by
// stretch of its code, as a location list made from the call frame information recorded at
// the function's code.
#pragma once

#include "compiler_core/output/cfi/OgCallFrameInfo.h"
#include "compiler_core/output/dwarf/ElfDebugInfoWriter.h"
#include "compiler_core/output/elf/ElfOutputServices.h"
#include "compiler_core/output/elf/writer/OgElfCodeRanges.h"
#include "compiler_core/output/encoding/KbLabel.h"

#include <vector>

class ElfResourceIndexTranslator;

// Call frame information with the location counter it was recorded at.
struct OgElfCallFrameRow {
  KbLabel position;
  OgCallFrameInfo information;
};

// By position (kind, number, offset); rows at one position keep their order.
void OgElfSortCallFrameRows(std::vector<OgElfCallFrameRow>& rows);

// What the location lists of a module are written with.
struct OgElfLocationListContext {
  const ElfResourceIndexTranslator& registers;
  ElfOutputServices& output;
  uint8_t absoluteRelocation = 0;
  uint32_t lengthForm = 0;  // DWARF block form of the expressions' lengths
  bool littleEndian = false;
};

// Adds DW_AT_frame_base to `entry` as a list appended to `locationLists`, when the call frame
// rows (sorted) cover at least one of the ranges; ranges they do not cover are left out.
void OgElfAddFrameBase(ElfDebugInfoWriter::Entry& entry, ElfObject::Section locationLists, uint32_t startSegment,
                       const std::vector<OgElfCodeRange>& ranges, const std::vector<OgElfCallFrameRow>& rows,
                       const OgElfLocationListContext& context);

// One range or location list of a compilation unit: entries hold offsets from the start of a
// base segment, and a range in another segment is preceded by a base-address selection entry
// that makes its segment the base. A location list entry adds the expression after its range.
#pragma once

#include "compiler_core/output/elf/ElfOutputServices.h"

class ByteVector;

class OgElfRangeListWriter {
public:
  // The list begins at the current end of `section` (the unit's ".debug_ranges" or
  // ".debug_loc"); `baseSegment` is the segment the unit's base address is the start of.
  OgElfRangeListWriter(ElfObject::Section section, uint32_t baseSegment, ElfOutputServices& output,
                       uint8_t absoluteRelocation);

  void AddRange(uint32_t segment, uint32_t start, uint32_t end);
  // The expression's length is written in the encoding of the DWARF block form `lengthForm`.
  void AddLocation(uint32_t segment, uint32_t start, uint32_t end, const ByteVector& expression, uint32_t lengthForm);
  void End();
  bool Finished() const { return finished_; }

private:
  ElfObject::Section section_;
  uint32_t base_;
  ElfOutputServices& output_;
  uint8_t absoluteRelocation_;
  bool finished_ = false;
};

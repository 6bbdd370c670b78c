// Range and location list entries with their base-address selections.
#include "compiler_core/output/elf/writer/OgElfRangeListWriter.h"

#include "compiler_core/output/encoding/ByteVector.h"
#include "compiler_core/output/encoding/KbLabel.h"

namespace {

// Appends the entries of one DWARF range or location list to a section, tracking the segment that
// offsets are currently relative to. AddLocation lets AddRange write the range and a base
// selection if one is due, then appends the expression. The current base carries over from entry
// to entry, so the bytes of an entry depend on those added before it, and End comes last.
constexpr uint32_t kBaseAddressSelection = 0xFFFFFFFF;

}  // namespace

OgElfRangeListWriter::OgElfRangeListWriter(ElfObject::Section section, uint32_t baseSegment, ElfOutputServices& output,
                                           uint8_t absoluteRelocation)
    : section_(section), base_(baseSegment), output_(output), absoluteRelocation_(absoluteRelocation) {}

void OgElfRangeListWriter::AddRange(uint32_t segment, uint32_t start, uint32_t end) {
  ElfSectionBytes& out = section_.Data();
  // With base 3, ranges in segments 3, 5 and 5 give a single selection entry, ahead of the second
  // range.
  if (segment != base_) {
    out.PutU32(kBaseAddressSelection);
    section_.AddRelocHere(absoluteRelocation_, output_.RelocatableSymbol(KbLabel(KbLabel::kLocal, segment, 0), true, true), 0);
    out.PutU32(0);
    base_ = segment;
  }
  out.PutU32(start);
  out.PutU32(end);
}

void OgElfRangeListWriter::AddLocation(uint32_t segment, uint32_t start, uint32_t end, const ByteVector& expression,
                                       uint32_t lengthForm) {
  AddRange(segment, start, end);
  ElfSectionBytes& out = section_.Data();
  out.PutBlockLength(static_cast<uint32_t>(expression.Size()), lengthForm);
  out.AppendBytes(expression.Data(), expression.Size());
}

void OgElfRangeListWriter::End() {
  // A pair of zero words is the DWARF end-of-list entry.
  section_.Data().PutU32(0);
  section_.Data().PutU32(0);
  finished_ = true;
}

// Variable locations as a block or as a location list.
#include "compiler_core/output/elf/writer/OgElfVariableLocations.h"

#include "compiler_core/output/elf/writer/OgElfLocationExpression.h"
#include "compiler_core/output/elf/writer/OgElfRangeListWriter.h"
#include "compiler_core/output/generator/OgSegmentPart.h"

#include <algorithm>
#include <optional>

namespace {

// Gives a variable's debug entry its location attribute, as one expression block or as a location
// list. The block serves a single area with a single place from offset 0, unless the caller
// confines the result to the block's ranges. Otherwise the areas are walked in order and each
// place yields a range up to the next place. The list is created by the first range that is really
// added, and it is ended only if it was created.
constexpr uint32_t kAtLocation = 0x02;

// The last place lasts to the end of the block's range that holds its start, or else of its
// segment part.
uint32_t EndOfLast(const OgVariableLocationHistory::Entry& last, const std::vector<OgElfCodeRange>& blockRanges) {
  // Range ends are exclusive. With ranges 0x10 to 0x40 and 0x60 to 0x80 in the segment, a last
  // place at 0x64 ends at 0x80, while one at 0x40 lies in neither and lasts to the end of the
  // part.
  const uint32_t segment = last.part->Id();
  for (const OgElfCodeRange& range : blockRanges)
    if (range.segment == segment && range.start <= last.offset && last.offset < range.end) return range.end;
  return last.part->Size();
}

}  // namespace

void OgElfAddVariableLocation(ElfDebugInfoWriter::Entry& entry, ElfDebugInfoWriter::CompilationUnit& unit,
                              uint32_t startSegment, const std::vector<const OgElfCodeArea*>& areas,
                              const std::vector<OgElfCodeRange>& blockRanges, const OgElfLocationListContext& context,
                              uint32_t byteSize, bool withinBlock) {
  // A sole place that starts after offset 0 leaves the code before it uncovered, which a block
  // could not express, so it takes the list path.
  if (!withinBlock && areas.size() == 1 && areas[0]->size() == 1 && areas[0]->front().offset == 0) {
    if (areas[0]->front().location.Kind() == OgVariableLocation::kNone) return;
    entry.AddBlock(kAtLocation,
                   OgElfLocationExpression(areas[0]->front().location, context.registers, context.littleEndian, byteSize));
    return;
  }
  std::optional<OgElfRangeListWriter> list;
  const auto add = [&](const OgVariableLocationHistory::Entry& place, uint32_t start, uint32_t end) {
    // A variable that never has a place gets no location at all.
    if (!list) {
      ElfObject::Section section = unit.LocationListSection();
      // The attribute refers to the place where the list begins, so it is added before the first
      // entry makes the section grow.
      entry.AddLocationListOffset(kAtLocation, section);
      list.emplace(section, startSegment, context.output, context.absoluteRelocation);
    }
    list->AddLocation(place.part->Id(), start, end,
                      OgElfLocationExpression(place.location, context.registers, context.littleEndian, byteSize),
                      context.lengthForm);
  };
  for (const OgElfCodeArea* area : areas) {
    for (size_t i = 0; i < area->size(); ++i) {
      const OgVariableLocationHistory::Entry& place = (*area)[i];
      const bool last = i + 1 == area->size();
      // Of several places at one offset of a part only the last counts, since the earlier ones
      // cover no code.
      if (!last && (*area)[i + 1].part == place.part && (*area)[i + 1].offset == place.offset) continue;
      const uint32_t end = last ? EndOfLast(place, blockRanges) : (*area)[i + 1].offset;
      // Where the variable has no place the list has a gap.
      if (end <= place.offset || place.location.Kind() == OgVariableLocation::kNone) continue;
      if (!withinBlock) {
        add(place, place.offset, end);
        continue;
      }
      // One place can give several entries: 0x10 to 0x50 against block ranges 0x00 to 0x20 and
      // 0x30 to 0x40 becomes 0x10 to 0x20 and 0x30 to 0x40.
      for (const OgElfCodeRange& range : blockRanges) {
        const uint32_t from = std::max(place.offset, range.start), to = std::min(end, range.end);
        if (range.segment == place.part->Id() && from < to) add(place, from, to);
      }
    }
  }
  if (list) list->End();
}

// Code ranges of debug entries.
#include "compiler_core/output/elf/writer/OgElfCodeRanges.h"

#include "compiler_core/output/elf/writer/OgElfRangeListWriter.h"

#include <algorithm>

namespace {

// Turns a block's code ranges into the address attributes of its debug entry. A caller orders the
// ranges first, then adds them: a single range becomes a pair of addresses, and several go through
// a list writer into the unit's range list section.
constexpr uint32_t kAtLowPc = 0x11, kAtHighPc = 0x12, kAtRanges = 0x55;

}  // namespace

void OgElfOrderRanges(std::vector<OgElfCodeRange>& ranges, uint32_t ownSegment) {
  // Stability keeps the given order within both groups: with own segment 4, segments 7, 4, 9, 4
  // become 4, 4, 7, 9.
  std::stable_partition(ranges.begin(), ranges.end(),
                        [ownSegment](const OgElfCodeRange& range) { return range.segment == ownSegment; });
}

void OgElfAddCodeRanges(ElfDebugInfoWriter::Entry& entry, ElfDebugInfoWriter::CompilationUnit& unit,
                        const std::vector<OgElfCodeRange>& ranges, uint32_t ownSegment, const KbLabel* start,
                        ElfOutputServices& output, uint8_t absoluteRelocation) {
  if (ranges.size() == 1) {
    const OgElfCodeRange& range = ranges.front();
    const KbLabel segmentStart(KbLabel::kLocal, range.segment, 0);
    // A given `start` replaces the range's own start; the high address still counts from the
    // range's segment.
    if (start) entry.AddAddress(kAtLowPc, *start, 0);
    else entry.AddAddress(kAtLowPc, segmentStart, range.start);
    entry.AddAddress(kAtHighPc, segmentStart, range.end);
    return;
  }
  if (ranges.empty()) return;
  ElfObject::Section section = unit.RangeListSection();
  entry.AddRangeListOffset(kAtRanges, section);
  OgElfRangeListWriter list(section, ownSegment, output, absoluteRelocation);
  for (const OgElfCodeRange& range : ranges) list.AddRange(range.segment, range.start, range.end);
  list.End();
}

// Frame base lists: the call frame rows that cover each code range, replayed row by row, give
// a stretch of the list wherever the rule for the first frame's address changes.
#include "compiler_core/output/elf/writer/OgElfFrameBase.h"

#include "compiler_core/output/cfi/ElfResourceNames.h"
#include "compiler_core/output/cfi/OgCfiRowData.h"
#include "compiler_core/output/elf/writer/OgElfRangeListWriter.h"
#include "compiler_core/output/encoding/OgKobinEncoders.h"

#include <algorithm>
#include <optional>

namespace {

constexpr uint32_t kAtFrameBase = 0x40;
constexpr uint8_t kOpBreg0 = 0x70, kOpBregx = 0x92;

// The rows recorded at or before the range's start, the last of them, when its code reaches
// the range's end.
const OgElfCallFrameRow* RowCovering(const std::vector<OgElfCallFrameRow>& rows, const OgElfCodeRange& range) {
  const KbLabel start(KbLabel::kLocal, range.segment, range.start);
  const auto after = std::upper_bound(rows.begin(), rows.end(), start,
                                      [](const KbLabel& at, const OgElfCallFrameRow& row) { return at < row.position; });
  if (after == rows.begin()) return nullptr;
  const OgElfCallFrameRow& row = *std::prev(after);
  const KbLabel& position = row.position;
  if (position.Kind() != KbLabel::kLocal || position.Number() != range.segment) return nullptr;
  if (uint64_t(position.Offset()) + row.information.CodeSize() < range.end) return nullptr;
  return &row;
}

// A register plus an offset; DWARF is told nothing of any other rule, nor of a register it
// has no number for.
ByteVector FrameAddress(const OgCfiCfaRule& rule, const ElfResourceIndexTranslator& registers) {
  ByteVector out;
  if (rule.kind != OgCfiCfaRule::kOffset) return out;
  const int32_t column = registers.Column(rule.resource);
  if (column < 0) return out;
  if (column < 32) {
    OgKobinPutU8(kOpBreg0 + static_cast<uint32_t>(column), out);
  } else {
    OgKobinPutU8(kOpBregx, out);
    OgKobinPutULeb128(static_cast<uint64_t>(column), out);
  }
  OgKobinPutSLeb128(rule.offset, out);
  return out;
}

void WriteStretches(const OgElfCallFrameRow& row, const OgElfCodeRange& range, OgElfRangeListWriter& list,
                    const OgElfLocationListContext& context) {
  const OgCallFrameInfo& information = row.information;
  OgCfiRowData state(information.GetCommon()->Names());
  if (state.Names().FrameCount() == 0) return;
  information.GetCommon()->RunInitialInstructions(state);
  const auto reader = information.NewInstructionReader();

  OgCfiCfaRule inForce;
  uint32_t began = 0;
  // Stretches keep to the range; an empty one would read as the end of the list.
  const auto write = [&](uint32_t from, uint32_t to) {
    from = std::max(from, range.start);
    if (inForce.kind == OgCfiCfaRule::kUnset || from >= to) return;
    list.AddLocation(range.segment, from, to, FrameAddress(inForce, context.registers), context.lengthForm);
  };
  for (uint32_t codeOffset = 0;;) {
    const uint32_t next = reader->Next(state);
    const uint32_t at = row.position.Offset() + codeOffset;
    if (at > range.end) break;
    if (!(state.CfaRule(0) == inForce)) {
      write(began, at);
      inForce = state.CfaRule(0);
      began = at;
    }
    if (next == OgCfiInstructionReader::kEnd) break;
    codeOffset = next;
  }
  write(began, range.end);
}

}  // namespace

void OgElfSortCallFrameRows(std::vector<OgElfCallFrameRow>& rows) {
  std::stable_sort(rows.begin(), rows.end(),
                   [](const OgElfCallFrameRow& a, const OgElfCallFrameRow& b) { return a.position < b.position; });
}

void OgElfAddFrameBase(ElfDebugInfoWriter::Entry& entry, ElfObject::Section locationLists, uint32_t startSegment,
                       const std::vector<OgElfCodeRange>& ranges, const std::vector<OgElfCallFrameRow>& rows,
                       const OgElfLocationListContext& context) {
  std::optional<OgElfRangeListWriter> list;
  for (const OgElfCodeRange& range : ranges) {
    const OgElfCallFrameRow* row = RowCovering(rows, range);
    if (!row) continue;
    if (!list) {
      entry.AddLocationListOffset(kAtFrameBase, locationLists);
      list.emplace(locationLists, startSegment, context.output, context.absoluteRelocation);
    }
    WriteStretches(*row, range, *list, context);
  }
  if (list) list->End();
}

// The front end's numbering of source lines as a console line sequence: a line index is the
// front end's sequence number without the lines of the internal pre-include text, mapped back
// to a file and a line through its source file records.
#pragma once

#include "compiler_core/diag/DiSourceLineSequence.h"
#include "compiler_core/diag/DiSourcePosition.h"

struct source_corresp;
struct source_position;
struct source_range;

class PaSourceLineSequenceTQF final : public DiSourceLineSequence {
public:
  uint32_t Line(uint32_t index) const override;
  // The front end never names a file in the middle of a line.
  uint32_t ResumeColumn(uint32_t) const override { return 0; }
  bool IsOutsideFiles(uint32_t index) const override;
  bool IsStandardInput(uint32_t index) const override;
  uint32_t Depth(uint32_t index) const override;
  DiFile* File(uint32_t index) const override;
  uint32_t RegionEnd(uint32_t index) const override;
  // Each primary source file in order and, inside it, the files it included and the line
  // directives it holds.
  void Replay(Builder& builder) const override;
};

// The one sequence, made on first use.
const PaSourceLineSequenceTQF& source_line_sequence();

// A front-end position as a console position of that sequence; none for null or sequence 0.
DiSourcePosition pa_source_position(const source_position* position);
// The range between two front-end positions; a missing end (null, or no position) ends the
// range where it starts, a null start starts it at the end.
DiSourceRange pa_source_range(const source_position* start, const source_position* end);
// Where a declaration stands: the range its extra record gives when there is one, else its
// own position.
DiSourceRange pa_declaration_range(const source_corresp& header);
// The range of a front-end record from its start position to its end position.
DiSourceRange pa_record_range(const source_range& record);
// A console position of the front end's sequence as a front-end position (both pairs the
// same), the null position for any other.
source_position pa_front_end_position(const DiSourcePosition& position);
// Whether a console position stands for no source text: raw sequence 0, or a line of a flagged
// source file record. The no-position value is not such a position.
bool pa_position_without_source(const DiSourcePosition& position);
// Whether the position lies in a system header, or in no front-end source file at all.
bool pa_position_in_system_header(const DiSourcePosition& position);

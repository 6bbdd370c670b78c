// Line indexes of the front end's sequence answered from its source file records; one DiFile
// per file name and modification time, kept for the whole run.
#include "compiler_core/parser/tqf_specific/PaSourceLineSequenceTQF.h"

#include "compiler_core/diag/DiFile.h"
#include "compiler_core/parser/tqf/error/pending_services.h"
#include "compiler_core/parser/tqf/il/source_position.h"
#include "compiler_core/parser/tqf/il_alloc/il_entries.h"
#include "compiler_core/parser/tqf_specific/PaPreIncludeLines.h"
#include "compiler_core/util/GeRcPtr.h"

#include <cstring>
#include <map>
#include <string>
#include <utility>

namespace {

constexpr uint8_t system_include_kind = 2;

struct LineFile {
  source_file_entry* file = nullptr;
  uint32_t line = 0;
  bool atEnd = false;
};

LineFile FileOfRaw(uint32_t raw) {
  LineFile result;
  result.file = conv_seq_to_file_and_line(raw, &result.line, &result.atEnd, slm_presumed);
  return result;
}

// Line indexes leave out the lines of the pre-include text; the front end counts them.
LineFile FileOfLine(uint32_t line) { return FileOfRaw(pa_raw_of_line_index(line)); }

// The DiFiles by modification time and name, with the last sequence number their line count
// was taken at.
struct FileMapEntry {
  GeRcPtr<DiFile> file;
  uint32_t countedAt = 0;
};

std::map<std::pair<int64_t, std::string>, FileMapEntry>& FileMap() {
  static auto* files = new std::map<std::pair<int64_t, std::string>, FileMapEntry>;
  return *files;
}

FileMapEntry& EntryOf(const source_file_entry* file) {
  const char* name = file->file_name ? file->file_name : "<Unknown>";
  FileMapEntry& entry = FileMap()[{file->modification_time, name}];
  if (!entry.file.Get()) entry.file.Reset(new DiFile(name, file->modification_time, 0));
  return entry;
}

constexpr uint8_t top_level_bit = 0x01;

// Files read before the file's own first line that do not count as its text (the skip bits of
// the primary-source search): the own lines start after them.
uint32_t FirstOwnSeq(const source_file_entry* file) {
  uint32_t seq = file->first_seq;
  for (const source_file_entry* child = file->first_child;
       child && (child->attributes & (sfa_skip_for_primary_a | sfa_skip_for_primary_b)); child = child->next_sibling)
    seq = child->last_seq + 1;
  return seq;
}

// `handedDown`: the position of a primary file in the list of primary files, -1 below them.
void ReplayFile(const PaSourceLineSequenceTQF& sequence, DiSourceLineSequence::Builder& builder,
                   const source_file_entry* file, uint32_t handedDown) {
  if (file->attributes & sfa_skip_for_primary_b) return;
  uint32_t own = FirstOwnSeq(file);
  DiFile* diFile = own <= file->last_seq ? sequence.File(pa_line_index_of_raw(own)) : nullptr;
  // A file without a line of its own, or whose lines are all pre-include text, is still a file.
  if (!diFile) diFile = EntryOf(file).file.Get();
  uint32_t including = file->first_seq - 1;
  uint32_t line = sequence.Line(pa_line_index_of_raw(including));
  bool named = file->full_name != nullptr;
  if (named && (file->attributes & sfa_skip_for_primary_a)) {
    line = 0;
  } else if (named && (file->top_level & top_level_bit)) {
    line = handedDown;
  }
  if (named) {
    builder.EnterFile(line, 0, diFile);
  } else {
    // A line directive's stretch goes on at the line the directive named.
    builder.LineDirective(line, diFile, sequence.Line(pa_line_index_of_raw(file->first_seq)));
  }
  for (const source_file_entry* child = file->first_child; child; child = child->next_sibling)
    ReplayFile(sequence, builder, child, uint32_t(-1));
  if (named) builder.LeaveFile();
}

// The physical files (those read from disk) that hold the line, outermost first.
uint32_t PhysicalDepth(uint32_t line) {
  uint32_t seq = pa_raw_of_line_index(line);
  uint32_t depth = 0;
  for (source_file_entry* file = top_level_file_of_seq(seq); file;) {
    if (file->full_name) ++depth;
    source_file_entry* inner = nullptr;
    for (source_file_entry* child = file->first_child; child; child = child->next_sibling)
      if (child->first_seq <= seq && seq <= child->last_seq) inner = child;
    file = inner;
  }
  return depth;
}

}  // namespace

uint32_t PaSourceLineSequenceTQF::Line(uint32_t line) const { return line == 0 ? 0 : FileOfLine(line).line; }

bool PaSourceLineSequenceTQF::IsOutsideFiles(uint32_t line) const { return line != 0 && FileOfLine(line).atEnd; }

bool PaSourceLineSequenceTQF::IsStandardInput(uint32_t line) const {
  if (line == 0) return false;
  source_file_entry* file = FileOfLine(line).file;
  return file && file->file_name && std::strcmp(file->file_name, "-") == 0;
}

uint32_t PaSourceLineSequenceTQF::Depth(uint32_t line) const { return line == 0 ? 0 : PhysicalDepth(line); }

DiFile* PaSourceLineSequenceTQF::File(uint32_t line) const {
  if (line == 0) return nullptr;
  source_file_entry* file = FileOfLine(line).file;
  if (!file) return nullptr;
  FileMapEntry& entry = EntryOf(file);
  if (file->last_seq != open_seq && file->last_seq != entry.countedAt) {
    entry.file.Get()->SetLineCount(FileOfRaw(file->last_seq).line);
    entry.countedAt = file->last_seq;
  }
  return entry.file.Get();
}

uint32_t PaSourceLineSequenceTQF::RegionEnd(uint32_t line) const {
  DiFile* file = File(line);
  uint32_t next = line + 1;
  while (!IsOutsideFiles(next) && File(next) == file && FileOfLine(next).file) ++next;
  return next;
}

void PaSourceLineSequenceTQF::Replay(Builder& builder) const {
  uint32_t position = 0;
  for (const source_file_entry* file = root_source_file(); file; file = file->next_sibling)
    ReplayFile(*this, builder, file, position++);
}

const PaSourceLineSequenceTQF& source_line_sequence() {
  static const PaSourceLineSequenceTQF sequence;
  return sequence;
}

DiSourcePosition pa_source_position(const source_position* position) {
  if (!has_position(position)) return DiSourcePosition();
  uint32_t line = pa_line_index_of_raw(position->seq);
  if (line == 0) return DiSourcePosition();
  return DiSourcePosition(line, position->column, &source_line_sequence());
}

DiSourceRange pa_source_range(const source_position* start, const source_position* end) {
  DiSourcePosition first = pa_source_position(start ? start : end);
  DiSourcePosition last = pa_source_position(end ? end : start);
  return DiSourceRange(first, last.IsNone() ? first : last);
}

DiSourceRange pa_declaration_range(const source_corresp& header) {
  if (header.decl_ranges && header.decl_ranges->ranges[0].start.seq != 0) {
    const source_range& range = header.decl_ranges->ranges[0];
    return pa_source_range(&range.start, &range.end);
  }
  return pa_source_range(&header.position, &header.position);
}

DiSourceRange pa_record_range(const source_range& record) { return pa_source_range(&record.start, &record.end); }

source_position pa_front_end_position(const DiSourcePosition& position) {
  if (position.Sequence() != &source_line_sequence() || position.Line() == 0) return null_source_position;
  uint32_t raw = pa_raw_of_line_index(position.Line());
  return {raw, uint16_t(position.Column()), raw, uint16_t(position.Column()), -1};
}

bool pa_position_without_source(const DiSourcePosition& position) {
  if (position.IsNone()) return false;
  uint32_t raw = pa_raw_of_line_index(position.Line());
  if (raw == 0) return true;
  const source_file_entry* file = FileOfRaw(raw).file;
  return file && (file->attributes & sfa_flagged);
}

bool pa_position_in_system_header(const DiSourcePosition& position) {
  if (position.IsNone()) return false;
  source_file_entry* file = FileOfLine(position.Line()).file;
  return !file || source_file_kind(file) == system_include_kind;
}

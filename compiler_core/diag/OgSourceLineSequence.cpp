// Segments of the command line's line sequence and the lookups from a line index.
#include "compiler_core/diag/OgSourceLineSequence.h"

#include "compiler_core/diag/FatalGeneralError.h"

#include <algorithm>

void OgSourceLineSequence::Builder::BeginFile(uint32_t includingLine, uint32_t includingColumn, DiFile* file) {
  OgSourceLineSequence& s = sequence_;
  auto visit = std::make_shared<FileVisit>(
      FileVisit{GeRcPtr<DiFile>(file), uint32_t(s.open_.size() + 1), includingLine, includingColumn});
  s.open_.push_back(visit);
  s.segments_.push_back(Segment{++s.lastLine_, 1, 0, visit});
}

void OgSourceLineSequence::Builder::EndFile() {
  OgSourceLineSequence& s = sequence_;
  if (s.open_.empty()) return;
  std::shared_ptr<FileVisit> ended = s.open_.back();
  s.open_.pop_back();
  ended->endLine = ++s.lastLine_;
  if (s.open_.empty()) return;
  // The enclosing file goes on after the item that named the one just read.
  s.segments_.push_back(Segment{s.lastLine_, ended->includingLine, ended->includingColumn, s.open_.back()});
}

void OgSourceLineSequence::Builder::NextLine() { ++sequence_.lastLine_; }

const OgSourceLineSequence::Segment* OgSourceLineSequence::SegmentOf(uint32_t line) const {
  auto after = std::upper_bound(segments_.begin(), segments_.end(), line,
                                [](uint32_t l, const Segment& segment) { return l < segment.firstLine; });
  if (after == segments_.begin()) return nullptr;
  return &*std::prev(after);
}

uint32_t OgSourceLineSequence::LineNumber(uint32_t line) const {
  const Segment* segment = SegmentOf(line);
  return segment ? segment->firstLineNumber + (line - segment->firstLine) : 0;
}

uint32_t OgSourceLineSequence::FirstColumn(uint32_t line) const {
  const Segment* segment = SegmentOf(line);
  return segment && segment->firstLine == line ? segment->firstColumn : 0;
}

bool OgSourceLineSequence::IsAtEnd(uint32_t line) const { return line > lastLine_; }

uint32_t OgSourceLineSequence::Depth(uint32_t line) const {
  const Segment* segment = SegmentOf(line);
  return segment ? segment->visit->depth : 0;
}

DiFile* OgSourceLineSequence::File(uint32_t line) const {
  const Segment* segment = SegmentOf(line);
  return segment ? segment->visit->file.Get() : nullptr;
}

uint32_t OgSourceLineSequence::NextFileLine(uint32_t line) const {
  const Segment* segment = SegmentOf(line);
  if (!segment) return line;
  return segment->visit->endLine ? segment->visit->endLine : lastLine_ + 1;
}

// Only the front end's sequence is walked file by file (for the object writers).
void OgSourceLineSequence::Enumerate(DiSourceLineSequence::Builder&) const {
  FatalGeneralError("OgSourceLineSequence::Enumerate: not built yet");
}

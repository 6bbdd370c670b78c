// The steps of a table-based line sequence: how the builder calls number the line indexes,
// the lookups, and the replay that gives back the calls that made the steps.
#include "compiler_core/diag/OgSourceLineSequence.h"

#include <algorithm>

OgSourceLineSequence::Builder::Builder(OgSourceLineSequence& target) : steps_(target.steps_) {
  frames_.emplace_back();  // the root: no file, nothing read
}

// A line below the one already accounted for (an inclusion reported late) still moves on by
// one line, so that no two stretches share their first index by accident.
void OgSourceLineSequence::Builder::Advance(uint32_t to, uint32_t from) { counter_ += to < from ? 1 : to - from; }

void OgSourceLineSequence::Builder::Append(DiFile* file, uint32_t line, uint32_t resumeColumn, size_t depth) {
  steps_.push_back(Step{counter_, GeRcPtr<DiFile>(file), line, resumeColumn, uint16_t(depth)});
}

void OgSourceLineSequence::Builder::EnterFile(uint32_t line, uint32_t resumeColumn, DiFile* file) {
  Advance(line, frames_.back().currentLine);
  Append(file, 1, 0, frames_.size());
  frames_.push_back(Frame{file ? file->LineCount() : 0, 0, current_, resumeColumn == 0 ? line + 1 : line, resumeColumn});
  current_.Reset(file);
}

void OgSourceLineSequence::Builder::LeaveFile() {
  if (frames_.size() == 1) return;  // no file open: nothing to leave
  const Frame left = frames_.back();
  frames_.pop_back();
  Advance(left.lastLine, left.currentLine);
  current_ = left.parent;
  Append(current_.Get(), left.resumeLine, left.resumeColumn, frames_.size() - 1);
  frames_.back().currentLine = left.resumeLine - 1;
}

void OgSourceLineSequence::Builder::LineDirective(uint32_t line, DiFile* file, uint32_t newLine) {
  Frame& top = frames_.back();
  counter_ += line - top.currentLine;
  Append(file, newLine, 0, frames_.size() - 1);
  top.currentLine = newLine - 1;
  top.lastLine = file ? file->LineCount() : 0;
  current_.Reset(file);
}

uint32_t OgSourceLineSequence::Builder::IndexOfLine(uint32_t line) const {
  if (steps_.empty()) return line;
  return steps_.back().index + (line - steps_.back().line);
}

size_t OgSourceLineSequence::Governing(uint32_t index) const {
  auto after = std::upper_bound(steps_.begin(), steps_.end(), index,
                                [](uint32_t i, const Step& step) { return i < step.index; });
  return after == steps_.begin() ? 0 : size_t(after - steps_.begin()) - 1;
}

uint32_t OgSourceLineSequence::Line(uint32_t index) const {
  if (steps_.empty()) return 0;
  const Step& step = steps_[Governing(index)];
  return step.line + (index - step.index);
}

uint32_t OgSourceLineSequence::ResumeColumn(uint32_t index) const {
  if (steps_.empty()) return 0;
  const Step& step = steps_[Governing(index)];
  return step.index == index ? step.resumeColumn : 0;
}

bool OgSourceLineSequence::IsOutsideFiles(uint32_t index) const {
  return steps_.empty() || !steps_[Governing(index)].file;
}

bool OgSourceLineSequence::IsStandardInput(uint32_t index) const {
  if (steps_.empty()) return false;
  const DiFile* file = steps_[Governing(index)].file.Get();
  return file && file->Name() == "-";
}

uint32_t OgSourceLineSequence::Depth(uint32_t index) const {
  return steps_.empty() ? 0 : steps_[Governing(index)].depth;
}

DiFile* OgSourceLineSequence::File(uint32_t index) const {
  return steps_.empty() ? nullptr : steps_[Governing(index)].file.Get();
}

uint32_t OgSourceLineSequence::RegionEnd(uint32_t index) const {
  if (steps_.empty()) return index;
  const size_t next = Governing(index) + 1;
  return next < steps_.size() ? steps_[next].index : UINT32_MAX;  // the last stretch runs on
}

void OgSourceLineSequence::Replay(DiSourceLineSequence::Builder& builder) const {
  // Only the step that returns from an inclusion knows where its parent resumed.
  std::vector<uint32_t> resumeColumns(steps_.size(), 0);
  std::vector<size_t> open;
  for (size_t k = 0; k < steps_.size(); ++k) {
    if (steps_[k].depth > open.size()) {
      open.push_back(k);
    } else if (steps_[k].depth < open.size()) {
      resumeColumns[open.back()] = steps_[k].resumeColumn;
      open.pop_back();
    }
  }
  std::vector<uint32_t> bases{1};  // the line index of line 1 of each open file
  for (size_t k = 0; k < steps_.size(); ++k) {
    const Step& step = steps_[k];
    const size_t depth = step.depth;
    if (depth + 1 > bases.size()) {
      builder.EnterFile(step.index - bases.back(), resumeColumns[k], step.file.Get());
      bases.push_back(step.index);
    } else if (depth + 1 == bases.size()) {
      builder.LineDirective(step.index - bases.back(), step.file.Get(), step.line);
      bases.back() = step.index - step.line + 1;
    } else {
      builder.LeaveFile();
      if (bases.size() > 1) bases.pop_back();
      bases.back() = step.index - step.line + 1;
    }
  }
}

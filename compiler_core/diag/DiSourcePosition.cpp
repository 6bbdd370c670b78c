// Source positions and ranges: construction rules, order and printing.
#include "compiler_core/diag/DiSourcePosition.h"

#include "compiler_core/diag/DiFile.h"
#include "compiler_core/diag/DiSourceLineSequence.h"
#include "compiler_core/util/FatalGeneralError.h"

#include <ostream>

// Builds, orders and prints places in a source line sequence. A position stores a line index, a
// column and a raw sequence pointer, and asks the sequence for file, line number and depth at each
// query. Construction drops the sequence from the none and end markers and raises a nonzero column
// to the line's resume column; ranges rebuild their two ends through the same constructor.
DiSourcePosition::DiSourcePosition(uint32_t line, uint32_t column, const DiSourceLineSequence* sequence)
    : line_(line), column_(column), sequence_(sequence) {
  // The markers never keep a sequence, so that they compare equal wherever they come from.
  if ((line == 0 && column == 0) || (line == kEndLine && column == 0)) {
    sequence_ = nullptr;
    return;
  }
  if (sequence_ && column_ != 0) {
    uint32_t first = sequence_->ResumeColumn(line_);
    if (column_ < first) column_ = first;
  }
}

bool DiSourcePosition::IsSet() const {
  bool none = line_ == 0 && column_ == 0;
  bool end = line_ == kEndLine && column_ == 0;
  return !none && !end;
}

// Without a sequence, as for both markers, these queries answer null, 0 or false.
DiFile* DiSourcePosition::File() const { return sequence_ ? sequence_->File(line_) : nullptr; }
uint32_t DiSourcePosition::LineNumber() const { return sequence_ ? sequence_->Line(line_) : 0; }
bool DiSourcePosition::IsAtEnd() const { return sequence_ && sequence_->IsOutsideFiles(line_); }
bool DiSourcePosition::IsFromStandardInput() const { return sequence_ && sequence_->IsStandardInput(line_); }
uint32_t DiSourcePosition::Depth() const { return sequence_ ? sequence_->Depth(line_) : 0; }

DiSourcePosition DiSourcePosition::PreviousLineStart() const {
  return DiSourcePosition(line_ == 0 ? 0 : line_ - 1, 0, sequence_);
}
DiSourcePosition DiSourcePosition::NextLineStart() const { return DiSourcePosition(line_ + 1, 0, sequence_); }

bool Less(const DiSourcePosition& a, const DiSourcePosition& b) {
  // The markers are settled before the sequences are compared, because they carry none. Testing b
  // first keeps none from being less than none.
  if (b.IsNone()) return false;
  if (a.IsEnd()) return false;
  if (a.IsNone()) return true;
  if (b.IsEnd()) return true;
  if (a.Sequence() != b.Sequence())
    FatalGeneralErrorF("Comparison of source positions from different source line sequences.");
  return a.Line() < b.Line() || (a.Line() == b.Line() && a.Column() < b.Column());
}

void DiSourcePosition::Print(std::ostream& stream, bool withFile) const {
  if (IsNone()) {
    stream << "sNone";
    return;
  }
  if (IsEnd()) {
    stream << "sEnd";
    return;
  }
  if (IsAtEnd()) {
    stream << "at end of source";
    return;
  }
  if (withFile || Depth() > 1) {
    if (DiFile* file = File()) stream << file->Name() << '\\';
  }
  stream << LineNumber() << ':' << column_;
}

std::ostream& operator<<(std::ostream& stream, const DiSourcePosition& position) {
  position.Print(stream, false);
  return stream;
}

// A marker at the start has no sequence, so a range from none to a real position takes it from the
// end.
DiSourceRange::DiSourceRange(const DiSourcePosition& start, const DiSourcePosition& end)
    : startLine_(start.Line()),
      startColumn_(start.Column()),
      endLine_(end.Line()),
      endColumn_(end.Column()),
      sequence_(start.Sequence() ? start.Sequence() : end.Sequence()) {}

void DiSourceRange::Print(std::ostream& stream) const {
  stream << '[';
  if (IsEmpty()) {
    stream << ']';
    return;
  }
  DiSourcePosition start = Start();
  DiSourcePosition end = End();
  start.Print(stream, false);
  stream << '-';
  DiFile* startFile = start.File();
  if (startFile && startFile == end.File()) {
    if (end.LineNumber() != start.LineNumber()) stream << end.LineNumber() << ':';
    stream << end.Column();
  } else {
    end.Print(stream, false);
  }
  stream << ']';
}

std::ostream& operator<<(std::ostream& stream, const DiSourceRange& range) {
  range.Print(stream);
  return stream;
}

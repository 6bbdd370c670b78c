// Positions and ranges in a source line sequence: the place every message, option
// occurrence and debug record refers to. Plain values holding a raw sequence pointer.
#pragma once

#include <cstdint>
#include <iosfwd>

class DiFile;
class DiSourceLineSequence;

class DiSourcePosition {
public:
  static constexpr uint32_t kEndLine = 0xFFFFFFFF;

  DiSourcePosition() = default;  // the none position
  DiSourcePosition(uint32_t line, uint32_t column, const DiSourceLineSequence* sequence);

  static DiSourcePosition None() { return {}; }
  static DiSourcePosition End() { return DiSourcePosition(kEndLine, 0, nullptr); }

  uint32_t Line() const { return line_; }
  uint32_t Column() const { return column_; }
  const DiSourceLineSequence* Sequence() const { return sequence_; }

  bool IsNone() const { return line_ == 0 && column_ == 0 && !sequence_; }
  bool IsEnd() const { return line_ == kEndLine && column_ == 0 && !sequence_; }
  // Neither marker (judged on line and column alone).
  bool IsSet() const;

  DiFile* File() const;
  uint32_t LineNumber() const;
  bool IsAtEnd() const;
  bool IsFromStandardInput() const;
  uint32_t Depth() const;

  DiSourcePosition PreviousLineStart() const;
  DiSourcePosition NextLineStart() const;
  // The position one column further on, used to open a range just after a pragma.
  DiSourcePosition NextColumn() const { return DiSourcePosition(line_, column_ + 1, sequence_); }

  void Print(std::ostream& stream, bool withFile) const;

  friend bool operator==(const DiSourcePosition&, const DiSourcePosition&) = default;

private:
  uint32_t line_ = 0;
  uint32_t column_ = 0;
  const DiSourceLineSequence* sequence_ = nullptr;
};

// Position order: none before everything, end after everything; positions of two
// different sequences cannot be compared (a consistency failure).
bool Less(const DiSourcePosition& a, const DiSourcePosition& b);
inline bool LessOrEqual(const DiSourcePosition& a, const DiSourcePosition& b) { return !Less(b, a); }
std::ostream& operator<<(std::ostream& stream, const DiSourcePosition& position);

class DiSourceRange {
public:
  DiSourceRange() = default;  // the empty range
  DiSourceRange(const DiSourcePosition& start, const DiSourcePosition& end);
  explicit DiSourceRange(const DiSourcePosition& at) : DiSourceRange(at, at) {}

  DiSourcePosition Start() const { return DiSourcePosition(startLine_, startColumn_, sequence_); }
  DiSourcePosition End() const { return DiSourcePosition(endLine_, endColumn_, sequence_); }
  bool IsEmpty() const { return *this == DiSourceRange(); }

  bool Contains(const DiSourcePosition& p) const { return !Less(p, Start()) && !Less(End(), p); }
  bool EndsBefore(const DiSourceRange& other) const { return Less(End(), other.Start()); }

  void Print(std::ostream& stream) const;

  friend bool operator==(const DiSourceRange&, const DiSourceRange&) = default;

private:
  uint32_t startLine_ = 0;
  uint32_t startColumn_ = 0;
  uint32_t endLine_ = 0;
  uint32_t endColumn_ = 0;
  const DiSourceLineSequence* sequence_ = nullptr;
};

std::ostream& operator<<(std::ostream& stream, const DiSourceRange& range);

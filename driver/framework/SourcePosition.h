// Places in the program's sources: a position (file, line, column; lines and
// columns count from 1) and a span from one position to another. Copies share
// their record.
#pragma once

#include "platform/kernel/DkHostInterface.h"

#include <cstdint>
#include <memory>
#include <string>

class SourcePosition {
public:
  SourcePosition();
  SourcePosition(const std::string& fileName, uint32_t line, uint32_t column);
  explicit SourcePosition(const DkSourcePositionRecord& record);

  std::string GetFileName() const { return record_->fileName; }
  uint32_t GetLine() const { return record_->line; }
  uint32_t GetColumn() const { return record_->column; }

  // Equal needs the same file; the order looks only at line, then column.
  bool operator==(const SourcePosition& other) const;
  bool operator!=(const SourcePosition& other) const { return !(*this == other); }
  bool operator<(const SourcePosition& other) const;
  bool operator>(const SourcePosition& other) const { return other < *this; }
  bool operator<=(const SourcePosition& other) const { return !(other < *this); }
  bool operator>=(const SourcePosition& other) const { return !(*this < other); }

private:
  struct Record {
    uint32_t line;
    uint32_t column;
    std::string fileName;
  };
  std::shared_ptr<const Record> record_;
};

class SourceSpan {
public:
  SourceSpan() = default;
  SourceSpan(const SourcePosition& start, const SourcePosition& end) : start_(start), end_(end) {}

  SourcePosition GetStart() const { return start_; }
  SourcePosition GetEnd() const { return end_; }
  std::string GetFileName() const { return start_.GetFileName(); }
  // The span's text from the kernel; answers the number of lines.
  int GetText(std::string& text) const;
  // Its whole lines; answers the number of lines.
  int GetLinesText(std::string& text) const;

private:
  SourcePosition start_;
  SourcePosition end_;
};

// Source positions and spans.
#include "driver/framework/SourcePosition.h"

#include "driver/framework/SourceRanges.h"

#include <tuple>

SourcePosition::SourcePosition() : record_(std::make_shared<const Record>(Record{0, 0, {}})) {}

SourcePosition::SourcePosition(const std::string& fileName, uint32_t line, uint32_t column)
    : record_(std::make_shared<const Record>(Record{line, column, fileName})) {}

SourcePosition::SourcePosition(const DkSourcePositionRecord& record)
    : SourcePosition(record.file ? record.file : "", static_cast<uint32_t>(record.line),
                     static_cast<uint32_t>(record.column)) {}

bool SourcePosition::operator==(const SourcePosition& other) const {
  return record_->fileName == other.record_->fileName && record_->line == other.record_->line &&
         record_->column == other.record_->column;
}

bool SourcePosition::operator<(const SourcePosition& other) const {
  return std::tie(record_->line, record_->column) < std::tie(other.record_->line, other.record_->column);
}

int SourceSpan::GetText(std::string& text) const {
  return GetSourceText(start_.GetFileName(), start_.GetLine(), start_.GetColumn(), end_.GetLine(), end_.GetColumn(),
                       text);
}

int SourceSpan::GetLinesText(std::string& text) const {
  return GetSourceLines(start_.GetFileName(), start_.GetLine(), end_.GetLine(), text);
}

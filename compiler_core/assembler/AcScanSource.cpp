// The scanner's input path and start-condition stack.
#include "compiler_core/assembler/AcScanSource.h"

#include "compiler_core/assembler/AcInputBuffer.h"
#include "compiler_core/util/FatalGeneralError.h"

#include <algorithm>

AcScanSource& AcScanSource::Instance() {
  static AcScanSource source;
  return source;
}

void AcScanSource::SetInput(AcInputBuffer* input, const DiSourcePosition& start) {
  input_ = input;
  start_ = start;
  lookahead_.clear();
  delivered_.clear();
  replaced_ = false;
  inputEnded_ = false;
  tokenRange_ = DiSourceRange();
  lineText_.clear();
  condition_ = 0;
  stack_.clear();
  if (input_) input_->Restart();
}

bool AcScanSource::ReadOne() {
  if (!input_ || replaced_ || inputEnded_) return false;
  // A token that no longer fits makes room for twice as many characters.
  if (lookahead_.size() + 2 > capacity_) capacity_ *= 2;
  DiSourcePosition position = input_->Position();
  int ch = input_->ReadChar();
  if (ch < 0) {
    inputEnded_ = true;
    return false;
  }
  lookahead_.push_back({ch, position, position != start_, 0});
  return true;
}

int AcScanSource::Peek(size_t k) {
  while (lookahead_.size() <= k)
    if (!ReadOne()) return -1;
  return lookahead_[k].ch;
}

DiSourceRange AcScanSource::Consume(size_t n, std::string* text) {
  const Char* first = nullptr;
  const Char* last = nullptr;
  Peek(n ? n - 1 : 0);
  n = std::min(n, lookahead_.size());
  for (size_t i = 0; i < n; ++i) {
    const Char& c = lookahead_[i];
    if (c.known) {
      if (!first) first = &c;
      last = &c;
    }
    lineText_ += char(c.ch);
    if (text) *text += char(c.ch);
  }
  DiSourceRange range;
  if (first) range = DiSourceRange(first->position, last->position);
  if (first && first->position.Line() != 0 && last->position.Line() != 0) tokenRange_ = range;
  lookahead_.erase(lookahead_.begin(), lookahead_.begin() + std::ptrdiff_t(n));
  return range;
}

int AcScanSource::ReadChar() {
  if (Peek() < 0) return -1;
  Char c = lookahead_.front();
  Consume(1);
  delivered_.push_back(c);
  if (c.ch == '\n') MoveLineToLast();
  return c.ch;
}

DiSourceRange AcScanSource::Commit(std::string_view text) {
  const Char* first = nullptr;
  const Char* last = nullptr;
  size_t n = std::min(text.size(), delivered_.size());
  for (size_t i = 0; i < n; ++i)
    if (delivered_[i].known) {
      if (!first) first = &delivered_[i];
      last = &delivered_[i];
    }
  DiSourceRange range = first ? DiSourceRange(first->position, last->position) : DiSourceRange();
  delivered_.erase(delivered_.begin(), delivered_.begin() + std::ptrdiff_t(n));
  return range;
}

void AcScanSource::PushText(std::string_view text, const DiSourceRange& start) {
  uint32_t layer = ++layers_;
  std::vector<Char> chars;
  chars.reserve(text.size());
  bool unknown = start.IsEmpty();
  uint32_t line = start.Start().Line();
  uint32_t column = start.Start().Column();
  for (char c : text) {
    if (unknown || c == '\n') {
      chars.push_back({static_cast<unsigned char>(c), start_, false, layer});
      if (c == '\n') {
        ++line;
        column = 0;
      }
      continue;
    }
    chars.push_back({static_cast<unsigned char>(c), DiSourcePosition(line, column++, start.Start().Sequence()), true,
                     layer});
  }
  lookahead_.insert(lookahead_.begin(), chars.begin(), chars.end());
}

void AcScanSource::Flush() {
  uint32_t layer = lookahead_.empty() ? 0 : lookahead_.front().layer;
  while (!lookahead_.empty() && lookahead_.front().layer == layer) lookahead_.pop_front();
}

void AcScanSource::FlushAndMark() {
  Flush();
  replaced_ = true;
}

void AcScanSource::MoveLineToLast() {
  lastLine_ = std::move(lineText_);
  lineText_.clear();
}

void AcScanSource::PushState(int32_t condition) {
  if (stack_.size() == stack_.capacity()) stack_.reserve(stack_.capacity() + kStackStep);
  stack_.push_back(condition_);
  condition_ = condition;
}

void AcScanSource::PopState() {
  if (stack_.empty()) FatalGeneralError("start-condition stack underflow");
  condition_ = stack_.back();
  stack_.pop_back();
}

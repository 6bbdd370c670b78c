// Source-mapped text and its builder.
#include "compiler_core/output/generator/BeSourceMappedText.h"

#include "compiler_core/util/FatalGeneralError.h"

BeSourceMappedText::BeSourceMappedText(std::string text, const DiSourcePosition& position)
    : text_(std::move(text)), positions_(text_.size(), position) {}

BeSourceMappedText::BeSourceMappedText(std::string text, std::vector<DiSourcePosition> positions)
    : text_(std::move(text)), positions_(std::move(positions)) {
  if (positions_.size() != text_.size()) FatalGeneralError("BeSourceMappedText: one position per character");
}

DiSourceRange BeSourceMappedText::RangeOf(size_t first, size_t count) const {
  if (count == 0 || first >= positions_.size()) return {};
  const size_t last = std::min(first + count, positions_.size()) - 1;
  return DiSourceRange(positions_[first], positions_[last]);
}

BeSourceMappedText BeSourceMappedText::Substring(size_t first, size_t count) const {
  first = std::min(first, text_.size());
  count = std::min(count, text_.size() - first);
  return BeSourceMappedText(text_.substr(first, count),
                            std::vector<DiSourcePosition>(positions_.begin() + static_cast<ptrdiff_t>(first),
                                                          positions_.begin() + static_cast<ptrdiff_t>(first + count)));
}

void BeSourceMappedText::Builder::Copy(const BeSourceMappedText& source, size_t first, size_t count) {
  text_.append(source.text_, first, count);
  positions_.insert(positions_.end(), source.positions_.begin() + static_cast<ptrdiff_t>(first),
                    source.positions_.begin() + static_cast<ptrdiff_t>(first + count));
}

void BeSourceMappedText::Builder::Replace(const BeSourceMappedText& source, size_t first, size_t count,
                                          std::string_view text) {
  const DiSourcePosition at = count != 0 ? source.positions_[first] : DiSourcePosition();
  text_.append(text);
  positions_.insert(positions_.end(), text.size(), at);
}

void BeSourceMappedText::Builder::Append(std::string_view text, const DiSourcePosition& at) {
  const DiSourcePosition position = positions_.empty() ? at : positions_.back();
  text_.append(text);
  positions_.insert(positions_.end(), text.size(), position);
}

void BeSourceMappedText::Builder::Prepend(std::string_view text) {
  const DiSourcePosition position = positions_.empty() ? DiSourcePosition() : positions_.front();
  text_.insert(0, text);
  positions_.insert(positions_.begin(), text.size(), position);
}

BeSourceMappedText BeSourceMappedText::Builder::Take() {
  BeSourceMappedText result(std::move(text_), std::move(positions_));
  text_.clear();
  positions_.clear();
  return result;
}

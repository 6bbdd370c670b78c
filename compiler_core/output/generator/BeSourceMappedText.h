// Inline assembler text that remembers, for every character, the source position it came
// from, so that a message about a rewritten line still points into the C source. The
// builder makes new text from pieces of old text: copied characters keep their positions,
// replacing and inserted text takes the position of the character it replaces or follows.
#pragma once

#include "compiler_core/diag/DiSourcePosition.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

class BeSourceMappedText {
public:
  BeSourceMappedText() = default;
  // Every character comes from `position`.
  BeSourceMappedText(std::string text, const DiSourcePosition& position);
  BeSourceMappedText(std::string text, std::vector<DiSourcePosition> positions);

  const std::string& Text() const { return text_; }
  size_t Size() const { return text_.size(); }
  bool Empty() const { return text_.empty(); }
  char operator[](size_t index) const { return text_[index]; }
  DiSourcePosition PositionAt(size_t index) const { return positions_[index]; }
  // From the position of the first character to that of the last; empty for no characters.
  DiSourceRange RangeOf(size_t first, size_t count) const;
  BeSourceMappedText Substring(size_t first, size_t count) const;

  class Builder {
  public:
    // The next `count` characters of `source` from `first`, as they are.
    void Copy(const BeSourceMappedText& source, size_t first, size_t count);
    // `text` in place of `count` characters of `source` from `first` (at least one).
    void Replace(const BeSourceMappedText& source, size_t first, size_t count, std::string_view text);
    // `text` at the position of the last character built (or of `at` when none is).
    void Append(std::string_view text, const DiSourcePosition& at);
    void Prepend(std::string_view text);
    size_t Size() const { return text_.size(); }
    BeSourceMappedText Take();

  private:
    std::string text_;
    std::vector<DiSourcePosition> positions_;
  };

private:
  std::string text_;
  std::vector<DiSourcePosition> positions_;
};

// How the statement that held an inline assembler block turns the source range of some of
// its characters into the position a message is reported at.
class BeSourceMapper {
public:
  virtual ~BeSourceMapper() = default;
  virtual DiSourcePosition PositionOf(const DiSourceRange& range) const = 0;
};

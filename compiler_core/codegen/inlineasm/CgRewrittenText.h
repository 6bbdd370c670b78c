// A line of assembler text made from another one by replacements, with the list of those
// replacements, so that a position in the made line maps back to the source line (the
// listing and the built-in assembler report positions that way).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct RewrittenText {
  // `replaced` source characters at `position` became `inserted` characters.
  struct Replacement {
    uint32_t position;
    uint32_t replaced;
    uint32_t inserted;
    bool operator==(const Replacement&) const = default;
  };

  std::string text;
  std::vector<Replacement> replacements;

  // Puts `prefix` in front, recorded as an insertion at position 0.
  void Prepend(const std::string& prefix);
};

class TextRewriter {
 public:
  explicit TextRewriter(RewrittenText source) : source_(std::move(source)) {}

  // Appends the next n source characters (fewer at the end) and moves past them.
  void Copy(uint32_t n);
  // Replaces the next n source characters by `text`.
  void Replace(uint32_t n, const std::string& text);
  // The made text, its replacements, then those the source already carried.
  RewrittenText Result() const;

  uint32_t Position() const { return position_; }
  bool AtEnd() const { return position_ >= source_.text.size(); }
  // The source character `ahead` places after the current one; 0 past the end.
  char Peek(uint32_t ahead = 0) const {
    return position_ + ahead < source_.text.size() ? source_.text[position_ + ahead] : '\0';
  }

 private:
  RewrittenText source_;
  uint32_t position_ = 0;
  std::string output_;
  std::vector<RewrittenText::Replacement> replacements_;
};

// The characters of `source` from `start` for `length`, recorded as the removal of the first
// `start` characters.
RewrittenText RewriteText(const RewrittenText& source, uint32_t start, uint32_t length);

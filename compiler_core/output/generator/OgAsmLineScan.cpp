// Scanning inline assembler lines.
#include "compiler_core/output/generator/OgAsmLineScan.h"

#include <cctype>

namespace og_asm_scan {

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

bool IsIdentifierStart(char c) { return std::isalpha(static_cast<unsigned char>(c)) || c == '_'; }

bool IsIdentifierChar(char c) { return IsIdentifierStart(c) || IsDigit(c); }

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

size_t NumberEnd(std::string_view text, size_t at) {
  while (at < text.size() && IsDigit(text[at])) ++at;
  return at;
}

size_t IdentifierEnd(std::string_view text, size_t at) {
  if (at >= text.size() || !IsIdentifierStart(text[at])) return at;
  while (at < text.size() && IsIdentifierChar(text[at])) ++at;
  return at;
}

bool HasSuffix(std::string_view text, size_t at, char letter) {
  if (at >= text.size() || std::tolower(static_cast<unsigned char>(text[at])) != letter) return false;
  return at + 1 >= text.size() || !IsIdentifierChar(text[at + 1]);
}

size_t TokenEnd(std::string_view text, size_t at) {
  if (text[at] == '`') {
    for (size_t i = at + 1; i < text.size(); ++i) {
      if (text[i] == '\\') {
        ++i;
      } else if (text[i] == '`') {
        if (i + 1 < text.size() && text[i + 1] == '`') {
          ++i;
          continue;
        }
        return i + 1;
      }
    }
    return text.size();
  }
  const bool word = IsIdentifierChar(text[at]);
  size_t end = at + 1;
  while (end < text.size() && !IsBlank(text[end]) && text[end] != '`' && IsIdentifierChar(text[end]) == word) ++end;
  return end;
}

LeadingLabel FindLeadingLabel(std::string_view line) {
  const size_t number = NumberEnd(line, 0);
  if (number != 0) return number < line.size() && line[number] == ':' ? LeadingLabel{number, true} : LeadingLabel{};
  const size_t identifier = IdentifierEnd(line, 0);
  if (identifier != 0 && identifier < line.size() && line[identifier] == ':') return {identifier, false};
  return {};
}

std::vector<std::pair<size_t, size_t>> SplitLines(std::string_view block) {
  std::vector<std::pair<size_t, size_t>> lines;
  for (size_t start = 0; start < block.size();) {
    size_t end = block.find('\n', start);
    if (end == std::string_view::npos) end = block.size();
    lines.emplace_back(start, end - start);
    start = end + 1;
  }
  return lines;
}

void NumericLabels::Add(std::string digits, OgAsmLabelConcrete* label) {
  if (entries_.empty()) entries_.push_back({});
  entries_.push_back({std::move(digits), label});
}

void NumericLabels::Close() {
  if (!entries_.empty()) entries_.push_back({});
  cursor_ = 1;
}

const NumericLabels::Entry* NumericLabels::Forward(std::string_view digits) const {
  for (size_t i = cursor_; i < entries_.size() && !entries_[i].digits.empty(); ++i)
    if (entries_[i].digits == digits) return &entries_[i];
  return nullptr;
}

const NumericLabels::Entry* NumericLabels::Backward(std::string_view digits) const {
  for (size_t i = cursor_; i-- > 0 && !entries_[i].digits.empty();)
    if (entries_[i].digits == digits) return &entries_[i];
  return nullptr;
}

}  // namespace og_asm_scan

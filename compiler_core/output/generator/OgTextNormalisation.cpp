// Text normalisation of assembler lines.
#include "compiler_core/output/generator/OgTextNormalisation.h"

#include <algorithm>
#include <string_view>

namespace {

constexpr size_t kIndent = 8;

}  // namespace

BeSourceMappedText OgNormaliseText(const BeSourceMappedText& text) {
  const std::string_view s(text.Text());
  if (s.empty()) return text;
  // From the first quote or comment character on, the text is copied as it is.
  size_t quote = s.find_first_of("'\"`\\/");
  if (quote == std::string_view::npos) quote = s.size();
  BeSourceMappedText::Builder out;
  size_t from = 0;
  if (s.substr(0, kIndent) != std::string_view("        ")) {
    size_t blank = s.find_first_not_of(" \t");
    if (blank == std::string_view::npos) blank = s.size();
    from = std::min({blank, kIndent, s.size()});
    if (from == 0)
      out.Append(std::string(kIndent, ' '), text.PositionAt(0));
    else
      out.Replace(text, 0, from, std::string(kIndent, ' '));
  }
  const size_t tab = s.find('\t', from);
  if (tab != std::string_view::npos && tab < quote) {
    for (size_t i = from; i < quote; ++i) {
      if (s[i] == '\t')
        out.Replace(text, i, 1, std::string(kIndent - out.Size() % kIndent, ' '));
      else
        out.Copy(text, i, 1);
    }
    from = quote;
  }
  out.Copy(text, from, s.size() - from);
  return out.Take();
}

std::string OgNormaliseText(const std::string& text) {
  return OgNormaliseText(BeSourceMappedText(text, DiSourcePosition())).Text();
}

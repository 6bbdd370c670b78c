/*
 * Splits a directive by moving one index rightward: past the hash sign and blanks, the keyword,
 * the name, an optional parameter list and the body. Each step starts where the last one stopped.
 */
#include "compiler_core/optimizer/il2cvm/Il2cvmMacroText.h"

#include <cctype>

namespace {

size_t SkipBlanks(const std::string& text, size_t at) {
  while (at < text.size() && (text[at] == ' ' || text[at] == '\t')) ++at;
  return at;
}

bool IsNameCharacter(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }

}  // namespace

Il2cvmMacroParts SplitMacroText(const std::string& text, bool isDefine) {
  Il2cvmMacroParts parts{text, "", ""};
  if (text.empty() || text[0] != '#') return parts;
  const std::string keyword = isDefine ? "define" : "undef";
  size_t at = SkipBlanks(text, 1);
  if (text.compare(at, keyword.size(), keyword) != 0) return parts;
  at = SkipBlanks(text, at + keyword.size());
  size_t end = at;
  // A leading digit leaves the name empty, and the digits then fall to the body.
  if (end < text.size() && !std::isdigit(static_cast<unsigned char>(text[end])))
    while (end < text.size() && IsNameCharacter(text[end])) ++end;
  parts.name = text.substr(at, end - at);
  if (!isDefine) return parts;
  at = end;
  // No blanks are skipped before this test: "F(x) x" yields parameters "(x)" and body "x", while
  // "F (x)" yields no parameters and body "(x)".
  if (at < text.size() && text[at] == '(') {
    const size_t close = text.find(')', at);
    // An unclosed list takes the rest of the text, leaving the body empty.
    const size_t stop = close == std::string::npos ? text.size() : close + 1;
    parts.parameters = text.substr(at, stop - at);
    at = stop;
  }
  parts.body = text.substr(SkipBlanks(text, at));
  return parts;
}

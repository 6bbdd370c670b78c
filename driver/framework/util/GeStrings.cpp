// The string functions, written once over the character type.
#include "driver/framework/util/GeStrings.h"

#include <algorithm>
#include <cctype>
#include <cwctype>

#include "driver/framework/util/GeTextConvert.h"

namespace {

template <class String>
bool SplitAtLastOf(const String& text, const String& delimiters, String* head, String* tail) {
  const auto at = text.find_last_of(delimiters);
  // Built apart from the outputs, which may be the text itself.
  String before, after;
  if (at == String::npos) {
    after = text;
  } else {
    before = text.substr(0, at);
    after = text.substr(at + 1);
  }
  if (head) *head = std::move(before);
  if (tail) *tail = std::move(after);
  return at != String::npos;
}

template <class String>
int CountDelimiters(const String& text, const String& delimiters, bool countEnds) {
  int count = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (!countEnds && (i == 0 || i + 1 == text.size())) continue;
    if (delimiters.find(text[i]) != String::npos) ++count;
  }
  return count;
}

template <class String>
int ReplaceAll(const String& search, const String& replacement, String& text) {
  if (search.empty()) return 0;
  int count = 0;
  for (std::size_t at = 0; at < text.size();) {
    at = text.find(search, at);
    if (at == String::npos) break;
    text.replace(at, search.size(), replacement);
    at += replacement.size();
    ++count;
  }
  return count;
}

template <class String>
int Trim(String& text) {
  using Char = typename String::value_type;
  const Char blanks[] = {' ', '\t', 0};
  const auto first = text.find_first_not_of(blanks);
  if (first == String::npos) {
    const int result = text.empty() ? 0 : 1;
    text.clear();
    return result;
  }
  const auto last = text.find_last_not_of(blanks);
  const int result = (first > 0 ? 1 : 0) | (last + 1 < text.size() ? 2 : 0);
  text = text.substr(first, last + 1 - first);
  return result;
}

// Narrow delimiter sets beyond ASCII hold multi-byte characters: those go through
// the wide forms, which see whole characters.
bool IsAscii(const std::string& text) {
  return std::all_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

char Upper(char c) { return static_cast<char>(std::toupper(static_cast<unsigned char>(c))); }
char Lower(char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); }
wchar_t WideUpper(wchar_t c) { return static_cast<wchar_t>(std::towupper(static_cast<wint_t>(c))); }
wchar_t WideLower(wchar_t c) { return static_cast<wchar_t>(std::towlower(static_cast<wint_t>(c))); }

template <class String, class Map>
String Mapped(const String& text, Map map) {
  String out(text);
  std::transform(out.begin(), out.end(), out.begin(), map);
  return out;
}

}  // namespace

bool GeSplitAtFirstOf(const std::string& text, const std::string& delimiters, std::string* head, std::string* tail) {
  const auto at = text.find_first_of(delimiters);
  if (at == std::string::npos) {
    if (head) *head = text;
    if (tail) tail->clear();
    return false;
  }
  std::string before = text.substr(0, at);
  std::string after = text.substr(at + 1);
  if (head) *head = std::move(before);
  if (tail) *tail = std::move(after);
  return true;
}

bool GeSplitAtLastOf(const std::wstring& text, const std::wstring& delimiters, std::wstring* head,
                     std::wstring* tail) {
  return SplitAtLastOf(text, delimiters, head, tail);
}

bool GeSplitAtLastOf(const std::string& text, const std::string& delimiters, std::string* head, std::string* tail) {
  if (IsAscii(delimiters)) return SplitAtLastOf(text, delimiters, head, tail);
  std::wstring wideHead, wideTail;
  const bool found = SplitAtLastOf(GeToWide(text), GeToWide(delimiters), &wideHead, &wideTail);
  if (head) *head = GeToNarrow(wideHead);
  if (tail) *tail = GeToNarrow(wideTail);
  return found;
}

int GeSplit(const std::string& text, const std::string& delimiters, std::vector<std::string>& pieces) {
  // One pass: copying the rest at each delimiter made a long text quadratic.
  std::size_t start = 0;
  for (std::size_t at; (at = text.find_first_of(delimiters, start)) != std::string::npos; start = at + 1) {
    pieces.push_back(text.substr(start, at - start));
  }
  pieces.push_back(text.substr(start));
  return static_cast<int>(pieces.size());
}

void GeJoin(const std::vector<std::string>& items, const std::string& separators, std::string& out, int first,
            int count) {
  if (first < 0 || static_cast<std::size_t>(first) >= items.size()) return;
  const int available = static_cast<int>(items.size()) - first;
  if (count == -1 || count > available) count = available;
  for (int k = 0; k < count; ++k) {
    if (k > 0 && !separators.empty()) out += separators[static_cast<std::size_t>(k - 1) % separators.size()];
    out += items[static_cast<std::size_t>(first + k)];
  }
}

int GeCountDelimiters(const std::wstring& text, const std::wstring& delimiters, bool countEnds) {
  return CountDelimiters(text, delimiters, countEnds);
}

int GeCountDelimiters(const std::string& text, const std::string& delimiters, bool countEnds) {
  if (IsAscii(delimiters)) return CountDelimiters(text, delimiters, countEnds);
  return CountDelimiters(GeToWide(text), GeToWide(delimiters), countEnds);
}

int GeReplaceAll(const std::wstring& search, const std::wstring& replacement, std::wstring& text) {
  return ReplaceAll(search, replacement, text);
}

int GeReplaceAll(const std::string& search, const std::string& replacement, std::string& text) {
  return ReplaceAll(search, replacement, text);
}

int GeCollapseDoubled(const std::string& piece, std::string& text) {
  if (piece.empty()) return 0;
  const std::string doubled = piece + piece;
  int count = 0;
  for (auto at = text.find(doubled); at != std::string::npos; at = text.find(doubled, at)) {
    text.erase(at, piece.size());
    ++count;
  }
  return count;
}

int GeTrim(std::wstring& text) { return Trim(text); }
int GeTrim(std::string& text) { return Trim(text); }

std::string GeToUpper(const std::string& text) { return Mapped(text, Upper); }
std::wstring GeToUpper(const std::wstring& text) { return Mapped(text, WideUpper); }
std::string GeToLower(const std::string& text) { return Mapped(text, Lower); }
std::wstring GeToLower(const std::wstring& text) { return Mapped(text, WideLower); }

int GeCompareNoCase(const std::string& a, const std::string& b) { return GeToLower(a).compare(GeToLower(b)); }
int GeCompareNoCase(const std::wstring& a, const std::wstring& b) { return GeToLower(a).compare(GeToLower(b)); }

bool GeLessNoCase(const std::string& a, const std::string& b) {
  return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
    return std::toupper(static_cast<unsigned char>(x)) < std::toupper(static_cast<unsigned char>(y));
  });
}

std::string GeQuote(const std::string& text) {
  if (text.empty() || text[0] == '"' || text.find(' ') == std::string::npos) return text;
  std::string quoted = text;
  // A final backslash would escape the closing quote.
  if (quoted.back() == '\\') quoted += '\\';
  GeReplaceAll("\"", "\\\"", quoted);
  return '"' + quoted + '"';
}

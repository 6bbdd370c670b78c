// Numbered-placeholder messages over boost.format with its error reporting off.
#include "driver/framework/MessageFormat.h"

#include "driver/framework/DbuResources.h"
#include "platform/orvikcore/IfText.h"

MessageFormat::MessageFormat(unsigned resourceId) { Parse(LoadResourceStringW(resourceId)); }
MessageFormat::MessageFormat(const char* text) { Parse(IfM2U(text ? text : "")); }
MessageFormat::MessageFormat(const std::string& text) { Parse(IfM2U(text)); }
MessageFormat::MessageFormat(const wchar_t* text) { Parse(text ? text : L""); }
MessageFormat::MessageFormat(const std::wstring& text) { Parse(text); }

namespace {

// A printf directive with a width and a quote for its conversion ("%1'") swallows the
// quote and takes the next argument as text, as the message texts that use it expect.
std::wstring QuotedDirectivesAsText(std::wstring text) {
  for (size_t at = 0; (at = text.find(L'%', at)) != std::wstring::npos;) {
    if (at + 1 < text.size() && text[at + 1] == L'%') {
      at += 2;
      continue;
    }
    size_t end = at + 1;
    while (end < text.size() && text[end] >= L'0' && text[end] <= L'9')
      ++end;
    if (end > at + 1 && end < text.size() && text[end] == L'\'')
      text[end] = L's';
    at = end;
  }
  return text;
}

}  // namespace

void MessageFormat::Parse(const std::wstring& text) {
  format_.exceptions(boost::io::no_error_bits);
  try {
    format_.parse(QuotedDirectivesAsText(text));
  } catch (const std::exception&) {
    // Only a format that boost cannot read at all gets here; show it as it is.
    broken_ = true;
    raw_ = text;
  }
}

void MessageFormat::Break() {
  broken_ = true;
  try {
    raw_ = format_.str();
  } catch (const std::exception&) {
  }
}

MessageFormat& MessageFormat::operator%(const std::string& text) { return Feed(IfM2U(text)); }
MessageFormat& MessageFormat::operator%(const char* text) { return Feed(IfM2U(text ? text : "")); }
MessageFormat& MessageFormat::operator%(const std::wstring& text) { return Feed(text); }
MessageFormat& MessageFormat::operator%(const wchar_t* text) { return Feed(std::wstring(text ? text : L"")); }

std::wstring MessageFormat::StrW() const {
  if (broken_) return raw_;
  try {
    return format_.str();
  } catch (const std::exception&) {
    return raw_;
  }
}

std::string MessageFormat::Str() const { return IfU2M(StrW()); }

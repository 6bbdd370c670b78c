// Numbered-placeholder messages over boost.format with its error reporting off.
#include "driver/framework/MessageFormat.h"

#include "driver/framework/DbuResources.h"
#include "platform/orvikcore/IfText.h"

MessageFormat::MessageFormat(unsigned resourceId) { Parse(LoadResourceStringW(resourceId)); }
MessageFormat::MessageFormat(const char* text) { Parse(IfM2U(text ? text : "")); }
MessageFormat::MessageFormat(const std::string& text) { Parse(IfM2U(text)); }
MessageFormat::MessageFormat(const wchar_t* text) { Parse(text ? text : L""); }
MessageFormat::MessageFormat(const std::wstring& text) { Parse(text); }

void MessageFormat::Parse(const std::wstring& text) {
  format_.exceptions(boost::io::no_error_bits);
  try {
    format_.parse(text);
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

// A message with numbered placeholders ("%1%", "%2%" ...; printf directives such
// as "%d" work too). Feeding never throws: an argument beyond the last
// placeholder is ignored, a placeholder without an argument renders empty, and a
// malformed format renders as far as it can be read.
#pragma once

#include <boost/format.hpp>

#include <cstdint>
#include <string>
#include <type_traits>

class MessageFormat {
public:
  explicit MessageFormat(unsigned resourceId);
  explicit MessageFormat(const char* text);
  explicit MessageFormat(const std::string& text);
  explicit MessageFormat(const wchar_t* text);
  explicit MessageFormat(const std::wstring& text);

  MessageFormat& operator%(const std::string& text);
  MessageFormat& operator%(const char* text);
  MessageFormat& operator%(const std::wstring& text);
  MessageFormat& operator%(const wchar_t* text);
  template <typename Integer, typename = std::enable_if_t<std::is_integral_v<Integer>>>
  MessageFormat& operator%(Integer value) {
    return Feed(value);
  }
  MessageFormat& FeedString(const std::string& text) { return *this % text; }

  std::string Str() const;
  std::wstring StrW() const;

private:
  void Parse(const std::wstring& text);
  template <typename T>
  MessageFormat& Feed(const T& value) {
    if (broken_) return *this;
    try {
      format_ % value;
    } catch (const std::exception&) {
      Break();
    }
    return *this;
  }
  void Break();

  boost::wformat format_;
  bool broken_ = false;
  std::wstring raw_;
};

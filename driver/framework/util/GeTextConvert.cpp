// UTF-8 decoding and encoding; overlong forms, surrogates and values past
// U+10FFFF are refused.
#include "driver/framework/util/GeTextConvert.h"

#include <cstdint>

namespace {

bool IsContinuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }

bool IsCodePoint(uint32_t code) { return code <= 0x10FFFF && !(code >= 0xD800 && code <= 0xDFFF); }

// Decodes one character at data[i]; answers its length, or 0 for a bad sequence.
std::size_t DecodeOne(const unsigned char* data, std::size_t length, std::size_t i, char32_t& code) {
  const unsigned char lead = data[i];
  if (lead < 0x80) {
    code = lead;
    return 1;
  }
  // Sequence length and the smallest code it may carry (anything less is overlong).
  std::size_t size = 0;
  char32_t minimum = 0;
  if (lead >= 0xC2 && lead <= 0xDF) {
    size = 2;
    minimum = 0x80;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    size = 3;
    minimum = 0x800;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    size = 4;
    minimum = 0x10000;
  } else {
    return 0;
  }
  code = lead & (0x7F >> size);
  if (length - i < size) return 0;
  for (std::size_t k = 1; k < size; ++k) {
    if (!IsContinuation(data[i + k])) return 0;
    code = (code << 6) | (data[i + k] & 0x3F);
  }
  if (code < minimum || !IsCodePoint(code)) return 0;
  return size;
}

void EncodeOne(uint32_t code, std::string& out) {
  if (code < 0x80) {
    out += static_cast<char>(code);
  } else if (code < 0x800) {
    out += static_cast<char>(0xC0 | (code >> 6));
    out += static_cast<char>(0x80 | (code & 0x3F));
  } else if (code < 0x10000) {
    out += static_cast<char>(0xE0 | (code >> 12));
    out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (code & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (code >> 18));
    out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (code & 0x3F));
  }
}

}  // namespace

bool GeDecodeUtf8(const char* data, std::size_t length, std::wstring& out) {
  const auto* bytes = reinterpret_cast<const unsigned char*>(data);
  out.clear();
  out.reserve(length);
  for (std::size_t i = 0; i < length;) {
    char32_t code = 0;
    const std::size_t size = DecodeOne(bytes, length, i, code);
    if (size == 0) return false;
    out += static_cast<wchar_t>(code);
    i += size;
  }
  return true;
}

bool GeEncodeUtf8(const wchar_t* data, std::size_t length, std::string& out) {
  out.clear();
  out.reserve(length);
  for (std::size_t i = 0; i < length; ++i) {
    const auto code = static_cast<uint32_t>(data[i]);
    if (!IsCodePoint(code)) return false;
    EncodeOne(code, out);
  }
  return true;
}

std::wstring GeToWide(const char* data, std::size_t length) {
  std::wstring out;
  GeDecodeUtf8(data, length, out);
  return out;
}
std::wstring GeToWide(const std::string& text) { return GeToWide(text.data(), text.size()); }
void GeToWide(const std::string& in, std::wstring& out) { out = GeToWide(in); }

std::string GeToNarrow(const wchar_t* data, std::size_t length) {
  std::string out;
  GeEncodeUtf8(data, length, out);
  return out;
}
std::string GeToNarrow(const std::wstring& text) { return GeToNarrow(text.data(), text.size()); }
void GeToNarrow(const std::wstring& in, std::string& out) { out = GeToNarrow(in); }

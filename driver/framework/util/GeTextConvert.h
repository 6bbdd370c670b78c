// Narrow text (UTF-8) to wide text (one wchar_t per code point) and back. The
// conversion keeps no state and never touches the C locale, so worker threads may
// use it freely. A sequence that cannot be converted ends the result: the text
// before it is kept.
#pragma once

#include <cstddef>
#include <string>

std::wstring GeToWide(const std::string& text);
std::wstring GeToWide(const char* data, std::size_t length);
void GeToWide(const std::string& in, std::wstring& out);

std::string GeToNarrow(const std::wstring& text);
std::string GeToNarrow(const wchar_t* data, std::size_t length);
void GeToNarrow(const std::wstring& in, std::string& out);

// The strict forms for files: true when every byte (or character) converted.
bool GeDecodeUtf8(const char* data, std::size_t length, std::wstring& out);
bool GeEncodeUtf8(const wchar_t* data, std::size_t length, std::string& out);

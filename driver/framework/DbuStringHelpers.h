// Small text functions of the driver's messages.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

std::string StripPrefix(const std::string& text, const std::string& prefix);
std::string StripSuffix(const std::string& text, const std::string& suffix);
// Rewrites control bytes (below 32, and 127) in place: the common ones as a
// backslash and a letter ("\t"), the others as "."; bytes from 128 up stay.
void EscapeControlChars(std::string& text);
// One line for the debug log: every newline becomes a blank.
std::string ToLogLine(const std::string& text);
// A whole text as one unsigned decimal number; false when empty or anything else is in it.
bool ParseDecimal(std::string_view text, uint64_t& value);
// A driver option's "A B PATH": two decimal numbers, then the path, the rest after the
// second blank, blanks included. False when a part is missing or no number.
bool ParseNumbersAndPath(const std::string& value, uint64_t& a, uint64_t& b, std::string& path);

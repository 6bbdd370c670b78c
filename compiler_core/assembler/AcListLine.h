// The layout of an assembler list line: a six-digit address column, the code column and the
// source text of the line.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// The code column is codeWidth + 1 characters wide (12 when the output names no width); the
// line text ends before its first newline.
std::string FormatPlainListLine(std::string_view address, std::string_view code, std::string_view line,
                                int32_t codeWidth);
std::string FormatPlainListLine(std::string_view line, int32_t codeWidth);
std::string FormatPlainListLineAt(uint64_t address, std::string_view line, int32_t codeWidth);

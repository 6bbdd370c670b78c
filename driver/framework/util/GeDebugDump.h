// Character-by-character dumps of a narrow or wide string to standard output, for
// debugging conversions.
#pragma once

#include <string>

void GeDumpString(std::string text);
void GeDumpWString(std::wstring text);

// Narrow texts in the ANSI code page (Latin-1 here) to wide texts and back.
// Characters that the code page lacks become '?'.
#pragma once

#include <string>

std::wstring IfM2U(const std::string& text);
std::string IfU2M(const std::wstring& text);

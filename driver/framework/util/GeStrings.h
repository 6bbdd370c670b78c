// The drivers' string functions: splitting, joining, counting, replacing,
// trimming, case, quoting and command-line splitting. Narrow texts are UTF-8 and
// are worked on byte by byte, which for the ASCII delimiters and blanks involved
// gives what the wide forms give on the same text.
#pragma once

#include <string>
#include <vector>

// head: the text before the first delimiter (the whole text when there is
// none); tail: the text after it (empty when there is none). True when found.
bool GeSplitAtFirstOf(const std::string& text, const std::string& delimiters, std::string* head, std::string* tail);
// The other way round when nothing is found: empty head, the whole text as tail,
// so that a path without a separator is a file name.
bool GeSplitAtLastOf(const std::wstring& text, const std::wstring& delimiters, std::wstring* head, std::wstring* tail);
bool GeSplitAtLastOf(const std::string& text, const std::string& delimiters, std::string* head, std::string* tail);
// Appends the pieces between delimiters (empty ones too); answers the vector's size.
int GeSplit(const std::string& text, const std::string& delimiters, std::vector<std::string>& pieces);
// Arguments at blanks, honouring double quotes and backslashes; appends and
// answers the vector's size.
int GeSplitArgs(const std::string& commandLine, std::vector<std::string>& arguments);

// Appends items[first .. first + count - 1] (count -1: to the end) to out, with the
// separator characters between them in rotation.
void GeJoin(const std::vector<std::string>& items, const std::string& separators, std::string& out, int first,
            int count);
// Without countEnds, delimiters at the first and last position are not counted.
int GeCountDelimiters(const std::wstring& text, const std::wstring& delimiters, bool countEnds);
int GeCountDelimiters(const std::string& text, const std::string& delimiters, bool countEnds);

// Replacements are not searched again; an empty search string replaces nothing.
int GeReplaceAll(const std::wstring& search, const std::wstring& replacement, std::wstring& text);
int GeReplaceAll(const std::string& search, const std::string& replacement, std::string& text);
// Shrinks every run of the piece to one copy; answers the number of copies removed.
int GeCollapseDoubled(const std::string& piece, std::string& text);

// Blanks and tabs at both ends; bit 1 something went at the start, bit 2 at the end.
int GeTrim(std::wstring& text);
int GeTrim(std::string& text);

std::string GeToUpper(const std::string& text);
std::wstring GeToUpper(const std::wstring& text);
std::string GeToLower(const std::string& text);
std::wstring GeToLower(const std::wstring& text);
int GeCompareNoCase(const std::string& a, const std::string& b);
int GeCompareNoCase(const std::wstring& a, const std::wstring& b);
bool GeLessNoCase(const std::string& a, const std::string& b);

// A text with a blank, as one command-line argument in double quotes.
std::string GeQuote(const std::string& text);

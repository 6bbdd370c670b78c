// Reports that wrap at the console's line width are compared with their line breaks and
// indentation folded: every run of blanks, tabs and line breaks becomes one blank, and no
// blank is left at the end.
#pragma once

#include <string>

inline std::string FoldedText(const std::string& text) {
  std::string folded;
  for (char c : text) {
    bool blank = c == ' ' || c == '\n' || c == '\t';
    if (blank && (folded.empty() || folded.back() == ' ')) continue;
    folded += blank ? ' ' : c;
  }
  if (!folded.empty() && folded.back() == ' ') folded.pop_back();
  return folded;
}

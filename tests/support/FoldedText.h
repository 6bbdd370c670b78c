// Reports that wrap at the console's line width are compared with their line breaks and
// indentation folded into single blanks.
#pragma once

#include <string>

inline std::string FoldedText(const std::string& text) {
  std::string folded;
  for (char c : text) {
    bool blank = c == ' ' || c == '\n';
    if (blank && (folded.empty() || folded.back() == ' ')) continue;
    folded += blank ? ' ' : c;
  }
  return folded;
}

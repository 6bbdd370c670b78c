// Stream manipulators that write the control sequences of a text table: byte 1, an optional
// decimal number and a letter. They can be written into any stream.
#pragma once

#include <ostream>
#include <string>

namespace GeTextTable2 {

// A control sequence (or nothing) ready to be written.
struct Marker {
  std::string text;
};
std::ostream& operator<<(std::ostream& out, const Marker& marker);

Marker ColumnMarker(int n);      // the current cell spans n columns
Marker RowMarker(int n);         // the current cell spans n rows
Marker MinWidthMarker(int n);    // the current column is at least n wide
Marker MaxWidthMarker(int n);    // the current column is at most n wide (standard mode)
Marker ControlMarker(char letter, int n);
Marker AlignMarker(int a);       // 0 left, 1 right, 2 centre; nothing otherwise
Marker VAlignMarker(int v);      // 0 top, 1 bottom, 2 middle; nothing otherwise
Marker ColumnModeMarker(int m);  // 0 standard, 1 move on overflow, 2 judged by the first line, 3 break

std::ostream& HeaderMarker(std::ostream& out);     // header cell, ruled below; later cells of the row too
std::ostream& RuleAboveMarker(std::ostream& out);  // header cell, ruled above
std::ostream& FillMarker(std::ostream& out);       // the text repeats across the cell
std::ostream& EndRowMarker(std::ostream& out);     // a form feed

// Text whose byte-1 characters are written as "." so that they start no control sequence.
struct Sanitized {
  explicit Sanitized(const std::string& t) : text(t) {}
  const std::string& text;
};
std::ostream& operator<<(std::ostream& out, const Sanitized& sanitized);

}  // namespace GeTextTable2

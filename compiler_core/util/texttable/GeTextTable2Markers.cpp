// The control-sequence writers of text tables.
#include "compiler_core/util/texttable/GeTextTable2Markers.h"

namespace GeTextTable2 {
namespace {

constexpr char kControl = 1;

// Picks the letter for value among letters, or nothing when value is out of range.
Marker Choice(int value, const char* letters) {
  const std::string choices(letters);
  if (value < 0 || value >= static_cast<int>(choices.size())) return Marker{};
  return Marker{std::string(1, kControl) + choices[static_cast<std::size_t>(value)]};
}

}  // namespace

std::ostream& operator<<(std::ostream& out, const Marker& marker) { return out << marker.text; }

Marker ControlMarker(char letter, int n) { return Marker{std::string(1, kControl) + std::to_string(n) + letter}; }
Marker ColumnMarker(int n) { return ControlMarker('C', n); }
Marker RowMarker(int n) { return ControlMarker('R', n); }
Marker MinWidthMarker(int n) { return ControlMarker('i', n); }
Marker MaxWidthMarker(int n) { return ControlMarker('a', n); }
Marker AlignMarker(int a) { return Choice(a, "lrc"); }
Marker VAlignMarker(int v) { return Choice(v, "tbv"); }
Marker ColumnModeMarker(int m) { return Choice(m, "SOoB"); }

std::ostream& HeaderMarker(std::ostream& out) { return out << kControl << 'h'; }
std::ostream& RuleAboveMarker(std::ostream& out) { return out << kControl << 'f'; }
std::ostream& FillMarker(std::ostream& out) { return out << kControl << 'F'; }
std::ostream& EndRowMarker(std::ostream& out) { return out << '\f'; }

std::ostream& operator<<(std::ostream& out, const Sanitized& sanitized) {
  for (char c : sanitized.text) out.put(c == kControl ? '.' : c);
  return out;
}

}  // namespace GeTextTable2

// The escape-sequence writers.
#include "driver/framework/texttable/GeTextTable2Manip.h"

#include "driver/framework/DbuReports.h"

namespace GeTextTable2 {

namespace {
constexpr char kEscape = 0x01;

Escape Numbered(char letter, int number) { return Escape(letter, std::to_string(number)); }

char AlignmentLetter(int alignment, const char letters[3]) {
  if (alignment < 0 || alignment > 2) ThrowDriverError("GeTextTable - unknown alignment");
  return letters[alignment];
}
}  // namespace

std::ostream& operator<<(std::ostream& out, const Escape& escape) {
  if (escape.letter_ == 0) return out;
  return out << kEscape << escape.number_ << escape.letter_;
}

Escape HAlign(int alignment) { return Escape(AlignmentLetter(alignment, "lcr")); }
Escape VAlign(int alignment) { return Escape(AlignmentLetter(alignment, "tvb")); }

Escape ColumnMode(int mode) {
  static const char kLetters[] = {'S', 'O', 'o', 'B'};
  return Escape(mode >= 0 && mode <= 3 ? kLetters[mode] : '\0');
}

Escape ColSpan(int columns) { return Numbered('C', columns); }
Escape RowSpan(int rows) { return Numbered('R', rows); }
Escape MinWidth(int width) { return Numbered('i', width); }
Escape MaxWidth(int width) { return Numbered('a', width); }

std::ostream& Header(std::ostream& out) { return out << Escape('h'); }
std::ostream& Footer(std::ostream& out) { return out << Escape('f'); }
std::ostream& Fill(std::ostream& out) { return out << Escape('F'); }
std::ostream& EndRow(std::ostream& out) { return out.put('\f'); }

std::ostream& operator<<(std::ostream& out, const Literal& literal) {
  for (std::size_t i = 0; i < literal.length; ++i) out.put(literal.text[i] == kEscape ? '.' : literal.text[i]);
  return out;
}

}  // namespace GeTextTable2

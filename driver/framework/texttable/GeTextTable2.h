// The drivers' table formatter. A table is an output stream: cell texts are
// written with the ordinary stream operators, a tab ends a cell, a form feed a
// row, and the manipulators of GeTextTable2Manip.h set alignments, spans, column
// widths and header or footer rows. The finished table renders as aligned plain
// text or as HTML, as often as wanted.
#pragma once

#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "driver/framework/texttable/GeTextTable2Manip.h"

namespace GeTextTable2 {

class Buf;

class TextTable : public std::ostream {
public:
  // utf8: widths count UTF-8 characters instead of bytes.
  explicit TextTable(bool utf8);
  TextTable(const std::string& caption, bool utf8);
  ~TextTable() override;

  // Empties the table for reuse; the column rules and the caption stay.
  void Clear();
  // The maximum is raised to the minimum when smaller, and the other way round.
  void SetColumnMinWidth(int column, int width);
  void SetColumnMaxWidth(int column, int width, int mode);

  // Plain text: separator strings between columns (the last one repeats), line
  // spacing blank lines after every line (-1: no line feeds at all, -2 also none
  // after the caption), indent blanks before every line. A current cell with text
  // is ended first.
  void Render(std::ostream& out, const std::vector<std::string>& separators, int spacing, int indent);
  void Render(std::ostream& out, int gap, int spacing, int indent);
  // attributes go into the <table> tag; a font size of 0 writes no <font> tags.
  void RenderHtml(std::ostream& out, const std::string& attributes, int fontSize) const;
  void RenderHtml(std::ostream& out, unsigned backgroundColour, int border, int cellPadding, int fontSize) const;

private:
  std::unique_ptr<Buf> buf_;
};

}  // namespace GeTextTable2

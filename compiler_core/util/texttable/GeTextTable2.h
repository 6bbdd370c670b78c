// A stream into which a caller writes table cells as text (tab ends a cell, form feed ends a
// row, line feed breaks a line inside a cell, byte-1 markers set spans, alignment and column
// rules) and which then prints the table as aligned plain text or as HTML.
#pragma once

#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "compiler_core/util/texttable/GeTextTable2Buf.h"
#include "compiler_core/util/texttable/GeTextTable2Markers.h"

namespace GeTextTable2 {

namespace detail {
// Owns the buffer so that it exists before the stream base is built over it.
struct BufOwner {
  explicit BufOwner(std::string caption) : buf(std::make_unique<Buf>(std::move(caption))) {}
  std::unique_ptr<Buf> buf;
};
}  // namespace detail

class TextTable : private detail::BufOwner, public std::ostream {
 public:
  TextTable();
  explicit TextTable(const std::string& caption);
  ~TextTable() override;

  // gap blanks between adjacent columns; rowSpacing blank lines between rows (-1: no line
  // ends at all); indent blanks before every line.
  void Print(std::ostream& out, int gap, int rowSpacing, int indent);
  void PrintSeparated(std::ostream& out, const std::vector<std::string>& separators, int rowSpacing, int indent);
  // attributes go into the <table> tag; fontSize 0 writes no <font> tags.
  void PrintHtml(std::ostream& out, const std::string& attributes, int fontSize) const;
  void PrintHtml(std::ostream& out, unsigned bgcolor, int border, int cellpadding, int fontSize) const;
  // Empties the table; the caption and the column rules stay.
  void Clear();
};

}  // namespace GeTextTable2

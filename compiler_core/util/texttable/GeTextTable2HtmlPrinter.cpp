// The HTML form of a text table: one <tr> per printed row, <th> for header cells, spans and
// alignment as attributes, the text escaped.
#include "compiler_core/util/texttable/GeTextTable2Printers.h"

namespace GeTextTable2 {
namespace {

void WriteEscaped(std::ostream& out, const char* text, std::size_t length) {
  for (std::size_t i = 0; i < length; ++i) {
    switch (text[i]) {
      case '<': out << "&lt;"; break;
      case '>': out << "&gt;"; break;
      case '&': out << "&amp;"; break;
      case '\n': out << "<br>"; break;
      case ' ': out << "&nbsp;"; break;
      default: out.put(text[i]); break;
    }
  }
}

void WriteCell(std::ostream& out, const std::string& text, const Cell& cell, int fontSize) {
  const bool header = cell.IsHeader();
  out << (header ? "<th" : "<td");
  if (cell.ColumnSpan() > 1) out << " colspan=" << cell.ColumnSpan();
  if (cell.RowSpan() > 1) out << " rowspan=" << cell.RowSpan();
  // Header cells centre by default and ordinary cells align left, so only departures show.
  if (cell.HAlign() == AlignLeft && header) out << " align=left";
  if (cell.HAlign() == AlignCentre && !header) out << " align=center";
  if (cell.HAlign() == AlignRight) out << " align=right";
  if (cell.VAlign() == AlignLeft) out << " valign=top";
  if (cell.VAlign() == AlignRight) out << " valign=bottom";
  out << ">";
  if (fontSize != 0) out << "<font size=" << fontSize << ">";
  if (cell.length == 0) {
    out << "&nbsp;";
  } else {
    WriteEscaped(out, text.data() + cell.start, cell.length);
  }
  if (fontSize != 0) out << "</font>";
  out << (header ? "</th>" : "</td>");
}

}  // namespace

void PrintHtml(const Buf& buf, std::ostream& out, const std::string& attributes, int fontSize) {
  out << "<table " << attributes << ">\n";
  if (!buf.Caption().empty()) {
    out << "<caption><em>";
    WriteEscaped(out, buf.Caption().data(), buf.Caption().size());
    out << "</em></caption>\n";
  }
  const std::size_t rowCount = buf.PrintedRowCount();
  for (std::size_t r = 0; r < rowCount; ++r) {
    out << "<tr>\n";
    for (const Cell& cell : buf.Rows()[r].cells) {
      WriteCell(out, buf.Text(), cell, fontSize);
      out << "\n";
    }
    out << "</tr>\n";
  }
  out << "</table>\n";
}

}  // namespace GeTextTable2

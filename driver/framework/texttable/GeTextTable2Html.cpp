// The HTML rendering: one <tr> per row, <th> for header and footer cells, spans
// and alignments as attributes, the texts escaped.
#include "driver/framework/DbuReports.h"
#include "driver/framework/texttable/GeTextTable2Render.h"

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
      case '\0': ThrowDriverError("Unknown token");
      default: out.put(text[i]); break;
    }
  }
}

// Header cells centre by default and the others align left: only departures
// are written.
const char* AlignAttribute(uint32_t format) {
  const bool heading = KindOf(format) == KindHeader || KindOf(format) == KindFooter;
  switch (HAlignOf(format)) {
    case StoredFirst: return heading ? " align=left" : "";
    case StoredLast: return " align=right";
    case StoredCentre: return heading ? "" : " align=center";
  }
  ThrowDriverError("GeTextTable - unknown alignment");
}

const char* VAlignAttribute(uint32_t format) {
  switch (VAlignOf(format)) {
    case StoredFirst: return " valign=top";
    case StoredLast: return " valign=bottom";
    case StoredCentre: return "";
  }
  ThrowDriverError("GeTextTable - unknown alignment");
}

void WriteCell(std::ostream& out, const Buf& buf, const Cell& cell, int fontSize) {
  const bool heading = KindOf(cell.format) == KindHeader || KindOf(cell.format) == KindFooter;
  out << (heading ? "<th" : "<td");
  if (ColumnSpanOf(cell.format) > 1) out << " colspan=" << ColumnSpanOf(cell.format);
  if (RowSpanOf(cell.format) > 1) out << " rowspan=" << RowSpanOf(cell.format);
  out << AlignAttribute(cell.format) << VAlignAttribute(cell.format) << '>';
  if (fontSize != 0) out << "<font size=" << fontSize << '>';
  if (cell.length == 0) {
    WriteEscaped(out, " ", 1);
  } else {
    WriteEscaped(out, buf.Text().data() + cell.start, cell.length);
  }
  if (fontSize != 0) out << "</font>";
  out << (heading ? "</th>" : "</td>");
}

}  // namespace

void RenderHtml(const Buf& buf, std::ostream& out, const std::string& attributes, int fontSize) {
  out << "<table " << attributes << ">\n";
  if (!buf.Caption().empty()) {
    out << "<caption><em>";
    WriteEscaped(out, buf.Caption().data(), buf.Caption().size());
    out << "</em></caption>\n";
  }
  for (std::size_t r = 0; r < buf.RenderedRows(); ++r) {
    out << "<tr>\n";
    for (const Cell& cell : buf.Rows()[r].cells) {
      WriteCell(out, buf, cell, fontSize);
      out << '\n';
    }
    out << "</tr>\n";
  }
  out << "</table>\n";
}

}  // namespace GeTextTable2

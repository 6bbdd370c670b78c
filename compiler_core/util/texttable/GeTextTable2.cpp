// The table stream and its print operations.
#include "compiler_core/util/texttable/GeTextTable2.h"

#include <sstream>

#include "compiler_core/util/texttable/GeTextTable2Printers.h"

namespace GeTextTable2 {

TextTable::TextTable() : TextTable(std::string()) {}

TextTable::TextTable(const std::string& caption) : detail::BufOwner(caption), std::ostream(buf.get()) {}

TextTable::~TextTable() = default;

void TextTable::Print(std::ostream& out, int gap, int rowSpacing, int indent) {
  PrintSeparated(out, {std::string(gap > 0 ? static_cast<std::size_t>(gap) : 0, ' ')}, rowSpacing, indent);
}

void TextTable::PrintSeparated(std::ostream& out, const std::vector<std::string>& separators, int rowSpacing,
                               int indent) {
  flush();
  buf->FinishCurrentCell();
  GeTextTable2::PrintPlain(*buf, out, HSeps(separators), rowSpacing, indent);
}

void TextTable::PrintHtml(std::ostream& out, const std::string& attributes, int fontSize) const {
  GeTextTable2::PrintHtml(*buf, out, attributes, fontSize);
}

void TextTable::PrintHtml(std::ostream& out, unsigned bgcolor, int border, int cellpadding, int fontSize) const {
  std::ostringstream attributes;
  attributes << "bgcolor=\"#" << std::hex << bgcolor << std::dec << "\" border=" << border
             << " cellpadding=" << cellpadding;
  PrintHtml(out, attributes.str(), fontSize);
}

void TextTable::Clear() {
  flush();
  buf->Clear();
}

}  // namespace GeTextTable2

// The table stream over its buffer.
#include "driver/framework/texttable/GeTextTable2.h"

#include <sstream>

#include "driver/framework/texttable/GeTextTable2Buf.h"
#include "driver/framework/texttable/GeTextTable2Render.h"

namespace GeTextTable2 {

TextTable::TextTable(bool utf8) : TextTable(std::string(), utf8) {}

TextTable::TextTable(const std::string& caption, bool utf8)
    : std::ostream(nullptr), buf_(std::make_unique<Buf>(caption, utf8)) {
  rdbuf(buf_.get());
}

TextTable::~TextTable() = default;

void TextTable::Clear() { buf_->Clear(); }

void TextTable::SetColumnMinWidth(int column, int width) {
  Column& rules = buf_->ColumnAt(static_cast<std::size_t>(column));
  rules.minimum = static_cast<uint32_t>(width);
  if (rules.maximum < rules.minimum) rules.maximum = rules.minimum;
}

void TextTable::SetColumnMaxWidth(int column, int width, int mode) {
  Column& rules = buf_->ColumnAt(static_cast<std::size_t>(column));
  rules.maximum = static_cast<uint32_t>(width);
  if (rules.minimum > rules.maximum) rules.minimum = rules.maximum;
  rules.mode = static_cast<uint32_t>(mode);
}

void TextTable::Render(std::ostream& out, const std::vector<std::string>& separators, int spacing, int indent) {
  buf_->EndCellWithText();
  RenderPlain(*buf_, out, HSeps(separators), spacing, indent);
}

void TextTable::Render(std::ostream& out, int gap, int spacing, int indent) {
  Render(out, {std::string(gap > 0 ? static_cast<std::size_t>(gap) : 0, ' ')}, spacing, indent);
}

void TextTable::RenderHtml(std::ostream& out, const std::string& attributes, int fontSize) const {
  GeTextTable2::RenderHtml(*buf_, out, attributes, fontSize);
}

void TextTable::RenderHtml(std::ostream& out, unsigned backgroundColour, int border, int cellPadding,
                           int fontSize) const {
  std::ostringstream attributes;
  attributes << "bgcolor=\"#" << std::hex << backgroundColour << std::dec << "\" border=" << border
             << " cellpadding=" << cellPadding;
  RenderHtml(out, attributes.str(), fontSize);
}

}  // namespace GeTextTable2

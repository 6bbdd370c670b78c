// Column widths gathered while the text comes in, applied when the adaptor goes.
#include "compiler_core/util/GeTabAlignStreamAdaptor.h"

#include <algorithm>

GeTabAlignStreamAdaptor::~GeTabAlignStreamAdaptor() {
  for (const std::string& line : lines_) WriteLine(line);
}

GeTabAlignStreamAdaptor::int_type GeTabAlignStreamAdaptor::overflow(int_type c) {
  if (traits_type::eq_int_type(c, traits_type::eof())) return Forward(c);
  const char ch = traits_type::to_char_type(c);
  if (ch == '\n') {
    EndCell();
    column_ = 0;
    lines_.emplace_back();
    return c;
  }
  lines_.back() += ch;
  if (ch == '\t') {
    EndCell();
    ++column_;
    return c;
  }
  ++cellWidth_;
  return c;
}

void GeTabAlignStreamAdaptor::EndCell() {
  if (column_ >= widths_.size()) widths_.resize(column_ + 1, 0);
  widths_[column_] = std::max(widths_[column_], cellWidth_);
  cellWidth_ = 0;
}

void GeTabAlignStreamAdaptor::WriteLine(const std::string& line) {
  std::string out;
  size_t column = 0;
  size_t cellStart = 0;
  for (char ch : line) {
    if (ch != '\t') {
      out += ch;
      continue;
    }
    const size_t cellWidth = out.size() - cellStart;
    out.append(widths_[column] + 1 - cellWidth, ' ');
    cellStart = out.size();
    ++column;
  }
  out += '\n';
  ForwardText(out);
}

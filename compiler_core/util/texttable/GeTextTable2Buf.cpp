// Character input of a text table.
#include "compiler_core/util/texttable/GeTextTable2Buf.h"

#include "compiler_core/util/texttable/GeTextTable2Layout.h"

namespace GeTextTable2 {

namespace {
constexpr char kControl = 1;
constexpr char kTab = 9;
constexpr char kLineFeed = 10;
constexpr char kFormFeed = 12;
}  // namespace

Buf::Buf(std::string caption) : caption_(std::move(caption)) {
  rows_.emplace_back();
  columns_.emplace_back();
}

Cell Buf::FreshCell() const {
  Cell cell;
  cell.start = static_cast<std::uint32_t>(text_.size());
  if (headerMode_) cell.SetKind(KindHeader);
  return cell;
}

void Buf::StartCell() {
  current_ = FreshCell();
  linePosition_ = 0;
}

Column& Buf::CurrentColumn() {
  const std::uint32_t index = rows_.back().columns;
  if (index >= columns_.size()) columns_.resize(index + 1);
  return columns_[index];
}

std::size_t Buf::PrintedRowCount() const {
  return rows_.size() > 1 && rows_.back().cells.empty() ? rows_.size() - 1 : rows_.size();
}

Buf::int_type Buf::overflow(int_type c) {
  if (traits_type::eq_int_type(c, traits_type::eof())) return traits_type::not_eof(c);
  const char ch = traits_type::to_char_type(c);
  if (inControl_) {
    if (ch >= '0' && ch <= '9') {
      // Wraps like the signed 32-bit number it is, without undefined overflow.
      number_ = static_cast<std::int32_t>(static_cast<std::uint32_t>(number_) * 10u + static_cast<std::uint32_t>(ch - '0'));
      return c;
    }
    inControl_ = false;
    Control(ch);
    return c;
  }
  switch (ch) {
    case kControl:
      inControl_ = true;
      number_ = 0;
      return c;
    case kTab: EndCell(); return c;
    case kFormFeed: EndRow(); return c;
    case kLineFeed:
      linePosition_ = 0;
      Store(ch);
      return c;
    default: {
      const Column& column = CurrentColumn();
      if (column.mode == ModeBreak && column.maximum == linePosition_) {
        Store(kLineFeed);
        linePosition_ = 1;
      } else {
        ++linePosition_;
      }
      Store(ch);
      return c;
    }
  }
}

void Buf::Store(char c) {
  if (text_.size() == text_.capacity()) text_.reserve(text_.size() + text_.size() / 2);
  text_.push_back(c);
  ++current_.length;
}

void Buf::Control(char c) {
  const std::uint32_t n = static_cast<std::uint32_t>(number_);
  switch (c) {
    case 'B': CurrentColumn().mode = ModeBreak; return;
    case 'C': current_.SetColumnSpan(n); return;
    case 'F': current_.SetKind(KindFill); return;
    case 'O': CurrentColumn().mode = ModeMoveOnOverflow; return;
    case 'R': current_.SetRowSpan(n); return;
    case 'S': CurrentColumn().mode = ModeStandard; return;
    case 'a': {
      Column& column = CurrentColumn();
      column.maximum = n;
      if (column.minimum > n) column.minimum = n;
      column.mode = ModeStandard;
      return;
    }
    case 'b': current_.SetVAlign(AlignRight); return;
    case 'c': current_.SetHAlign(AlignCentre); return;
    case 'f':
      current_.SetKind(KindHeaderRuledAbove);
      headerMode_ = true;
      return;
    case 'h':
      current_.SetKind(KindHeader);
      headerMode_ = true;
      return;
    case 'i': {
      Column& column = CurrentColumn();
      column.minimum = n;
      if (column.maximum < n) column.maximum = n;
      return;
    }
    case 'l': current_.SetHAlign(AlignLeft); return;
    case 'o': CurrentColumn().mode = ModeMoveOnFirstLineOverflow; return;
    case 'r': current_.SetHAlign(AlignRight); return;
    case 't': current_.SetVAlign(AlignLeft); return;
    case 'v': current_.SetVAlign(AlignCentre); return;
    default: return;  // unknown letters only end the sequence
  }
}

void Buf::EndCell() {
  Row& row = rows_.back();
  const std::uint32_t k = row.columns;
  bool moves = false;
  if (k > 0 && k == row.cells.size()) {
    const Column& column = columns_[k - 1];
    const CellMeasure last = Measure(text_, row.cells.back());
    moves = (column.mode == ModeMoveOnOverflow && last.widest > column.maximum) ||
            (column.mode == ModeMoveOnFirstLineOverflow && last.firstLine > column.maximum);
  }
  if (moves) {
    // The cell goes to a new row, under the column it would have filled.
    Row next;
    for (std::uint32_t i = 0; i < k; ++i) {
      Cell blank = FreshCell();
      blank.start = current_.start;
      next.cells.push_back(blank);
    }
    next.columns = k;
    rows_.push_back(std::move(next));
  }
  Row& target = rows_.back();
  target.cells.push_back(current_);
  target.columns += current_.ColumnSpan();
  if (columns_.size() <= target.columns) columns_.resize(target.columns + 1);
  StartCell();
}

void Buf::EndRow() {
  headerMode_ = false;
  FinishCurrentCell();
  rows_.emplace_back();
}

void Buf::FinishCurrentCell() {
  if (current_.length == 0) {
    // An empty cell is not added; whatever its control sequences set is dropped.
    current_.flags = kDefaultCellFlags;
    return;
  }
  EndCell();
}

void Buf::Clear() {
  text_.clear();
  rows_.clear();
  rows_.emplace_back();
  inControl_ = false;
  number_ = 0;
  headerMode_ = false;
  StartCell();
}

}  // namespace GeTextTable2

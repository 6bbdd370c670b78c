// Writing into a text table: escape commands, cells, rows and line breaking.
#include "driver/framework/texttable/GeTextTable2Buf.h"

#include "driver/framework/texttable/GeTextTable2Measure.h"

namespace GeTextTable2 {

namespace {
constexpr char kEscape = 0x01;
constexpr char kTab = 0x09;
constexpr char kLineFeed = 0x0A;
constexpr char kFormFeed = 0x0C;
}  // namespace

void SetColumnSpan(uint32_t& format, uint32_t span) {
  // A span of 0 would leave the cell without a column.
  span = span == 0 ? 1 : span > kMaxColumnSpan ? kMaxColumnSpan : span;
  format = (format & ~(kMaxColumnSpan << 9)) | (span << 9);
}

void SetRowSpan(uint32_t& format, uint32_t span) {
  span = span == 0 ? 1 : span > kMaxRowSpan ? kMaxRowSpan : span;
  format = (format & ((1u << 20) - 1)) | (span << 20);
}

namespace {
void SetOrClearKind(uint32_t& format, uint32_t kind, bool flag) {
  if (flag) {
    SetKind(format, kind);
  } else if (KindOf(format) == kind) {
    SetKind(format, KindNormal);
  }
}
}  // namespace

void SetHeader(uint32_t& format, bool flag) { SetOrClearKind(format, KindHeader, flag); }
void SetFooter(uint32_t& format, bool flag) { SetOrClearKind(format, KindFooter, flag); }
void SetFill(uint32_t& format, bool flag) { SetOrClearKind(format, KindFill, flag); }

Buf::Buf(std::string caption, bool utf8) : caption_(std::move(caption)), utf8_(utf8) {
  rows_.emplace_back();
  columns_.emplace_back();
}

Buf::~Buf() = default;

void Buf::StartCell() {
  current_ = Cell();
  current_.start = static_cast<uint32_t>(text_.size());
  SetKind(current_.format, rowKind_);
  lineLength_ = 0;
}

Column& Buf::ColumnAt(std::size_t index) {
  if (index >= columns_.size()) columns_.resize(index + 1);
  return columns_[index];
}

Column& Buf::CurrentColumn() { return ColumnAt(rows_.back().position); }

std::size_t Buf::RenderedRows() const {
  return rows_.size() > 1 && rows_.back().cells.empty() ? rows_.size() - 1 : rows_.size();
}

Buf::int_type Buf::overflow(int_type c) {
  if (traits_type::eq_int_type(c, traits_type::eof())) return traits_type::not_eof(c);
  const char byte = traits_type::to_char_type(c);
  if (inEscape_) {
    if (byte >= '0' && byte <= '9') {
      number_ = static_cast<int32_t>(static_cast<uint32_t>(number_) * 10u + static_cast<uint32_t>(byte - '0'));
      return c;
    }
    inEscape_ = false;
    Command(byte);
    return c;
  }
  switch (byte) {
    case kEscape:
      inEscape_ = true;
      number_ = 0;
      return c;
    case kTab: EndCell(); return c;
    case kFormFeed: EndRow(); return c;
    case kLineFeed:
      lineLength_ = 0;
      Store(byte);
      return c;
  }
  if (BeginsCharacter(static_cast<unsigned char>(byte), utf8_)) {
    const Column& column = CurrentColumn();
    if (column.mode == ModeBreak && lineLength_ == column.maximum) {
      Store(kLineFeed);
      lineLength_ = 0;
    }
    ++lineLength_;
  }
  Store(byte);
  return c;
}

void Buf::Store(char byte) {
  text_.push_back(byte);
  ++current_.length;
}

void Buf::Command(char letter) {
  const auto n = static_cast<uint32_t>(number_);
  switch (letter) {
    case 'l': SetHAlign(current_.format, StoredFirst); return;
    case 'r': SetHAlign(current_.format, StoredLast); return;
    case 'c': SetHAlign(current_.format, StoredCentre); return;
    case 't': SetVAlign(current_.format, StoredFirst); return;
    case 'b': SetVAlign(current_.format, StoredLast); return;
    case 'v': SetVAlign(current_.format, StoredCentre); return;
    case 'h':
      SetHeader(current_.format, true);
      rowKind_ = KindHeader;
      return;
    case 'f':
      SetFooter(current_.format, true);
      rowKind_ = KindFooter;
      return;
    case 'F': SetFill(current_.format, true); return;
    case 'C': SetColumnSpan(current_.format, n); return;
    case 'R': SetRowSpan(current_.format, n); return;
    case 'i': {
      Column& column = CurrentColumn();
      column.minimum = n;
      if (column.maximum < n) column.maximum = n;
      return;
    }
    case 'a': {
      Column& column = CurrentColumn();
      column.maximum = n;
      if (column.minimum > n) column.minimum = n;
      column.mode = ModePlain;
      return;
    }
    case 'S': CurrentColumn().mode = ModePlain; return;
    case 'O': CurrentColumn().mode = ModeOverflowWidest; return;
    case 'o': CurrentColumn().mode = ModeOverflowFirst; return;
    case 'B': CurrentColumn().mode = ModeBreak; return;
  }
  // Any other letter only ends the sequence.
}

void Buf::EndCell() {
  Row* row = &rows_.back();
  const std::size_t cells = row->cells.size();
  if (row->position == cells && cells != 0) {
    const Column& column = ColumnAt(cells - 1);
    const bool byWidest = column.mode == ModeOverflowWidest;
    if (byWidest || column.mode == ModeOverflowFirst) {
      const CellMeasure last = Measure(text_, row->cells.back(), utf8_);
      if ((byWidest ? last.width : last.firstLineBytes) > column.maximum) {
        // The cell keeps its column on a new row behind empty cells.
        Row next;
        next.cells.assign(cells, Cell{current_.start, 0, kDefaultFormat});
        next.position = static_cast<uint32_t>(cells);
        rows_.push_back(std::move(next));
        row = &rows_.back();
      }
    }
  }
  row->cells.push_back(current_);
  row->position += ColumnSpanOf(current_.format);
  ColumnAt(row->position);
  StartCell();
}

void Buf::EndRow() {
  rowKind_ = KindNormal;
  if (current_.length > 0) {
    EndCell();
  } else {
    StartCell();  // an empty cell is dropped with whatever its escapes set
  }
  rows_.emplace_back();
}

void Buf::EndCellWithText() {
  if (current_.length > 0) EndCell();
}

void Buf::Clear() {
  text_.clear();
  rows_.clear();
  rows_.emplace_back();
  inEscape_ = false;
  number_ = 0;
  rowKind_ = KindNormal;
  StartCell();
}

}  // namespace GeTextTable2

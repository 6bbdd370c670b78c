// The plain-text form of a text table. Blanks are never written at once: they are pending
// until visible text follows, so no line ends in blanks, and text wider than its column eats
// into the blanks after it (keeping at least one) instead of shifting the whole line.
#include <algorithm>

#include "compiler_core/util/FatalGeneralError.h"
#include "compiler_core/util/texttable/GeTextTable2Layout.h"
#include "compiler_core/util/texttable/GeTextTable2Printers.h"

namespace GeTextTable2 {
namespace {

class LineWriter {
 public:
  LineWriter(std::ostream& out, std::int64_t pending) : out_(out), pending_(pending) {}

  void AddBlanks(std::int64_t n) { pending_ += n; }
  void AddOverflow(std::int64_t n) { credit_ += n; }

  void Flush() {
    if (pending_ <= 0) return;
    if (credit_ != 0) {
      if (credit_ < pending_) {
        pending_ -= credit_;
        credit_ = 0;
      } else {
        credit_ = credit_ - pending_ + 1;
        pending_ = 1;
      }
    }
    for (std::int64_t i = 0; i < pending_; ++i) out_.put(out_.fill());
    pending_ = 0;
  }

  void Write(const char* text, std::size_t length) {
    Flush();
    out_.write(text, static_cast<std::streamsize>(length));
  }

  void Repeat(char c, std::int64_t count) {
    Flush();
    for (std::int64_t i = 0; i < count; ++i) out_.put(c);
  }

  std::ostream& Out() { return out_; }

 private:
  std::ostream& out_;
  std::int64_t pending_;
  std::int64_t credit_ = 0;
};

// Writes the line of cell that starts at position p into a width of w; answers the position
// of the cell's next line.
std::int64_t WriteCellLine(const std::string& text, const Cell& cell, std::int64_t p, std::int64_t w,
                           std::int64_t widest, bool lastLine, LineWriter& writer) {
  const std::int64_t length = cell.length;
  const char* base = text.data() + cell.start;
  const bool ruleAbove = cell.Kind() == KindHeaderRuledAbove && p == 0;
  if (cell.Kind() == KindHeaderRuledAbove && !ruleAbove) --p;  // the rule took the first line
  const bool ruleBelow = cell.Kind() == KindHeader && lastLine;
  const bool fill = cell.Kind() == KindFill;

  std::int64_t end;
  if (ruleAbove) {
    end = widest;
  } else if (ruleBelow) {
    end = p + widest;
  } else if (fill) {
    end = p + w;
  } else {
    end = std::max(p, std::int64_t{0});
    while (end < length && base[end] != '\n') ++end;
  }
  const std::int64_t len = end - p;
  const std::int64_t padding = w > len ? w - len : 0;
  std::int64_t before = 0;
  switch (cell.HAlign()) {
    case AlignLeft: break;
    case AlignRight: before = padding; break;
    case AlignCentre: before = padding / 2; break;
    default: FatalGeneralError("Unknown alignment");
  }
  writer.AddBlanks(before);

  if (ruleAbove || ruleBelow) {
    writer.Repeat('-', widest);
  } else if (fill) {
    if (length == 0) {
      writer.AddBlanks(w);
    } else {
      writer.Flush();
      for (std::int64_t i = 0; i < w; ++i) writer.Out().put(base[i % length]);
    }
  } else if (p >= 0 && p <= length && len > 0) {
    std::int64_t visible = len;
    while (visible > 0 && base[p + visible - 1] == ' ') --visible;
    if (visible > 0) writer.Write(base + p, static_cast<std::size_t>(visible));
    writer.AddBlanks(len - visible);
    if (len > w) writer.AddOverflow(len - w);
  }
  writer.AddBlanks(padding - before);

  if (ruleAbove) return 1;
  if (fill) return length;
  const std::int64_t next = end + (end >= 0 && end < length && base[end] == '\n' ? 1 : 0);
  return next + (cell.Kind() == KindHeaderRuledAbove ? 1 : 0);
}

std::uint32_t SpanWidth(const std::vector<std::uint32_t>& widths, std::size_t from, std::size_t span,
                        const Seps& seps) {
  std::uint32_t total = 0;
  for (std::size_t j = 0; j < span && from + j < widths.size(); ++j) total += widths[from + j];
  for (std::size_t j = 0; j + 1 < span; ++j) total += static_cast<std::uint32_t>(seps.Width(from + j));
  return total;
}

void WriteLineEnds(std::ostream& out, int count) {
  for (int i = 0; i < count; ++i) out.put('\n');
}

bool AllBlanks(const std::string& s) {
  return std::all_of(s.begin(), s.end(), [](char c) { return c == ' '; });
}

}  // namespace

void PrintPlain(const Buf& buf, std::ostream& out, const HSeps& separators, int rowSpacing, int indent) {
  const VSeps rowSeps(rowSpacing);
  const std::string& text = buf.Text();
  const std::size_t rowCount = buf.PrintedRowCount();
  std::vector<std::uint32_t> widths;
  std::vector<std::uint32_t> heights(rowCount, 0);
  // Rows spanned by a cell that starts in row r, as far as the table reaches.
  auto rowsSpanned = [&](const Cell& cell, std::size_t r) {
    return std::min<std::size_t>(cell.RowSpan(), rowCount - r);
  };

  {  // natural sizes
    SlotLayout layout(text, buf.Columns());
    for (std::size_t r = 0; r < rowCount; ++r) {
      layout.PlaceRow(buf.Rows()[r]);
      std::uint32_t height = 1;
      const std::vector<Slot>& slots = layout.Slots();
      for (std::size_t p = 0; p < slots.size(); ++p) {
        const Slot& slot = slots[p];
        if (!slot.cell) continue;
        const std::size_t span = std::max<std::uint32_t>(slot.cell->ColumnSpan(), 1);
        if (widths.size() < p + span) widths.resize(p + span, 0);
        if (slot.cell->ColumnSpan() == 1) widths[p] = std::max(widths[p], slot.width);
        if (slot.cell->RowSpan() == 1) height = std::max(height, slot.lines);
      }
      heights[r] = height;
      layout.CountDown();
    }
  }
  {  // sizes that spanning cells need
    SlotLayout layout(text, buf.Columns());
    for (std::size_t r = 0; r < rowCount; ++r) {
      layout.PlaceRow(buf.Rows()[r]);
      const std::vector<Slot>& slots = layout.Slots();
      for (std::size_t p = 0; p < slots.size(); ++p) {
        const Slot& slot = slots[p];
        if (!slot.cell) continue;
        if (slot.rowsLeft == slot.cell->RowSpan())
          DistributeSpan(heights, r, rowsSpanned(*slot.cell, r), slot.lines, rowSeps, slot.cell->VAlign());
        DistributeSpan(widths, p, slot.cell->ColumnSpan(), slot.width, separators, slot.cell->HAlign());
      }
      layout.CountDown();
    }
  }

  std::int64_t tableIndent = indent;
  if (!buf.Caption().empty()) {
    const std::string& caption = buf.Caption();
    for (int i = 0; i < indent; ++i) out.put(out.fill());
    const std::uint32_t tableWidth = SpanWidth(widths, 0, widths.size(), separators);
    Cell captionCell;
    captionCell.length = static_cast<std::uint32_t>(caption.size());
    captionCell.SetHAlign(AlignCentre);
    const std::uint32_t captionWidth = Measure(caption, captionCell).widest;
    LineWriter writer(out, 0);
    WriteCellLine(caption, captionCell, 0, std::max(tableWidth, captionWidth), captionWidth, false, writer);
    if (rowSpacing != -2) WriteLineEnds(out, rowSpacing + 2);
    if (captionWidth > tableWidth) tableIndent += (captionWidth - tableWidth) / 2;
  }

  SlotLayout layout(text, buf.Columns());
  for (std::size_t r = 0; r < rowCount; ++r) {
    layout.PlaceRow(buf.Rows()[r]);
    std::vector<Slot>& slots = layout.Slots();
    for (std::uint32_t l = 0; l < heights[r]; ++l) {
      LineWriter writer(out, tableIndent);
      for (std::size_t c = 0; c < slots.size(); ++c) {
        Slot& slot = slots[c];
        if (!slot.cell) continue;
        const Cell& cell = *slot.cell;
        if (c > 0) {
          const std::string& separator = separators.Separator(c - 1);
          if (AllBlanks(separator)) {
            writer.AddBlanks(static_cast<std::int64_t>(separator.size()));
          } else {
            writer.Write(separator.data(), separator.size());
          }
        }
        if (l == 0 && slot.rowsLeft == cell.RowSpan()) {
          const std::size_t spanned = rowsSpanned(cell, r);
          std::int64_t room = -static_cast<std::int64_t>(slot.lines);
          for (std::size_t j = 0; j < spanned; ++j) room += heights[r + j];
          if (spanned > 1) room += static_cast<std::int64_t>(rowSpacing) * static_cast<std::int64_t>(spanned - 1);
          slot.position = cell.VAlign() == AlignRight ? -room : cell.VAlign() == AlignCentre ? -(room / 2) : 0;
        }
        const std::int64_t width = SpanWidth(widths, c, std::max<std::uint32_t>(cell.ColumnSpan(), 1), separators);
        if (slot.position < 0) {
          writer.AddBlanks(width);
          ++slot.position;
          continue;
        }
        slot.position = WriteCellLine(text, cell, slot.position, width, slot.widest, l + 1 == heights[r], writer);
      }
      if (rowSpacing != -1) WriteLineEnds(out, rowSpacing + 1);
    }
    layout.CountDown();
  }
}

}  // namespace GeTextTable2

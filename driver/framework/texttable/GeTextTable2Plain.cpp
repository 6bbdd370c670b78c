// The plain-text rendering. Blanks are held back until something visible follows
// on the line, so no line ends in blanks and blank lines stay empty; text wider
// than its area eats into the blanks that follow it (keeping at least one)
// instead of pushing the rest of the line to the right.
#include <algorithm>

#include "driver/framework/DbuReports.h"
#include "driver/framework/texttable/GeTextTable2Layout.h"
#include "driver/framework/texttable/GeTextTable2Render.h"

namespace GeTextTable2 {
namespace {

// Renders a table in three walks over its rows, each with a fresh SlotLayout. The first takes
// widths and heights from cells that span one column or row, the second hands the needs of
// spanning cells to Distribute, and the third writes line by line. The sizes must be final before
// the caption is written, since it is centred over the full table width. Each output line has its
// own LineWriter, which collects blanks and writes them only before visible text. Slot::line
// carries a cell's progress from line to line and into the next row it spans.
class LineWriter {
public:
  LineWriter(std::ostream& out, int64_t pending) : out_(out), pending_(pending) {}

  void Blanks(int64_t count) { pending_ += count; }
  void Overhang(int64_t count) { overhang_ += count; }

  // Text whose final blanks are held back like the others.
  void Text(const char* text, std::size_t length) {
    std::size_t visible = length;
    while (visible > 0 && text[visible - 1] == ' ') --visible;
    if (visible > 0) {
      // Text of blanks only never gets here, so it leaves the pending blanks and the overhang as
      // they are.
      Flush();
      out_.write(text, static_cast<std::streamsize>(visible));
    }
    Blanks(static_cast<int64_t>(length - visible));
  }

  // Blanks inside a separator are held back too: for " | " the bar forces out the blanks before
  // it, while the last blank waits for the next column.
  void Separator(const std::string& separator) {
    for (char c : separator) {
      if (c == ' ') {
        ++pending_;
        continue;
      }
      Flush();
      out_.put(c);
    }
  }

private:
  // Writes the held-back blanks, less the overhang of earlier text. With 5 pending and an overhang
  // of 3, 2 blanks are written and the overhang is used up.
  void Flush() {
    if (pending_ <= 0) return;
    if (overhang_ > 0) {
      if (pending_ > overhang_) {
        pending_ -= overhang_;
        overhang_ = 0;
      } else {
        // The gap is too small to absorb the overhang, so one blank stays and the rest is carried
        // to the next gap: 2 pending and an overhang of 3 write 1 blank and leave an overhang of
        // 2.
        overhang_ = overhang_ - pending_ + 1;
        pending_ = 1;
      }
    }
    for (; pending_ > 0; --pending_) out_.put(' ');
  }

  std::ostream& out_;
  int64_t pending_;
  int64_t overhang_ = 0;
};

// Text line index of the cell (bytes up to the next line feed); false past the end.
bool TextLine(const Buf& buf, const Cell& cell, int64_t index, const char*& line, std::size_t& length) {
  const char* at = buf.Text().data() + cell.start;
  const char* end = at + cell.length;
  for (int64_t k = 0; at < end; ++k) {
    const char* stop = std::find(at, end, '\n');
    if (k == index) {
      line = at;
      length = static_cast<std::size_t>(stop - at);
      return true;
    }
    at = stop == end ? end : stop + 1;
  }
  return false;
}

// Splits the gap around a line of the given width by the cell's alignment.
void Align(uint32_t format, int64_t area, int64_t width, int64_t& before, int64_t& after) {
  // Text wider than its area has no gap, so it starts at the left edge of the area under every
  // alignment. A centred odd gap puts the extra blank behind: area 10 and width 5 give 2 before
  // and 3 after.
  const int64_t gap = std::max<int64_t>(area - width, 0);
  switch (HAlignOf(format)) {
    case StoredFirst: before = 0; break;
    case StoredLast: before = gap; break;
    case StoredCentre: before = gap / 2; break;
    default: ThrowDriverError("Unknown alignment");
  }
  after = gap - before;
}

void WriteCellLine(const Buf& buf, const Slot& slot, int64_t area, bool lastLineOfRow, LineWriter& writer) {
  const Cell& cell = *slot.cell;
  const uint32_t kind = KindOf(cell.format);
  int64_t before = 0, after = 0;
  // A footer's rule is the first line of its own text block, but a header's rule sits on the last
  // line of the row, so headers of different heights in one row have their rules level.
  if ((kind == KindFooter && slot.line == 0) || (kind == KindHeader && lastLineOfRow)) {
    const std::string rule(slot.measure.width, '-');
    Align(cell.format, area, slot.measure.width, before, after);
    writer.Blanks(before);
    writer.Text(rule.data(), rule.size());
    writer.Blanks(after);
    return;
  }
  if (kind == KindFill) {
    // Besides having nothing to repeat, an empty fill text would make the modulo below divide by
    // zero.
    if (cell.length == 0) {
      writer.Blanks(area);
      return;
    }
    std::string filled;
    // Repeats the text byte by byte across the area: "=-" over an area of 5 gives "=-=-=".
    for (int64_t i = 0; i < area; ++i) filled += buf.Text()[cell.start + static_cast<std::size_t>(i) % cell.length];
    writer.Text(filled.data(), filled.size());
    return;
  }
  const char* line = nullptr;
  std::size_t length = 0;
  // A footer's text comes one line later, after its rule.
  const int64_t index = kind == KindFooter ? slot.line - 1 : slot.line;
  if (!TextLine(buf, cell, index, line, length)) {
    // A cell whose text has run out still takes up its area, which keeps the columns to its right
    // in place.
    writer.Blanks(area);
    return;
  }
  const int64_t width = LineWidth(line, length, buf.Utf8());
  Align(cell.format, area, width, before, after);
  writer.Blanks(before);
  writer.Text(line, length);
  writer.Blanks(after);
  // Must come after Text: recorded earlier, the overhang would be taken from the blanks in front
  // of this cell instead of those behind it.
  if (width > area) writer.Overhang(width - area);
}

void LineFeeds(std::ostream& out, int count) {
  for (int k = 0; k < count; ++k) out.put('\n');
}

// The line of a cell where its text starts, by vertical alignment.
int64_t FirstLine(const Slot& slot, const std::vector<uint32_t>& heights, std::size_t row, std::size_t rows,
                  int spacing) {
  // A span that reaches below the last rendered row is cut there, so heights is not read past its
  // end.
  const std::size_t spanned = std::min<std::size_t>(RowSpanOf(slot.cell->format), rows - row);
  int64_t room = static_cast<int64_t>(spacing) * static_cast<int64_t>(spanned - 1) - slot.measure.lines;
  for (std::size_t k = 0; k < spanned; ++k) room += heights[row + k];
  switch (VAlignOf(slot.cell->format)) {
    case StoredFirst: return 0;
    // A negative start counts blank lines before the text. One text line in a row three lines high
    // leaves room 2: last alignment starts at -2 and writes on the third line, centre starts at -1
    // and writes on the second.
    case StoredLast: return -room;
    case StoredCentre: return -(room / 2);
  }
  ThrowDriverError("GeTextTable - unknown alignment");
}

}  // namespace

void RenderPlain(const Buf& buf, std::ostream& out, const HSeps& separators, int spacing, int indent) {
  const VSeps rowSpacing(spacing);
  const std::size_t rows = buf.RenderedRows();
  std::vector<uint32_t> widths;
  // Starting at 1 gives a row without any text a line of its own.
  std::vector<uint32_t> heights(rows, 1);
  {
    SlotLayout layout(buf);
    for (std::size_t r = 0; r < rows; ++r) {
      layout.PlaceRow(buf.Rows()[r]);
      const std::vector<Slot>& slots = layout.Slots();
      if (widths.size() < slots.size()) widths.resize(slots.size(), 0);
      for (std::size_t c = 0; c < slots.size(); ++c) {
        const Slot& slot = slots[c];
        if (!slot.cell) continue;
        if (ColumnSpanOf(slot.cell->format) == 1) widths[c] = std::max(widths[c], slot.clampedWidth);
        if (RowSpanOf(slot.cell->format) == 1) heights[r] = std::max(heights[r], slot.measure.lines);
      }
      layout.EndRow();
    }
  }
  {
    // Spanning cells need a second walk because the columns and rows they cover may still grow
    // from single cells further down.
    SlotLayout layout(buf);
    for (std::size_t r = 0; r < rows; ++r) {
      layout.PlaceRow(buf.Rows()[r]);
      const std::vector<Slot>& slots = layout.Slots();
      for (std::size_t c = 0; c < slots.size(); ++c) {
        const Slot& slot = slots[c];
        // A cell spanning several rows turns up in the slots of each of them; it is counted only
        // where it starts.
        if (!slot.cell || !SlotLayout::StartsHere(slot)) continue;
        const uint32_t format = slot.cell->format;
        Distribute(heights, r, std::min<std::size_t>(RowSpanOf(format), rows - r), slot.measure.lines, rowSpacing,
                   VAlignOf(format));
        Distribute(widths, c, ColumnSpanOf(format), slot.clampedWidth, separators, HAlignOf(format));
      }
      layout.EndRow();
    }
  }

  int64_t tableIndent = indent;
  if (!buf.Caption().empty()) {
    const std::string& caption = buf.Caption();
    // Only the caption's first line is written; without a line feed, find answers npos and the
    // minimum is the whole caption.
    const std::size_t firstLine = std::min(caption.find('\n'), caption.size());
    const int64_t captionWidth = LineWidth(caption.data(), firstLine, buf.Utf8());
    const int64_t tableWidth = SpanWidth(widths, 0, widths.size(), separators);
    LineWriter writer(out, indent);
    writer.Blanks(std::max<int64_t>(tableWidth - captionWidth, 0) / 2);
    writer.Text(caption.data(), firstLine);
    // A spacing of 0 gives two line feeds, which end the caption line and leave one empty line
    // before the table.
    if (spacing != -2) LineFeeds(out, spacing + 2);
    // A caption wider than the table stays at the indent and the table moves under its middle:
    // widths 30 and 20 shift the table by 5.
    if (captionWidth > tableWidth) tableIndent += (captionWidth - tableWidth) / 2;
  }

  SlotLayout layout(buf);
  for (std::size_t r = 0; r < rows; ++r) {
    layout.PlaceRow(buf.Rows()[r]);
    std::vector<Slot>& slots = layout.Slots();
    for (uint32_t l = 0; l < heights[r]; ++l) {
      // Blanks still pending at the end of a line vanish with its writer.
      LineWriter writer(out, tableIndent);
      for (std::size_t c = 0; c < slots.size(); ++c) {
        Slot& slot = slots[c];
        if (!slot.cell) continue;
        if (c > 0) writer.Separator(separators.Separator(c - 1));
        // Set only on the first line of the cell's first row; in later rows of a span the count
        // runs on, so the text continues where it stopped.
        if (l == 0 && SlotLayout::StartsHere(slot)) slot.line = FirstLine(slot, heights, r, rows, spacing);
        const int64_t area = SpanWidth(widths, c, ColumnSpanOf(slot.cell->format), separators);
        if (slot.line < 0) {
          writer.Blanks(area);
        } else {
          WriteCellLine(buf, slot, area, l + 1 == heights[r], writer);
        }
        // Advances for blank lines too, which is how a negative start reaches 0. slots must be a
        // reference for the count to last.
        ++slot.line;
      }
      if (spacing != -1) LineFeeds(out, spacing + 1);
    }
    layout.EndRow();
  }
}

}  // namespace GeTextTable2

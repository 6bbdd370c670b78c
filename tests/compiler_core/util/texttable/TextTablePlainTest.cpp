// The plain-text form of text tables: cells and rows from tabs and form feeds, widths, gaps,
// alignment, spans, column modes, header rules, captions.
#include <gtest/gtest.h>

#include <sstream>

#include "compiler_core/util/texttable/GeTextTable2.h"

namespace {

using namespace GeTextTable2;

std::string Plain(TextTable& table, int gap = 1, int rowSpacing = 0, int indent = 0) {
  std::ostringstream out;
  table.Print(out, gap, rowSpacing, indent);
  return out.str();
}

struct Case {
  const char* name;
  std::string input;
  std::string expected;
};

TEST(TextTablePlain, CellsRowsAndBlanks) {
  const Case cases[] = {
      {"empty table is one empty line", "", "\n"},
      {"trailing empty row left out", "a\f", "a\n"},
      {"tab before form feed adds no cell", "a\tb\t\fc\td\f", "a b\nc d\n"},
      {"empty cell between tabs stays", "a\t\tb\f", "a  b\n"},
      {"no blanks at line ends", "abc\tx\fa\t\f", "abc x\na\n"},
      {"line feed breaks a cell", "ab\ncd\tx\f", "ab x\ncd\n"},
      {"unfinished cell is printed", "a\tb", "a b\n"},
  };
  for (const Case& c : cases) {
    TextTable table;
    table << c.input;
    EXPECT_EQ(Plain(table), c.expected) << c.name;
  }
}

TEST(TextTablePlain, GapAndIndent) {
  TextTable table;
  table << "ab\tc\f";
  EXPECT_EQ(Plain(table, 2, 0, 3), "   ab  c\n");
  EXPECT_EQ(Plain(table, 2, 0, 3), "   ab  c\n") << "printing again prints the same table";
  EXPECT_EQ(Plain(table, 1, 1, 0), "ab c\n\n") << "row spacing adds line ends";
  EXPECT_EQ(Plain(table, 1, -1, 0), "ab c") << "row spacing -1 writes no line ends";

  TextTable separated;
  separated << "a\tb\tc\f";
  std::ostringstream out;
  separated.PrintSeparated(out, {" ", "   "}, 0, 0);
  EXPECT_EQ(out.str(), "a b   c\n");
}

TEST(TextTablePlain, AlignmentWithinAColumn) {
  TextTable table;
  table << MinWidthMarker(5) << AlignMarker(1) << "42\tz\f" << AlignMarker(2) << "x\tz\f" << "abcd\tz\f";
  EXPECT_EQ(Plain(table), "   42 z\n  x   z\nabcd  z\n");
}

TEST(TextTablePlain, TextWiderThanItsColumnKeepsOneBlank) {
  TextTable table;
  table << MaxWidthMarker(4) << "abcdefgh\txy\f" << "a\tb\f";
  EXPECT_EQ(Plain(table), "abcdefgh xy\na    b\n");
}

TEST(TextTablePlain, ColumnModes) {
  TextTable moving;
  moving << MaxWidthMarker(4) << ColumnModeMarker(1) << "abcdefg\tx\t";
  EXPECT_EQ(Plain(moving), "abcdefg\n     x\n");

  TextTable firstLine;  // mode 2 looks at the first line only
  firstLine << MaxWidthMarker(4) << ColumnModeMarker(2) << "ab\nabcdefg\tx\t";
  EXPECT_EQ(Plain(firstLine), "ab   x\nabcdefg\n");

  TextTable breaking;
  breaking << MaxWidthMarker(3) << ColumnModeMarker(3) << "abcdefg\f";
  EXPECT_EQ(Plain(breaking), "abc\ndef\ng\n");
}

TEST(TextTablePlain, ControlBytesAndSanitizedText) {
  TextTable raw;
  raw << "x\1ry\t\f" << "abcd\f";  // byte 1 and "r" right-align the cell
  EXPECT_EQ(Plain(raw), "  xy\nabcd\n");

  TextTable clean;
  clean << Sanitized("x\1ry") << "\f";
  EXPECT_EQ(Plain(clean), "x.ry\n");

  TextTable unknown;
  unknown << "a\1" << "7zb\f";  // an unknown letter only ends the sequence
  EXPECT_EQ(Plain(unknown), "ab\n");
}

TEST(TextTablePlain, HeaderRulesAndFill) {
  TextTable below;
  below << HeaderMarker << "Name\tBytes\f" << "main\t12\f";
  EXPECT_EQ(Plain(below), "Name Bytes\n---- -----\nmain 12\n") << "header mode makes the row's later cells headers";

  TextTable above;
  above << RuleAboveMarker << "Name\f";
  EXPECT_EQ(Plain(above), "----\nName\n");

  TextTable fill;
  fill << "abcde\f" << FillMarker << "-=\f";
  EXPECT_EQ(Plain(fill), "abcde\n-=-=-\n");
}

TEST(TextTablePlain, ColumnSpansWidenByAlignment) {
  TextTable left;
  left << "a\tb\tc\f" << ColumnMarker(2) << "abcdef\f";
  EXPECT_EQ(Plain(left), "a b    c\nabcdef\n") << "left: the last spanned column takes it all";

  TextTable centre;
  centre << "a\tb\tc\f" << ColumnMarker(2) << AlignMarker(2) << "abcdef\f";
  EXPECT_EQ(Plain(centre), "a  b   c\nabcdef\n") << "centre: shared 1 and 2";
}

TEST(TextTablePlain, RowSpansAndVerticalAlignment) {
  TextTable top;
  top << RowMarker(2) << "x\ta\fb\f";
  EXPECT_EQ(Plain(top), "x a\n  b\n");

  TextTable bottom;
  bottom << RowMarker(2) << VAlignMarker(1) << "x\ta\fb\f";
  EXPECT_EQ(Plain(bottom), "  a\nx b\n");
}

TEST(TextTablePlain, CaptionCentredOverTheTable) {
  TextTable wide("0123456789");
  wide << "abcd\f";
  EXPECT_EQ(Plain(wide, 1, 0, 0), "0123456789\n\n   abcd\n");

  TextTable narrow("capt");
  narrow << "0123456789\f";
  EXPECT_EQ(Plain(narrow, 1, 0, 2), "     capt\n\n  0123456789\n");
}

TEST(TextTablePlain, ClearKeepsCaptionAndColumnRules) {
  TextTable table("T");
  table << MinWidthMarker(3) << AlignMarker(1) << "x\tjunk";
  table.Clear();
  table << "y\f";
  EXPECT_EQ(Plain(table), " T\n\ny\n") << "caption stays, centred over the 3-wide column; the alignment does not";
  table.Clear();
  table << AlignMarker(1) << "y\f";
  EXPECT_EQ(Plain(table), " T\n\n  y\n") << "column 0 is still at least 3 wide";
}

TEST(TextTableMarkers, WriteTheirControlSequences) {
  std::ostringstream out;
  out << ColumnMarker(2) << RowMarker(3) << MinWidthMarker(4) << MaxWidthMarker(15) << ControlMarker('x', 0)
      << AlignMarker(2) << AlignMarker(3) << VAlignMarker(1) << ColumnModeMarker(3) << ColumnModeMarker(-1)
      << HeaderMarker << RuleAboveMarker << FillMarker << EndRowMarker;
  EXPECT_EQ(out.str(), "\x01" "2C\x01" "3R\x01" "4i\x01" "15a\x01" "0x\x01" "c\x01" "b\x01" "B\x01" "h\x01" "f\x01" "F\f");
}

}  // namespace

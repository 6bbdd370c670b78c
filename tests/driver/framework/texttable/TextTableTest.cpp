// Text tables: the escape sequences the manipulators write, column widths,
// alignment, spans, header, footer and fill cells, column modes, UTF-8 widths,
// separators, spacing and captions in plain text, and the HTML form.
#include "driver/framework/texttable/GeTextTable2.h"
#include "driver/framework/texttable/GeTextTable2Cell.h"

#include <gtest/gtest.h>

#include <sstream>

#include "driver/framework/DbuErrorException.h"

namespace {

using namespace GeTextTable2;

std::string Plain(TextTable& table, int gap = 1, int spacing = 0, int indent = 0) {
  std::ostringstream out;
  table.Render(out, gap, spacing, indent);
  return out.str();
}

std::string Html(const TextTable& table, const std::string& attributes = "border=0", int fontSize = 0) {
  std::ostringstream out;
  table.RenderHtml(out, attributes, fontSize);
  return out.str();
}

template <class T>
std::string Bytes(const T& manipulator) {
  std::ostringstream out;
  out << manipulator;
  return out.str();
}

TEST(TextTable, ManipulatorsWriteEscapeSequences) {
  EXPECT_EQ(Bytes(HAlign(Left)), "\x01l");
  EXPECT_EQ(Bytes(HAlign(Center)), "\x01" "c");
  EXPECT_EQ(Bytes(HAlign(Right)), "\x01r");
  EXPECT_EQ(Bytes(VAlign(Top)), "\x01t");
  EXPECT_EQ(Bytes(VAlign(Middle)), "\x01v");
  EXPECT_EQ(Bytes(VAlign(Bottom)), "\x01" "b");
  EXPECT_EQ(Bytes(ColumnMode(1)), "\x01O");
  EXPECT_EQ(Bytes(ColumnMode(2)), "\x01o");
  EXPECT_EQ(Bytes(ColumnMode(7)), "");
  EXPECT_EQ(Bytes(ColSpan(12)), "\x01" "12C");
  EXPECT_EQ(Bytes(RowSpan(3)), "\x01" "3R");
  EXPECT_EQ(Bytes(MinWidth(4)), "\x01" "4i");
  EXPECT_EQ(Bytes(MaxWidth(5)), "\x01" "5a");
  EXPECT_EQ(Bytes(Header), "\x01h");
  EXPECT_EQ(Bytes(Footer), "\x01" "f");
  EXPECT_EQ(Bytes(Fill), "\x01" "F");
  EXPECT_EQ(Bytes(EndRow), "\f");
  EXPECT_EQ(Bytes(Literal("a\x01" "b", 3)), "a.b");
}

TEST(TextTable, UnknownAlignmentIsAnInternalError) {
  testing::internal::CaptureStderr();
  EXPECT_THROW(HAlign(3), DbuErrorException);
  EXPECT_THROW(VAlign(-1), DbuErrorException);
  EXPECT_NE(testing::internal::GetCapturedStderr().find("GeTextTable - unknown alignment"), std::string::npos);
}

TEST(TextTable, KindsOfAFormatWord) {
  uint32_t format = kDefaultFormat;
  SetFooter(format, false);
  EXPECT_EQ(KindOf(format), KindNormal);
  SetHeader(format, true);
  EXPECT_EQ(KindOf(format), KindHeader);
  SetFooter(format, false);  // holds a header: stays
  EXPECT_EQ(KindOf(format), KindHeader);
  SetHeader(format, false);
  EXPECT_EQ(KindOf(format), KindNormal);
  SetFill(format, true);
  EXPECT_EQ(format, kDefaultFormat | (KindFill << 6));
}

TEST(TextTable, ColumnsTakeTheirWidestCell) {
  TextTable table(false);
  table << "a" << '\t' << "bb" << EndRow << "ccc" << '\t' << "dddd" << EndRow;
  EXPECT_EQ(Plain(table, 2), "a    bb\nccc  dddd\n");
  EXPECT_EQ(Plain(table, 2), "a    bb\nccc  dddd\n");  // rendering leaves the table as it was
  EXPECT_EQ(Plain(table, 1, 0, 2), "  a   bb\n  ccc dddd\n");
  EXPECT_EQ(Plain(table, 1, 1), "a   bb\n\nccc dddd\n\n");
  EXPECT_EQ(Plain(table, 1, -1), "a   bbccc dddd");
}

TEST(TextTable, HorizontalAlignment) {
  TextTable table(false);
  table << MinWidth(3) << HAlign(Right) << "7" << '\t' << "|" << EndRow;
  table << HAlign(Center) << "8" << '\t' << "|" << EndRow;
  table << "9" << '\t' << "|" << EndRow;
  EXPECT_EQ(Plain(table), "  7 |\n 8  |\n9   |\n");
}

TEST(TextTable, HeaderRuleOnTheRowsLastLineForTheRestOfTheRow) {
  TextTable table(false);
  table << Header << "Name" << '\t' << "Qty" << EndRow << "longer" << '\t' << "1" << EndRow;
  EXPECT_EQ(Plain(table), "Name   Qty\n----   ---\nlonger 1\n");
}

TEST(TextTable, FooterRuleAbove) {
  TextTable table(false);
  table << "1" << '\t' << "22" << EndRow << Footer << "333" << '\t' << "4" << EndRow;
  EXPECT_EQ(Plain(table), "1   22\n--- -\n333 4\n");
}

TEST(TextTable, FillRepeatsItsText) {
  TextTable table(false);
  table << "a" << '\t' << Fill << "=-" << '\t' << "b" << EndRow;
  table << "xxxx" << '\t' << "yyyyy" << '\t' << "z" << EndRow;
  table << "c" << '\t' << Fill << '\t' << "d" << EndRow;
  EXPECT_EQ(Plain(table), "a    =-=-= b\nxxxx yyyyy z\nc          d\n");
}

TEST(TextTable, ColumnSpanWidensByAlignment) {
  TextTable left(false);
  left << "a" << '\t' << "b" << '\t' << "z" << EndRow << ColSpan(2) << "abcdefg" << '\t' << "z" << EndRow;
  EXPECT_EQ(Plain(left), "a b     z\nabcdefg z\n");
  TextTable right(false);
  right << "a" << '\t' << "b" << '\t' << "z" << EndRow << ColSpan(2) << HAlign(Right) << "abcdefg" << '\t' << "z"
        << EndRow;
  EXPECT_EQ(Plain(right), "a     b z\nabcdefg z\n");
  TextTable centre(false);
  centre << "a" << '\t' << "b" << '\t' << "z" << EndRow << ColSpan(2) << HAlign(Center) << "abcdefg" << '\t' << "z"
         << EndRow;
  EXPECT_EQ(Plain(centre), "a   b   z\nabcdefg z\n");
}

TEST(TextTable, RowSpanPlacesItsTextByVerticalAlignment) {
  const struct {
    int alignment;
    const char* text;
  } cases[] = {
      {Top, "X 1\n  2\n  3\n"},
      {Middle, "  1\nX 2\n  3\n"},
      {Bottom, "  1\n  2\nX 3\n"},
  };
  for (const auto& c : cases) {
    TextTable table(false);
    table << RowSpan(3) << VAlign(c.alignment) << "X" << '\t' << "1" << EndRow << "2" << EndRow << "3" << EndRow;
    EXPECT_EQ(Plain(table), c.text) << c.alignment;
  }
  TextTable tall(false);
  tall << RowSpan(2) << "a\nb\nc\nd" << '\t' << "1" << EndRow << "2" << EndRow;
  EXPECT_EQ(Plain(tall), "a 1\nb 2\nc\nd\n");  // the missing lines go to the last row
}

TEST(TextTable, OverflowModesMoveTheNextCellToANewRow) {
  TextTable widest(false);
  widest.SetColumnMaxWidth(0, 3, 1);
  widest << "ab\nlongline" << '\t' << "x" << EndRow;
  EXPECT_EQ(Plain(widest), "ab\nlongline\n    x\n");
  TextTable first(false);
  first.SetColumnMaxWidth(0, 3, 2);
  first << "ab\nlongline" << '\t' << "x" << EndRow;
  EXPECT_EQ(Plain(first), "ab  x\nlongline\n");
}

TEST(TextTable, BreakModeBreaksLinesWhileWriting) {
  TextTable table(false);
  table << MaxWidth(4) << ColumnMode(3) << "abcdefghij" << EndRow;
  EXPECT_EQ(Plain(table), "abcd\nefgh\nij\n");
  EXPECT_NE(Html(table).find(">abcd<br>efgh<br>ij<"), std::string::npos);
  TextTable utf8(true);
  utf8 << MaxWidth(2) << ColumnMode(3) << "\xc3\xa9\xc3\xa9\xc3\xa9" << EndRow;
  EXPECT_EQ(Plain(utf8), "\xc3\xa9\xc3\xa9\n\xc3\xa9\n");
}

TEST(TextTable, Utf8WidthsCountCharacters) {
  for (const bool utf8 : {true, false}) {
    TextTable table(utf8);
    table << "\xe2\x82\xac\xe2\x82\xac" << '\t' << "x" << EndRow << "a" << '\t' << "y" << EndRow;
    EXPECT_EQ(Plain(table), utf8 ? "\xe2\x82\xac\xe2\x82\xac x\na  y\n" : "\xe2\x82\xac\xe2\x82\xac x\na      y\n");
  }
}

TEST(TextTable, WideTextEatsIntoTheBlanksAfterIt) {
  TextTable table(false);
  table.SetColumnMaxWidth(0, 2, 0);
  table << "abcdef" << '\t' << "x" << EndRow << "a" << '\t' << "y" << EndRow;
  EXPECT_EQ(Plain(table, 3), "abcdef x\na    y\n");
}

TEST(TextTable, SeparatorsRotateAndHoldTheirBlanksBack) {
  TextTable table(false);
  table << "a" << '\t' << "bb" << '\t' << "c" << '\t' << "d" << EndRow << "ccc" << '\t' << "dddd" << EndRow;
  std::ostringstream out;
  table.Render(out, {" | ", ";"}, 0, 0);
  EXPECT_EQ(out.str(), "a   | bb  ;c;d\nccc | dddd; ;\n");
}

TEST(TextTable, Caption) {
  TextTable wide("Caption", false);
  wide << "a" << '\t' << "b" << EndRow;
  EXPECT_EQ(Plain(wide, 1, 0, 2), "  Caption\n\n    a b\n");  // the table moves under the caption
  TextTable narrow("ab", false);
  narrow << "xxxx" << '\t' << "yyyy" << EndRow;
  EXPECT_EQ(Plain(narrow), "   ab\n\nxxxx yyyy\n");
  EXPECT_EQ(Plain(narrow, 1, -1), "   ab\nxxxx yyyy");
  EXPECT_EQ(Plain(narrow, 1, -2), "   abxxxx yyyy");
}

TEST(TextTable, ClearKeepsColumnRulesAndRenderEndsTheCurrentCell) {
  TextTable table(false);
  table.SetColumnMinWidth(0, 5);
  table << "a" << '\t' << "b" << EndRow;
  table.Clear();
  table << "c" << '\t' << "d";
  EXPECT_EQ(Html(table), "<table border=0>\n<tr>\n<td valign=top>c</td>\n</tr>\n</table>\n");
  EXPECT_EQ(Plain(table), "c     d\n");
}

TEST(TextTable, Html) {
  TextTable table("Cap <1>", false);
  table << Header << "H 1" << '\t' << HAlign(Center) << "H2" << EndRow;
  table << ColSpan(2) << HAlign(Right) << "a&b" << EndRow;
  table << RowSpan(2) << VAlign(Middle) << HAlign(Center) << "x\ny" << '\t' << VAlign(Bottom) << "<z>" << '\t'
        << EndRow;
  table << Footer << "f" << '\t' << EndRow;
  table << "unfinished";
  EXPECT_EQ(Html(table, "border=0", 2),
            "<table border=0>\n"
            "<caption><em>Cap&nbsp;&lt;1&gt;</em></caption>\n"
            "<tr>\n"
            "<th align=left valign=top><font size=2>H&nbsp;1</font></th>\n"
            "<th valign=top><font size=2>H2</font></th>\n"
            "</tr>\n"
            "<tr>\n"
            "<td colspan=2 align=right valign=top><font size=2>a&amp;b</font></td>\n"
            "</tr>\n"
            "<tr>\n"
            "<td rowspan=2 align=center><font size=2>x<br>y</font></td>\n"
            "<td valign=bottom><font size=2>&lt;z&gt;</font></td>\n"
            "</tr>\n"
            "<tr>\n"
            "<th align=left valign=top><font size=2>f</font></th>\n"
            "</tr>\n"
            "</table>\n");
}

TEST(TextTable, HtmlEmptyCellsAndColourAttributes) {
  TextTable table(false);
  table << "" << '\t' << Fill << HAlign(Center) << "-" << EndRow;
  std::ostringstream out;
  table.RenderHtml(out, 0xE0E0E0, 1, 2, 0);
  EXPECT_EQ(out.str(),
            "<table bgcolor=\"#e0e0e0\" border=1 cellpadding=2>\n<tr>\n<td valign=top>&nbsp;</td>\n"
            "<td align=center valign=top>-</td>\n</tr>\n</table>\n");
}

TEST(TextTable, HtmlRefusesANulByte) {
  TextTable table(false);
  table << std::string("a\0b", 3) << EndRow;
  testing::internal::CaptureStderr();
  std::ostringstream out;
  EXPECT_THROW(table.RenderHtml(out, "", 0), DbuErrorException);
  EXPECT_NE(testing::internal::GetCapturedStderr().find("Unknown token"), std::string::npos);
}

}  // namespace

// The HTML form of text tables.
#include <gtest/gtest.h>

#include <sstream>

#include "compiler_core/util/texttable/GeTextTable2.h"

namespace {

using namespace GeTextTable2;

std::string Html(const TextTable& table, int fontSize = 0) {
  std::ostringstream out;
  table.PrintHtml(out, "x=1", fontSize);
  return out.str();
}

TEST(TextTableHtml, CellsAttributesAndEscaping) {
  TextTable table;
  table << "\t" << HeaderMarker << "H\t" << "a<b & c\n\t\f";
  table << AlignMarker(2) << "m\t" << AlignMarker(1) << VAlignMarker(2) << "r\t" << ColumnMarker(2) << RowMarker(1)
        << VAlignMarker(1) << "s\f";
  EXPECT_EQ(Html(table),
            "<table x=1>\n"
            "<tr>\n"
            "<td valign=top>&nbsp;</td>\n"
            "<th align=left valign=top>H</th>\n"
            "<th align=left valign=top>a&lt;b&nbsp;&amp;&nbsp;c<br></th>\n"
            "</tr>\n"
            "<tr>\n"
            "<td align=center valign=top>m</td>\n"
            "<td align=right>r</td>\n"
            "<td colspan=2 valign=bottom>s</td>\n"
            "</tr>\n"
            "</table>\n");
}

TEST(TextTableHtml, CaptionFontAndColours) {
  TextTable table("a <b>");
  table << "x\f";
  std::ostringstream out;
  table.PrintHtml(out, 0xFF00, 1, 2, 3);
  EXPECT_EQ(out.str(),
            "<table bgcolor=\"#ff00\" border=1 cellpadding=2>\n"
            "<caption><em>a&nbsp;&lt;b&gt;</em></caption>\n"
            "<tr>\n"
            "<td valign=top><font size=3>x</font></td>\n"
            "</tr>\n"
            "</table>\n");
}

TEST(TextTableHtml, LeavesTheUnfinishedCellOut) {
  TextTable table;
  table << "a\tb";
  EXPECT_EQ(Html(table), "<table x=1>\n<tr>\n<td valign=top>a</td>\n</tr>\n</table>\n");
  EXPECT_EQ(Html(table), Html(table)) << "the HTML form changes nothing";
}

}  // namespace

// The find-in-trace dialog as a user drives it (range bounds, the Find button, the
// history, one column or all), its property-tree form for the front end, and the
// search over a list's lines.
#include "driver/ui/trace/DbuTraceFind.h"
#include "driver/ui/trace/DbuTraceRowStore.h"
#include "platform/orvikcore/IfPropertyTree.h"

#include <gmock/gmock.h>

using testing::ElementsAre;

namespace {

using Dlg = DbuTraceGenericFindDlg;
using namespace platform::mfc;

int RunFindDialog(DbuTraceFindDialogData& data, std::vector<DialogAction> script) {
  // The script has to be queued before DoModal, which plays it. When an OK is refused and the
  // script has no more actions, the result is IDCANCEL.
  ScriptDialog(std::move(script));
  Dlg dialog(data);
  return dialog.DoModal();
}

TEST(TraceFindDialogTest, RangeBoundsReadAsHexadecimalOfThirtyTwoBits) {
  struct Case {
    const char* text;
    bool read;
    uint64_t value;
  };
  // Upper and lower case and a 0x prefix are accepted. A longer number keeps its low 32 bits:
  // 123456789 loses the leading 1 and reads as 0x23456789.
  for (const Case& c : {Case{"8abc", true, 0x8abc}, Case{"8ABC", true, 0x8abc}, Case{"0x8000", true, 0x8000},
                        Case{"123456789", true, 0x23456789}, Case{"FFFFFFFFFF", true, 0xFFFFFFFF}, Case{"xyz", false, 7},
                        Case{"", false, 7}}) {
    // 7 is no case's successful result, so finding it afterwards shows that a failed read leaves
    // the bound alone.
    uint64_t value = 7;
    EXPECT_EQ(Dlg::ReadBound(c.text, value), c.read) << c.text;
    EXPECT_EQ(value, c.value) << c.text;
  }
}

TEST(TraceFindDialogTest, ARangeSearchCanOnlyBeConfirmedInOrder) {
  DbuTraceFindDialogData data;
  EXPECT_EQ(RunFindDialog(data, {UncheckButton(Dlg::kTextSearch), CheckButton(Dlg::kUseRange), TypeText(Dlg::kRangeStart, "9000"),
                       TypeText(Dlg::kRangeEnd, "8000"), PressButton(IDOK)}),
            IDCANCEL);
  EXPECT_THAT(DialogHistory().back().refused, ElementsAre(IDOK));
  EXPECT_FALSE(data.useRange) << "a cancelled dialog changes nothing";
  EXPECT_EQ(RunFindDialog(data, {UncheckButton(Dlg::kTextSearch), CheckButton(Dlg::kUseRange), TypeText(Dlg::kRangeStart, "8000"),
                       TypeText(Dlg::kRangeEnd, "8FFF"), PressButton(IDOK)}),
            IDOK);
  EXPECT_TRUE(data.useRange);
  EXPECT_FALSE(data.textSearch);
  EXPECT_EQ(data.rangeStart, 0x8000u);
  EXPECT_EQ(data.rangeEnd, 0x8fffu);
  // Text search needs a text.
  EXPECT_EQ(RunFindDialog(data, {CheckButton(Dlg::kTextSearch), UncheckButton(Dlg::kUseRange), TypeText(Dlg::kFindWhat, ""),
                       PressButton(IDOK)}),
            IDCANCEL);
}

TEST(TraceFindDialogTest, TheHistoryAndTheColumnComeBackAsConfirmed) {
  DbuTraceFindDialogData data;
  data.columns = {"#", "Cycles", "Trace"};
  data.searchHistory = {"ret", "ld"};
  ASSERT_EQ(RunFindDialog(data, {TypeText(Dlg::kFindWhat, "ld"), PressButton(IDOK)}), IDOK);
  // Confirming a text already in the history moves it to the front instead of adding it twice.
  EXPECT_THAT(data.searchHistory, ElementsAre("ld", "ret"));
  EXPECT_EQ(data.searchColumn, -1);
  EXPECT_EQ(data.columnName, "#") << "without a name the first column is selected";
  ASSERT_EQ(RunFindDialog(data, {CheckButton(Dlg::kOneColumn), TypeText(Dlg::kColumn, "Cycles"), PressButton(IDOK)}), IDOK);
  // The index counts from 0 in `columns`, and -1 stands for all of them.
  EXPECT_EQ(data.searchColumn, 1);
  EXPECT_EQ(data.columnName, "Cycles");
  EXPECT_EQ(DialogHistory().back().texts.at(Dlg::kFindWhat), "ld") << "the text starts as last confirmed";
  ASSERT_EQ(RunFindDialog(data, {UncheckButton(Dlg::kOneColumn), PressButton(IDOK)}), IDOK);
  EXPECT_EQ(data.searchColumn, -1) << "one column off, whatever column is selected";
  EXPECT_EQ(data.columnName, "Cycles");
  EXPECT_THAT(data.searchHistory, ElementsAre("ld", "ret"));
}

TEST(TraceFindDialogTest, ThePropertyTreeCarriesEveryValueAndBothLists) {
  DbuTraceFindDialogData data;
  data.findWhat = "call";
  data.useRange = true;
  data.rangeStart = 0x8000;
  data.rangeEnd = 0x80ff;
  // Index 2 lies beyond the two columns listed below: the tree carries the values as they are and
  // does not check them against each other.
  data.searchColumn = 2;
  data.columnName = "Trace";
  data.matchWord = true;
  data.columns = {"#", "Trace"};
  data.searchHistory = {"call"};
  IfPropertyTree tree;
  TraceFindDialogHelper::ToTree(data, tree);
  TraceFindDialogHelper::ToTree(data, tree);
  DbuTraceFindDialogData back;
  TraceFindDialogHelper::FromTree(tree, back);
  EXPECT_EQ(back.findWhat, "call");
  EXPECT_TRUE(back.useRange);
  EXPECT_EQ(back.rangeStart, 0x8000u);
  EXPECT_EQ(back.rangeEnd, 0x80ffu);
  EXPECT_TRUE(back.textSearch);
  EXPECT_EQ(back.searchColumn, 2);
  EXPECT_EQ(back.columnName, "Trace");
  EXPECT_FALSE(back.matchCase);
  EXPECT_TRUE(back.matchWord);
  EXPECT_THAT(back.columns, ElementsAre("#", "Trace")) << "written twice, the lists are emptied first";
  EXPECT_THAT(back.searchHistory, ElementsAre("call"));
  // Keys the tree lacks leave the record alone.
  IfPropertyTree empty;
  TraceFindDialogHelper::FromTree(empty, back);
  EXPECT_EQ(back.findWhat, "call");
}

// Lines of made-up rows: line n is row n / 2 at address 0x8000 + row, "ld a,(x)" on
// even lines and "RET" on odd ones.
std::vector<int64_t> SearchMadeUpLines(const DbuTraceFindDialogData& data, uint64_t lines = 8) {
  return SearchTraceLines(
      data, lines,
      [](uint64_t n, std::vector<std::string>& cells, TraceLineInfo& info) {
        info.row = static_cast<int64_t>(n / 2);
        info.hasLocation = true;
        info.location = DkLocation(0, 0x8000 + n / 2);
        cells = {std::to_string(n / 2), n % 2 ? "RET" : "ld a,(x)"};
      },
      [](uint64_t n) { return n >= 6; });
}

TEST(TraceFindSearchTest, TextsAreTakenLiterallyWithTheirOptions) {
  struct Case {
    const char* text;
    bool matchCase;
    bool matchWord;
    int32_t column;
    std::vector<int64_t> rows;
  };
  for (const Case& c : {Case{"ret", false, false, -1, {0, 1, 2}}, Case{"ret", true, false, -1, {}},
                        Case{"(x)", false, false, -1, {0, 1, 2}}, Case{"a,(", false, false, 1, {0, 1, 2}},
                        Case{"a\\Eb(", false, false, -1, {}}, Case{"d a", false, true, -1, {}},
                        Case{"ld", false, true, 0, {}}, Case{"2", false, false, 0, {2, 2}},
                        Case{"x", false, false, 5, {}}}) {
    DbuTraceFindDialogData data;
    data.findWhat = c.text;
    data.matchCase = c.matchCase;
    data.matchWord = c.matchWord;
    data.searchColumn = c.column;
    EXPECT_EQ(SearchMadeUpLines(data), c.rows) << c.text << " (the search is cancelled at line 6)";
  }
}

// Every byte is taken for itself, the ones a pattern gives meaning to, NUL and those above
// 0x7F among them: a text of one byte finds exactly the lines with that byte in a cell.
TEST(TraceFindSearchTest, AnyByteFindsTheLinesThatHoldIt) {
  for (int byte = 0; byte < 256; ++byte) {
    DbuTraceFindDialogData data;
    // Built with a length, since a C string would turn the NUL byte into an empty text.
    data.findWhat = std::string(1, static_cast<char>(byte));
    data.matchCase = true;
    std::vector<int64_t> expected;
    for (uint64_t n = 0; n < 6; ++n) {
      // The newline keeps the two cells apart, and as no cell holds one, byte 10 is expected to
      // find nothing. The loop stops at 6 because the search is cancelled there.
      const std::string cells = std::to_string(n / 2) + '\n' + (n % 2 ? "RET" : "ld a,(x)");
      if (byte != '\n' && cells.find(static_cast<char>(byte)) != std::string::npos)
        expected.push_back(static_cast<int64_t>(n / 2));
    }
    std::vector<int64_t> found;
    EXPECT_NO_THROW(found = SearchMadeUpLines(data)) << byte;
    EXPECT_EQ(found, expected) << "byte " << byte;
    data.matchWord = true;
    // With whole words on, only the absence of an exception is checked, not the rows.
    EXPECT_NO_THROW(SearchMadeUpLines(data)) << byte;
  }
}

TEST(TraceFindSearchTest, ARangeListsARowOncePerLine) {
  DbuTraceFindDialogData data;
  data.textSearch = false;
  data.useRange = true;
  data.rangeStart = 0x8001;
  data.rangeEnd = 0x8002;
  // Both bounds are inclusive: rows 1 and 2 lie at 0x8001 and 0x8002, and each has two lines.
  EXPECT_THAT(SearchMadeUpLines(data), ElementsAre(1, 1, 2, 2));
  data.rangeStart = 0x8003;
  EXPECT_THAT(SearchMadeUpLines(data), ElementsAre()) << "start above end";
  data.textSearch = true;
  data.findWhat = "RET";
  data.rangeStart = 0;
  // The range is still on, now 0 to 0x8002, and takes in rows 0 to 2. By itself it would list each
  // of them twice; the text cuts that to the odd lines.
  EXPECT_THAT(SearchMadeUpLines(data), ElementsAre(0, 1, 2));
}

}  // namespace

// The data log window through the framework's stand-in desktop (the IDE mode): the
// disabled row, a column pair per logged variable, value and address cells in decimal and
// hexadecimal, the context menu with its per-variable switches, the entry list that
// follows the keeper, and what the windows are known by.
#include "driver/ui/logs/DbuDataLogWindow.h"
#include "driver/ui/logs/DbuDataSumWindow.h"
#include "platform/orvikcore/IfListWindows.h"
#include "tests/driver/ui/logs/DataLogFixture.h"

#include <gmock/gmock.h>

#include <stdexcept>
#include <tuple>

namespace {

using platform::orvikcore::UsingMode;

// Each test begins with counter and total logged, the window open and the log still disabled.
// Tests drive the window through its menu command numbers, as a user would, and read back cells,
// titles and styles.
class DataLogWindowTest : public DataLogFixture {
protected:
  DataLogWindowTest() : DataLogFixture(UsingMode::Ide) {}
  // Both entries are added before the window is created so that its first entry list has them;
  // later changes reach the columns only with an acknowledged update. In the new table counter is
  // entry 0 and total entry 1. A failed ASSERT here keeps the test body from running with a null
  // window.
  void SetUp() override {
    DataLogFixture::SetUp();
    counter = AddDataLogEntry(Variable("counter", 0x1));
    total = AddDataLogEntry(Variable("total", 0x0));
    ASSERT_NE(nullptr, IfDesktop::Instance().CreateWnd("DRIVER_DATA_LOG", true));
    window = GetDataLogWindow();
    ASSERT_NE(nullptr, window);
  }
  // The windows are closed while the keeper still exists, since the base TearDown destroys it. The
  // mode is global, so it is set back to Batch for the tests that follow.
  void TearDown() override {
    IfDesktop::Instance().CloseAll();
    EXPECT_EQ(nullptr, GetDataLogWindow());
    DataLogFixture::TearDown();
    platform::orvikcore::SetUsingMode(UsingMode::Batch);
  }
  // Each call overwrites the shared styles with those of the row it reads, so a style check has to
  // follow the Texts call for its own row.
  std::vector<std::wstring> Texts(int64_t row) {
    std::vector<std::wstring> texts;
    EXPECT_TRUE(window->GetRowTexts(row, texts, styles));
    return texts;
  }
  std::vector<std::wstring> Titles() {
    std::vector<ListCell> columns;
    // Time and program counter come first, then a value and an address column per entry: 2 + 2 * 2
    // = 6 for the two variables of SetUp.
    EXPECT_EQ(static_cast<int32_t>(2 + 2 * Keeper().GetEntriesInUse()), window->GetColumns(columns));
    std::vector<std::wstring> titles;
    for (const ListCell& column : columns)
      titles.push_back(column.text);
    return titles;
  }
  using Item = std::tuple<std::wstring, int32_t, bool, bool>;
  // Items become tuples of text, id, enabled and checked, which can be compared and printed as a
  // whole list.
  std::vector<Item> Menu() {
    std::vector<IfListModel2::MenuItem> items;
    window->GetContextMenu(items);
    std::vector<Item> out;
    for (const IfListModel2::MenuItem& item : items)
      out.emplace_back(item.text, item.id, item.enabled, item.checked);
    return out;
  }

  int32_t counter = -1;
  int32_t total = -1;
  DbuDataLogWindowProvider* window = nullptr;
  std::vector<ListCellStyle> styles;
};

TEST_F(DataLogWindowTest, ADisabledLogIsOneRow) {
  EXPECT_EQ(1, window->GetRowCount());
  // The disabled row still fills all six columns, with text only in the first.
  EXPECT_EQ((std::vector<std::wstring>{L"     <Disabled>", L"", L"", L"", L"", L""}), Texts(0));
  for (const ListCellStyle& style : styles)
    EXPECT_EQ(4u, style.format2);
}

TEST_F(DataLogWindowTest, EachVariableHasItsValueAndAddressColumns) {
  // Command 0 is Enable. While the log is disabled, nothing would be merged.
  window->HandleContextMenu(0);
  ASSERT_TRUE(Keeper().IsLogEnabled());
  EXPECT_EQ((std::vector<std::wstring>{L"Time", L"Program Counter", L"counter", L"Address", L"total", L"Address"}),
            Titles());
  Keeper().SetEntryHexFormat(counter, false);
  // The base address and the offset are both 0, which gives the address cell its special case
  // below.
  const DbuDataLog atZero = DataRead(300, static_cast<uint8_t>(total), 7);
  Merge({DataWrite(100, counter, 0xFFFE), DbuDataLog{200, 0, 0, 0, static_cast<uint8_t>(counter), kDataExactTime},
         atZero, DbuDataLog{400, 0, 0, 0, 0, kDataOverflow}});
  // Command 5 is Show Cycles, so the time cells below are plain counts such as 100.
  window->HandleContextMenu(5);
  ASSERT_EQ(4, window->GetRowCount());
  // A signed 16-bit write of 0xFFFE, its size code two bytes.
  EXPECT_EQ((std::vector<std::wstring>{L"100", L"0x008038", L"W -2", L"@ 0x1 ", L"", L""}), Texts(0));
  // Column 2 is counter's value cell; its stripe sets writes apart from other accesses.
  EXPECT_EQ(IfColor::AltStripe(IfColor::kDataLogFamilyBg), styles[2].background) << "a write";
  EXPECT_EQ((std::vector<std::wstring>{L"200", L"---", L"-", L"@ 0x1+?", L"", L""}), Texts(1));
  EXPECT_EQ(IfColor::kDataLogFamilyBg, styles[2].background) << "no write";
  // Address 0 prints no digit.
  EXPECT_EQ((std::vector<std::wstring>{L"300", L"0x008040", L"", L"", L"R 0x00000007", L"@ 0x "}), Texts(2));
  // The overflow's id 0 is also counter's entry number, yet counter's cells must stay empty.
  EXPECT_EQ((std::vector<std::wstring>{L"400", L"Overflow", L"", L"", L"", L""}), Texts(3));
  EXPECT_EQ(230u, styles[1].color2);
  // Commands from 6 up switch a variable's format by entry number. This turns counter back to
  // hexadecimal, so the same two bytes that read -2 now read 0xFFFE.
  window->HandleContextMenu(6 + counter);
  EXPECT_EQ(L"W 0xFFFE", Texts(0)[2]);
}

TEST_F(DataLogWindowTest, TheMenuSwitchesEachOfTheFirstFourVariables) {
  // With the log disabled only Enable can be chosen, though the check marks already show the
  // current settings.
  EXPECT_EQ((std::vector<Item>{{L"Enable", 0, true, false},
                               {L"Clear", 1, false, false},
                               {L"Hexadecimal (for counter)", 6, false, true},
                               {L"Hexadecimal (for total)", 7, false, true},
                               {L"Save to Log File...", 2, false, false},
                               {L"", 3, false, false},
                               {L"Show Time", 4, false, true},
                               {L"Show Cycles", 5, false, false}}),
            Menu());
  window->HandleContextMenu(0);
  // Command 7 is 6 plus total's entry number 1, so total turns decimal and counter must stay as it
  // was.
  window->HandleContextMenu(7);
  EXPECT_FALSE(Keeper().IsEntryHexFormat(total));
  EXPECT_TRUE(Keeper().IsEntryHexFormat(counter));
  const std::vector<Item> items = Menu();
  EXPECT_EQ((Item{L"Hexadecimal (for total)", 7, true, false}), items.at(3));
  Keeper().Notify(1);
  EXPECT_FALSE(std::get<2>(Menu().at(0))) << "no switching while the target runs";
  Keeper().Notify(0);
  Merge({DataWrite(1, counter, 1)});
  // Clearing leaves an enabled log with no rows at all, unlike a disabled one, which shows its
  // single row.
  window->HandleContextMenu(1);
  EXPECT_EQ(0, window->GetRowCount());
}

TEST_F(DataLogWindowTest, TheColumnsFollowTheEntriesOnAnAcknowledgedUpdate) {
  window->HandleContextMenu(0);
  ASSERT_TRUE(RemoveDataLogEntry(counter));
  // The new variable takes the place counter left, entry 0, so its columns will come before
  // total's.
  const int32_t level = AddDataLogEntry(Variable("level", 0x3));
  // An acknowledgement with any number but the latest issued must not refresh the list. Two
  // entries are in use before and after, so the column count in Titles holds even for the old
  // list.
  window->AcknowledgeUpdate(window->LatestIssuedUpdate() + 1);
  EXPECT_EQ(L"counter", Titles().at(2)) << "not the latest update: the list stays";
  window->FullUpdate(-1);
  window->AcknowledgeUpdate(window->LatestIssuedUpdate());
  EXPECT_EQ((std::vector<std::wstring>{L"Time", L"Program Counter", L"level", L"Address", L"total", L"Address"}),
            Titles());
  // The record holds one byte, and level is signed, so 0x80 reads as -128 in decimal.
  Merge({DataWrite(5, level, 0x80, kDataAllValid | (1 << kDataSizeShift))});
  Keeper().SetEntryHexFormat(level, false);
  EXPECT_EQ(L"W -128", Texts(0)[2]);
}

TEST_F(DataLogWindowTest, TheSelectionStaysOnItsRecordUntilItIsDroppedOrFollows) {
  window->HandleContextMenu(0);
  // The holder's limit of 100000 records: one fragment of one record, then one of the rest.
  Merge({DataWrite(1, counter, 1)});
  // The log now holds exactly 1 + 99999 = 100000 records. The holder drops whole fragments from
  // the front, so the sizes chosen here decide how far each later merge moves the rows.
  Merge(std::vector<DbuDataLog>(99999, DataWrite(2, counter, 2)));
  ASSERT_EQ(100000, window->GetRowCount());
  // This is a reference to the window's own list, so back() gives the newest update each time.
  const std::vector<std::string>& updates = window->GetWindow()->Updates();
  window->SetSelection(5);
  Merge({DataWrite(3, total, 3)});
  EXPECT_EQ(4, window->GetSelection()) << "the first fragment went: the record moved up a row";
  window->UpdateRows();
  EXPECT_EQ("normal 4", updates.back());
  window->SetSelection(99999);
  // The log is full again, and the oldest fragment is now the one of 99999 records. It goes as a
  // whole, leaving the records of times 3 and 4 as rows 0 and 1.
  Merge({DataWrite(4, total, 4)});
  ASSERT_EQ(2, window->GetRowCount());
  window->UpdateRows();
  EXPECT_EQ("normal 1", updates.back()) << "the last row selected: the view follows";
  EXPECT_EQ(-1, window->GetSelection());
}

TEST_F(DataLogWindowTest, WhatTheWindowsAreKnownBy) {
  std::string tag;
  EXPECT_TRUE(window->GetHelpTag(tag));
  EXPECT_EQ("PXW_DBU_WND_DATA_LOG", tag);
  IfListModel2::ListSpec spec;
  // The flag is turned on beforehand to check that it is still on after the window has filled in
  // the spec.
  spec.flags[3] = true;
  window->GetListSpec(spec);
  EXPECT_THAT(spec.flags, testing::ElementsAre(false, false, true, true));
  EXPECT_EQ(IfColor::kDataLogFamilyBg, spec.background);
  EXPECT_THROW(IfDesktop::Instance().CreateWnd("DRIVER_DATA_STAT", true), std::logic_error)
      << "the summary window is not built";
  // What the keeper and the framework ask of the summary window is there.
  auto* summary = new DbuDataSumWindowProvider;
  // Constructing the provider is enough to make it the current summary window; Detach below undoes
  // that.
  EXPECT_EQ(summary, GetDataSumWindow());
  EXPECT_TRUE(summary->GetHelpTag(tag));
  EXPECT_EQ("PXW_DBU_WND_DATA_LOG_SUM", tag);
  IfListModel2::ListSpec summarySpec;
  summary->GetListSpec(summarySpec);
  EXPECT_THAT(summarySpec.flags, testing::ElementsAre(false, false, true, false));
  // The row number needs more than 32 bits, so a narrower selection field would lose it.
  summary->SetSelection(1LL << 40);
  EXPECT_EQ(1LL << 40, summary->GetSelection());
  summary->Detach();
  EXPECT_EQ(nullptr, GetDataSumWindow());
}

}  // namespace

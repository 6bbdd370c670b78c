// The option bytes editor played through the dialog stand-in: the menus the option lines
// give, the integer options' in-place editing with its check, rows that follow the
// current values, and the confirmation of a read-out protection change.
#include "driver/hardware/optionbytes/TdOptionBytes.h"

#include "platform/win32/CallJournal.h"
#include "platform/win32/Win32Menu.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

using namespace platform::mfc;
using TdOptionBytes::Dialog;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

std::vector<std::pair<std::string, std::string>> Entries(const std::vector<std::string>& lines) {
  TdOptionBytes::Values values;
  TdOptionBytes::AddOptionLines(lines, values);
  return {values.begin(), values.end()};
}

TEST(OptionBytesLines, EveryPieceBeforeACommaCountsAndTheLastOnlyWhenNotEmpty) {
  using Pairs = std::vector<std::pair<std::string, std::string>>;
  const struct {
    const char* line;
    Pairs entries;
  } cases[] = {
      {"N:a,b", {{"N", "a"}, {"N", "b"}}},
      {"N:a,b,", {{"N", "a"}, {"N", "b"}}},
      {"N:,a", {{"N", ""}, {"N", "a"}}},
      {"N:a,,b", {{"N", "a"}, {"N", ""}, {"N", "b"}}},
      {"N:", {{"N", ""}}},
      {"N", {{"N", ""}}},
      {"N:[INTEGER]", {{"N", "[INTEGER]"}}},
      {"N:a:b", {{"N", "a:b"}}},
  };
  for (const auto& c : cases) EXPECT_EQ(Entries({c.line}), c.entries) << c.line;
  EXPECT_EQ(Entries({"B:2", "A:1", "B:1"}), (Pairs{{"A", "1"}, {"B", "2"}, {"B", "1"}}))
      << "ordered by name, one name's entries in their order";
}

TEST(OptionBytesLines, ATypedValueIsOneByteInDecimalOrHex) {
  for (const char* text : {"0", "12", "255", "0x0", "0x1F", "0XfF", "000000000000000000000012"})
    EXPECT_TRUE(TdOptionBytes::IsOptionByteNumber(text)) << text;
  for (const char* text : {"", "256", "0x100", "0x", "-1", "+1", "12 x", " 12", "12\nmcuoption -end", "0x1G", "1e2",
                           "99999999999999999999999"})
    EXPECT_FALSE(TdOptionBytes::IsOptionByteNumber(text)) << text;
}

class OptionBytesDialog : public ::testing::Test {
protected:
  void SetUp() override {
    ClearDialogs();
    platform::win32::ClearPopupChoices();
    platform::ClearScriptedAnswers();
    platform::JournalTake();
  }
  // The dialog played with the script over the stand-in's option lines.
  int Play(std::vector<DialogAction> script, const std::vector<std::string>& possible,
           const std::vector<std::string>& current) {
    ScriptDialog(std::move(script));
    dialog.SetPossibleValues(possible);
    dialog.SetCurrentValues(current);
    return dialog.DoModal();
  }
  std::vector<std::string> Settings() const {
    std::vector<std::string> settings;
    dialog.GetSettings(settings);
    return settings;
  }
  // The items of every popup menu shown, as the journal recorded them.
  static std::vector<std::string> Menus() {
    std::vector<std::string> menus;
    for (const std::string& line : platform::JournalTake())
      if (line.starts_with("TrackPopupMenu"))
        menus.push_back(line.substr(line.find('['), line.find(']') - line.find('[') + 1));
    return menus;
  }
  Dialog dialog;
};

TEST_F(OptionBytesDialog, TheMenusOfferTheListedValuesAndAChoiceReplacesTheValue) {
  EXPECT_EQ(Play({RightClickCell(Dialog::kList, 0, 1, "b"), RightClickCell(Dialog::kList, 1, 0, ""),
                  RightClickCell(Dialog::kList, 2, 1, ""), RightClickCell(Dialog::kList, 3, 1, "x"),
                  PressButton(IDOK)},
                 {"A:a,b", "B:a,b,", "C:,a"}, {"A:a", "B:b", "C:a", "D:x"}),
            IDOK);
  EXPECT_THAT(Menus(), ElementsAre("[a|b]", "[a|b]", "[|a]", "[]"))
      << "an option the list lacks has an empty menu";
  EXPECT_THAT(Settings(), ElementsAre("A b", "B b", "C a", "D x"));
  EXPECT_EQ(dialog.List().GetItemText(0, 1), "b");
  EXPECT_EQ(dialog.List().Columns()[0].heading, "Option");
  EXPECT_EQ(dialog.List().Columns()[1].heading, "Value");
  EXPECT_EQ(dialog.List().GetExtendedStyle(), 0x21u);
}

TEST_F(OptionBytesDialog, OKWithoutChangesGivesBackEverySettingAndCancelKeepsTheChoice) {
  EXPECT_EQ(Play({AskForHelp(), PressButton(IDOK)}, {"A:0,1", "UBC:[INTEGER]"}, {"UBC:4", "A:1"}), IDOK);
  EXPECT_THAT(Settings(), ElementsAre("A 1", "UBC 4"));
  EXPECT_THAT(platform::JournalTake(),
              testing::Contains("IfHelpLauncher::ContextHelpLookup HelpTag_Dbg_Dlg_OptionBytes"));
  Dialog cancelled;
  ScriptDialog({RightClickCell(Dialog::kList, 0, 1, "0"), PressButton(IDCANCEL)});
  cancelled.SetPossibleValues({"A:0,1"});
  cancelled.SetCurrentValues({"A:1"});
  EXPECT_EQ(cancelled.DoModal(), IDCANCEL);
}

TEST_F(OptionBytesDialog, TwoValuesOfOneOptionAreTwoRowsUntilAChoiceMakesThemOne) {
  EXPECT_EQ(Play({RightClickCell(Dialog::kList, 1, 1, "ON"), PressButton(IDOK)}, {"A:OFF,ON", "Z:0,1"},
                 {"A:OFF", "A:OFF", "Z:1"}),
            IDOK);
  ASSERT_EQ(dialog.List().GetItemCount(), 2);
  EXPECT_EQ(dialog.List().GetItemText(0, 0) + "=" + dialog.List().GetItemText(0, 1), "A=ON");
  EXPECT_EQ(dialog.List().GetItemText(1, 0) + "=" + dialog.List().GetItemText(1, 1), "Z=1")
      << "no row shows another option's value";
  EXPECT_THAT(Settings(), ElementsAre("A ON", "Z 1"));
}

TEST_F(OptionBytesDialog, AnIntegerIsTypedInPlaceFromTheMenuOrAClickOnItsValue) {
  EXPECT_EQ(Play({ClickCell(Dialog::kList, 0, 1), ClickCell(Dialog::kList, 1, 0), TypeLabel(Dialog::kList, "no"),
                  RightClickCell(Dialog::kList, 1, 1, "Edit integer value"), TypeLabel(Dialog::kList, "0x20"),
                  ClickCell(Dialog::kList, 2, 1), EscapeLabel(Dialog::kList), PressButton(IDOK)},
                 {"A:0,1", "UBC:[INTEGER]", "WDG:[INTEGER]"}, {"A:1", "UBC:4", "WDG:7"}),
            IDOK);
  EXPECT_THAT(Menus(), ElementsAre("[Edit integer value]"));
  EXPECT_EQ(DialogHistory().back().refused, std::vector<int>{Dialog::kList})
      << "neither a listed option's value nor a name starts the editor";
  EXPECT_THAT(Settings(), ElementsAre("A 1", "UBC 0x20", "WDG 7")) << "Escape keeps the old value";
}

TEST_F(OptionBytesDialog, ATypedValueThatIsNotAByteIsRefusedAndTheOldValueStays) {
  EXPECT_EQ(Play({ClickCell(Dialog::kList, 0, 1), TypeLabel(Dialog::kList, "12 x"), ClickCell(Dialog::kList, 0, 1),
                  TypeLabel(Dialog::kList, "4\nmcuoption -end"), PressButton(IDOK)},
                 {"UBC:[INTEGER]"}, {"UBC:4"}),
            IDOK);
  EXPECT_THAT(Settings(), ElementsAre("UBC 4"));
  const std::vector<std::string> journal = platform::JournalTake();
  ASSERT_EQ(std::count_if(journal.begin(), journal.end(), [](const std::string& line) {
              return line.find("is not taken: an integer option takes a number from 0 to 255") != std::string::npos;
            }),
            2);
  EXPECT_THAT(journal, testing::Contains(HasSubstr("\"12 x\" is not taken")));
}

TEST_F(OptionBytesDialog, AChangedReadOutProtectionGoesOutOnlyAfterYes) {
  platform::ScriptAnswer(IDNO);
  platform::ScriptAnswer(IDYES);
  EXPECT_EQ(Play({RightClickCell(Dialog::kList, 0, 1, "ON"), PressButton(IDOK), PressButton(IDOK)}, {"ROP:OFF,ON"},
                 {"ROP:OFF"}),
            IDOK);
  EXPECT_EQ(DialogHistory().back().actionsPlayed, 3u) << "No kept the dialog open";
  std::vector<std::string> boxes;
  for (const std::string& line : platform::JournalTake())
    if (line.starts_with("MessageBoxA") || line.starts_with("IfMessageBox")) boxes.push_back(line);
  ASSERT_EQ(boxes.size(), 2u);
  EXPECT_THAT(boxes[0], HasSubstr("after the next reset the target's memory can no longer be read"));

  Dialog off;
  platform::ScriptAnswer(IDYES);
  ScriptDialog({RightClickCell(Dialog::kList, 0, 1, "OFF"), PressButton(IDOK)});
  off.SetPossibleValues({"ROP:OFF,ON"});
  off.SetCurrentValues({"ROP:ON"});
  EXPECT_EQ(off.DoModal(), IDOK);
  EXPECT_THAT(platform::JournalTake(), testing::Contains(HasSubstr("this erases the target's flash and EEPROM")));

  Dialog unchanged;
  ScriptDialog({RightClickCell(Dialog::kList, 0, 1, "ON"), PressButton(IDOK)});
  unchanged.SetPossibleValues({"ROP:OFF,ON"});
  unchanged.SetCurrentValues({"ROP:ON"});
  EXPECT_EQ(unchanged.DoModal(), IDOK) << "choosing the value it has asks nothing (no answer is scripted)";
}

}  // namespace

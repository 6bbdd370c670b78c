// The windows' context menus, labels, cell styles and colours as the windows
// read them: menu order and ids, the first-use label replacement, the menus
// rewritten on each request, and the styles built from the family colours.
#include "driver/ui/loadtime/DbuWindowTables.h"

#include <gmock/gmock.h>

using testing::ElementsAre;
using testing::ElementsAreArray;

namespace DbuWindowTables {
namespace {

std::vector<DbuMenuItem> Menu(const DbuMenuTable& table) {
  std::vector<DbuMenuItem> menu;
  table.AppendTo(menu);
  return menu;
}

std::vector<std::wstring> Texts(const DbuMenuTable& table) {
  std::vector<std::wstring> texts;
  for (const DbuMenuItem& item : Menu(table)) texts.push_back(item.text);
  return texts;
}

std::vector<int32_t> Ids(const DbuMenuTable& table) {
  std::vector<int32_t> ids;
  for (const DbuMenuItem& item : Menu(table)) ids.push_back(item.id);
  return ids;
}

std::vector<bool> Enabled(const DbuMenuTable& table) {
  std::vector<bool> enabled;
  for (const DbuMenuItem& item : Menu(table)) enabled.push_back(item.enabled);
  return enabled;
}

TEST(WindowTablesTest, LabelsBecomeTheResourceTextsOnceAtFirstUse) {
  EXPECT_EQ(traceExpressionsMenu[8].text, L"Hex");
  traceExpressionsMenu.ReplaceLabelsOnce();
  EXPECT_THAT(Texts(traceExpressionsMenu), ElementsAre(L"Move Up", L"Move Down", L"Remove", L"", L"Default",
                                                       L"Binary", L"Octal", L"Decimal", L"Hexadecimal", L"Char"));
  EXPECT_THAT(Ids(traceExpressionsMenu), ElementsAre(200, 201, 202, 0, 203, 204, 205, 206, 207, 208));
  EXPECT_THAT(Enabled(traceExpressionsMenu),
              ElementsAre(false, false, false, false, true, true, true, true, true, true));
  // A window that changes a label keeps its change.
  traceExpressionsMenu[0].text = L"Up";
  traceExpressionsMenu.ReplaceLabelsOnce();
  EXPECT_EQ(traceExpressionsMenu[0].text, L"Up");
  traceExpressionsMenu[0].text = L"Move Up";
}

TEST(WindowTablesTest, ASubmenuKeepsItsOpeningMarkAndEndsAtItsClosingItem) {
  profilingFilterMenu.ReplaceLabelsOnce();
  profilingSourceMenu.ReplaceLabelsOnce();
  EXPECT_THAT(Texts(profilingFilterMenu),
              ElementsAre(L">Filtering", L"Check all", L"Uncheck all", L"Load...", L"Save...", L"<"));
  EXPECT_THAT(Texts(profilingSourceMenu), ElementsAre(L"Source: Breakpoints", L"Source: Trace (calls)",
                                                      L"Source: Trace (flat)", L"Source: Sampling"));
  EXPECT_THAT(Ids(profilingSourceMenu), ElementsAre(1, 2, 3, 4));

  breakpointsMenu.ReplaceLabelsOnce();
  breakpointsDisableLabel.ReplaceLabelsOnce();
  EXPECT_THAT(Texts(breakpointsMenu),
              ElementsAre(L"Go to Source", L"", L"Edit...", L"", L"Delete", L"Enable", L"", L"Enable All",
                          L"Disable All", L"Delete All", L"", L">New Breakpoint"));
  EXPECT_THAT(Ids(breakpointsMenu), ElementsAre(0, 0, 1, 0, 3, 2, 0, 4, 5, 6, 0, 0));
  EXPECT_THAT(Texts(breakpointsSubmenuEnd), ElementsAre(L"<"));
  EXPECT_EQ(breakpointsDisableLabel[0].text, L"Disable");
}

TEST(WindowTablesTest, TheLogWindowsEachOwnACopyOfOneTable) {
  const DbuMenuTable* tables[] = {&interruptLogMenu, &eventLogMenu, &dataLogMenu, &eventSummaryMenu,
                                  &dataSummaryMenu};
  interruptLogMenu.ReplaceLabelsOnce();
  for (const DbuMenuTable* table : tables) {
    EXPECT_THAT(Ids(*table), ElementsAre(0, 1, 2, 0, 4, 5));
    EXPECT_EQ((*table)[2].text, L"Save to Log File...");
  }
  EXPECT_NE(&interruptLogMenu[0], &eventLogMenu[0]);
  EXPECT_THAT(Ids(interruptSummaryMenu), ElementsAre(0, 0, 1, 2, 0, 3, 0, 4));
  EXPECT_THAT(Ids(dataSampleMenu), ElementsAre(0, 1, 2, 3));
  EXPECT_THAT(Ids(dataSampleSetupMenu), ElementsAre(0, 1));
  EXPECT_THAT(Texts(graphSubmenuItems), ElementsAre(L"<", L"", L"<"));
  forcedInterruptsMenu.ReplaceLabelsOnce();
  EXPECT_THAT(Texts(forcedInterruptsMenu), ElementsAre(L"Force"));
}

TEST(WindowTablesTest, ThePowerLogMenuNamesTheLiveLogFileOnEveryRequest) {
  powerLogMenu.ReplaceLabelsOnce();
  EXPECT_EQ(powerLogMenu[5].text, L"Enable live logging to 'fileName'");
  RewritePowerLogMenu("C:\\logs\\power.log");
  EXPECT_EQ(powerLogMenu[5].text, L"Enable Live Logging to 'C:\\logs\\power.log'");
  EXPECT_EQ(powerLogMenu[6].text, L"Clear 'C:\\logs\\power.log'");
  RewritePowerLogMenu("second.log");
  EXPECT_EQ(powerLogMenu[6].text, L"Clear 'second.log'");
  EXPECT_THAT(Ids(powerLogMenu), ElementsAre(0, 1, 2, 0, 4, 5, 6, 0, 8, 9));
}

TEST(WindowTablesTest, ThePowerSetupMenuOffersTheChannelsThreeUnits) {
  struct Case {
    int kind;
    int unit;
    std::vector<std::wstring> units;
    std::vector<bool> checked;
  };
  const Case cases[] = {
      {1, 4, {L"uV", L"mV", L"V"}, {false, true, false}},
      {3, 8, {L"nW", L"uW", L"mW"}, {false, false, true}},
      {0, 0, {L"nA", L"uA", L"mA"}, {true, false, false}},
      {2, 5, {L"nA", L"uA", L"mA"}, {false, false, false}},
  };
  for (const Case& c : cases) {
    RewritePowerSetupUnits(c.kind, c.unit);
    std::vector<DbuMenuItem> menu = Menu(powerSetupMenu);
    for (int i = 0; i < 3; ++i) {
      EXPECT_EQ(menu[static_cast<std::size_t>(i)].text, c.units[static_cast<std::size_t>(i)]) << c.kind;
      EXPECT_EQ(menu[static_cast<std::size_t>(i)].checked, c.checked[static_cast<std::size_t>(i)]) << c.kind;
    }
  }
  ReplacePowerSetupLabelsOnce();
  EXPECT_THAT(powerSetupModeLabels,
              ElementsAre(L"Log All", L"Log Above Threshold", L"Log Below Threshold",
                          L"Log All and Halt CPU Above Threshold", L"Log All and Halt CPU Below Threshold"));
}

TEST(WindowTablesTest, StylesCarryTheirWindowsFamilyColours) {
  EXPECT_EQ(traceColors.stripe, IfColor::AltStripe(IfColor::kTraceFamilyBg));
  EXPECT_EQ(eventLogColors.stripe, 0x00E6E6E6u);
  EXPECT_EQ(eventSummaryColors.stripe, IfColor::AltStripe(IfColor::kEventLogFamilyBg));
  EXPECT_EQ(powerLogStyles[3], (ListCellStyle{0, 0, 1, {}, kUnset, kWhite, IfColor::kPowerLogFamilyBg, kRed, {}}));
  EXPECT_EQ(powerLogStyles[4],
            (ListCellStyle{0, 0, 1, {}, kUnset, kRed, IfColor::kPowerLogFamilyBg, powerLogColors.stripe, {}}));
  EXPECT_EQ(eventLogStyles[2],
            (ListCellStyle{1, 4, 1, {}, kUnset, kUnset, IfColor::kEventLogFamilyBg, 0x00E6E6E6u, {}}));
  EXPECT_EQ(physicalBreakpointsStyles[0], (ListCellStyle{0, 0, 1, {}, IfListWindowProvider::kDefaultColor,
                                                         IfListWindowProvider::kDefaultColor,
                                                         IfListWindowProvider::kDefaultColor, 0, {}}));
  EXPECT_EQ(dataSampleStyles.size(), 2u);
  EXPECT_EQ(dataSampleStyles[0].background2, kUnset);
  EXPECT_EQ(powerSetupStyles[1].format1, 2u);

  traceExpressionsStyles[1].background = 0;
  RefreshTraceExpressionsColors();
  EXPECT_EQ(traceExpressionsStyles[0].background, IfColor::kTraceFamilyBg);
  EXPECT_EQ(traceExpressionsStyles[1].background, IfColor::kTraceFamilyBg);
}

TEST(WindowTablesTest, InterruptWindowsFillTheirLabelsFromTheResources) {
  EXPECT_THAT(interruptLogStateLabels, ElementsAreArray(std::vector<std::wstring>(8)));
  FillInterruptLogStateLabels();
  EXPECT_THAT(interruptLogStateLabels, ElementsAre(L"Triggered", L"Forced", L"Expired", L"Enter", L"Leave",
                                                   L"Rejected", L"Overflow", L""));
  FillInterruptStatusLabels();
  EXPECT_THAT(interruptStatusLabels, ElementsAre(L"Single", L"Repeat", L" (deleted)", L"Forced", L" (macro)", L"Idle",
                                                 L"Pending", L"Suspended", L"Executing"));
}

}  // namespace
}  // namespace DbuWindowTables

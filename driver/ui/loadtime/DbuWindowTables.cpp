// The window tables. The colours come first: the styles copy them, so the
// family colours must hold their values before any style is built, and all of
// them live in this one file, where definition order is construction order.
#include "driver/ui/loadtime/DbuWindowTables.h"

#include "driver/framework/DbuNameTables.h"
#include "driver/framework/DbuResources.h"
#include "driver/framework/MessageFormat.h"

#include <algorithm>

void DbuMenuTable::ReplaceLabelsOnce() {
  if (replaced_) return;
  replaced_ = true;
  for (DbuMenuEntry& entry : entries_) {
    if (!entry.resource) continue;
    bool submenu = !entry.item.text.empty() && entry.item.text.front() == L'>';
    entry.item.text = (submenu ? L">" : L"") + LoadResourceStringW(entry.resource);
  }
}

void DbuMenuTable::AppendTo(std::vector<DbuMenuItem>& menu) const {
  for (const DbuMenuEntry& entry : entries_) menu.push_back(entry.item);
}

namespace DbuWindowTables {

namespace {

DbuMenuEntry Item(const wchar_t* text, int32_t id, bool enabled, unsigned resource = 0) {
  return {{text, id, enabled, false, false, false}, resource};
}
DbuMenuEntry Separator() { return Item(L"", 0, false); }

DbuFamilyColors Family(IfListModel2::Color family) { return {family, IfColor::AltStripe(family)}; }

using Color = IfListModel2::Color;
constexpr Color kDefault = IfListWindowProvider::kDefaultColor;

ListCellStyle Style(uint32_t first, uint32_t second, uint32_t third, Color c1, Color c2, Color c3, Color c4) {
  return {first, second, third, {}, c1, c2, c3, c4, {}};
}
// The usual record: the framework's text colours on the window's background.
ListCellStyle Styled(uint32_t first, uint32_t second, uint32_t third, Color background, Color background2) {
  return Style(first, second, third, kUnset, kUnset, background, background2);
}

DbuMenuTable LogWindowMenu() {
  return {Item(L"Enable", 0, false, 25779),     Item(L"Clear", 1, false, 25782),
          Item(L"Save to Log File...", 2, false, 25783), Separator(),
          Item(L"Show Time", 4, false, 25780), Item(L"Show Cycles", 5, false, 25781)};
}

}  // namespace

DbuFamilyColors traceColors = Family(IfColor::kTraceFamilyBg);
DbuFamilyColors profilerColors = Family(IfColor::kProfilerFamilyBg);
DbuFamilyColors interruptColors = Family(IfColor::kInterruptFamilyBg);
DbuFamilyColors powerLogColors = Family(IfColor::kPowerLogFamilyBg);
DbuFamilyColors eventLogColors = {IfColor::kEventLogFamilyBg, 0x00E6E6E6};
DbuFamilyColors eventSummaryColors = Family(IfColor::kEventLogFamilyBg);
DbuFamilyColors dataLogColors = Family(IfColor::kDataLogFamilyBg);

DbuMenuTable traceExpressionsMenu = {
    Item(L"Move Up", 200, false, 25976), Item(L"Move Down", 201, false, 25977), Item(L"Remove", 202, false, 25978),
    Separator(),                         Item(L"Default", 203, true, 25655),    Item(L"Binary", 204, true, 25656),
    Item(L"Octal", 205, true, 25657),    Item(L"Decimal", 206, true, 25658),    Item(L"Hex", 207, true, 25659),
    Item(L"Char", 208, true, 25660)};

DbuMenuTable profilingBaseMenu = {Item(L"Enable", 0, false, 25733), Separator(), Item(L"Clear", 5, false, 25736)};
DbuMenuTable profilingSeparator = {Separator()};
DbuMenuTable profilingFilterMenu = {
    Item(L">Filtering", 0, true, 25911), Item(L"Check all", 8, true, 25912), Item(L"Uncheck all", 9, true, 25913),
    Item(L"Load...", 10, true, 25914),   Item(L"Save...", 11, true, 25915),  Item(L"<", 0, false)};
DbuMenuTable profilingSourceMenu = {
    Item(L"Source: breakpoints", 1, false, 25738), Item(L"Source: trace (calls)", 2, false, 25832),
    Item(L"Source: trace (flat)", 3, false, 25831), Item(L"Source: sampling", 4, false, 25740)};

DbuMenuTable functionTraceMenu = {Item(L"Enable", 200, true, 25970), Item(L"Clear", 201, true, 25971),
                                  Item(L"Browse", 202, false, 25972), Item(L"Find...", 203, false, 25973),
                                  Item(L"Save...", 204, false, 25974)};
DbuMenuTable traceMenu = {Item(L"Enable", 200, true, 25970),        Item(L"Clear", 201, true, 25971),
                          Item(L"Embed Source", 202, true, 25975), Item(L"Browse", 203, false, 25972),
                          Item(L"Find...", 204, false, 25973),     Item(L"Save...", 205, false, 25974)};

DbuMenuTable breakpointsMenu = {
    Item(L"Go to source", 0, false, 25951), Separator(), Item(L"Edit...", 1, false, 25952), Separator(),
    Item(L"Delete", 3, false, 25953),       Item(L"Enable", 2, false, 25954), Separator(),
    Item(L"Enable All", 4, false, 25956),   Item(L"Disable All", 5, false, 25957),
    Item(L"Delete All", 6, false, 25958),   Separator(), Item(L">New Breakpoint", 0, false, 25959)};
DbuMenuTable breakpointsSubmenuEnd = {Item(L"<", 0, false)};
DbuMenuTable breakpointsDisableLabel = {Item(L"Disable", 0, false, 25955)};

void LoadBreakpointMenuTexts() {
  breakpointsMenu.ReplaceLabelsOnce();
  breakpointsDisableLabel.ReplaceLabelsOnce();
}

DbuMenuTable graphSubmenuItems = {Item(L"<", 0, false), Separator(), Item(L"<", 0, false)};

DbuMenuTable interruptLogMenu = LogWindowMenu();
DbuMenuTable eventLogMenu = LogWindowMenu();
DbuMenuTable dataLogMenu = LogWindowMenu();
DbuMenuTable eventSummaryMenu = LogWindowMenu();
DbuMenuTable dataSummaryMenu = LogWindowMenu();

DbuMenuTable interruptSummaryMenu = {
    Item(L"Enable", 0, false, 25779),   Separator(), Item(L"Show Time", 1, false, 25780),
    Item(L"Show Cycles", 2, false, 25781), Separator(), Item(L"Clear", 3, false, 25782),
    Separator(),                        Item(L"Save to Log File...", 4, false, 25783)};

DbuMenuTable powerLogMenu = {Item(L"Enable", 0, false, 25779),
                             Item(L"Clear", 1, false, 25782),
                             Item(L"Save to Log File...", 2, false, 25783),
                             Separator(),
                             Item(L"Choose Live Log File...", 4, false, 25890),
                             Item(L"Enable live logging to 'fileName'", 5, false),
                             Item(L"Clear 'fileName'", 6, false),
                             Separator(),
                             Item(L"Show Time", 8, false, 25780),
                             Item(L"Show Cycles", 9, false, 25781)};

DbuMenuTable powerSetupMenu = {Item(L"Unit1", 0, false),
                               Item(L"Unit2", 1, false),
                               Item(L"Unit3", 2, false),
                               Separator(),
                               Item(L"Log All", 4, false, 25897),
                               Item(L"Log Above Threshold", 5, false, 25898),
                               Item(L"Log Below Threshold", 6, false, 25899),
                               Item(L"Log All and Halt CPU Above Threshold", 7, false, 25900),
                               Item(L"Log All and Halt CPU Below Threshold", 8, false, 25901)};

DbuMenuTable dataSampleMenu = {Item(L"Enable", 0, false, 26007), Item(L"Clear", 1, false, 26008),
                               Item(L"Save to Log File...", 2, false, 26010),
                               Item(L"Open Setup Window", 3, false, 26011)};
DbuMenuTable dataSampleSetupMenu = {Item(L"Remove", 0, false, 25997), Item(L"Remove All", 1, false, 25998)};
DbuMenuTable forcedInterruptsMenu = {Item(L"Force", 0, false, 26742)};

void RewritePowerLogMenu(const std::string& liveLogFile) {
  powerLogMenu[5].text = (MessageFormat(25891) % liveLogFile).StrW();
  powerLogMenu[6].text = (MessageFormat(25892) % liveLogFile).StrW();
}

void RewritePowerSetupUnits(int quantityKind, int unit) {
  int first = quantityKind == 1 ? 3 : quantityKind == 3 ? 6 : 0;
  for (int i = 0; i < 3; ++i) {
    powerSetupMenu[static_cast<std::size_t>(i)].text = std::wstring(kPowerUnitNames[static_cast<std::size_t>(first + i)]);
    powerSetupMenu[static_cast<std::size_t>(i)].checked = first + i == unit;
  }
}

void ReplacePowerSetupLabelsOnce() {
  powerSetupMenu.ReplaceLabelsOnce();
  for (std::size_t i = 0; i < powerSetupModeLabels.size(); ++i) powerSetupModeLabels[i] = powerSetupMenu[4 + i].text;
}

std::vector<ListCellStyle> traceExpressionsStyles = {
    Style(0, 4, 0, kDefault, kDefault, traceColors.family, kDefault),
    Style(0, 4, 1, kDefault, kDefault, traceColors.family, kDefault)};
std::vector<ListCellStyle> profilingStyles = {Styled(0, 4, 1, profilerColors.family, profilerColors.stripe),
                                              Styled(0, 0, 1, profilerColors.family, profilerColors.stripe),
                                              Styled(0, 0, 1, profilerColors.family, profilerColors.stripe)};
std::vector<ListCellStyle> profilingPlainStyles = {Styled(0, 4, 1, kUnset, kUnset), Styled(0, 0, 1, kUnset, kUnset),
                                                   Styled(0, 0, 1, kUnset, kUnset)};
std::vector<ListCellStyle> physicalBreakpointsStyles = {Style(0, 0, 1, kDefault, kDefault, kDefault, 0)};
std::vector<ListCellStyle> traceFindStyles = {Style(0, 4, 1, kDefault, kDefault, traceColors.family, kDefault)};
std::vector<ListCellStyle> functionTraceStyles = traceFindStyles;
std::vector<ListCellStyle> traceStyles = traceFindStyles;
std::vector<ListCellStyle> breakpointsStyles = {Styled(1, 0, 1, kUnset, 0), Styled(0, 0, 1, kUnset, 0)};
std::vector<ListCellStyle> interruptLogStyles = {Styled(1, 0, 1, interruptColors.family, interruptColors.stripe),
                                                 Styled(0, 4, 1, interruptColors.family, interruptColors.stripe),
                                                 Styled(0, 0, 1, interruptColors.family, interruptColors.stripe)};
std::vector<ListCellStyle> powerLogStyles = {
    Styled(1, 0, 1, powerLogColors.family, powerLogColors.stripe),
    Styled(0, 0, 1, powerLogColors.family, powerLogColors.stripe),
    Styled(0, 4, 1, powerLogColors.family, powerLogColors.stripe),
    Style(0, 0, 1, kUnset, kWhite, powerLogColors.family, kRed),
    Style(0, 0, 1, kUnset, kRed, powerLogColors.family, powerLogColors.stripe)};
std::vector<ListCellStyle> powerSampleStyles = {Styled(0, 0, 1, kUnset, kUnset)};
std::vector<ListCellStyle> eventLogStyles = {
    Styled(1, 0, 1, eventLogColors.family, eventLogColors.stripe),
    Styled(1, 0, 1, eventLogColors.family, eventLogColors.stripe),
    Styled(1, 4, 1, eventLogColors.family, eventLogColors.stripe),
    Style(0, 0, 1, kUnset, kWhite, eventLogColors.family, kRed),
    Style(1, 0, 1, kUnset, kRed, eventLogColors.family, eventLogColors.stripe)};
std::vector<ListCellStyle> dataLogStyles = {Styled(1, 0, 1, dataLogColors.family, kUnset),
                                            Styled(0, 4, 1, dataLogColors.family, kUnset),
                                            Styled(0, 0, 1, dataLogColors.family, kUnset)};
std::vector<ListCellStyle> interruptSummaryStyles = {Styled(1, 0, 1, interruptColors.family, 0),
                                                     Styled(0, 4, 1, interruptColors.family, 0),
                                                     Styled(1, 0, 1, interruptColors.family, 0)};
std::vector<ListCellStyle> powerSetupStyles = {Styled(0, 4, 1, powerLogColors.family, powerLogColors.stripe),
                                               Styled(2, 4, 1, powerLogColors.family, powerLogColors.stripe),
                                               Styled(1, 4, 1, powerLogColors.family, powerLogColors.stripe),
                                               Styled(1, 0, 1, powerLogColors.family, powerLogColors.stripe)};
std::vector<ListCellStyle> eventSummaryStyles = {Styled(1, 0, 1, eventSummaryColors.family, 0),
                                                 Styled(0, 4, 1, eventSummaryColors.family, 0),
                                                 Styled(1, 0, 1, eventSummaryColors.family, 0)};
std::vector<ListCellStyle> dataSummaryStyles = {Styled(0, 4, 1, dataLogColors.family, 0),
                                                Styled(0, 0, 1, dataLogColors.family, 0)};
std::vector<ListCellStyle> dataSampleStyles = {Styled(1, 0, 1, dataLogColors.family, kUnset),
                                               Styled(1, 0, 1, dataLogColors.family, kUnset)};
std::vector<ListCellStyle> dataSampleSetupStyles = {Styled(0, 4, 1, dataLogColors.family, dataLogColors.stripe),
                                                    Styled(1, 4, 1, dataLogColors.family, dataLogColors.stripe),
                                                    Styled(1, 0, 1, dataLogColors.family, dataLogColors.stripe)};
std::vector<ListCellStyle> forcedInterruptsStyles = {
    Styled(0, 4, 1, interruptColors.family, interruptColors.stripe)};
std::vector<ListCellStyle> interruptStatusStyles = {Styled(1, 0, 1, interruptColors.family, interruptColors.stripe),
                                                    Styled(0, 4, 1, interruptColors.family, interruptColors.stripe)};

void RefreshTraceExpressionsColors() {
  traceColors = Family(IfColor::kTraceFamilyBg);
  for (ListCellStyle& style : traceExpressionsStyles) style.background = traceColors.family;
}

std::array<std::wstring, 8> interruptLogStateLabels;
std::array<std::wstring, 9> interruptStatusLabels;
std::array<std::wstring, 5> powerSetupModeLabels;

void FillInterruptLogStateLabels() {
  constexpr unsigned kResources[] = {25795, 25796, 25797, 25798, 25799, 25800, 25767};
  for (std::size_t i = 0; i < std::size(kResources); ++i) interruptLogStateLabels[i] = LoadResourceStringW(kResources[i]);
}

void FillInterruptStatusLabels() {
  for (std::size_t i = 0; i < interruptStatusLabels.size(); ++i)
    interruptStatusLabels[i] = LoadResourceStringW(26669 + static_cast<unsigned>(i));
}

}  // namespace DbuWindowTables

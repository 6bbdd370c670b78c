// The context menus, cell styles, family colours and label slots of the
// driver's list windows, built at load. Each table belongs to one window: the
// window appends a copy to the menu it is asked for and then sets the enabled
// and checked flags from its state. Labels are built-in English until the
// window first uses its table; then they become the texts of the library's
// string resources, once.
#pragma once

#include "platform/orvikcore/IfListModel.h"

#include <array>
#include <cstddef>
#include <initializer_list>
#include <string>
#include <vector>

using DbuMenuItem = IfListModel2::MenuItem;

// A menu item and the string resource that replaces its label (0: none).
struct DbuMenuEntry {
  DbuMenuItem item;
  unsigned resource = 0;
};

class DbuMenuTable {
public:
  DbuMenuTable(std::initializer_list<DbuMenuEntry> entries) : entries_(entries) {}

  // The resource texts in place of the built-in labels, the first time only; a
  // label that opens a submenu keeps its ">" in front of the text.
  void ReplaceLabelsOnce();
  void AppendTo(std::vector<DbuMenuItem>& menu) const;

  std::size_t Size() const { return entries_.size(); }
  DbuMenuItem& operator[](std::size_t index) { return entries_.at(index).item; }
  const DbuMenuItem& operator[](std::size_t index) const { return entries_.at(index).item; }

private:
  std::vector<DbuMenuEntry> entries_;
  bool replaced_ = false;
};

// A window's family background and the stripe on every other row.
struct DbuFamilyColors {
  IfListModel2::Color family;
  IfListModel2::Color stripe;
};

namespace DbuWindowTables {

// Colours of a style record that the framework should choose.
constexpr IfListModel2::Color kUnset = 0x01000000;
// 0x00BBGGRR: a red and white.
constexpr IfListModel2::Color kRed = 230;
constexpr IfListModel2::Color kWhite = 0x00FFFFFF;

extern DbuFamilyColors traceColors;
extern DbuFamilyColors profilerColors;
extern DbuFamilyColors interruptColors;
extern DbuFamilyColors powerLogColors;
extern DbuFamilyColors eventLogColors;
extern DbuFamilyColors eventSummaryColors;
extern DbuFamilyColors dataLogColors;

extern DbuMenuTable traceExpressionsMenu;
extern DbuMenuTable profilingBaseMenu;
extern DbuMenuTable profilingSeparator;
extern DbuMenuTable profilingFilterMenu;
extern DbuMenuTable profilingSourceMenu;
extern DbuMenuTable functionTraceMenu;
extern DbuMenuTable traceMenu;
extern DbuMenuTable breakpointsMenu;
// Closes the "New Breakpoint" submenu after the categories.
extern DbuMenuTable breakpointsSubmenuEnd;
// The label of the breakpoints menu's entry 5 while the selected breakpoint is enabled.
extern DbuMenuTable breakpointsDisableLabel;
// The resource texts of the breakpoints menu and of its alternative label, the first time.
void LoadBreakpointMenuTexts();
extern DbuMenuTable graphSubmenuItems;
extern DbuMenuTable interruptLogMenu;
extern DbuMenuTable eventLogMenu;
extern DbuMenuTable dataLogMenu;
extern DbuMenuTable eventSummaryMenu;
extern DbuMenuTable dataSummaryMenu;
extern DbuMenuTable interruptSummaryMenu;
extern DbuMenuTable powerLogMenu;
extern DbuMenuTable powerSetupMenu;
extern DbuMenuTable dataSampleMenu;
extern DbuMenuTable dataSampleSetupMenu;
extern DbuMenuTable forcedInterruptsMenu;

// Entries 5 and 6 of the power log menu name the live log file.
void RewritePowerLogMenu(const std::string& liveLogFile);
// Entries 0 to 2 of the power setup menu: the three units of the channel's
// quantity (kind 1 voltages, 3 powers, other currents), the channel's unit checked.
void RewritePowerSetupUnits(int quantityKind, int unit);

extern std::vector<ListCellStyle> traceExpressionsStyles;
extern std::vector<ListCellStyle> profilingStyles;
extern std::vector<ListCellStyle> profilingPlainStyles;
extern std::vector<ListCellStyle> physicalBreakpointsStyles;
extern std::vector<ListCellStyle> traceFindStyles;
extern std::vector<ListCellStyle> functionTraceStyles;
extern std::vector<ListCellStyle> traceStyles;
extern std::vector<ListCellStyle> breakpointsStyles;
extern std::vector<ListCellStyle> interruptLogStyles;
extern std::vector<ListCellStyle> powerLogStyles;
extern std::vector<ListCellStyle> powerSampleStyles;
extern std::vector<ListCellStyle> eventLogStyles;
extern std::vector<ListCellStyle> dataLogStyles;
extern std::vector<ListCellStyle> interruptSummaryStyles;
extern std::vector<ListCellStyle> powerSetupStyles;
extern std::vector<ListCellStyle> eventSummaryStyles;
extern std::vector<ListCellStyle> dataSummaryStyles;
extern std::vector<ListCellStyle> dataSampleStyles;
extern std::vector<ListCellStyle> dataSampleSetupStyles;
extern std::vector<ListCellStyle> forcedInterruptsStyles;
extern std::vector<ListCellStyle> interruptStatusStyles;

// The trace expressions window takes its family colour anew before it builds
// its columns, into colour 3 of both its styles.
void RefreshTraceExpressionsColors();

// Label slots, empty at load. The interrupt log's and interrupt status's are
// filled each time such a window is made; the power setup's get its logging-mode
// menu labels when those are first replaced.
extern std::array<std::wstring, 8> interruptLogStateLabels;
extern std::array<std::wstring, 9> interruptStatusLabels;
extern std::array<std::wstring, 5> powerSetupModeLabels;
void FillInterruptLogStateLabels();
void FillInterruptStatusLabels();
void ReplacePowerSetupLabelsOnce();

}  // namespace DbuWindowTables

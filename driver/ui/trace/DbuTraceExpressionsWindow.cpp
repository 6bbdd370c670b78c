// The trace expressions window: rows, editing, the context menu and its factory.
#include "driver/ui/trace/DbuTraceExpressionsWindow.h"

#include "driver/framework/DbuResources.h"
#include "driver/framework/util/GeStrings.h"
#include "driver/protocol/frontend/DbgListWindows.h"
#include "driver/ui/loadtime/DbuWindowTables.h"
#include "driver/ui/trace/DbuTraceDataProvider.h"
#include "driver/ui/trace/DbuTraceExprMfcWindow.h"
#include "driver/ui/trace/DbuTraceExpressions.h"
#include "driver/ui/trace/DbuTraceSetup.h"
#include "driver/ui/trace/DbuViewFactory.h"
#include "platform/orvikcore/IfRunMode.h"
#include "platform/orvikcore/IfText.h"

#include <memory>
#include <optional>
#include <utility>

namespace {

constexpr unsigned kExpressionsTitle = 25680;
constexpr unsigned kExpressionsCommand = 37409;
constexpr int kExpressionsPosition = 3;
constexpr unsigned kExpressionTitle = 25661;
constexpr unsigned kFormatTitle = 25662;
constexpr unsigned kEditRowText = 25979;
constexpr int32_t kExpressionWidth = 200;
constexpr int32_t kFormatWidth = 100;
constexpr IfListModel2::Color kEditRowTextColour = 0x00969696;

// Menu entries by position in the table.
constexpr size_t kMoveUpEntry = 0;
constexpr size_t kMoveDownEntry = 1;
constexpr size_t kRemoveEntry = 2;
constexpr size_t kDefaultFormatEntry = 4;

std::vector<TraceExpression>& Expressions() { return TraceExpressionList(); }
int64_t ExpressionCount() { return static_cast<int64_t>(Expressions().size()); }

const std::vector<ListCellStyle>& ExpressionStyles() {
  DbuWindowTables::RefreshTraceExpressionsColors();
  return DbuWindowTables::traceExpressionsStyles;
}

class ExpressionsWindowFactory final : public IfListModelFactory {
public:
  std::string GetWindowName() override { return "TRACEEXPRESSIONS"; }
  std::wstring GetDisplayName() override { return LoadResourceStringW(kExpressionsTitle); }
  IfListModel2* CreateModel() override {
    return new IfUniversalFlatWrapper<TraceExpressionsListWindow>(new TraceExpressionsListWindow);
  }
};

std::optional<ExpressionsWindowFactory>& ExpressionsFactory() {
  static std::optional<ExpressionsWindowFactory> factory;
  return factory;
}

// The IDE's window: the view with its two buttons.
std::unique_ptr<DbuViewFactory<DbuTraceExprMfcWindow>>& ExpressionsViewFactory() {
  static std::unique_ptr<DbuViewFactory<DbuTraceExprMfcWindow>> factory;
  return factory;
}

}  // namespace

bool TraceExpressionsListWindow::GetHelpTag(std::string& tag) {
  tag = "PXW_DBU_WND_TRACE_EXPRESSIONS";
  return true;
}

void TraceExpressionsListWindow::GetListSpec(ListSpec& spec) {
  spec.flags[1] = false;
  spec.background = IfColor::kTraceFamilyBg;
}

int32_t TraceExpressionsListWindow::GetColumns(std::vector<ListCell>& columns) {
  const std::vector<ListCellStyle>& styles = ExpressionStyles();
  columns.push_back({LoadResourceStringW(kExpressionTitle), kExpressionWidth, 0, styles[0]});
  columns.push_back({LoadResourceStringW(kFormatTitle), kFormatWidth, 0, styles[1]});
  return 2;
}

int TraceExpressionsListWindow::GetRowCount() { return static_cast<int>(ExpressionCount() + 1); }

bool TraceExpressionsListWindow::IsExpressionRow(int64_t row) const { return row >= 0 && row < ExpressionCount(); }

bool TraceExpressionsListWindow::GetRowTexts(int64_t row, std::vector<std::wstring>& texts,
                                             std::vector<ListCellStyle>& styles) {
  const std::vector<ListCellStyle>& templates = ExpressionStyles();
  if (IsExpressionRow(row)) {
    const TraceExpression& expression = Expressions()[static_cast<size_t>(row)];
    texts = {IfM2U(expression.text), TraceExpressionFormatName(expression.format)};
    styles = templates;
    return true;
  }
  ListCellStyle grey = templates[0];
  grey.color2 = kEditRowTextColour;
  grey.background = IfColor::AltStripe(IfColor::kTraceFamilyBg);
  texts = {LoadResourceStringW(kEditRowText), L""};
  styles = {grey, templates[1]};
  return true;
}

bool TraceExpressionsListWindow::GetEditableString(int64_t row, int column, std::wstring& text) {
  if (row == ExpressionCount() && column == 0) {
    text.clear();
    return true;
  }
  return IfFlatListWindowProvider::GetEditableString(row, column, text);
}

bool TraceExpressionsListWindow::SetValue(int64_t row, int, const std::wstring& typed) {
  std::string text = IfU2M(typed);
  GeTrim(text);
  if (IsExpressionRow(row)) {
    if (text.empty())
      Expressions().erase(Expressions().begin() + row);
    else
      Expressions()[static_cast<size_t>(row)].text = text;
  } else if (row == ExpressionCount() && !text.empty()) {
    Expressions().push_back({text, 0});
  }
  Changed();
  return true;
}

bool TraceExpressionsListWindow::CanMove(bool up) {
  if (selection_ < 0 || ExpressionCount() < 2) return false;
  return up ? selection_ >= 1 && selection_ < ExpressionCount() : selection_ < ExpressionCount() - 1;
}

void TraceExpressionsListWindow::Move(bool up) { up ? MoveUp() : MoveDown(); }

void TraceExpressionsListWindow::KeyNavigate(int operation, int a, int b, int c) {
  if (operation == kKeyRowDown || operation == kKeyRowUp)
    Move(operation == kKeyRowUp);
  else
    IfFlatListWindowProvider::KeyNavigate(operation, a, b, c);
}

void TraceExpressionsListWindow::MoveUp() {
  if (!CanMove(true)) return;
  std::swap(Expressions()[static_cast<size_t>(selection_ - 1)], Expressions()[static_cast<size_t>(selection_)]);
  --selection_;
  Changed();
}

void TraceExpressionsListWindow::MoveDown() {
  if (!CanMove(false)) return;
  std::swap(Expressions()[static_cast<size_t>(selection_)], Expressions()[static_cast<size_t>(selection_ + 1)]);
  ++selection_;
  Changed();
}

void TraceExpressionsListWindow::Remove() {
  if (!IsExpressionRow(selection_)) return;
  Expressions().erase(Expressions().begin() + selection_);
  Changed();
}

void TraceExpressionsListWindow::GetContextMenu(std::vector<MenuItem>& items) {
  DbuMenuTable& table = DbuWindowTables::traceExpressionsMenu;
  table.ReplaceLabelsOnce();
  std::vector<MenuItem> menu;
  table.AppendTo(menu);
  menu[kMoveUpEntry].enabled = CanMove(true);
  menu[kMoveDownEntry].enabled = CanMove(false);
  const bool selected = selection_ >= 0;
  menu[kRemoveEntry].enabled = selected;
  for (size_t entry = kDefaultFormatEntry + 1; entry < menu.size(); ++entry) menu[entry].enabled = selected;
  items.insert(items.end(), menu.begin(), menu.end());
}

void TraceExpressionsListWindow::HandleContextMenu(int32_t command) {
  switch (command) {
    case kMoveUp: MoveUp(); return;
    case kMoveDown: MoveDown(); return;
    case kRemove: Remove(); return;
    default: break;
  }
  const int32_t format = command - kDefaultFormat;
  if (format < 0 || format >= kTraceExpressionFormats || !IsExpressionRow(selection_)) return;
  // The trace's columns keep their titles; the values take the format from the next row.
  Expressions()[static_cast<size_t>(selection_)].format = format;
  PublishTraceExpressions();
  NormalUpdate(-1);
}

void TraceExpressionsListWindow::Changed() {
  PublishTraceExpressions();
  if (DbuTraceDataProvider2* trace = GetMainTraceProvider()) trace->RefreshColumns();
  NormalUpdate(-1);
}

// Registered for the mode of the attach: a process that attaches in another mode (a
// test binary runs batch and IDE sessions in turn) registers the window anew for it.
void RegisterTraceExpressionsWindow() {
  static std::optional<platform::orvikcore::UsingMode> registeredFor;
  if (registeredFor == platform::orvikcore::GetUsingMode()) return;
  registeredFor = platform::orvikcore::GetUsingMode();
  if (!ExpressionsFactory()) ExpressionsFactory().emplace();
  if (IfUsingModeIsOW())
    ExpressionsViewFactory() = std::make_unique<DbuViewFactory<DbuTraceExprMfcWindow>>(
        &*ExpressionsFactory(), kExpressionsCommand, kExpressionsPosition);
  else
    RegisterListWindow(&*ExpressionsFactory(), nullptr);
}

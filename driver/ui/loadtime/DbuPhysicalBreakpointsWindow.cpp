// The Breakpoint Usage window's tree, its cells and tooltips, and when it is rebuilt.
#include "driver/ui/loadtime/DbuPhysicalBreakpointsWindow.h"

#include "driver/framework/DbuResources.h"
#include "driver/framework/DkRunControl.h"
#include "driver/ui/breakpoints/DbpLowLevelBreaks.h"
#include "driver/ui/loadtime/DbuWindowTables.h"
#include "platform/orvikcore/IfText.h"

namespace {

constexpr unsigned kBreakpointColumnTitle = 25960;
constexpr int32_t kCountColumnWidth = 60;
constexpr int32_t kBreakpointColumnWidth = 400;
constexpr IfListModel2::Color kGrey = 0x808080;

std::atomic<bool>& TargetRunning() {
  static std::atomic<bool> running = false;
  return running;
}

const ListCellStyle& ColumnStyle() { return DbuWindowTables::physicalBreakpointsStyles[0]; }

std::string CountText(size_t count) { return count ? std::to_string(count) : std::string(); }

}  // namespace

int RequestTreeUpdate(IfTreeListWindowProviderBase& provider, int64_t argument) {
  return provider.IsVisible() ? provider.IssueUpdate(IfTreeListWindowProviderBase::kUpdateLines, argument) : 0;
}

PhysBpItem::PhysBpItem(PhysBpItem* parent, std::string key, int lineKind, std::string text,
                       std::vector<std::string> requests)
    : IfListWindowTreeItem(parent, std::move(key), lineKind), text_(std::move(text)), requests_(std::move(requests)) {}

void PhysBpItem::GetCells(std::vector<std::wstring>& texts, std::vector<ListCellStyle>& styles, int32_t (&words)[2],
                          bool& checked) {
  texts = {IfM2U(CountText(requests_.size())), IfM2U(text_)};
  ListCellStyle style = ColumnStyle();
  if (TargetRunning())
    style.color2 = kGrey;
  styles = {style, style};
  words[0] = 0;
  words[1] = 0;
  checked = false;
}

size_t PhysBpItem::CreateChildren() {
  for (size_t i = 0; i < requests_.size(); ++i)
    Children().push_back(std::make_unique<PhysBpItem>(this, Key() + "/" + std::to_string(i),
                                                      i + 1 == requests_.size() ? kLastChild : kChild, requests_[i],
                                                      std::vector<std::string>{}));
  return Children().size();
}

DbuPhysicalBreakpointsWindow::DbuPhysicalBreakpointsWindow() : DkNotifySubscriber(Deferred{}), IfIdleChore(true) {
  TargetRunning() = KernelIsTargetRunning();
  SetBreakpointUsageWindow(this);
  Rebuild();
  Subscribe();
}

DbuPhysicalBreakpointsWindow::~DbuPhysicalBreakpointsWindow() {
  Unsubscribe();
  SetBreakpointUsageWindow(nullptr);
}

int DbuPhysicalBreakpointsWindow::GetItemToolTip(PhysBpItem& item, std::wstring& text) {
  std::string lines;
  for (const std::string& request : item.Requests())
    lines += (lines.empty() ? "" : "\n") + request;
  text = IfM2U(lines);
  return 2;
}

bool DbuPhysicalBreakpointsWindow::GetHelpTag(std::string& tag) {
  tag = "DBU_DLG_PHYSICAL_BREAKPOINTS";
  return true;
}

void DbuPhysicalBreakpointsWindow::GetListSpec(ListSpec& spec) {
  spec.flags[0] = false;
  spec.flags[1] = true;
  spec.flags[2] = true;
  spec.flags[3] = false;
  spec.background = IfColor::kBreakpointFamilyBg;
}

int32_t DbuPhysicalBreakpointsWindow::GetColumns(std::vector<ListCell>& columns) {
  columns.push_back({L"#", kCountColumnWidth, 0, ColumnStyle()});
  columns.push_back({LoadResourceStringW(kBreakpointColumnTitle), kBreakpointColumnWidth, 0, ColumnStyle()});
  return static_cast<int32_t>(columns.size());
}

void DbuPhysicalBreakpointsWindow::AcknowledgeUpdate(uint64_t update) {
  if (update == LatestIssuedUpdate() && !TargetRunning())
    Rebuild();
}

void DbuPhysicalBreakpointsWindow::Notify(uint8_t code) {
  if (code == kDkEventTargetStopped || code == kDkEventTargetStarted)
    TargetRunning() = code == kDkEventTargetStarted;
  else if (code != kDkEventStateChanged && code != kDkEventRefreshWanted && code != kDkEventBreakpointsChanged)
    return;
  updateWanted_ = true;
}

void DbuPhysicalBreakpointsWindow::PhysicalBreakpointsChanged() {
  // May come off the GUI thread: whether the window shows is asked at the idle update.
  if (!TargetRunning())
    updateWanted_ = true;
}

bool DbuPhysicalBreakpointsWindow::OnIdleChore() {
  if (updateWanted_.exchange(false))
    RequestTreeUpdate(*this, 0);
  return false;
}

void DbuPhysicalBreakpointsWindow::Rebuild() {
  DeleteAllItems();
  std::vector<DbpUsageItem> items;
  if (RequestRegistry().DescribePhysicalBreakpoints(items) != 0)
    return;
  for (DbpUsageItem& item : items)
    AddTopItem(std::make_unique<PhysBpItem>(nullptr, "{PHB}:" + item.line, PhysBpItem::kTopLevel, item.line,
                                            std::move(item.requests)));
}

// The forced-interrupt and interrupt-status windows' rows, cells, columns and actions.
#include "driver/sim/driver/TduInterruptWindows.h"

#include "driver/framework/DbuResources.h"
#include "driver/protocol/frontend/DbgListWindows.h"
#include "driver/sim/core/TdInterruptFactory.h"
#include "driver/sim/driver/TduDriverServices.h"
#include "driver/sim/driver/TduInterruptApi.h"
#include "platform/orvikcore/IfListWindows.h"

namespace {

TduInterruptForcedWindowProvider* currentForced = nullptr;
TduInterruptStatusWindowProvider* currentStatus = nullptr;

std::wstring Wide(const std::string& text) { return std::wstring(text.begin(), text.end()); }
std::wstring Text(unsigned id) { return LoadResourceStringW(id); }

TduListColumn Column(unsigned heading, int width, bool numeric) {
  return {Text(heading), width, numeric, IfColor::kInterruptFamilyBg};
}

}  // namespace

TduInterruptForcedWindowProvider::TduInterruptForcedWindowProvider(TduInterruptApi& handler,
                                                                   TduDriverServices& services)
    : handler_(handler), services_(services) {
  handler_.GetInterruptTypes(definitions_);
  currentForced = this;
}

TduInterruptForcedWindowProvider::~TduInterruptForcedWindowProvider() {
  if (currentForced == this)
    currentForced = nullptr;
}

TduInterruptForcedWindowProvider* TduInterruptForcedWindowProvider::Current() { return currentForced; }

std::vector<TduListColumn> TduInterruptForcedWindowProvider::GetColumns() const {
  return {Column(26660, 150, false), Column(26665, 250, false)};
}

std::wstring TduInterruptForcedWindowProvider::GetCellText(int row, int column) {
  if (row < 0 || static_cast<size_t>(row) >= definitions_.Count())
    return {};
  const size_t index = static_cast<size_t>(row);
  return Wide(column == 0 ? definitions_.GetName(index) : InterruptParameters(definitions_.GetText(index)));
}

IfListModel2::Color TduInterruptForcedWindowProvider::GetTextColor() const {
  return handler_.IsEnabled() ? kDefaultColor : kGrey;
}

void TduInterruptForcedWindowProvider::GetContextMenu(std::vector<MenuItem>& items) {
  MenuItem force;
  force.text = Text(26742);
  force.id = 0;
  force.enabled = selected_ >= 0 && handler_.IsEnabled();
  items.push_back(force);
}

void TduInterruptForcedWindowProvider::HandleContextMenu(int item) {
  if (item == 0)
    Force(selected_);
}

int64_t TduInterruptForcedWindowProvider::GetSelection() const { return handler_.IsEnabled() ? selected_ : -1; }

void TduInterruptForcedWindowProvider::SetSelection(int64_t row) {
  if (!handler_.IsEnabled())
    return;
  selected_ = row;
  ++updates_;
}

void TduInterruptForcedWindowProvider::DoubleClick(int64_t row, int) {
  if (handler_.IsEnabled())
    Force(row);
}

void TduInterruptForcedWindowProvider::Refresh() {
  if (!handler_.IsEnabled())
    selected_ = -1;
  ++updates_;
}

void TduInterruptForcedWindowProvider::Force(int64_t row) {
  if (row < 0 || static_cast<size_t>(row) >= definitions_.Count())
    return;
  const std::string text = definitions_.GetText(static_cast<size_t>(row));
  if (text.empty())
    return;
  TduInterruptFactory& factory = *handler_.GetFactory();
  const std::string error = factory.CheckDefinition(text);
  if (!error.empty()) {
    services_.ReportWarning(error);
    return;
  }
  handler_.ForceInterrupt(std::shared_ptr<TduInterrupt>(factory.Create(text)));
  services_.NotifyInterruptStateChanged();
}

TduInterruptStatusWindowProvider::TduInterruptStatusWindowProvider(TduInterruptApi& handler) : handler_(&handler) {
  currentStatus = this;
}

TduInterruptStatusWindowProvider::~TduInterruptStatusWindowProvider() {
  if (currentStatus == this)
    currentStatus = nullptr;
  handler_ = nullptr;
}

TduInterruptStatusWindowProvider* TduInterruptStatusWindowProvider::Current() { return currentStatus; }

std::vector<TduListColumn> TduInterruptStatusWindowProvider::GetColumns() const {
  return {Column(26660, 120, false), Column(26663, 40, true),  Column(26666, 120, false),
          Column(26664, 100, false), Column(26667, 80, true), Column(26668, 120, true)};
}

int TduInterruptStatusWindowProvider::GetRowCount() {
  rows_.clear();
  if (handler_)
    handler_->GetStatus(rows_);
  return static_cast<int>(rows_.size());
}

std::wstring TduInterruptStatusWindowProvider::GetCellText(int row, int column) {
  if (row < 0 || static_cast<size_t>(row) >= rows_.size())
    return {};
  return TduInterruptStatusCell(rows_[static_cast<size_t>(row)], column);
}

std::wstring TduInterruptStatusCell(const TduInterruptStatusRow& r, int column) {
  using Kind = TduInterruptEntryKind;
  using Status = TduInterruptEntryStatus;
  const bool idle = r.status == Status::Idle;
  switch (column) {
    case 0:
      return Wide(r.name) + (r.deleted ? Text(26671) : L"");
    case 1:
      if (r.kind == Kind::Undefined || r.kind == Kind::Forced || r.kind == Kind::Named)
        return L"--";
      return std::to_wstring(r.id);
    case 2:
      return (r.kind == Kind::Forced ? Text(26672) : r.repeating ? Text(26670) : Text(26669)) +
             (r.kind == Kind::Macro ? Text(26673) : L"");
    case 3:
      return idle                             ? Text(26674)
             : r.status == Status::Executing ? Text(26677)
             : r.status == Status::Suspended ? Text(26676)
                                              : Text(26675);
    case 4:
      return idle ? std::to_wstring(r.nextActivation) : L"--";
    case 5:
      // A forced interrupt, or a repeating one already rescheduled, has no timing left to show.
      if ((!idle && (r.kind == Kind::Forced || (r.repeating && r.rescheduled))) || r.kind == Kind::Undefined)
        return L"--";
      return Wide(r.timingText);
  }
  return {};
}

void TduInterruptStatusWindowProvider::Notify(uint8_t event) {
  switch (event) {
    case kDkEventTargetStopped:
      ++updates_;
      frozen_ = false;
      return;
    case kDkEventTargetStarted:
      frozen_ = true;
      return;
    case kDkEventCountsReset:
      ++updates_;
      return;
  }
}

std::wstring TduInterruptForcedFactory::GetDisplayName() { return Text(26741); }
std::wstring TduInterruptStatusFactory::GetDisplayName() { return Text(26740); }

void RefreshInterruptWindows() {
  if (currentForced)
    currentForced->Refresh();
  if (currentStatus)
    currentStatus->Refresh();
}

void RegisterInterruptWindows(TduInterruptApi& handler, TduDriverServices& services) {
  static auto* status = new TduInterruptStatusFactory(handler);
  static auto* forced = new TduInterruptForcedFactory(handler, services);
  // The specifications bind the menu commands to the windows for the rest of the process.
  [[maybe_unused]] static const IfListWinFactorySpec* const specs[] = {
      new IfListWinFactorySpec("DRIVER_INTERRUPT_STATUS", 54559, "", GetResourceInstance(), 3),
      new IfListWinFactorySpec("DRIVER_INTERRUPT_FORCED", 54560, "", GetResourceInstance(), 3),
  };
  static const auto* family = new std::vector<std::string>{"DRIVER_INTERRUPT_STAT", "DRIVER_INTERRUPT_LOG",
                                                            "DRIVER_INTERRUPT_STATUS", "DRIVER_INTERRUPT_FORCED"};
  status->Use(handler);
  forced->Use(handler, services);
  RegisterListWindow(status, family);
  RegisterListWindow(forced, family);
}

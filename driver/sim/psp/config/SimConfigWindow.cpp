// The settings window's controls and their refresh.
#include "driver/sim/psp/config/SimConfigWindow.h"

#include "driver/sim/psp/DbuSimConfigOwner.h"
#include "driver/sim/psp/SimConfigOptions.h"

#include <algorithm>

namespace {

constexpr int32_t kKernelEventStateChanged = 4;

SimConfigWindow* openWindow = nullptr;

}  // namespace

int SimData::Get() {
  uint32_t value = 0;
  return static_cast<int>(owner_->GetSimConfigOption(option_, value));
}

bool SimData::Set(int value) {
  owner_->SetSimConfigOption(option_, static_cast<uint32_t>(value));
  return true;
}

SimConfigWindow::SimConfigWindow(DbuSimConfigOwner& owner) {
  items_.reserve(kSimConfigControls.size());
  for (const SimConfigControl& control : kSimConfigControls)
    items_.push_back({control, SimData(owner, control.option), false, {}});
  openWindow = this;
}

SimConfigWindow::~SimConfigWindow() {
  if (openWindow == this)
    openWindow = nullptr;
}

SimConfigWindow* SimConfigWindow::Open() { return openWindow; }

void SimConfigWindow::OnInitialUpdate() { initialised_ = true; }

bool SimConfigWindow::OnIdleChore() {
  if (SimConfigTakeRefreshRequest())
    updateNeeded_ = true;
  // Updates asked for before the controls exist wait for the initial update.
  if (updateNeeded_ && initialised_) {
    updateNeeded_ = false;
    Refresh();
  }
  return false;
}

void SimConfigWindow::Notify(int32_t kernelEvent) {
  if (kernelEvent == kKernelEventStateChanged)
    updateNeeded_ = true;
}

void SimConfigWindow::OnClicked(int32_t controlId, bool checked) {
  if (Item* item = Find(controlId, SimConfigControlKind::CheckBox))
    Write(*item, checked ? 1 : 0);
}

void SimConfigWindow::OnPress(int32_t controlId) {
  if (Item* item = Find(controlId, SimConfigControlKind::PushButton))
    Write(*item, 1);
}

void SimConfigWindow::OnRelease(int32_t controlId) {
  if (Item* item = Find(controlId, SimConfigControlKind::PushButton))
    Write(*item, 0);
}

bool SimConfigWindow::IsChecked(int32_t controlId) const {
  const Item* item = Find(controlId);
  return item && item->checked;
}

std::string SimConfigWindow::Text(int32_t controlId) const {
  const Item* item = Find(controlId);
  return item ? item->text : std::string();
}

SimConfigWindow::Item* SimConfigWindow::Find(int32_t controlId, SimConfigControlKind kind) {
  auto it = std::find_if(items_.begin(), items_.end(), [&](const Item& item) {
    return item.control.controlId == controlId && item.control.kind == kind;
  });
  return it == items_.end() ? nullptr : &*it;
}

const SimConfigWindow::Item* SimConfigWindow::Find(int32_t controlId) const {
  auto it = std::find_if(items_.begin(), items_.end(),
                         [&](const Item& item) { return item.control.controlId == controlId; });
  return it == items_.end() ? nullptr : &*it;
}

void SimConfigWindow::Write(Item& item, int value) {
  updateNeeded_ = true;
  item.data.Set(value);
  // A check box shows what the option took, not what was clicked.
  if (item.control.kind == SimConfigControlKind::CheckBox)
    item.checked = item.data.Get() != 0;
}

void SimConfigWindow::Refresh() {
  for (Item& item : items_) {
    switch (item.control.kind) {
    case SimConfigControlKind::CheckBox: item.checked = item.data.Get() != 0; break;
    case SimConfigControlKind::Count: item.text = std::to_string(item.data.Get()); break;
    case SimConfigControlKind::PushButton: break;
    }
  }
}

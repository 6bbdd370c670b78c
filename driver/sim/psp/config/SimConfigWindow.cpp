// The settings window's items, its template and its refresh after a save or load.
#include "driver/sim/psp/config/SimConfigWindow.h"

#include "driver/sim/psp/DbuSimConfigOwner.h"
#include "driver/sim/psp/SimConfigOptions.h"
#include "driver/sim/psp/config/SimConfigWindowSetup.h"
#include "platform/mfc/DialogTemplate.h"

namespace {

SimConfigWindow* openWindow = nullptr;

// Dialog units of the template's 8-point font, in pixels.
RECT Units(LONG x, LONG y, LONG width, LONG height) {
  return {x * 3 / 2, y * 13 / 8, (x + width) * 3 / 2, (y + height) * 13 / 8};
}

constexpr DWORD kCheckBox = BS_AUTOCHECKBOX | WS_TABSTOP;
constexpr DWORD kEdit = WS_BORDER | ES_AUTOHSCROLL | WS_TABSTOP;
constexpr DWORD kGroupBox = 0x7 | WS_GROUP;

const platform::mfc::DialogTemplateRegistration simConfigTemplate({
    kSimConfigTemplate,
    155 * 3 / 2,
    132 * 13 / 8,
    {
        {-1, "Button", kGroupBox, "Stimuli", Units(7, 3, 142, 92)},
        {SimConfigWindow::kRecord, "Button", kCheckBox, "Record", Units(13, 16, 46, 10)},
        {SimConfigWindow::kSave, "Button", BS_PUSHBUTTON | WS_TABSTOP, "Save", Units(25, 31, 38, 14)},
        {SimConfigWindow::kRecordedEntries, "Edit", kEdit, "", Units(68, 32, 38, 12)},
        {-1, "Static", 0, "entries", Units(110, 33, 34, 12)},
        {SimConfigWindow::kReplay, "Button", kCheckBox, "Replay", Units(13, 49, 49, 10)},
        {SimConfigWindow::kLoad, "Button", BS_PUSHBUTTON | WS_TABSTOP, "Load", Units(25, 64, 38, 14)},
        {SimConfigWindow::kReplayEntries, "Edit", kEdit, "", Units(68, 65, 38, 12)},
        {-1, "Static", 0, "entries", Units(110, 65, 33, 12)},
        {SimConfigWindow::kLogToFile, "Button", kCheckBox, "Log to file", Units(14, 82, 47, 10)},
        {-1, "Button", kGroupBox, "DMA simulation", Units(7, 99, 142, 28)},
        {SimConfigWindow::kSingleStep, "Button", kCheckBox, "Single step", Units(13, 108, 51, 10)},
    },
});

DpFormEditBox& DecimalReadOnly(DpFormEditBox& box) {
  box.SetBase(0);
  box.SetReadOnly(true);
  return box;
}

}  // namespace

int SimData::Get() {
  uint32_t value = 0;
  return static_cast<int>(owner_->GetSimConfigOption(option_, value));
}

bool SimData::Set(int value) {
  owner_->SetSimConfigOption(option_, static_cast<uint32_t>(value));
  return true;
}

SimConfigWindow::SimConfigWindow(DbuSimConfigOwner& owner)
    : DpPspUnitWindow(kSimConfigTemplate),
      singleStep_(*this, kSingleStep, new SimData(owner, SimOptionSingleStep)),
      record_(*this, kRecord, new SimData(owner, SimOptionRecord)),
      replay_(*this, kReplay, new SimData(owner, SimOptionReplay)),
      recordedEntries_(*this, kRecordedEntries, new SimData(owner, SimOptionRecordCount)),
      replayEntries_(*this, kReplayEntries, new SimData(owner, SimOptionReplayCount)),
      save_(*this, kSave, new SimData(owner, SimOptionSaveRecord)),
      load_(*this, kLoad, new SimData(owner, SimOptionLoadReplay)),
      logToFile_(*this, kLogToFile, new SimData(owner, SimOptionLogToFile)) {
  DecimalReadOnly(recordedEntries_);
  DecimalReadOnly(replayEntries_);
  openWindow = this;
}

SimConfigWindow::~SimConfigWindow() {
  if (openWindow == this)
    openWindow = nullptr;
}

SimConfigWindow* SimConfigWindow::Open() { return openWindow; }

const CRuntimeClass SimConfigWindow::kRuntimeClass{"SimConfigWindow", []() -> CWnd* {
                                                     DbuSimConfigOwner* owner = SimConfigOwner();
                                                     return owner ? new SimConfigWindow(*owner) : nullptr;
                                                   }};

bool SimConfigWindow::OnIdleChore() {
  if (SimConfigTakeRefreshRequest())
    MarkForUpdate();
  return DpPspUnitWindow::OnIdleChore();
}

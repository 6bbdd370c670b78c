// The settings window's items, its template and its refresh after a save or load.
#include "driver/sim/psp/config/SimConfigWindow.h"

#include "driver/sim/psp/DbuSimConfigOwner.h"
#include "driver/sim/psp/SimConfigOptions.h"
#include "driver/sim/psp/config/SimConfigWindowSetup.h"
#include "platform/mfc/DialogTemplate.h"

namespace {

// Connects the controls of the settings window to the simulator's options. Each control gets a
// SimData that names one option and passes reads and writes on to the owner, so the window keeps
// no option values of its own here. The dialog template is registered while the module's static
// objects are constructed, and its control ids tie it to the members set up in the constructor.
// openWindow remembers the latest window, and the idle chore marks the window for update when a
// refresh was requested.
SimConfigWindow* openWindow = nullptr;

using platform::mfc::DialogUnits;
using platform::mfc::DialogUnitsAcross;
using platform::mfc::DialogUnitsDown;

constexpr DWORD kCheckBox = BS_AUTOCHECKBOX | WS_TABSTOP;
constexpr DWORD kEdit = WS_BORDER | ES_AUTOHSCROLL | WS_TABSTOP;
constexpr DWORD kGroupBox = 0x7 | WS_GROUP;

// The ids must match those the constructor hands to its members. Frames and captions carry -1, as
// no member is bound to them. The order of the entries is also the tab order of the controls that
// have WS_TABSTOP.
const platform::mfc::DialogTemplateRegistration simConfigTemplate({
    kSimConfigTemplate,
    DialogUnitsAcross(155),
    DialogUnitsDown(132),
    {
        {-1, "Button", kGroupBox, "Stimuli", DialogUnits(7, 3, 142, 92)},
        {SimConfigWindow::kRecord, "Button", kCheckBox, "Record", DialogUnits(13, 16, 46, 10)},
        {SimConfigWindow::kSave, "Button", BS_PUSHBUTTON | WS_TABSTOP, "Save", DialogUnits(25, 31, 38, 14)},
        {SimConfigWindow::kRecordedEntries, "Edit", kEdit, "", DialogUnits(68, 32, 38, 12)},
        {-1, "Static", 0, "entries", DialogUnits(110, 33, 34, 12)},
        {SimConfigWindow::kReplay, "Button", kCheckBox, "Replay", DialogUnits(13, 49, 49, 10)},
        {SimConfigWindow::kLoad, "Button", BS_PUSHBUTTON | WS_TABSTOP, "Load", DialogUnits(25, 64, 38, 14)},
        {SimConfigWindow::kReplayEntries, "Edit", kEdit, "", DialogUnits(68, 65, 38, 12)},
        {-1, "Static", 0, "entries", DialogUnits(110, 65, 33, 12)},
        {SimConfigWindow::kLogToFile, "Button", kCheckBox, "Log to file", DialogUnits(14, 82, 47, 10)},
        {-1, "Button", kGroupBox, "DMA simulation", DialogUnits(7, 99, 142, 28)},
        {SimConfigWindow::kSingleStep, "Button", kCheckBox, "Single step", DialogUnits(13, 108, 51, 10)},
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

// Reports success whatever the owner does with the value. The Save and Load buttons are bound to
// options in the same way as the check boxes.
bool SimData::Set(int value) {
  owner_->SetSimConfigOption(option_, static_cast<uint32_t>(value));
  return true;
}

// The owner is passed by reference into every SimData, so it has to outlive the window's controls.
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

// The test matters when a second window was created before the first one goes: openWindow then
// points to the second and must stay set.
SimConfigWindow::~SimConfigWindow() {
  if (openWindow == this)
    openWindow = nullptr;
}

// Null while no window exists. The pointer is not owning and is valid only until that window is
// destroyed.
SimConfigWindow* SimConfigWindow::Open() { return openWindow; }

// Lets the window be created from its class description alone; without an owner of the options the
// result is null and no window is made.
const CRuntimeClass SimConfigWindow::kRuntimeClass{"SimConfigWindow", []() -> CWnd* {
                                                     DbuSimConfigOwner* owner = SimConfigOwner();
                                                     return owner ? new SimConfigWindow(*owner) : nullptr;
                                                   }};

// The base class's chore runs in either case, and its result is what the caller gets; a refresh
// request does not alter it.
bool SimConfigWindow::OnIdleChore() {
  if (SimConfigTakeRefreshRequest())
    MarkForUpdate();
  return DpPspUnitWindow::OnIdleChore();
}

// The simulator settings window: check boxes, buttons and entry counts over the options of
// the run loop and the stimuli log. Every control is a form item that reads and writes its
// option through a SimData provider; the window itself keeps no settings.
#pragma once

#include "driver/sim/psp/window/DpFormItem.h"
#include "driver/sim/psp/window/DpPspUnitWindow.h"

#include <cstdint>

class DbuSimConfigOwner;

// One option of the settings owner.
class SimData final : public DpInfoProvider {
public:
  SimData(DbuSimConfigOwner& owner, int32_t option) : owner_(&owner), option_(option) {}
  int Get() override;
  bool Set(int value) override;

private:
  DbuSimConfigOwner* owner_;
  int32_t option_;
};

inline constexpr char kSimConfigTemplate[] = "IDD_DBU_SIMCONFIG_DIALOG";

class SimConfigWindow final : public DpPspUnitWindow {
public:
  enum ControlId : int {
    kRecord = 11617,
    kReplay = 11618,
    kSingleStep = 11619,
    kRecordedEntries = 11621,
    kReplayEntries = 11622,
    kSave = 11623,
    kLoad = 11624,
    kLogToFile = 11625,
  };

  explicit SimConfigWindow(DbuSimConfigOwner& owner);
  ~SimConfigWindow() override;

  // Makes the window over the options given to SimConfigSetup; none outside a session that
  // set them up.
  static const CRuntimeClass kRuntimeClass;

  // The settings window the desktop shows, or null.
  static SimConfigWindow* Open();

  // A save or a load that changed the entry counts marks the window for update first.
  bool OnIdleChore() override;

private:
  DpFormCheckBox singleStep_;
  DpFormCheckBox record_;
  DpFormCheckBox replay_;
  DpFormEditBox recordedEntries_;
  DpFormEditBox replayEntries_;
  DpFormButton save_;
  DpFormButton load_;
  DpFormCheckBox logToFile_;
};

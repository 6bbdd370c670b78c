// "Task specific": restricts a breakpoint to one of the tasks the kernel knows.
#pragma once

#include "platform/mfc/CDialog.h"

#include <cstdint>

class CDbuTaskSpecificDlg : public CDialog {
public:
  enum Control { kTaskList = 11524, kTaskSpecific = 11525 };

  CDbuTaskSpecificDlg();
  void Preset(bool specific, int32_t presetTask);

  // Read after OK: 1 when the check box was ticked; the selected task's id, CB_ERR when none
  // was selected.
  int taskSpecific = 0;
  int32_t task = 0;

protected:
  BOOL OnInitDialog() override;
  void OnOK() override;
  bool OnHelpInfo() override;
};

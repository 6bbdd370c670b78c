// The driver menu's dialogs: "&Breakpoint Usage..." over the placed breakpoints, and
// "&Option Bytes...", the target's options in the editor and back to the target on OK.
// The option bytes dialog waits for a person, so the target lock is held only around the
// exchanges with the target, not while the dialog is open: other threads that need the
// target go on.
#include "driver/framework/DkKernelWrappers.h"
#include "driver/hardware/bpusage/DbuPhysicalBreaksDlg.h"
#include "driver/hardware/common/TdStCommonDriver.h"
#include "driver/hardware/optionbytes/TdOptionBytes.h"
#include "driver/ui/breakpoints/DbpLowLevelBreaks.h"

void TdStCommonDriver::OnBreakpointUsage() {
  DbuPhysicalBreaksDlg dialog(ActiveLowLevelBreaks());
  dialog.DoModal();
}

void TdStCommonDriver::OnOptionBytes() {
  TdOptionBytes::Dialog dialog;
  {
    DpCriticalSectionLock lock(targetLock_);
    Collected collected(wrapper_);
    std::vector<std::string> lines;
    wrapper_.ListMcuOptions(lines);
    dialog.SetPossibleValues(lines);
    lines.clear();
    wrapper_.ShowMcuOptions(lines);
    dialog.SetCurrentValues(lines);
  }
  if (dialog.DoModal() != IDOK)
    return;
  std::vector<std::string> settings;
  dialog.GetSettings(settings);
  {
    DpCriticalSectionLock lock(targetLock_);
    Collected collected(wrapper_);
    wrapper_.SetMcuOptions(settings);
  }
  KernelCall77(true);
}

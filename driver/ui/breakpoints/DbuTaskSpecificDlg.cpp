// The task-restriction dialog over the kernel's task list.
#include "driver/ui/breakpoints/DbuTaskSpecificDlg.h"

#include "driver/framework/DkTasks.h"
#include "platform/orvikcore/IfHelpLauncher.h"

#include <vector>

// Lets the user tie a breakpoint to one task. Preset has to come before the dialog is shown, since
// OnInitDialog turns its values into the list selection and the check box; OnOK writes the choice
// back into the same two members.
CDbuTaskSpecificDlg::CDbuTaskSpecificDlg() : CDialog("IDD_BPU_TS_BP_DLG") {}

void CDbuTaskSpecificDlg::Preset(bool specific, int32_t presetTask) {
  taskSpecific = specific ? 1 : 0;
  task = presetTask;
}

BOOL CDbuTaskSpecificDlg::OnInitDialog() {
  std::vector<int32_t> tasks;
  if (DkGetTaskList(tasks) == 0)
    for (int32_t id : tasks)
      AddComboItem(kTaskList, DkGetTaskName(id), id);
  SetComboSelection(kTaskList, 0);
  // The preset task is looked up by its item data; if it is no longer in the list, the first entry
  // stays selected.
  if (taskSpecific)
    for (size_t i = 0; i < tasks.size(); ++i)
      if (GetComboItemData(kTaskList, static_cast<int>(i)) == task) {
        SetComboSelection(kTaskList, static_cast<int>(i));
        break;
      }
  CheckDlgButton(kTaskSpecific, taskSpecific ? 1 : 0);
  return TRUE;
}

void CDbuTaskSpecificDlg::OnOK() {
  taskSpecific = IsDlgButtonChecked(kTaskSpecific) ? 1 : 0;
  // The task is stored even when the box is not ticked, so `taskSpecific` decides whether it
  // counts.
  task = static_cast<int32_t>(GetComboItemData(kTaskList, GetComboSelection(kTaskList)));
  EndDialog(IDOK);
}

bool CDbuTaskSpecificDlg::OnHelpInfo() {
  IfHelpLauncher::Instance().ContextHelpLookup("DBU_DLG_BP_TASK");
  return true;
}

// Check box 3002 + i edits display mode i + 1.
#include "driver/hardware/emulator/TdTraceWindowSettings.h"

#include "driver/hardware/emulator/TdTraceDataProvider.h"
#include "platform/orvikcore/IfHelpLauncher.h"

TdTraceWindowSettings::TdTraceWindowSettings(TdTraceDataProvider& provider) : CDialog("3017"), provider_(provider) {
  for (int i = 0; i < kCheckBoxes; ++i)
    states_[i] = provider.DisplayMode(i + 1) ? 1 : 0;
}

void TdTraceWindowSettings::Show(TdTraceDataProvider& provider) {
  TdTraceWindowSettings dialog(provider);
  dialog.DoModal();
}

BOOL TdTraceWindowSettings::OnInitDialog() {
  CDialog::OnInitDialog();
  for (int i = 0; i < kCheckBoxes; ++i)
    CheckDlgButton(kFirstCheckBox + i, static_cast<UINT>(states_[i]));
  return TRUE;
}

void TdTraceWindowSettings::OnOK() {
  for (int i = 0; i < kCheckBoxes; ++i) {
    states_[i] = IsDlgButtonChecked(kFirstCheckBox + i) == 1 ? 1 : 0;
    provider_.SetDisplayMode(i + 1, states_[i] == 1);
  }
  CDialog::OnOK();
}

// A check box keeps its state until OK reads it.
bool TdTraceWindowSettings::OnCommand(int id) { return id >= kFirstCheckBox && id < kFirstCheckBox + kCheckBoxes; }

bool TdTraceWindowSettings::OnHelpInfo() {
  IfHelpLauncher::Instance().ContextHelpLookup("HelpTag_Stice_Dlg_TraceSettings");
  return true;
}

// The configuration-changed prompt and its "Save As..." file dialog.
#include "driver/sim/psp/config/DbuPspSysConfigChangedDlg.h"

#include "driver/framework/util/GePaths.h"
#include "platform/orvikcore/IfFileDialog.h"

DbuPspSysConfigChangedDlg::DbuPspSysConfigChangedDlg(std::string path)
    : CDialog("IDD_PSP_CONFIG_CHANGED"), path_(std::move(path)) {}

BOOL DbuPspSysConfigChangedDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  // Only the file's own name fits the line; the folders are left out.
  SetDlgItemText(kFileNameText, path_.empty() ? std::string() : GeGetFileName(path_));
  return TRUE;
}

bool DbuPspSysConfigChangedDlg::OnCommand(int id) {
  if (id != kSaveAsButton)
    return false;
  OnSaveAs();
  return true;
}

void DbuPspSysConfigChangedDlg::OnSaveAs() {
  IfFileDialog dialog(false, ".psp.config", path_,
                      OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT | OFN_PATHMUSTEXIST | OFN_NOREADONLYRETURN,
                      "Simulated system config (*.psp.config)|*.psp.config|All Files (*.*)|*.*||");
  if (dialog.DoModal() != IDOK)
    return;
  path_ = dialog.GetPathName();
  EndDialog(IDOK);
}

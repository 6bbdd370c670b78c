// The prompt at the end of a session whose peripheral system configuration changed:
// "Save" keeps the file, "Save As..." asks for another, "Don't save" drops the changes.
#pragma once

#include "platform/mfc/CDialog.h"

#include <string>

class DbuPspSysConfigChangedDlg : public CDialog {
public:
  static constexpr int kSaveAsButton = 11631;
  static constexpr int kFileNameText = 11628;

  explicit DbuPspSysConfigChangedDlg(std::string path);
  // The file to save to once DoModal answered IDOK.
  const std::string& Path() const { return path_; }

protected:
  BOOL OnInitDialog() override;
  bool OnCommand(int id) override;

private:
  void OnSaveAs();

  std::string path_;
};

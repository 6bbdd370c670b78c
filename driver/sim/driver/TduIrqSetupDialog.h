// "Interrupt Setup": the interrupts the handler raises, listed with check boxes that enable
// them, added, edited and removed through the interrupt editor, and interrupt simulation
// switched on or off. The dialog works on copies; only OK hands them to the handler.
// Forced interrupts are shown but cannot be changed, and interrupts that are executing are
// removed or disabled once they finish.
#pragma once

#include "driver/sim/driver/TduInterruptEntry.h"
#include "platform/mfc/CDialog.h"

#include <vector>

class TduInterruptApi;

class TduIrqSetupDialog : public CDialog {
public:
  enum Control {
    kEnable = 50176,
    kList = 50180,
    kOk = 50177,
    kCancel = 50178,
    kNew = 50181,
    kEdit = 50183,
    kDelete = 50184,
    kDeleteAll = 50185,
  };

  explicit TduIrqSetupDialog(TduInterruptApi& handler);

  CListCtrl list;

protected:
  BOOL OnInitDialog() override;
  bool OnCommand(int id) override;
  bool OnHelpInfo() override;
  void OnListItemChanged(int list, int row) override;
  void OnOK() override;

private:
  // Shows the entries that are not deleted; with reload they are read from the handler first,
  // else the check boxes go into the entries first. Whether any entry is left.
  bool Fill(bool reload);
  void TakeChecks();
  TduInterruptEntry* Find(int32_t id);
  int32_t SelectedId() const;
  void OnNew();
  void OnEdit();
  void OnDelete();
  void OnDeleteAll();
  void EnableButtons(bool edit, bool remove, bool removeAll);

  TduInterruptApi& handler_;
  bool modified_ = false;
  std::vector<TduInterruptEntry> working_;
  std::vector<TduInterruptEntry> removed_;
};

// The emulator's trace settings dialog: one check box per display mode the user may
// change (every mode but the instruction mode, which only the stored settings change).
// The new modes reach the emulator with the next run.
#pragma once

#include "platform/mfc/CDialog.h"

#include <array>

class TdTraceDataProvider;

class TdTraceWindowSettings final : public CDialog {
public:
  static constexpr int kFirstCheckBox = 3002;
  static constexpr int kCheckBoxes = 14;

  // The check boxes start from the provider's modes.
  explicit TdTraceWindowSettings(TdTraceDataProvider& provider);
  // Runs the dialog; OK stores the checked modes. Nothing shown depends on them until
  // the next run sends them, so nothing is refreshed either way.
  static void Show(TdTraceDataProvider& provider);

protected:
  BOOL OnInitDialog() override;
  void OnOK() override;
  bool OnCommand(int id) override;
  bool OnHelpInfo() override;

private:
  TdTraceDataProvider& provider_;
  std::array<int, kCheckBoxes> states_;
};
